// SPDX-License-Identifier: MIT
#include "chord_symbol.h"

#include "interval.h"

#include <cwchar>

namespace theory
{

namespace
{

bool StartsWith(const std::wstring& strText, std::size_t nAt, const wchar_t* pszPrefix)
{
    return strText.compare(nAt, std::wcslen(pszPrefix), pszPrefix) == 0;
}

// A way of typing a part of a chord type, unless the text goes on as another word would.
struct STypedSpelling
{
    const wchar_t* m_pszTyped;
    const wchar_t* m_pszUnless;
};
constexpr STypedSpelling kMinorSpellings[] = {{L"min", nullptr}, {L"mi", L"mix"}, {L"-", nullptr}, {L"m", L"ma"}};
constexpr STypedSpelling kMajorSpellings[] = {{L"maj", nullptr}, {L"Maj", nullptr}, {L"ma", nullptr}, {L"M", nullptr},
                                               {L"\u0394", nullptr}};

// The length of the first spelling that the text has at nAt, 0 when it has none.
template <std::size_t N>
std::size_t Spelled(const std::wstring& strText, std::size_t nAt, const STypedSpelling (&spellings)[N])
{
    for (const STypedSpelling& spelling : spellings)
        if (StartsWith(strText, nAt, spelling.m_pszTyped) &&
            !(spelling.m_pszUnless && StartsWith(strText, nAt, spelling.m_pszUnless)))
            return std::wcslen(spelling.m_pszTyped);
    return 0;
}

} // namespace

bool ParseChordSymbol(const CChordTypeTable& types, std::wstring_view strName, SChordSymbol& symbol)
{
    symbol = SChordSymbol();
    int nRoot = 0;
    const std::size_t nRootLength = ParseNoteName(strName, nRoot);
    if (nRootLength == 0)
        return false;
    const std::wstring_view strRest = strName.substr(nRootLength);
    const SChordType* pBest = nullptr;
    std::wstring_view strBestBass;
    for (const SChordType& type : types.GetTypes())
    {
        const std::wstring& strSuffix = type.m_strSuffix;
        if (strRest.substr(0, strSuffix.size()) != strSuffix || (pBest && strSuffix.size() < pBest->m_strSuffix.size()))
            continue;
        const std::wstring_view strAfter = strRest.substr(strSuffix.size());
        if (!strAfter.empty() && (strAfter[0] != L'/' || NotePitchClass(strAfter.substr(1)) < 0))
            continue;
        pBest = &type;
        strBestBass = strAfter.empty() ? strAfter : strAfter.substr(1);
    }
    if (!pBest)
        return false;
    symbol.m_strRoot = strName.substr(0, nRootLength);
    symbol.m_nRootClass = nRoot;
    symbol.m_pType = pBest;
    symbol.m_strBass = strBestBass;
    symbol.m_nBassClass = strBestBass.empty() ? -1 : NotePitchClass(strBestBass);
    return true;
}

std::wstring NormalizeChordType(const std::wstring& strType)
{
    // A slash bass stays as typed: maj7/E, m/Bb; the slash of 6/9 is no bass.
    for (std::size_t nSlash = strType.find(L'/'); nSlash != std::wstring::npos; nSlash = strType.find(L'/', nSlash + 1))
        if (NotePitchClass(strType.substr(nSlash + 1)) >= 0)
            return NormalizeChordType(strType.substr(0, nSlash)) + strType.substr(nSlash);

    std::wstring s;
    for (wchar_t c : strType)
    {
        if (c == L' ' || c == L'(' || c == L')')
            continue;
        if (c == L'\u266F')
            c = L'#';
        else if (c == L'\u266D')
            c = L'b';
        else if (c == L'\u2206')
            c = L'\u0394'; // the increment sign typed for the triangle
        s += c;
    }

    // Symbols that stand for a whole type.
    if (s == L"\u00F8" || s == L"\u00F87")
        return L"m7b5";
    if (s == L"+")
        return L"aug";
    if (s == L"+7" || s == L"7+" || s == L"aug7")
        return L"7#5";
    if (s == L"\u0394")
        return L"maj7";

    std::wstring strOut;
    std::size_t i = 0;
    if (StartsWith(s, i, L"\u00B0") || (s.size() <= 2 && StartsWith(s, i, L"o")))
    {
        strOut = L"dim";
        ++i;
    }
    else if (const std::size_t nMinor = Spelled(s, i, kMinorSpellings))
    {
        strOut = L"m";
        i += nMinor;
    }
    if (strOut != L"dim")
    {
        if (const std::size_t nMajor = Spelled(s, i, kMajorSpellings))
        {
            strOut += L"maj";
            i += nMajor;
        }
    }

    std::wstring strRest = s.substr(i);
    // + and - before a degree raise and lower it: 7+5, 7-5, m7-5.
    for (std::size_t n = 0; n + 1 < strRest.size(); ++n)
        if ((strRest[n] == L'+' || strRest[n] == L'-') && strRest[n + 1] >= L'0' && strRest[n + 1] <= L'9')
            strRest[n] = strRest[n] == L'+' ? L'#' : L'b';
    // C2 is a suspended second, Cadd2 an added ninth, C69 a 6/9.
    if (strRest == L"2" && strOut.empty())
        return L"sus2";
    if (strRest == L"add2")
        strRest = L"add9";
    if (strRest == L"69")
        strRest = L"6/9";
    if (strRest.empty() && strOut == L"maj")
        return std::wstring(); // Cmaj, CM: the major triad
    if (strRest.empty() && strOut == L"mmaj")
        strRest = L"7";
    if (strRest.size() >= 3 && strRest.compare(strRest.size() - 3, 3, L"sus") == 0)
        strRest += L"4";
    return strOut + strRest;
}

SNoteName SpellInChord(int nPitchClass, const SNoteName& root, const SChordType& type)
{
    const int nSemitones = PitchClassOf(nPitchClass - root.PitchClass());
    for (const SChordTone& tone : type.m_tones)
        if (tone.m_nSemitones == nSemitones)
            if (const std::optional<SInterval> interval = ParseInterval(tone.m_strRole))
                return SpellAbove(root, *interval);
    return SpellAbove(root, UsualInterval(nSemitones));
}

} // namespace theory
