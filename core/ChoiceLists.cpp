/*
 * Defines the choice, model and status texts declared in the header. Only presetNames is writable,
 * because its entries are replaced while the program runs; the other lists stay fixed for the
 * whole run.
 */
#include "core/ChoiceLists.h"

namespace core
{
// Six default names, one for each preset slot.
juce::StringArray presetNames{"Preset 1", "Preset 2", "Preset 3",
                              "Preset 4", "Preset 5", "Preset 6"};

const juce::StringArray eqSlopeChoices{"6dB", "12dB"};
const juce::StringArray hiPassSlopeChoices{"No Filt", "12dB", "24dB"};
const juce::StringArray routingChoices{"Main+Stat", "Main", "Stationary"};
// Four pedal modes, standing for raw values 0 to 3.
const juce::StringArray pedalModeChoices{"Single", "Double Toggle", "Double Momentary",
                                         "Double Latch"};
const juce::StringArray ccModeChoices{"Mode 1", "Mode 2"};
// Thirteen loader status names; status value n is named by entry n.
const juce::StringArray uploadStatusNames{"OK_MSG",
                                          "FINAL_OK_MSG",
                                          "ALREADY_IN_CANCEL",
                                          "ERASING_FLASH",
                                          "ERR_DUMP_TYPE",
                                          "ERR_NAK",
                                          "ERR_3NAK",
                                          "ERR_CHECKSUM",
                                          "ERR_PACKETNR",
                                          "ERR_FLASH_ERASE",
                                          "ERR_FLASH_WRITE_DATA",
                                          "ERR_FLASH_VERIFY_DATA",
                                          "ERR_FLASH_WRITE_SIGN"};
const juce::StringArray modelNames{"Tornelle 520", "Tornelle 280", "Maelon 150", ""};
} // namespace core
