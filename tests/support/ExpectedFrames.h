#pragma once

#include "core/PageControls.h"

#include <vector>

// The section frames each page shows under each layout, as (x, y, width, height) in the main
// component's coordinates and in drawing order, for the tests of the frames' rules and of the
// painting alike.
enum class ExpectedLayout
{
    full,
    model0,
    model1,
    model2
};

// The layout flags as a build and a model's status leave them.
core::LayoutFlags flagsOf(ExpectedLayout layout);

// The frames of page 0 (MAIN), 1 (EQ), 2 (ROTARY) or 3 (SYSTEM, none).
std::vector<core::Box> expectedFrames(int page, ExpectedLayout layout);

// How many of a page's frames are EQ bands, which come first and show their outline only.
int outlineOnlyFrames(int page);
