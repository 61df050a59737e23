// SPDX-License-Identifier: MIT
#include "diagram_render.h"

#include "picture_drawer.h"
#include "private_module.h"

#include <cstdio>

std::string SvgTitleError(const std::wstring& strName)
{
    for (const wchar_t c : strName)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF)
            return "the chord's name holds a control character (U+" +
                   [c]
                   {
                       char sz[8];
                       std::snprintf(sz, sizeof sz, "%04X", static_cast<unsigned>(c));
                       return std::string(sz);
                   }() +
                   "), which an SVG picture cannot hold";
    return std::string();
}

CDiagramPictures::CDiagramPictures()
    : m_pDrawer(MakeFromModule<CPictureDrawer>(kDrawingModule, kDrawingEntry, m_strModuleError))
{
}

CDiagramPictures::~CDiagramPictures() = default;

std::string CDiagramPictures::Render(const CChord& chord, EPictureFormat eFormat, const SPictureOptions& options,
                                     std::string& strBytes)
{
    return m_pDrawer ? m_pDrawer->Render(chord, eFormat, options, strBytes) : m_strModuleError;
}

std::string CDiagramPictures::RenderSheet(const std::vector<const CChord*>& chords, EPictureFormat eFormat,
                                          const SSheetOptions& options, std::string& strBytes)
{
    return m_pDrawer ? m_pDrawer->RenderSheet(chords, eFormat, options, strBytes) : m_strModuleError;
}
