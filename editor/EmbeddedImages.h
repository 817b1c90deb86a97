#pragma once

#include <juce_graphics/juce_graphics.h>

// The image embedded under the given name ("panel_bg", "menu_main_off", ...), decoded on the first
// request and then shared through the image cache. A name that is not embedded gives a null image,
// which draws nothing.
juce::Image embeddedImage(const char* name);
