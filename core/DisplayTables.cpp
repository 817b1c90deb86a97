#include "core/DisplayTables.h"

#include <cmath>

namespace core
{
namespace
{
struct KnownTable
{
    const float* data;
    int size;
};

template <std::size_t N> constexpr KnownTable known(const std::array<float, N>& table)
{
    return {table.data(), static_cast<int>(N)};
}

constexpr KnownTable knownTables[] = {
    known(percent127Table),  known(hiPassFreqTable),    known(hiPassQTable),
    known(toneGainTable),    known(midFreqTable),       known(xoverFreqTable),
    known(eqGainTable),      known(eqFreqTable),        known(eqQTable),
    known(hornEqFreqTable),  known(slowSpeedTable),     known(fastSpeedTable),
    known(rampTable),        known(amLevelTable),       known(identityTable),
    known(percent200Table),  known(sidechainFreqTable), known(thresholdTable),
    known(eqBand4FreqTable), known(radiusTable),        known(micRadiusTable),
    known(directivityTable), known(ratioTable),         known(wooferHiPassFreqTable),
    known(semitoneTable),
};
} // namespace

int displayTableSize(const float* table)
{
    for (const auto& t : knownTables)
        if (t.data == table)
            return t.size;
    return 0;
}

juce::String formatDisplayValue(float entry, int decimals, const char* suffix)
{
    const double scale = std::pow(10.0, decimals);
    // std::round takes halves away from zero; adding 0 turns a rounded -0 into 0.
    const double whole = std::round(static_cast<double>(entry) * scale) + 0.0;
    const double shown = whole / scale;
    // Six significant digits write a whole number below a million as that integer; the integer
    // path gives the same text without the stream that every refresh would otherwise pay for.
    juce::String text = (shown == std::trunc(shown) && std::abs(shown) < 1.0e6)
                            ? juce::String(static_cast<juce::int64>(shown))
                            : juce::String(shown);
    text += suffix;
    return text;
}

juce::String displayValueText(const float* table, int raw, int maxRaw, int decimals,
                              const char* suffix)
{
    const int size = displayTableSize(table);
    if (size == 0)
        return {};

    // A byte above the knob's range shows what the knob itself shows: its limited value.
    const int index = juce::jlimit(0, juce::jmax(0, juce::jmin(maxRaw, size - 1)), raw);
    return formatDisplayValue(table[index], decimals, suffix);
}
} // namespace core
