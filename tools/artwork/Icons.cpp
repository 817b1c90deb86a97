#include "tools/artwork/Artwork.h"

#include <cmath>

namespace art
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Icons on the menu tabs share one line weight, so the four tabs read as a set.
constexpr float iconStroke = 2.0f;

void drawWaveform(juce::Graphics& g, juce::Point<float> c, juce::Colour colour)
{
    // Bars two pixels wide on a four-pixel pitch, each an even height centred on a whole row,
    // so every edge falls on the pixel grid.
    const int heights[] = {6, 12, 18, 10, 24, 14, 20, 10, 6};
    const int count = (int)std::size(heights);
    const float left = std::round(c.x) - (float)(count * 4 - 2) * 0.5f;
    g.setColour(colour);
    for (int i = 0; i < count; ++i)
    {
        const auto h = (float)heights[i];
        g.fillRoundedRectangle(left + 4.0f * (float)i, std::round(c.y) - h * 0.5f, 2.0f, h, 1.0f);
    }
}

void drawSliders(juce::Graphics& g, juce::Point<float> c, juce::Colour colour,
                 juce::Colour background)
{
    const float cx = std::round(c.x);
    const float cy = std::round(c.y);
    const float knobOffsets[] = {-8.0f, 7.0f, -1.0f};
    for (int row = 0; row < 3; ++row)
    {
        const float y = cy + 9.0f * (float)(row - 1);
        g.setColour(colour);
        g.fillRoundedRectangle(cx - 16.0f, y - iconStroke * 0.5f, 32.0f, iconStroke, 1.0f);

        // The cap sits in a ring of background so it reads as lying on top of its track.
        const float kx = cx + knobOffsets[row];
        g.setColour(background);
        g.fillRoundedRectangle(kx - 5.0f, y - 6.0f, 10.0f, 12.0f, 3.0f);
        g.setColour(colour);
        g.fillRoundedRectangle(kx - 3.0f, y - 4.0f, 6.0f, 8.0f, 1.5f);
    }
}

// The side of a cylinder at the angle theta (0 faces the viewer, -pi/2 is the left edge), as
// seen slightly from above: the point on an ellipse of radii rx, ry around (cx, cy).
juce::Point<float> onRim(float cx, float cy, float rx, float ry, float theta)
{
    return {cx + rx * std::sin(theta), cy + ry * std::cos(theta)};
}

// The opening of a rotor drum: the band of its front between two angles and two heights,
// following the curvature of the drum.
juce::Path drumOpening(float cx, float topY, float bottomY, float rx, float ry, float from,
                       float to)
{
    juce::Path p;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = from + (to - from) * (float)i / (float)steps;
        const auto pt = onRim(cx, topY, rx, ry, t);
        if (i == 0)
            p.startNewSubPath(pt);
        else
            p.lineTo(pt);
    }
    for (int i = steps; i >= 0; --i)
        p.lineTo(onRim(cx, bottomY, rx, ry, from + (to - from) * (float)i / (float)steps));
    p.closeSubPath();
    return p;
}

void drawDrum(juce::Graphics& g, juce::Point<float> c, juce::Colour colour, juce::Colour background)
{
    const float cx = std::round(c.x);
    const float cy = std::round(c.y);
    const float rx = 9.0f, ry = 3.0f;
    const float top = cy - 9.0f;
    const float bottom = cy + 7.0f;
    const juce::PathStrokeType line(iconStroke, juce::PathStrokeType::curved,
                                    juce::PathStrokeType::rounded);

    // A tilted orbit around the drum's waist: its far half passes behind the drum, its near half
    // in front, parted from the drum by a thin gap of background.
    auto orbit = [cx, cy](float from, float to)
    {
        juce::Path p;
        p.addCentredArc(cx, cy - 2.0f, 17.0f, 4.5f, -0.12f, from, to, true);
        return p;
    };
    g.setColour(colour);
    g.strokePath(orbit(-pi * 0.5f, pi * 0.5f), line);

    juce::Path silhouette;
    silhouette.addCentredArc(cx, top, rx, ry, 0.0f, -pi * 0.5f, pi * 0.5f, true);
    silhouette.lineTo(cx + rx, bottom);
    silhouette.addCentredArc(cx, bottom, rx, ry, 0.0f, pi * 0.5f, pi * 1.5f);
    silhouette.closeSubPath();
    g.setColour(background);
    g.fillPath(silhouette);
    g.strokePath(silhouette, juce::PathStrokeType(iconStroke + 2.0f));

    g.setColour(colour);
    g.fillPath(drumOpening(cx, top + 4.0f, bottom - 2.5f, rx, ry, -1.0f, 0.3f));

    juce::Path outline;
    outline.addEllipse(cx - rx, top - ry, rx * 2.0f, ry * 2.0f);
    outline.startNewSubPath(cx - rx, top);
    outline.lineTo(cx - rx, bottom);
    outline.addCentredArc(cx, bottom, rx, ry, 0.0f, pi * 1.5f, pi * 0.5f);
    outline.lineTo(cx + rx, top);
    g.strokePath(outline, line);

    const auto nearHalf = orbit(pi * 0.5f, pi * 1.5f);
    g.setColour(background);
    g.strokePath(nearHalf, juce::PathStrokeType(iconStroke + 3.0f, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::butt));
    g.setColour(colour);
    g.strokePath(nearHalf, line);
}

void drawGear(juce::Graphics& g, juce::Point<float> c, juce::Colour colour)
{
    const float outer = 12.5f, root = 9.0f, hole = 4.0f;
    const int teeth = 8;
    const float pitch = 2.0f * pi / (float)teeth;
    auto polar = [c](float r, float a)
    { return juce::Point<float>(c.x + r * std::sin(a), c.y - r * std::cos(a)); };

    juce::Path gear;
    for (int k = 0; k < teeth; ++k)
    {
        const float a = pitch * (float)k;
        const auto start = polar(root, a - 0.26f);
        if (k == 0)
            gear.startNewSubPath(start);
        else
            gear.lineTo(start);
        gear.lineTo(polar(outer, a - 0.17f));
        gear.lineTo(polar(outer, a + 0.17f));
        gear.lineTo(polar(root, a + 0.26f));
        for (int s = 1; s < 4; ++s)
            gear.lineTo(polar(root, a + 0.26f + (pitch - 0.52f) * (float)s / 4.0f));
    }
    gear.closeSubPath();
    gear.addEllipse(c.x - hole, c.y - hole, hole * 2.0f, hole * 2.0f);
    gear.setUsingNonZeroWinding(false);
    g.setColour(colour);
    g.fillPath(gear);
}

// A path that covers the area but for a band along a short arc of a ring: clipping to it leaves
// a gap where another ring passes over.
juce::Path allButArc(juce::Rectangle<float> area, juce::Point<float> centre, float radius,
                     float angle, float bandWidth)
{
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, angle - 0.5f, angle + 0.5f, true);
    juce::Path band;
    juce::PathStrokeType(bandWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
        .createStrokedPath(band, arc);

    juce::Path clip;
    clip.addRectangle(area.expanded(2.0f));
    clip.addPath(band);
    clip.setUsingNonZeroWinding(false);
    return clip;
}

juce::Path makeCurve(juce::Rectangle<float> area, const std::function<float(float)>& height)
{
    // height maps 0..1 across the area to 0..1 of the area's height, 0 being the bottom.
    juce::Path curve;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float)i / (float)steps;
        const juce::Point<float> pt(area.getX() + t * area.getWidth(),
                                    area.getBottom() - height(t) * area.getHeight());
        if (i == 0)
            curve.startNewSubPath(pt);
        else
            curve.lineTo(pt);
    }
    return curve;
}

void strokeCurve(juce::Graphics& g, const juce::Path& curve, juce::Colour colour)
{
    g.setColour(colour);
    g.strokePath(curve, juce::PathStrokeType(1.6f, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));
}
} // namespace

void drawMenuIcon(juce::Graphics& g, MenuIcon icon, juce::Point<float> centre, juce::Colour colour,
                  juce::Colour background)
{
    switch (icon)
    {
    case MenuIcon::waveform:
        drawWaveform(g, centre, colour);
        break;
    case MenuIcon::sliders:
        drawSliders(g, centre, colour, background);
        break;
    case MenuIcon::drum:
        drawDrum(g, centre, colour, background);
        break;
    case MenuIcon::gear:
        drawGear(g, centre, colour);
        break;
    }
}

void drawRotorEmblem(juce::Graphics& g, juce::Rectangle<float> area)
{
    const float cx = area.getCentreX();
    const float w = area.getWidth(), h = area.getHeight();
    const float rx = w * 0.27f, ry = h * 0.085f;
    const float top = area.getY() + h * 0.30f;
    const float bottom = area.getY() + h * 0.74f;
    const float orbitY = (top + bottom) * 0.5f + h * 0.02f;
    const float orbitRx = w * 0.48f, orbitRy = h * 0.15f;
    const auto violet = colours::violet;
    const auto deepViolet = juce::Colour(0xff6a2a8c);
    const float tilt = -0.18f;
    const auto tilted = juce::AffineTransform::rotation(tilt, cx, orbitY);

    // The far half of the orbit, behind the drum.
    juce::Path back;
    back.addCentredArc(cx, orbitY, orbitRx, orbitRy, 0.0f, -pi * 0.5f, pi * 0.5f, true);
    g.setColour(deepViolet);
    g.strokePath(back,
                 juce::PathStrokeType(w * 0.035f, juce::PathStrokeType::curved,
                                      juce::PathStrokeType::rounded),
                 tilted);

    // The drum: a brushed grey cylinder, lit from the upper left.
    juce::Path body;
    body.startNewSubPath(cx - rx, top);
    body.addCentredArc(cx, top, rx, ry, 0.0f, -pi * 0.5f, pi * 0.5f);
    body.lineTo(cx + rx, bottom);
    body.addCentredArc(cx, bottom, rx, ry, 0.0f, pi * 0.5f, pi * 1.5f);
    body.closeSubPath();
    juce::ColourGradient metal(juce::Colour(0xff3a3a3e), cx - rx, 0.0f, juce::Colour(0xff2a2a2e),
                               cx + rx, 0.0f, false);
    metal.addColour(0.22, juce::Colour(0xffb8b8be));
    metal.addColour(0.38, juce::Colour(0xffe4e4e8));
    metal.addColour(0.70, juce::Colour(0xff85858c));
    g.setGradientFill(metal);
    g.fillPath(body);

    // The opening of the drum: a cavity, dark under the lid and lit violet towards its lip.
    const float openTop = top + h * 0.09f, openBottom = bottom - h * 0.035f;
    const auto opening = drumOpening(cx, openTop, openBottom, rx, ry, -1.05f, 0.45f);
    juce::ColourGradient cavity(juce::Colour(0xff2a0d3c), 0.0f, openTop, violet, 0.0f,
                                openBottom + ry, false);
    cavity.addColour(0.35, deepViolet);
    g.setGradientFill(cavity);
    g.fillPath(opening);
    g.setColour(juce::Colour(0xff1c1c20).withAlpha(0.7f));
    g.strokePath(opening, juce::PathStrokeType(1.0f));
    juce::Path lip;
    lip.addCentredArc(cx, openBottom, rx, ry, 0.0f, pi + 1.0f, pi - 0.42f, true);
    g.setColour(violet.brighter(0.6f));
    g.strokePath(lip, juce::PathStrokeType(1.2f, juce::PathStrokeType::curved,
                                           juce::PathStrokeType::rounded));

    // A shadow along the drum's lower rim.
    juce::Path rim;
    rim.addCentredArc(cx, bottom, rx, ry, 0.0f, pi * 0.5f, pi * 1.5f, true);
    g.setColour(juce::Colour(0xff141416).withAlpha(0.8f));
    g.strokePath(rim, juce::PathStrokeType(1.5f));

    // The lid, and the rim where lid and side meet.
    juce::ColourGradient lid(juce::Colour(0xfff2f2f4), cx - rx, top - ry, juce::Colour(0xff8c8c94),
                             cx + rx, top + ry, false);
    g.setGradientFill(lid);
    g.fillEllipse(cx - rx, top - ry, rx * 2.0f, ry * 2.0f);
    g.setColour(juce::Colour(0xff505058));
    g.drawEllipse(cx - rx, top - ry, rx * 2.0f, ry * 2.0f, 1.0f);
    g.setColour(juce::Colour(0xff2c2c30));
    g.fillEllipse(cx - w * 0.045f, top - h * 0.025f, w * 0.09f, h * 0.05f);

    // The near half of the orbit, in front of the drum: a crescent that swells towards the
    // viewer, set off from the drum by a dark edge.
    juce::Path front;
    const int steps = 48;
    const float thickness = w * 0.07f;
    auto onOrbit = [&](float theta, float grow)
    {
        return juce::Point<float>(cx + (orbitRx + grow) * std::sin(theta),
                                  orbitY - (orbitRy + grow) * std::cos(theta));
    };
    for (int i = 0; i <= steps; ++i)
    {
        const float theta = pi * 0.5f + pi * (float)i / (float)steps;
        const float half = 0.5f * (w * 0.035f + thickness * std::sin(theta - pi * 0.5f));
        const auto pt = onOrbit(theta, half);
        if (i == 0)
            front.startNewSubPath(pt);
        else
            front.lineTo(pt);
    }
    for (int i = steps; i >= 0; --i)
    {
        const float theta = pi * 0.5f + pi * (float)i / (float)steps;
        const float half = 0.5f * (w * 0.035f + thickness * std::sin(theta - pi * 0.5f));
        front.lineTo(onOrbit(theta, -half));
    }
    front.closeSubPath();
    front.applyTransform(tilted);

    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(body);
        g.setColour(juce::Colour(0xff101012));
        g.strokePath(front, juce::PathStrokeType(2.0f));
    }
    juce::ColourGradient ring(violet.brighter(0.45f), cx - orbitRx * 0.2f, orbitY + orbitRy,
                              violet.darker(0.2f), cx + orbitRx, orbitY, false);
    g.setGradientFill(ring);
    g.fillPath(front);
}

void drawLinkedRings(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit)
{
    const auto c = area.getCentre();
    const float radius = 6.5f, stroke = 2.2f, gap = 1.4f;
    const float d = 5.6f;
    const juce::Point<float> a(c.x - d, c.y), b(c.x + d, c.y);
    const float crossing = std::atan2(d, std::sqrt(radius * radius - d * d));

    if (lit)
    {
        // A soft halo, as a lit lamp throws on the panel around it.
        for (auto centre : {a, b})
        {
            juce::ColourGradient halo(colour.withAlpha(0.28f), centre.x, centre.y,
                                      colour.withAlpha(0.0f), centre.x + radius + 5.0f, centre.y,
                                      true);
            g.setGradientFill(halo);
            g.fillEllipse(juce::Rectangle<float>(2.0f * (radius + 5.0f), 2.0f * (radius + 5.0f))
                              .withCentre(centre));
        }
    }

    juce::PathStrokeType ringStroke(stroke);
    const float band = stroke + 2.0f * gap;
    g.setColour(colour);

    // The left ring passes over the right one at the top and under it at the bottom.
    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(allButArc(area, b, radius, pi + crossing, band));
        juce::Path ring;
        ring.addEllipse(a.x - radius, a.y - radius, radius * 2.0f, radius * 2.0f);
        g.strokePath(ring, ringStroke);
    }
    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(allButArc(area, a, radius, crossing, band));
        juce::Path ring;
        ring.addEllipse(b.x - radius, b.y - radius, radius * 2.0f, radius * 2.0f);
        g.strokePath(ring, ringStroke);
    }
}

void drawBellCurve(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    strokeCurve(g,
                makeCurve(area,
                          [](float t)
                          {
                              const float x = (t - 0.5f) / 0.13f;
                              return std::exp(-0.5f * x * x);
                          }),
                colour);
}

void drawHighShelfCurve(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    strokeCurve(g,
                makeCurve(area,
                          [](float t)
                          {
                              const float x = (t - 0.5f) / 0.075f;
                              return 1.0f / (1.0f + std::exp(-x));
                          }),
                colour);
}

} // namespace art
