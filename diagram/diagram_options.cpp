// SPDX-License-Identifier: MIT
#include "diagram_options.h"

bool ParseDiagramStyle(std::string_view strName, EDiagramStyle& eStyle)
{
    if (strName == "pocket")
        eStyle = EDiagramStyle::Pocket;
    else if (strName == "songbook")
        eStyle = EDiagramStyle::Songbook;
    else
        return false;
    return true;
}

bool ParseDiagramLabels(std::string_view strName, EDiagramLabels& eLabels)
{
    if (strName == "none")
        eLabels = EDiagramLabels::None;
    else if (strName == "fingers")
        eLabels = EDiagramLabels::Fingers;
    else if (strName == "notes")
        eLabels = EDiagramLabels::Notes;
    else if (strName == "intervals")
        eLabels = EDiagramLabels::Intervals;
    else
        return false;
    return true;
}
