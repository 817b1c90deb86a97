#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

namespace core
{
// What a knob shows for each raw value: entry r of a table is the value in the knob's unit for
// raw value r. Each entry is the single-precision number nearest to its rule's exact decimal
// value; the value texts depend on exactly these numbers.
namespace DisplayTableRules
{
// Entry i = numerator(i) / denominator, with an integer numerator: one division in double,
// then narrowed to float.
template <std::size_t N, typename Numerator>
constexpr std::array<float, N> makeTable(Numerator numerator, double denominator)
{
    std::array<float, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] =
            static_cast<float>(static_cast<double>(numerator(static_cast<int>(i))) / denominator);
    return table;
}

constexpr int eqFreq(int i)
{
    if (i <= 20)
        return 40 + i;
    if (i <= 40)
        return 60 + 2 * (i - 20);
    if (i <= 60)
        return 100 + 5 * (i - 40);
    if (i <= 90)
        return 200 + 10 * (i - 60);
    if (i <= 115)
        return 500 + 20 * (i - 90);
    return 1000 + 50 * (i - 115);
}

constexpr int hornEqFreq(int i)
{
    if (i <= 10)
        return 800 + 20 * i;
    if (i <= 35)
        return 1000 + 40 * (i - 10);
    if (i <= 65)
        return 2000 + 100 * (i - 35);
    return 5000 + 200 * (i - 65);
}

// In tenths.
constexpr int eqQTenths(int i)
{
    if (i <= 6)
        return 4 + i;
    if (i <= 26)
        return 10 + 2 * (i - 6);
    return 50 + 5 * (i - 26);
}

// In ten-thousandths; the last entry is the full 12 dB rather than the step's 11.8125.
constexpr int toneGainTenThousandths(int i)
{
    return i == 127 ? 120000 : -120000 + 1875 * i;
}
} // namespace DisplayTableRules

inline constexpr auto percent127Table =
    DisplayTableRules::makeTable<128>([](int i) { return 7874 * i; }, 10000.0);
inline constexpr auto hiPassFreqTable =
    DisplayTableRules::makeTable<81>([](int i) { return 20 + i; }, 1.0);
inline constexpr auto hiPassQTable =
    DisplayTableRules::makeTable<11>([](int i) { return 5 + i; }, 10.0);
inline constexpr auto toneGainTable =
    DisplayTableRules::makeTable<128>(DisplayTableRules::toneGainTenThousandths, 10000.0);
inline constexpr auto xoverFreqTable =
    DisplayTableRules::makeTable<17>([](int i) { return 800 + 50 * i; }, 1.0);
inline constexpr auto eqGainTable =
    DisplayTableRules::makeTable<49>([](int i) { return -24 + i; }, 2.0);
inline constexpr auto eqFreqTable =
    DisplayTableRules::makeTable<128>(DisplayTableRules::eqFreq, 1.0);
inline constexpr auto eqQTable =
    DisplayTableRules::makeTable<29>(DisplayTableRules::eqQTenths, 10.0);
inline constexpr auto hornEqFreqTable =
    DisplayTableRules::makeTable<91>(DisplayTableRules::hornEqFreq, 1.0);
inline constexpr auto slowSpeedTable =
    DisplayTableRules::makeTable<21>([](int i) { return 30 + i; }, 1.0);
inline constexpr auto fastSpeedTable =
    DisplayTableRules::makeTable<81>([](int i) { return 360 + i; }, 1.0);
inline constexpr auto rampTable =
    DisplayTableRules::makeTable<101>([](int i) { return 50 + i; }, 1.0);
inline constexpr auto amLevelTable =
    DisplayTableRules::makeTable<41>([](int i) { return 10 + i; }, 10.0);
inline constexpr auto identityTable =
    DisplayTableRules::makeTable<101>([](int i) { return i; }, 1.0);
inline constexpr auto percent200Table =
    DisplayTableRules::makeTable<101>([](int i) { return 2 * i; }, 1.0);
inline constexpr auto sidechainFreqTable =
    DisplayTableRules::makeTable<9>([](int i) { return 100 + 50 * i; }, 1.0);
inline constexpr auto thresholdTable =
    DisplayTableRules::makeTable<31>([](int i) { return -30 + i; }, 1.0);
inline constexpr auto eqBand4FreqTable =
    DisplayTableRules::makeTable<21>([](int i) { return 2000 + 200 * i; }, 1.0);
inline constexpr auto radiusTable =
    DisplayTableRules::makeTable<101>([](int i) { return 5 * i; }, 1000.0);
inline constexpr auto micRadiusTable =
    DisplayTableRules::makeTable<101>([](int i) { return 5 * i; }, 100.0);
inline constexpr auto directivityTable =
    DisplayTableRules::makeTable<55>([](int i) { return 5 * i; }, 1.0);
inline constexpr auto ratioTable =
    DisplayTableRules::makeTable<10>([](int i) { return 1 + i; }, 1.0);
inline constexpr auto wooferHiPassFreqTable =
    DisplayTableRules::makeTable<21>([](int i) { return 50 + 10 * i; }, 1.0);

// Measured on the device's own scale rather than made by a rule: the steps grow from 11 to 18.
inline constexpr std::array<float, 128> midFreqTable = {
    200,  211,  222,  233,  244,  255,  266,  277,  289,  300,  311,  323,  334,  345,  357,  368,
    380,  392,  404,  415,  427,  439,  451,  463,  475,  487,  499,  511,  524,  536,  548,  561,
    573,  586,  598,  611,  624,  636,  649,  662,  675,  688,  701,  714,  727,  740,  754,  767,
    780,  793,  807,  820,  834,  848,  861,  875,  889,  902,  916,  930,  944,  958,  972,  986,
    1000, 1015, 1029, 1043, 1058, 1072, 1087, 1101, 1116, 1130, 1145, 1160, 1175, 1190, 1204, 1219,
    1234, 1250, 1265, 1280, 1295, 1310, 1326, 1341, 1357, 1372, 1388, 1403, 1419, 1435, 1450, 1466,
    1482, 1498, 1514, 1530, 1546, 1562, 1578, 1595, 1611, 1627, 1644, 1660, 1677, 1693, 1710, 1727,
    1743, 1760, 1777, 1794, 1811, 1828, 1845, 1862, 1879, 1896, 1913, 1931, 1948, 1965, 1983, 2000};

// Semitone steps from 110 Hz, each to the nearest multiple of 10.
inline constexpr std::array<float, 80> semitoneTable = {
    110,  120,  120,  130,  140,  150,  160,  160,  170,  180,  200,  210,  220,  230,
    250,  260,  280,  290,  310,  330,  350,  370,  390,  420,  440,  470,  490,  520,
    550,  590,  620,  660,  700,  740,  780,  830,  880,  930,  990,  1050, 1110, 1170,
    1240, 1320, 1400, 1480, 1570, 1660, 1760, 1860, 1980, 2090, 2220, 2350, 2490, 2640,
    2790, 2960, 3140, 3320, 3520, 3730, 3950, 4190, 4430, 4700, 4980, 5270, 5590, 5920,
    6270, 6640, 7040, 7460, 7900, 8370, 8870, 9400, 9960, 10550};

// The number of entries of one of the tables above, 0 for any other pointer: lets a reader that
// holds only the pointer stay inside the table.
int displayTableSize(const float* table);

// The shown text of one table entry: rounded to the decimals (halves away from zero), written
// with at most six significant digits and no trailing zeros, followed at once by the suffix.
juce::String formatDisplayValue(float entry, int decimals, const char* suffix);

// The text for raw value raw of a table, the raw value first limited to the highest value the
// knob allows (maxRaw) and to the table's last entry. Empty for a table of unknown size.
juce::String displayValueText(const float* table, int raw, int maxRaw, int decimals,
                              const char* suffix);
} // namespace core
