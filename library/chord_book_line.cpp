// SPDX-License-Identifier: MIT
#include "chord_book_line.h"

#include <algorithm>

std::wstring BaseFretLabel(std::int32_t nPosition)
{
    return nPosition > 0 ? std::to_wstring(nPosition) + L"fr" : std::wstring();
}

std::wstring LabelledName(std::wstring_view strSymbol, std::int32_t nPosition)
{
    const std::wstring strLabel = BaseFretLabel(nPosition);
    return std::wstring(strSymbol) + (strLabel.empty() ? L"" : L" (" + strLabel + L")");
}

std::wstring LabelOf(std::wstring_view strName)
{
    const std::size_t nClose = strName.find(L')');
    const std::size_t nOpen = strName.find(L'(');
    const std::size_t nStart = nOpen == std::wstring_view::npos ? 0 : nOpen + 1;
    if (nClose == std::wstring_view::npos || nClose < nStart)
        return std::wstring();
    return std::wstring(strName.substr(nStart, nClose - nStart));
}

bool IsChordForm(std::wstring_view strForm)
{
    const bool bWord = std::all_of(strForm.begin(), strForm.end(), [](wchar_t ch) {
        return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || (ch >= L'0' && ch <= L'9') || ch == L'#' ||
               ch == L'-';
    });
    return bWord && strForm.find(L'-', 1) != std::wstring_view::npos;
}

std::wstring FormedName(std::wstring_view strLabelled, std::wstring_view strForm)
{
    return std::wstring(strLabelled) + (strForm.empty() ? L"" : std::wstring(kFormSeparator) + std::wstring(strForm));
}

std::wstring FormOf(std::wstring_view strName)
{
    const std::size_t nAt = strName.find(kFormSeparator);
    return nAt == std::wstring_view::npos ? std::wstring() : std::wstring(strName.substr(nAt + kFormSeparator.size()));
}

std::wstring WithoutForm(std::wstring_view strName)
{
    return std::wstring(strName.substr(0, strName.find(kFormSeparator)));
}

std::wstring WithoutLabel(std::wstring_view strFormed)
{
    const std::wstring strWithout = WithoutForm(strFormed);
    const std::wstring_view strName = strWithout;
    const std::size_t nOpen = strName.find(L'(');
    std::wstring_view strBase = strName.substr(0, nOpen);
    while (!strBase.empty() && strBase.back() == L' ')
        strBase.remove_suffix(1);
    if (nOpen != std::wstring_view::npos)
    {
        const std::size_t nClose = strName.find(L')', nOpen);
        if (nClose != std::wstring_view::npos)
            return std::wstring(strBase) + std::wstring(strName.substr(nClose + 1));
    }
    return std::wstring(strBase);
}

std::int32_t NeckFret(std::int32_t nRow, std::int32_t nPosition)
{
    return nRow > 0 && nPosition > 0 ? nRow + nPosition - 1 : nRow;
}

std::int32_t DiagramRow(std::int32_t nNeckFret, std::int32_t nPosition)
{
    return nNeckFret > 0 && nPosition > 0 ? nNeckFret - (nPosition - 1) : nNeckFret;
}

std::wstring FormatChordBookLine(const SChordBookLine& line)
{
    std::wstring strLine = line.m_strRoot + L";" + line.m_strName + L";" + std::to_wstring(line.m_nPosition) + L";";
    for (int nSlot = line.m_nStringCount - 1; nSlot >= 0; --nSlot)
        strLine += std::to_wstring(line.m_rows[static_cast<std::size_t>(nSlot)]) + (nSlot > 0 ? L"," : L"");
    return strLine;
}
