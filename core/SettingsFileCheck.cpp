#include "core/SettingsFileCheck.h"

#include <cstring>

namespace core
{
namespace
{
bool startsWith(const char* data, std::size_t size, std::size_t at, const char* prefix)
{
    const auto length = std::strlen(prefix);
    return at + length <= size && std::memcmp(data + at, prefix, length) == 0;
}

// The position just after the next occurrence of end at or after at, or size if there is none.
std::size_t skipPast(const char* data, std::size_t size, std::size_t at, const char* end)
{
    const auto length = std::strlen(end);
    for (auto i = at; i + length <= size; ++i)
        if (std::memcmp(data + i, end, length) == 0)
            return i + length;
    return size;
}
} // namespace

// One pass over the bytes, without recursion, counting open elements as the framework's reader
// would descend into them. It errs on the side of more levels: a lone '<' in text counts as an
// element, which only makes an odd file unreadable.
SettingsFileVerdict checkSettingsText(const char* data, std::size_t size)
{
    if (size > maxSettingsFileSize)
        return SettingsFileVerdict::tooLarge;

    int depth = 0;
    std::size_t i = 0;
    while (i < size)
    {
        if (data[i] != '<')
        {
            ++i;
            continue;
        }
        if (startsWith(data, size, i, "<?"))
            i = skipPast(data, size, i + 2, "?>");
        else if (startsWith(data, size, i, "<!--"))
            i = skipPast(data, size, i + 4, "-->");
        else if (startsWith(data, size, i, "<![CDATA["))
            i = skipPast(data, size, i + 9, "]]>");
        else if (startsWith(data, size, i, "<!"))
            return SettingsFileVerdict::declaresEntities;
        else if (startsWith(data, size, i, "</"))
        {
            depth = depth > 0 ? depth - 1 : 0;
            i = skipPast(data, size, i + 2, ">");
        }
        else
        {
            // An opening tag, up to its '>' outside quoted attribute values.
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < size; ++j)
            {
                if (quote != 0)
                    quote = data[j] == quote ? 0 : quote;
                else if (data[j] == '"' || data[j] == '\'')
                    quote = data[j];
                else if (data[j] == '>')
                    break;
            }
            const bool selfClosing = j < size && data[j - 1] == '/';
            if (!selfClosing && ++depth > maxSettingsNesting)
                return SettingsFileVerdict::nestedTooDeeply;
            i = j + 1;
        }
    }
    return SettingsFileVerdict::readable;
}

SettingsFileVerdict checkSettingsFile(const juce::File& file)
{
    if (!file.existsAsFile())
        return SettingsFileVerdict::absent;
    if (file.getSize() > static_cast<juce::int64>(maxSettingsFileSize))
        return SettingsFileVerdict::tooLarge;

    // Read one byte past the limit, so a file that grew since its size was taken still counts.
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return SettingsFileVerdict::readable; // the framework cannot open it either
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock(bytes, static_cast<juce::int64>(maxSettingsFileSize + 1));
    return checkSettingsText(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

GuardedSettingsStorage guardSettingsStorage(juce::PropertiesFile::Options options)
{
    auto userOptions = options;
    userOptions.commonToAllUsers = false;
    auto commonOptions = options;
    commonOptions.commonToAllUsers = true;
    const auto userFile = userOptions.getDefaultFile();
    const auto commonFile = commonOptions.getDefaultFile();

    if (!isSafeToRead(checkSettingsFile(userFile)) && !userFile.deleteFile())
        return {options, false};

    // An absolute folder name stands for itself, for the user's file and the common one alike.
    if (!isSafeToRead(checkSettingsFile(commonFile)))
        options.folderName = userFile.getParentDirectory().getFullPathName();

    return {options, true};
}
} // namespace core
