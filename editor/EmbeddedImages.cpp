#include "editor/EmbeddedImages.h"

#include <BinaryData.h>

juce::Image embeddedImage(const char* name)
{
    // The resource compiler names "panel_bg.png" panel_bg_png.
    int size = 0;
    const auto resourceName = juce::String(name) + "_png";
    const auto* data = BinaryData::getNamedResource(resourceName.toRawUTF8(), size);
    if (data == nullptr)
        return {};

    // Cached by the address of the data, so every caller shares one decoded image.
    return juce::ImageCache::getFromMemory(data, size);
}
