#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace core
{
// The framework reads a settings file whole, with a reader that recurses once per level of
// nesting and expands the entities a document type declares. A file nested deeply enough
// overflows the stack and would end the program at every start, so a settings file is looked at
// before the framework may read it, and one it cannot read safely is taken as unreadable.

// Why a settings file is, or is not, given to the framework.
enum class SettingsFileVerdict
{
    absent,          // no file: the framework starts an empty one
    readable,        // safe to read, whatever it holds
    tooLarge,        // larger than any settings file the editor writes
    nestedTooDeeply, // more levels than the framework's reader can safely descend
    declaresEntities // a document type declaration, whose entities the reader would expand
};

// The editor's settings are a few lines; the file the framework writes has two levels.
constexpr std::size_t maxSettingsFileSize = 64 * 1024;
constexpr int maxSettingsNesting = 32;

// The verdict on a file's bytes, size included.
SettingsFileVerdict checkSettingsText(const char* data, std::size_t size);

// The verdict on a file on disk, read no further than the size limit.
SettingsFileVerdict checkSettingsFile(const juce::File& file);

inline bool isSafeToRead(SettingsFileVerdict verdict)
{
    return verdict == SettingsFileVerdict::absent || verdict == SettingsFileVerdict::readable;
}

// Storage options under which the framework reads no file it cannot read safely. A user's file
// that cannot be read is removed, as the framework would replace it with the editor's settings
// when the program ends anyway. A common file that cannot be read is left alone, and the common
// store reads the user's own file in its place: it adds nothing and is never written. usable is
// false only when the user's unsafe file cannot be removed; the editor then reads and writes no
// settings at all.
struct GuardedSettingsStorage
{
    juce::PropertiesFile::Options options;
    bool usable = true;
};

GuardedSettingsStorage guardSettingsStorage(juce::PropertiesFile::Options options);
} // namespace core
