#include "editor/MainComponent.h"

#include "editor/core/PresetFile.h"

namespace
{
constexpr int writeBufferSize = 16384;

// Writes the bytes into a hidden file beside the target and only then renames it over the
// target, so that a failure at any step leaves an existing file as it was.
bool writeBesideAndReplace(const juce::File& target, const uint8_t* data, int size)
{
    if (target.isDirectory())
        return false;

    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile(), writeBufferSize);
        if (out.failedToOpen() || !out.write(data, static_cast<size_t>(size)))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // A write cut short by a full disk leaves no error in the stream: the size tells.
    if (temporary.getFile().getSize() != size)
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

MainComponent::LoadedFile MainComponent::loadFile(uint8_t* buffer, int bufferSize,
                                                  const juce::String& extension)
{
    LoadedFile loaded;
    loaded.file =
        fileDialogs->chooseFileToOpen("Load File", juce::File(currentDirectory), "*" + extension);
    if (loaded.file == juce::File())
        return loaded;

    currentDirectory = loaded.file.getParentDirectory().getFullPathName();
    loaded.outcome = LoadedFile::Outcome::unreadable;

    juce::FileInputStream in(loaded.file);
    if (!in.openedOk())
        return loaded;

    int total = 0;
    while (total < bufferSize)
    {
        const int got = in.read(buffer + total, bufferSize - total);
        if (got <= 0)
            break;
        total += got;
    }
    uint8_t beyond = 0;
    const bool larger = total == bufferSize && in.read(&beyond, 1) == 1;
    if (in.getStatus().failed())
        return loaded;

    loaded.outcome = LoadedFile::Outcome::read;
    loaded.bytesRead = total;
    loaded.largerThanBuffer = larger;
    loadedFileName = loaded.file.getFileName();
    firmwareSize = total;
    return loaded;
}

bool MainComponent::saveFile(const uint8_t* data, int size, const juce::String& extension)
{
    const auto target = fileDialogs->chooseFileToSave("Save File", juce::File(currentDirectory),
                                                      "*" + extension, true);
    if (target == juce::File())
        return false;

    if (!writeBesideAndReplace(target, data, size))
    {
        showAlert("File not saved",
                  "The file could not be written:\n" + target.getFullPathName() +
                      "\n\nPlease check that its folder exists, that you may write there and "
                      "that the disk has room, then save again.",
                  "Ok", 0, {}, {}, nullptr);
        return false;
    }

    loadedFileName = target.getFileName();
    return true;
}

void MainComponent::savePresetFile() {}

void MainComponent::loadPresetFile() {}
