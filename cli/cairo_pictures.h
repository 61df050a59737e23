// SPDX-License-Identifier: MIT
#pragma once

#include "picture_drawer.h"

#include <memory>

class CChordDiagram;

// The drawing module's pictures: the window's own renderer drawing through cairo.
class CCairoPictures final : public CPictureDrawer
{
public:
    CCairoPictures();
    ~CCairoPictures() override;
    CCairoPictures(const CCairoPictures&) = delete;
    CCairoPictures& operator=(const CCairoPictures&) = delete;

    std::string Render(const CChord& chord, EPictureFormat eFormat, const SPictureOptions& options,
                       std::string& strBytes) override;
    std::string RenderSheet(const std::vector<const CChord*>& chords, EPictureFormat eFormat,
                            const SSheetOptions& options, std::string& strBytes) override;

private:
    std::unique_ptr<CChordDiagram> m_pDiagram;
};
