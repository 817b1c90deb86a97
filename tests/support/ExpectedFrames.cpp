/*
 * Supplies the frames that the frame-rule and painting tests compare against. Plain switches pick
 * the literal boxes by page and layout.
 */
#include "tests/support/ExpectedFrames.h"

// Each model layout has its own three flags. The full layout, and any value outside the enum, gets
// a default-constructed LayoutFlags.
core::LayoutFlags flagsOf(ExpectedLayout layout)
{
    switch (layout)
    {
    case ExpectedLayout::model0:
        return {true, true, false};
    case ExpectedLayout::model1:
        return {true, false, true};
    case ExpectedLayout::model2:
        return {false, true, true};
    case ExpectedLayout::full:
        break;
    }
    return {};
}

std::vector<core::Box> expectedFrames(int page, ExpectedLayout layout)
{
    using L = ExpectedLayout;
    switch (page)
    {
    case 0:
        // Page 0 has four frames under model0, six under model1, and five under every other
        // layout, full and model2 alike.
        if (layout == L::model0)
            return {{55, 198, 295, 200},
                    {363, 198, 603, 200},
                    {766, 413, 200, 200},
                    {55, 413, 295, 200}};
        if (layout == L::model1)
            return {{55, 198, 295, 200},  {363, 198, 603, 200}, {576, 413, 177, 200},
                    {766, 413, 200, 200}, {55, 413, 295, 200},  {363, 413, 200, 200}};
        return {{55, 198, 295, 200},
                {363, 198, 603, 200},
                {766, 413, 200, 200},
                {55, 413, 295, 200},
                {363, 413, 390, 200}};
    case 1:
        // Page 1 is the same under every layout. The ten 83 by 445 band outlines come first,
        // matching outlineOnlyFrames, and the three section frames follow.
        return {{21, 218, 83, 445},  {116, 218, 83, 445}, {211, 218, 83, 445}, {329, 218, 83, 445},
                {424, 218, 83, 445}, {519, 218, 83, 445}, {614, 218, 83, 445}, {732, 218, 83, 445},
                {827, 218, 83, 445}, {922, 218, 83, 445}, {10, 163, 295, 510}, {318, 163, 390, 510},
                {721, 163, 295, 510}};
    case 2:
        // Only model2 narrows page 2, to two frames; every other layout gets six.
        if (layout == L::model2)
            return {{105, 263, 390, 315}, {508, 263, 390, 315}};
        return {{10, 163, 200, 180},  {413, 163, 295, 180}, {816, 163, 200, 180},
                {816, 358, 200, 315}, {10, 358, 390, 315},  {413, 358, 390, 315}};
    // Page 3, and any other number, has no frames.
    default:
        return {};
    }
}

int outlineOnlyFrames(int page)
{
    return page == 1 ? 10 : 0;
}
