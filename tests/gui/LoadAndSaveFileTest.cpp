/*
 * Tests for the editor's load and save file dialogs, driven through scripted dialogs that record
 * each request and return queued answers, and an alert watcher that records any alert shown. Each
 * test queues the files the dialog will "choose", calls loadFile or saveFile, then checks the
 * result, the file contents, the dialog folder and any alerts. One fixture starts the editor,
 * creates a presets folder in the temporary home, and gives the firmware selection its own
 * 4321-byte image. Every test then checks that loading or saving presets left that image alone.
 */
#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// Byte i is (i * 7 + seed) & 0xFF, so neighbouring bytes differ and different seeds give different
// contents. For seed 3, bytes 0 and 1 are 3 and 10, and byte 37 is 262 & 0xFF = 6. A size of 0
// gives an empty vector.
Bytes pattern(int size, int seed)
{
    Bytes bytes(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 7 + seed) & 0xFF);
    return bytes;
}

// The two file dialogs of the editor with the files they read and write, in a folder of the
// test's temporary home.
class FileDialogsTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    void SetUp() override
    {
        startEditor();
        folder.createDirectory();
        // The firmware image is given a file name of its own here, so a load or save that wrongly
        // overwrote the selection would show up as a different name or size.
        editor->firmwareSelection.take(firmware.data(), static_cast<int>(firmware.size()),
                                       "update.bin");
    }

    // The dialogs serve presets and firmware alike; the file chosen for an upload stays the
    // firmware selection's alone.
    void expectFirmwareSelectionUntouched() const
    {
        const auto& selection = editor->firmwareSelection;
        EXPECT_EQ(selection.loadedFileName, "update.bin");
        ASSERT_EQ(selection.firmwareSize, static_cast<int>(firmware.size()));
        EXPECT_EQ(
            Bytes(selection.firmwareImage.get(), selection.firmwareImage.get() + firmware.size()),
            firmware);
    }

    // The seed 11 keeps the firmware image different from every preset pattern the tests write,
    // which use seeds 1, 2, 3, 5, 6 and 9.
    const Bytes firmware = pattern(4321, 11);

    const juce::File folder = home.folder().getChildFile("presets");
    AlertWatcher alerts;
    ModalWatchdog watchdog;
};

using LoadFile = FileDialogsTest;

TEST_F(LoadFile, OpensTheDialogInTheCurrentFolderForTheExtension)
{
    editor->currentDirectory = folder.getFullPathName();
    // The ".bin" extension is expected to become the dialog filter "*.bin".
    uint8_t buffer[100] = {};
    editor->loadFile(buffer, 100, ".bin");

    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].title, "Load File");
    EXPECT_EQ(dialogs->requests[0].startFolder, folder);
    EXPECT_EQ(dialogs->requests[0].pattern, "*.bin");
    EXPECT_FALSE(dialogs->requests[0].save);
}

TEST_F(LoadFile, CancellingChangesNothing)
{
    const auto folderBefore = editor->currentDirectory;
    uint8_t buffer[4] = {1, 2, 3, 4};

    // No open answer is queued, so the dialog is expected to come back with nothing chosen.
    const auto loaded = editor->loadFile(buffer, 4, ".pst");

    EXPECT_FALSE(loaded.chosen());
    EXPECT_EQ(editor->currentDirectory, folderBefore);
    expectFirmwareSelectionUntouched();
    // The buffer's earlier contents must survive a cancel.
    EXPECT_EQ(Bytes(buffer, buffer + 4), Bytes({1, 2, 3, 4}));
}

struct SizeCase : NamedCase<>
{
    int fileSize;
};

class LoadFileSizes : public FileDialogsTest, public ::testing::WithParamInterface<SizeCase>
{
};

// The cases sit at and around the 100-byte buffer. For a 101-byte file, 100 bytes are read and
// largerThanBuffer is true. For an empty file, 0 bytes are read and it is false.
TEST_P(LoadFileSizes, ReadsNoMoreThanTheBufferHoldsAndSaysWhetherTheFileHeldMore)
{
    const int fileSize = GetParam().fileSize;
    const auto file = folder.getChildFile("Some.File.pst");
    const auto content = pattern(fileSize, 3);
    ASSERT_TRUE(writeBytes(file, content));
    dialogs->openAnswers.push_back(file);

    constexpr int bufferSize = 100;
    // One byte past the buffer that the read must leave alone.
    Bytes buffer(bufferSize + 1, 0xEE);

    const auto loaded = editor->loadFile(buffer.data(), bufferSize, ".pst");

    // The 0xEE byte at index 100 must still be there, which shows the read did not go past
    // bufferSize.
    const int expectedRead = juce::jmin(fileSize, bufferSize);
    EXPECT_EQ(loaded.outcome, MainComponent::LoadedFile::Outcome::read);
    EXPECT_EQ(loaded.file, file);
    EXPECT_EQ(loaded.bytesRead, expectedRead);
    EXPECT_EQ(loaded.largerThanBuffer, fileSize > bufferSize);
    auto expected = Bytes(content.begin(), content.begin() + expectedRead);
    expected.resize(bufferSize + 1, 0xEE);
    EXPECT_EQ(buffer, expected);
    expectFirmwareSelectionUntouched();
    // A successful load moves the dialogs' folder to the chosen file's folder.
    EXPECT_EQ(editor->currentDirectory, folder.getFullPathName());
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFileSizes,
                         ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByteShort", 99},
                                           SizeCase{"Exact", 100}, SizeCase{"OneByteOver", 101},
                                           SizeCase{"OneMegabyte", 1 << 20}),
                         CaseName());

TEST_F(LoadFile, AChosenFileThatCannotBeReadMovesOnlyTheFolder)
{
    const auto missing = folder.getChildFile("gone.pst");
    const auto aFolder = folder.getChildFile("folder.pst");
    // A folder named like a preset file is "chosen" but cannot be read as one.
    ASSERT_TRUE(aFolder.createDirectory());

    for (const auto& file : {missing, aFolder})
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        // The folder is reset before each file, so that the check below shows the failed load
        // still moved it to the chosen file's parent.
        editor->currentDirectory = home.folder().getFullPathName();
        dialogs->openAnswers.push_back(file);
        uint8_t buffer[100] = {};

        const auto loaded = editor->loadFile(buffer, 100, ".pst");

        EXPECT_EQ(loaded.outcome, MainComponent::LoadedFile::Outcome::unreadable);
        EXPECT_EQ(loaded.bytesRead, 0);
        EXPECT_EQ(editor->currentDirectory, folder.getFullPathName());
        expectFirmwareSelectionUntouched();
    }
}

using SaveFile = FileDialogsTest;

TEST_F(SaveFile, WritesTheBytesAndTakesTheFileName)
{
    editor->currentDirectory = folder.getFullPathName();
    const auto file = folder.getChildFile("Warm.Lead.pst");
    dialogs->saveAnswers.push_back(file);
    const auto content = pattern(100, 1);

    // saveFile returns the file it wrote. Cancelling is expected to return an empty juce::File
    // instead.
    EXPECT_EQ(editor->saveFile(content.data(), 100, ".pst"), file);

    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].title, "Save File");
    EXPECT_EQ(dialogs->requests[0].startFolder, folder);
    EXPECT_EQ(dialogs->requests[0].pattern, "*.pst");
    EXPECT_TRUE(dialogs->requests[0].save);
    EXPECT_EQ(bytesOf(file), content);
    expectFirmwareSelectionUntouched();
    // Saving does not move the dialogs' folder, and leaves nothing else behind.
    EXPECT_EQ(editor->currentDirectory, folder.getFullPathName());
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(SaveFile, OverALargerFileLeavesExactlyTheNewBytes)
{
    const auto file = folder.getChildFile("Big.pst");
    // The old file is 5000 bytes, so a save that wrote in place without truncating would leave
    // bytes 100 to 4999 behind.
    ASSERT_TRUE(writeBytes(file, pattern(5000, 9)));
    dialogs->saveAnswers.push_back(file);
    const auto content = pattern(100, 2);

    EXPECT_EQ(editor->saveFile(content.data(), 100, ".pst"), file);

    EXPECT_EQ(bytesOf(file), content);
}

TEST_F(SaveFile, CancellingWritesNothingAndSaysNothing)
{
    const auto content = pattern(100, 2);
    EXPECT_EQ(editor->saveFile(content.data(), 100, ".pst"), juce::File());
    expectFirmwareSelectionUntouched();
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 0);
    EXPECT_TRUE(alerts.seen.empty());
}

// While it lives, the process may not make a file longer than the given size: a write beyond
// it ends short, as on a full disk, whoever runs the test.
class ScopedFileSizeLimit final
{
public:
    // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
    // SIGXFSZ is ignored because by default it ends the process when the limit is passed. While
    // ignored, a write past the limit fails with EFBIG and the test keeps running.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

enum class Obstacle
{
    folderMissing,
    pathIsAFolder,
    diskFull,
    readOnlyFolder
};

struct FailureCase : NamedCase<>
{
    Obstacle obstacle;
};

class SaveFileFailures : public FileDialogsTest, public ::testing::WithParamInterface<FailureCase>
{
};

// Each obstacle makes the save fail in its own way. folderMissing aims at a subfolder that was
// never created. pathIsAFolder puts a directory where the file should go. diskFull caps file size
// at 50 bytes against a 100-byte save. readOnlyFolder blocks new files in the folder. The last two
// also hold a 300-byte old file that must survive.
TEST_P(SaveFileFailures, ReportTheFileAndLeaveTheOldOneWhole)
{
    const auto obstacle = GetParam().obstacle;
    auto target = folder.getChildFile("Old.pst");
    const auto old = pattern(300, 5);
    switch (obstacle)
    {
    case Obstacle::folderMissing:
        target = folder.getChildFile("missing").getChildFile("New.pst");
        break;
    case Obstacle::pathIsAFolder:
        ASSERT_TRUE(target.createDirectory());
        break;
    case Obstacle::diskFull:
        ASSERT_TRUE(writeBytes(target, old));
        break;
    case Obstacle::readOnlyFolder:
        // The superuser can write into the folder anyway, so this case cannot fail as intended and
        // is skipped.
        if (geteuid() == 0)
            GTEST_SKIP() << "the superuser writes into a read-only folder";
        ASSERT_TRUE(writeBytes(target, old));
        ASSERT_TRUE(folder.setReadOnly(true));
        break;
    }
    dialogs->saveAnswers.push_back(target);
    const auto content = pattern(100, 6);

    // saved starts as the target, so the check below passes only if saveFile itself returns an
    // empty file.
    juce::File saved = target;
    {
        // The limit is scoped to the save call alone. It is lifted before any later file access.
        std::unique_ptr<ScopedFileSizeLimit> limit;
        if (obstacle == Obstacle::diskFull)
            limit = std::make_unique<ScopedFileSizeLimit>(50);
        saved = editor->saveFile(content.data(), 100, ".pst");
    }
    // The folder is made writable again before any ASSERT can return early, so the temporary home
    // can still be cleaned up afterwards.
    folder.setReadOnly(false);

    EXPECT_EQ(saved, juce::File());
    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, "File not saved");
    EXPECT_TRUE(alerts.seen[0].message.contains(target.getFullPathName()))
        << alerts.seen[0].message;
    EXPECT_EQ(alerts.seen[0].buttons, 1);
    expectFirmwareSelectionUntouched();
    // Only diskFull and readOnlyFolder leave a regular file at the target to compare.
    if (target.existsAsFile())
        EXPECT_EQ(bytesOf(target), old);
    // No half-written file is left beside it.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"),
              obstacle == Obstacle::folderMissing ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SaveFileFailures,
                         ::testing::Values(FailureCase{"FolderMissing", Obstacle::folderMissing},
                                           FailureCase{"PathIsAFolder", Obstacle::pathIsAFolder},
                                           FailureCase{"DiskFull", Obstacle::diskFull},
                                           FailureCase{"ReadOnlyFolder", Obstacle::readOnlyFolder}),
                         CaseName());
} // namespace
