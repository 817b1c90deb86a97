/*
 * Shared helpers for the command-line tools: NoApplication lets JUCE start with no application
 * object, and writePng replaces a file with an image's PNG.
 */
#include "tools/common/ToolSupport.h"

namespace tools
{
namespace
{
juce::JUCEApplicationBase* noApplicationObject()
{
    return nullptr;
}
} // namespace

HeadlessFramework::NoApplication::NoApplication()
{
    juce::JUCEApplicationBase::createInstance = &noApplicationObject;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // Deleted first because a JUCE FileOutputStream appends to an existing file, so a rewrite
    // would otherwise add to the old bytes.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out);
}
} // namespace tools
