/*
 * Lets the user pick preset files and moves them between disk and the program state.
 * savePresetFile copies programParams into a preset image and hands it to saveFile, which asks for
 * a target and writes it through a hidden temporary file. loadPresetFile reads at most
 * presetFileSize bytes through loadFile and decodes them against the current model id. Each
 * verdict leads to an alert, a confirmation or acceptance. Only an accepted or confirmed file
 * replaces dumpBytes and programParams and refreshes the controls. currentDirectory seeds both
 * dialogs, and only a load updates it.
 */
#include "editor/MainComponent.h"

#include "core/PresetFile.h"

namespace
{
// Buffer size given to the output stream, in bytes.
constexpr int writeBufferSize = 16384;

// Writes the bytes into a hidden file beside the target and only then renames it over the
// target, so that a failure at any step leaves an existing file as it was.
bool writeBesideAndReplace(const juce::File& target, const uint8_t* data, int size)
{
    // A file cannot be renamed over a folder, so a directory target fails before any temporary
    // file is made.
    if (target.isDirectory())
        return false;

    // On every early return below, the TemporaryFile destructor removes the hidden file, so a
    // failed save leaves nothing beside the target.
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        // The inner scope closes the stream before the size check and the rename, so both see the
        // finished file.
        juce::FileOutputStream out(temporary.getFile(), writeBufferSize);
        if (out.failedToOpen() || !out.write(data, static_cast<size_t>(size)))
            return false;
        // Buffered bytes only reach the file on flush, so the status is checked after it rather
        // than after write.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // A write cut short by a full disk leaves no error in the stream: the size tells.
    if (temporary.getFile().getSize() != size)
        return false;
    // If the rename fails this returns false, and the target stays as it was.
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

// The file chooser's result decides the outcome: a cancelled dialog returns with an empty file,
// and any read error leaves the outcome unreadable.
MainComponent::LoadedFile MainComponent::loadFile(uint8_t* buffer, int bufferSize,
                                                  const juce::String& extension)
{
    LoadedFile loaded;
    loaded.file =
        fileDialogs->chooseFileToOpen("Load File", juce::File(currentDirectory), "*" + extension);
    // A cancelled chooser gives the default File.
    if (loaded.file == juce::File())
        return loaded;

    // The folder is remembered even when the file later proves unreadable.
    currentDirectory = loaded.file.getParentDirectory().getFullPathName();
    loaded.outcome = LoadedFile::Outcome::unreadable;

    juce::FileInputStream in(loaded.file);
    if (!in.openedOk())
        return loaded;

    int total = 0;
    // A read may return fewer bytes than asked, so it loops until the buffer is full or nothing
    // more comes.
    while (total < bufferSize)
    {
        const int got = in.read(buffer + total, bufferSize - total);
        if (got <= 0)
            break;
        total += got;
    }
    uint8_t beyond = 0;
    // One more byte is probed only when the buffer filled: with a 256-byte buffer, a 256-byte file
    // gives larger false and a 300-byte file gives true.
    const bool larger = total == bufferSize && in.read(&beyond, 1) == 1;
    // A stream error discards whatever was read, so a partly read file is reported as unreadable.
    if (in.getStatus().failed())
        return loaded;

    loaded.outcome = LoadedFile::Outcome::read;
    loaded.bytesRead = total;
    loaded.largerThanBuffer = larger;
    return loaded;
}

// Returns the written file, or an empty File when the user cancels or the write fails. An alert is
// shown only for a failure.
juce::File MainComponent::saveFile(const uint8_t* data, int size, const juce::String& extension)
{
    const auto target = fileDialogs->chooseFileToSave("Save File", juce::File(currentDirectory),
                                                      "*" + extension, true);
    if (target == juce::File())
        return {};

    if (!writeBesideAndReplace(target, data, size))
    {
        showAlert("File not saved",
                  "The file could not be written:\n" + target.getFullPathName() +
                      "\n\nPlease check that its folder exists, that you may write there and "
                      "that the disk has room, then save again.",
                  "Ok", 0, {}, {}, nullptr);
        return {};
    }
    return target;
}

void MainComponent::savePresetFile()
{
    // The parameters are copied into the encoder's own array type, and its size bounds the copy.
    core::ProgramBytes params{};
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = programParams[i];
    const auto image = core::encodePresetFile(params);

    const auto saved = saveFile(image.data(), static_cast<int>(image.size()), ".pst");
    if (saved == juce::File())
        return;

    // The preset takes its name from the saved file's name.
    presetName = core::presetNameFromFileName(saved.getFileName());
    refreshControls(juce::sendNotification);
}

void MainComponent::loadPresetFile()
{
    core::PresetImage bytes{};
    const auto loaded = loadFile(bytes.data(), core::presetFileSize, ".pst");
    if (!loaded.chosen())
        return;

    if (loaded.outcome == LoadedFile::Outcome::unreadable)
    {
        showAlert("Preset not loaded",
                  "The file could not be read:\n" + loaded.file.getFullPathName() +
                      "\n\nPlease check that it exists and that you may read it.",
                  "Ok", 0, {}, {}, nullptr);
        return;
    }

    // Decoding compares the file with the model id currently in programParams.
    auto reading =
        core::decodePresetFile(bytes.data(), static_cast<size_t>(loaded.bytesRead),
                               loaded.largerThanBuffer, programParams[core::paramModelId]);
    switch (reading.verdict)
    {
    case core::PresetFileVerdict::wrongSize:
        showAlert("Preset not valid",
                  "The file is not a preset:\n" + loaded.file.getFullPathName() +
                      "\n\nA preset file holds exactly " + juce::String(core::presetFileSize) +
                      " bytes; this one holds " +
                      (loaded.largerThanBuffer ? "more" : juce::String(loaded.bytesRead)) +
                      ".\nPlease load another preset.",
                  "Ok", 0, {}, {}, nullptr);
        return;
    case core::PresetFileVerdict::otherModel:
        showAlert("Preset Incompatibility",
                  "You are loading a preset made with a different instrument.\t\t\t\nPlease load "
                  "another preset.",
                  "Ok", 1, {}, {}, nullptr);
        return;
    case core::PresetFileVerdict::otherVersion:
        // A result of 0 (Cancel) returns before anything is copied.
        if (showAlert(
                "Preset Incompatibility",
                "You are loading a preset made with a different firmware version.\t\t\t\nThis "
                "will modify some parameters.\t\t\t\nAre you sure you want to continue?",
                "Confirm", 1, "Cancel", {}, nullptr) == 0)
            return;
        break;
    case core::PresetFileVerdict::take:
        break;
    }

    // While MANUAL is on the device's panel owns the USER PANEL knobs: they keep their values.
    if (manualModeButton.getToggleState())
        for (const int param : core::userPanelParams)
            reading.params[static_cast<size_t>(param)] =
                static_cast<uint8_t>(static_cast<int>(knobs[param].getValue()));

    // Conversion runs after the MANUAL overwrite, so the kept knob values are converted too.
    if (reading.verdict == core::PresetFileVerdict::otherVersion)
        core::convertPresetVersion(reading.params, reading.version);

    // Both arrays change only here, after every check has passed; each earlier return leaves them
    // as they were.
    for (size_t j = 0; j < reading.dump.size(); ++j)
        dumpBytes[j] = reading.dump[j];
    for (size_t i = 0; i < reading.params.size(); ++i)
        programParams[i] = reading.params[i];

    presetName = core::presetNameFromFileName(loaded.file.getFileName());
    // The knobs report what changed as the user's own edits, which reach a connected device.
    refreshControls(juce::sendNotification);
}
