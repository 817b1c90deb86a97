#pragma once

#include "editor/MainComponent.h"

// The editor's choice boxes and number fields by what they set, as plain functions, so that a
// table of cases can name the control it acts on.
using BoxOf = CustomComboBox& (*)(MainComponent&);
using FieldOf = NumericLabel& (*)(MainComponent&);

inline CustomComboBox& pedalMode(MainComponent& e)
{
    return e.systemCombos[0];
}
inline CustomComboBox& doubleCcMode(MainComponent& e)
{
    return e.systemCombos[1];
}
inline CustomComboBox& singleCcMode(MainComponent& e)
{
    return e.systemCombos[2];
}
inline CustomComboBox& eqSlope(MainComponent& e)
{
    return e.eqSlopeCombo;
}
inline CustomComboBox& routing(MainComponent& e)
{
    return e.routingCombo;
}
inline CustomComboBox& hiPassSlope(MainComponent& e)
{
    return e.hiPassSlopeCombo;
}
inline CustomComboBox& presetSelector(MainComponent& e)
{
    return e.presetSelector;
}

// The controller numbers of the SYSTEM page.
inline NumericLabel& doubleCc1(MainComponent& e)
{
    return e.doubleCcField1;
}
inline NumericLabel& doubleCc2(MainComponent& e)
{
    return e.doubleCcField2;
}
inline NumericLabel& singleCc(MainComponent& e)
{
    return e.singleCcField;
}
