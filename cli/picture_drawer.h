// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_render.h"

// What the drawing module does for CDiagramPictures, through cairo and Pango.
class CPictureDrawer
{
public:
    virtual ~CPictureDrawer() = default;
    virtual std::string Render(const CChord& chord, EPictureFormat eFormat, const SPictureOptions& options,
                               std::string& strBytes) = 0;
    virtual std::string RenderSheet(const std::vector<const CChord*>& chords, EPictureFormat eFormat,
                                    const SSheetOptions& options, std::string& strBytes) = 0;
};
