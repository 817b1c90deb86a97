/*
 * Measures each page's section frames from where the controls stand now, and decides from the
 * layout flags which frames and which section titles are drawn. sectionFrames picks the page's
 * rule table; framesOf keeps the rules that isDrawn passes and places each with frameBounds.
 * isTitleShown settles the two inner titles by their own flags and every other title by whether a
 * drawn rule on any page stands under it.
 */
#include "core/SectionFrames.h"

namespace core
{
namespace
{
constexpr int overhang = 5;
constexpr int bandInset = 6;
constexpr int bandTopAboveGainKnob = 80;

// pageTop is added to positions only, never to heights, because a height is a difference between
// two control positions on the same page. From x 100 and a last control ending at 300, x is 95 and
// width 210.
Box frameBounds(const FrameRule& rule, const ControlPlaces& places)
{
    const auto from = places.boundsOf(rule.from);
    const auto title = places.boundsOf(rule.title);
    const auto heightKnob = places.boundsOf(rule.heightFrom);
    const int x = from.x - overhang;
    const int width = places.boundsOf(rule.to).right() + overhang - x;
    const int titleTop = title.y + pageTop;

    switch (rule.shape)
    {
    case FrameShape::mainSection:
        return {x, titleTop - overhang, width, heightKnob.height + 105};
    case FrameShape::eqGroup:
        return {x, titleTop - overhang, width, heightKnob.bottom() + 15 - title.y};
    case FrameShape::rotarySection:
        // Starting 5 px lower and ending 5 px shorter puts the bottom exactly on the height knob's
        // bottom: title y 40 and knob bottom 200 give top 45 + pageTop, height 155 and bottom 200
        // + pageTop.
        return {x, titleTop + overhang, width, heightKnob.bottom() - title.y - overhang};
    case FrameShape::eqBand:
        return {from.x + bandInset, from.y + pageTop - bandTopAboveGainKnob,
                from.width - 2 * bandInset, heightKnob.bottom() - title.y};
    }
    // Reached only by a shape value outside the enum, which gets an empty box.
    return {};
}

template <std::size_t N>
std::vector<SectionFrame> framesOf(const std::array<FrameRule, N>& rules, LayoutFlags flags,
                                   const ControlPlaces& places)
{
    std::vector<SectionFrame> frames;
    // Each rule yields at most one frame, so N is the most that can be pushed.
    frames.reserve(N);
    for (const auto& rule : rules)
        if (isDrawn(rule.drawn, flags))
            frames.push_back({rule.name, frameBounds(rule, places),
                              rule.shape == FrameShape::eqBand, rule.title});
    return frames;
}

template <std::size_t N>
bool headsADrawnFrame(const std::array<FrameRule, N>& rules, ControlRef title, LayoutFlags flags)
{
    // Several rules can share a title, such as the two USER PANEL rules, so one drawn rule is
    // enough.
    for (const auto& rule : rules)
        if (rule.title == title && isDrawn(rule.drawn, flags))
            return true;
    return false;
}
} // namespace

bool isDrawn(DrawnWhile drawn, LayoutFlags flags)
{
    switch (drawn)
    {
    case DrawnWhile::always:
        return true;
    case DrawnWhile::rotarySim:
        return flags.rotarySim;
    case DrawnWhile::drumMode:
        return flags.drumMode;
    case DrawnWhile::notDrumMode:
        return !flags.drumMode;
    case DrawnWhile::bassEnhancerAndDrumMode:
        return flags.bassEnhancer && flags.drumMode;
    case DrawnWhile::bassEnhancerNotDrumMode:
        return flags.bassEnhancer && !flags.drumMode;
    case DrawnWhile::rotarySimNotDrumMode:
        return flags.rotarySim && !flags.drumMode;
    }
    return false;
}

bool isTitleShown(ControlRef title, LayoutFlags flags)
{
    // An inner title returns here on its own flag, since no frame rule names it.
    for (const auto& inner : innerTitles)
        if (inner.title == title)
            return isDrawn(inner.shown, flags);
    // Every page's rules are searched, whichever page is showing.
    return headsADrawnFrame(mainPageFrames, title, flags) ||
           headsADrawnFrame(eqPageFrames, title, flags) ||
           headsADrawnFrame(rotaryPageFrames, title, flags);
}

std::vector<SectionFrame> sectionFrames(int page, LayoutFlags flags, const ControlPlaces& places)
{
    switch (page)
    {
    case 0:
        return framesOf(mainPageFrames, flags, places);
    case 1:
        return framesOf(eqPageFrames, flags, places);
    case 2:
        return framesOf(rotaryPageFrames, flags, places);
    default:
        return {};
    }
}
} // namespace core
