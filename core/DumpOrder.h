#pragma once

#include "core/ParameterModel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace core
{
// The device sends and stores a program in its own order: entry j is the program parameter
// number that dump position j carries. Positions 88 to 96 all carry parameter 88.
inline constexpr std::array<uint8_t, dumpLength> dumpOrder = {
    0,  1,  2,  3,  6,  4,  5,  7,  53, 8,  //
    9,  10, 11, 12, 13, 14, 15, 16, 17, 18, //
    19, 55, 20, 21, 22, 56, 23, 24, 25, 26, //
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, //
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, //
    47, 71, 48, 49, 50, 51, 52, 54, 57, 58, //
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, //
    69, 70, 72, 73, 74, 75, 76, 77, 78, 79, //
    80, 81, 82, 83, 84, 85, 86, 87, 88, 88, //
    88, 88, 88, 88, 88, 88, 88, 97};

// Moves a dump (98 bytes in dump order) into the parameter array (at least 98 bytes, by
// parameter number), position by position in ascending order, so that parameter 88 ends with
// the byte of position 96. Works on plain bytes and on atomic ones.
template <typename Params, typename Dump> void applyDumpOrder(Params& params, const Dump& dump)
{
    for (std::size_t j = 0; j < dumpOrder.size(); ++j)
        params[dumpOrder[j]] = static_cast<uint8_t>(dump[j]);
}
} // namespace core
