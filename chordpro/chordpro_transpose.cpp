// SPDX-License-Identifier: MIT
#include "chordpro_transpose.h"

#include "chord_symbol.h"
#include "chord_type_table.h"
#include "chord_types_text.h"
#include "chordpro_chord.h"
#include "core/file.h"
#include "core/text_converter.h"
#include "interval.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using theory::SNoteName;

const CChordTypeTable& Types()
{
    static const CChordTypeTable table = [] {
        CChordTypeTable types;
        types.Parse(GetChordTypesText());
        return types;
    }();
    return table;
}

// Steps round the circle of fifths from C of each letter's natural, C to B.
constexpr int kLetterFifths[] = {0, 2, 4, -1, 1, 3, 5};
constexpr int kFifthsPerSharp = 7;
// A minor key has the signature of the major key a minor third above it.
constexpr int kRelativeMajor = 3;

// Sharps (above 0) or flats (below) of the key's signature.
int SignatureFifths(const SSongKey& key)
{
    return kLetterFifths[key.m_tonic.m_nLetter] + kFifthsPerSharp * key.m_tonic.m_nAlter -
           (key.m_bMinor ? kRelativeMajor : 0);
}

SNoteName NameOf(const wchar_t* pszName)
{
    SNoteName name;
    theory::ParseNoteName(pszName, name);
    return name;
}

// A root a guitarist reads: one of the chord book's, so never Cb, E# or a double sharp;
// a black key's note as the key's signature leans.
SNoteName ReadableSpelling(const SNoteName& name, const SSongKey& key)
{
    const int nClass = name.PitchClass();
    SNoteName best = NameOf(theory::kChordBookRoots[nClass]);
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
    {
        if (root.m_nPitchClass != nClass)
            continue;
        const SNoteName candidate = NameOf(root.m_pszName);
        if (candidate == name)
            return name;
        if ((candidate.m_nAlter < 0) == (SignatureFifths(key) < 0))
            best = candidate;
    }
    return best;
}

// A chord symbol read for moving: where its root and bass lie in the text.
struct SReadChord
{
    SNoteName m_root;
    std::size_t m_nRootLength = 0;
    const SChordType* m_pType = nullptr;
    std::size_t m_nBassLength = 0; // 0 when the chord has no slash bass
    int m_nBassClass = -1;
};

// A chord as songs type it (Am7, CMaj7, C-7, D/F#), by the spelling table.
std::optional<SReadChord> ReadChord(std::wstring_view strChord)
{
    SReadChord chord;
    chord.m_nRootLength = theory::ParseNoteName(strChord, chord.m_root);
    if (chord.m_nRootLength == 0)
        return std::nullopt;
    const std::wstring strType = theory::NormalizeChordType(std::wstring(strChord.substr(chord.m_nRootLength)));
    SChordSymbol symbol;
    if (!theory::ParseChordSymbol(Types(), std::wstring(strChord.substr(0, chord.m_nRootLength)) + strType, symbol))
        return std::nullopt;
    // A slash bass is kept as typed, so it ends the text as it ends the symbol.
    chord.m_pType = symbol.m_pType;
    chord.m_nBassLength = symbol.m_strBass.size();
    chord.m_nBassClass = symbol.m_nBassClass;
    return chord;
}

bool HasRole(const SChordType& type, const wchar_t* pszRole)
{
    return std::any_of(type.m_tones.begin(), type.m_tones.end(),
                       [&](const SChordTone& tone) { return tone.m_strRole == pszRole; });
}

// The key a chord stands for when a song gives none: its root, minor for a minor chord
// (a minor third and a perfect fifth).
SSongKey KeyOfChord(const SReadChord& chord)
{
    return SSongKey{chord.m_root, HasRole(*chord.m_pType, L"b3") && HasRole(*chord.m_pType, L"5")};
}

// A chord moved, in bytes: the root and bass rewritten, what lies between as it was.
// strName gets the moved chord's text. False when the text is no chord.
bool MoveChord(std::string_view strBytes, int nSemitones, const SSongKey* pKey, std::string& strMoved,
               std::wstring& strName)
{
    // (G): a chord played or not, moved inside its parentheses.
    if (strBytes.size() > 2 && strBytes.front() == '(' && strBytes.back() == ')')
    {
        if (!MoveChord(strBytes.substr(1, strBytes.size() - 2), nSemitones, pKey, strMoved, strName))
            return false;
        strMoved = "(" + strMoved + ")";
        return true;
    }
    const std::wstring strChord = MultiByteToWide(std::string(strBytes));
    const std::optional<SReadChord> chord = ReadChord(strChord);
    if (!chord)
        return false;
    const SSongKey key = pKey ? *pKey : MoveKey(KeyOfChord(*chord), nSemitones);
    const SNoteName root =
        ReadableSpelling(theory::SpellInKey(chord->m_root.PitchClass() + nSemitones, key.m_tonic), key);
    // Byte lengths of the parts replaced: a sharp sign is three bytes of UTF-8.
    const std::size_t nRootBytes = WideToUtf8(strChord.substr(0, chord->m_nRootLength)).size();
    const std::size_t nBassBytes =
        WideToUtf8(strChord.substr(strChord.size() - chord->m_nBassLength, chord->m_nBassLength)).size();
    std::wstring strBass;
    if (chord->m_nBassLength > 0)
        strBass = ReadableSpelling(theory::SpellInChord(chord->m_nBassClass + nSemitones, root, *chord->m_pType), key)
                      .Text();
    const std::string_view strMiddle = strBytes.substr(nRootBytes, strBytes.size() - nRootBytes - nBassBytes);
    strMoved = WideToUtf8(root.Text()) + std::string(strMiddle) + WideToUtf8(strBass);
    strName = MultiByteToWide(strMoved);
    return true;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string Lower(std::string_view str)
{
    std::string strLower(str);
    for (char& ch : strLower)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return strLower;
}

// A directive's line: its name in lower case without a selector ({define-ukulele: }
// is a define), and where its argument lies in the line.
struct SDirective
{
    std::string m_strName;
    std::size_t m_nArgument = 0;
    std::size_t m_nArgumentEnd = 0;
};

// Whether the line is a directive, read into directive.
bool ReadDirective(std::string_view strLine, SDirective& directive)
{
    std::size_t i = 0;
    while (i < strLine.size() && IsBlank(strLine[i]))
        ++i;
    const std::size_t nClose = strLine.rfind('}');
    if (i == strLine.size() || strLine[i] != '{' || nClose == std::string_view::npos || nClose < i)
        return false;
    const std::size_t nName = ++i;
    while (i < nClose && strLine[i] != ':' && !IsBlank(strLine[i]))
        ++i;
    const std::string strWord = Lower(strLine.substr(nName, i - nName));
    directive.m_strName = strWord.substr(0, strWord.find('-'));
    while (i < nClose && IsBlank(strLine[i]))
        ++i;
    if (i < nClose && strLine[i] == ':')
        ++i;
    while (i < nClose && IsBlank(strLine[i]))
        ++i;
    std::size_t nEnd = nClose;
    while (nEnd > i && IsBlank(strLine[nEnd - 1]))
        --nEnd;
    directive.m_nArgument = i;
    directive.m_nArgumentEnd = nEnd;
    return true;
}

// The sections whose lines are no lyrics: tablature, chord grids and notations that
// other programs draw. Their brackets and note names are left as they are.
struct SVerbatimSection
{
    const char* m_pszName;       // start_of_tab ... end_of_tab
    const char* m_pszShortStart; // sot, or null
    const char* m_pszShortEnd;
};
constexpr SVerbatimSection kVerbatimSections[] = {
    {"tab", "sot", "eot"}, {"grid", "sog", "eog"}, {"abc", nullptr, nullptr},
    {"ly", nullptr, nullptr}, {"svg", nullptr, nullptr}, {"textblock", nullptr, nullptr},
};

// What a line of a song is, with the section it lies in followed.
enum class ESongLine
{
    Verbatim, // a comment, a line of a tab or grid section, or an unclosed directive
    Directive,
    Lyrics,
};

class CSectionReader
{
public:
    ESongLine Read(std::string_view strLine, SDirective& directive)
    {
        const bool bDirective = ReadDirective(strLine, directive);
        if (!m_strEnd.empty())
        {
            if (bDirective && (directive.m_strName == "end_of_" + m_strEnd || (!m_strShortEnd.empty() && directive.m_strName == m_strShortEnd)))
                m_strEnd.clear();
            return ESongLine::Verbatim;
        }
        if (!strLine.empty() && strLine.front() == '#')
            return ESongLine::Verbatim;
        if (bDirective)
        {
            for (const SVerbatimSection& section : kVerbatimSections)
            {
                const bool bShort = section.m_pszShortStart && directive.m_strName == section.m_pszShortStart;
                if (bShort || directive.m_strName == std::string("start_of_") + section.m_pszName)
                {
                    m_strEnd = section.m_pszName;
                    m_strShortEnd = section.m_pszShortEnd ? section.m_pszShortEnd : "";
                    break;
                }
            }
            return ESongLine::Directive;
        }
        std::size_t i = 0;
        while (i < strLine.size() && IsBlank(strLine[i]))
            ++i;
        return i < strLine.size() && strLine[i] == '{' ? ESongLine::Verbatim : ESongLine::Lyrics;
    }

private:
    std::string m_strEnd;      // the section being passed over, "tab"
    std::string m_strShortEnd; // its short end, "eot", or empty
};

// The bytes of a UTF-8 byte-order mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Whether the bytes are UTF-16 (or UTF-32), by a mark or a zero byte in the first character.
bool IsWide(std::string_view strSong)
{
    if (strSong.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(strSong[0]);
    const auto b1 = static_cast<unsigned char>(strSong[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || ((b0 == 0) != (b1 == 0));
}

// Calls line(text, end, number) for each line of the song after its mark, the end
// being its "\n", "\r\n", "\r" or nothing.
template <class TLine>
void ForEachLine(std::string_view strSong, TLine line)
{
    int nLine = 1;
    while (!strSong.empty())
    {
        const std::size_t nEnd = std::min(strSong.find_first_of("\r\n"), strSong.size());
        std::size_t nNext = nEnd;
        if (nNext < strSong.size())
            nNext += strSong.compare(nEnd, 2, "\r\n") == 0 ? 2 : 1;
        if (!line(strSong.substr(0, nEnd), strSong.substr(nEnd, nNext - nEnd), nLine++))
            return;
        strSong.remove_prefix(nNext);
    }
}

// The key of a {key} or {meta: key} directive: where it lies in the line; false for
// another directive.
bool KeyArgument(std::string_view strLine, const SDirective& directive, std::size_t& nBegin, std::size_t& nEnd)
{
    nBegin = directive.m_nArgument;
    nEnd = directive.m_nArgumentEnd;
    if (directive.m_strName == "key")
        return true;
    if (directive.m_strName != "meta")
        return false;
    std::size_t i = nBegin;
    while (i < nEnd && !IsBlank(strLine[i]) && strLine[i] != ':')
        ++i;
    if (Lower(strLine.substr(nBegin, i - nBegin)) != "key")
        return false;
    while (i < nEnd && (IsBlank(strLine[i]) || strLine[i] == ':'))
        ++i;
    nBegin = i;
    return true;
}

// A bracket's text that is no chord and is not meant as one: an annotation, no chord.
bool IsNoChord(std::string_view strText)
{
    const std::string strLower = Lower(strText);
    return strText.empty() || strText.front() == '*' || strLower == "n.c." || strLower == "nc" || strLower == "n.c";
}

std::wstring Quoted(std::string_view strBytes)
{
    return L"\"" + MultiByteToWide(std::string(strBytes)) + L"\"";
}

// A word of a directive's argument, where it lies in the line (inside its quotes).
struct SWordSpan
{
    std::size_t m_nBegin = 0;
    std::size_t m_nEnd = 0;
};

std::vector<SWordSpan> WordSpans(std::string_view strLine, std::size_t nBegin, std::size_t nEnd)
{
    std::vector<SWordSpan> words;
    std::size_t i = nBegin;
    while (i < nEnd)
    {
        if (IsBlank(strLine[i]))
        {
            ++i;
            continue;
        }
        if (strLine[i] == '"' || strLine[i] == '\'')
        {
            const std::size_t nClose = strLine.find(strLine[i], i + 1);
            const std::size_t nStop = nClose == std::string_view::npos || nClose > nEnd ? nEnd : nClose;
            words.push_back({i + 1, nStop});
            i = nStop + 1;
            continue;
        }
        const std::size_t nStart = i;
        while (i < nEnd && !IsBlank(strLine[i]))
            ++i;
        words.push_back({nStart, i});
    }
    return words;
}

// A fret of a definition: a number, or -1 for a string not played.
bool ReadFret(std::string_view strWord, int& nFret)
{
    if (strWord == "x" || strWord == "X" || strWord == "N" || strWord == "-" || strWord == "-1")
    {
        nFret = -1;
        return true;
    }
    if (strWord.empty() || strWord.size() > 2 ||
        !std::all_of(strWord.begin(), strWord.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return false;
    nFret = std::atoi(std::string(strWord).c_str());
    return true;
}

// The base-fret a shape without open strings moves to, nSemitones up or an octave less
// down, the shorter way that keeps it on the neck; empty when neither does.
std::optional<int> MovedBaseFret(int nBaseFret, int nSemitones)
{
    const int nUp = theory::PitchClassOf(nSemitones);
    std::optional<int> best;
    for (const int nShift : {nUp, nUp - theory::kPitchClassCount})
    {
        const int nBase = nBaseFret + nShift;
        if (nBase >= 1 && nBase <= SChordProChord::kMaxBaseFret && (!best || std::abs(nShift) < std::abs(*best - nBaseFret)))
            best = nBase;
    }
    return best;
}

class CSongTransposer
{
public:
    CSongTransposer(int nSemitones, const SSongKey* pNewKey, std::optional<SSongKey> songKey,
                    SChordProTransposition& result)
        : m_nSemitones(nSemitones)
        , m_pNewKey(pNewKey)
        , m_result(result)
    {
        if (pNewKey)
            m_key = *pNewKey;
        else if (songKey)
            m_key = MoveKey(*songKey, nSemitones);
    }

    void Line(std::string_view strLine, int nLine)
    {
        m_nLine = nLine;
        SDirective directive;
        switch (m_sections.Read(strLine, directive))
        {
        case ESongLine::Verbatim:
            Append(strLine);
            break;
        case ESongLine::Directive:
            Directive(strLine, directive);
            break;
        case ESongLine::Lyrics:
            Lyrics(strLine);
            break;
        }
    }

    void Append(std::string_view strBytes) { m_result.m_strSong.append(strBytes); }

private:
    void Warn(std::wstring strText) { m_result.m_warnings.push_back({m_nLine, std::move(strText)}); }

    const SSongKey* Key() const { return m_key ? &*m_key : nullptr; }

    void Lyrics(std::string_view strLine)
    {
        std::size_t i = 0;
        while (i < strLine.size())
        {
            const std::size_t nOpen = strLine.find('[', i);
            const std::size_t nClose = nOpen == std::string_view::npos ? nOpen : strLine.find(']', nOpen);
            if (nClose == std::string_view::npos)
                break;
            Append(strLine.substr(i, nOpen + 1 - i));
            const std::string_view strChord = strLine.substr(nOpen + 1, nClose - nOpen - 1);
            std::string strMoved;
            std::wstring strName;
            if (IsNoChord(strChord))
                Append(strChord);
            else if (MoveChord(strChord, m_nSemitones, Key(), strMoved, strName))
            {
                Append(strMoved);
                if (strName.size() > 2 && strName.front() == L'(')
                    strName = strName.substr(1, strName.size() - 2);
                if (std::find(m_result.m_chords.begin(), m_result.m_chords.end(), strName) == m_result.m_chords.end())
                    m_result.m_chords.push_back(strName);
            }
            else
            {
                Append(strChord);
                Warn(L"[" + MultiByteToWide(std::string(strChord)) + L"] is no chord the spelling table reads: left as it was");
            }
            i = nClose;
        }
        Append(strLine.substr(i));
    }

    void Directive(std::string_view strLine, const SDirective& directive)
    {
        std::size_t nBegin = 0;
        std::size_t nEnd = 0;
        if (KeyArgument(strLine, directive, nBegin, nEnd))
            MoveKeyDirective(strLine, nBegin, nEnd);
        else if (directive.m_strName == "define" || directive.m_strName == "chord")
            MoveDefinition(strLine, directive);
        else
            Append(strLine);
    }

    void MoveKeyDirective(std::string_view strLine, std::size_t nBegin, std::size_t nEnd)
    {
        const std::string_view strKey = strLine.substr(nBegin, nEnd - nBegin);
        const std::wstring strWide = MultiByteToWide(std::string(strKey));
        const std::optional<SSongKey> key = ParseSongKey(strWide);
        if (!key)
        {
            Warn(Quoted(strKey) + L" is no key such as F, Bb or F#m: left as it was");
            Append(strLine);
            return;
        }
        // The song's own key goes where it was asked to; a later one moves with it.
        SSongKey moved = m_pNewKey && !m_bKeySeen ? *m_pNewKey : MoveKey(*key, m_nSemitones);
        moved.m_bMinor = key->m_bMinor;
        m_bKeySeen = true;
        m_key = moved;
        SNoteName tonic;
        const std::size_t nRootBytes = WideToUtf8(strWide.substr(0, theory::ParseNoteName(strWide, tonic))).size();
        Append(strLine.substr(0, nBegin));
        Append(WideToUtf8(moved.m_tonic.Text()));
        Append(strLine.substr(nBegin + nRootBytes));
    }

    void MoveDefinition(std::string_view strLine, const SDirective& directive)
    {
        const std::vector<SWordSpan> words = WordSpans(strLine, directive.m_nArgument, directive.m_nArgumentEnd);
        if (words.empty())
        {
            Append(strLine);
            return;
        }
        const SWordSpan name = words.front();
        const std::string_view strName = strLine.substr(name.m_nBegin, name.m_nEnd - name.m_nBegin);
        const std::wstring strPlace = L"{" + MultiByteToWide(directive.m_strName) + L": " +
                                      MultiByteToWide(std::string(strName)) + L"}: ";
        std::string strMoved;
        std::wstring strMovedName;
        if (!MoveChord(strName, m_nSemitones, Key(), strMoved, strMovedName))
        {
            Warn(strPlace + L"the name is no chord the spelling table reads: left as it was");
            Append(strLine);
            return;
        }

        // The shape: its base-fret, and the frets from it, which a move leaves as they are.
        const SWordSpan* pBaseFret = nullptr;
        int nBaseFret = 1;
        bool bFrets = false;
        bool bOpen = false;
        const auto word = [&](std::size_t i) {
            return strLine.substr(words[i].m_nBegin, words[i].m_nEnd - words[i].m_nBegin);
        };
        for (std::size_t i = 1; i < words.size(); ++i)
        {
            const std::string strWord = Lower(word(i));
            int nValue = 0;
            if (strWord == "base-fret" && i + 1 < words.size() && ReadFret(word(i + 1), nValue) && nValue > 0)
            {
                pBaseFret = &words[i + 1];
                nBaseFret = nValue;
            }
            else if (strWord == "frets")
            {
                bFrets = true;
                for (std::size_t j = i + 1; j < words.size() && ReadFret(word(j), nValue); ++j)
                    bOpen = bOpen || nValue == 0;
            }
        }
        const std::optional<int> newBase = bFrets ? MovedBaseFret(nBaseFret, m_nSemitones) : nBaseFret;
        if (bFrets && nBaseFret != newBase && (bOpen || !newBase))
        {
            Warn(strPlace + (bOpen ? L"its shape has open strings, which cannot move with it: left as it was"
                                   : L"its shape would move off the neck: left as it was"));
            Append(strLine);
            return;
        }
        Append(strLine.substr(0, name.m_nBegin));
        Append(strMoved);
        if (*newBase == nBaseFret)
            Append(strLine.substr(name.m_nEnd));
        else if (pBaseFret)
        {
            Append(strLine.substr(name.m_nEnd, pBaseFret->m_nBegin - name.m_nEnd));
            Append(std::to_string(*newBase));
            Append(strLine.substr(pBaseFret->m_nEnd));
        }
        else
        {
            // No base-fret yet: one after the name, and after its closing quote.
            const char chAfter = strLine[name.m_nEnd];
            const std::size_t nAfterName = name.m_nEnd + (chAfter == '"' || chAfter == '\'' ? 1 : 0);
            Append(strLine.substr(name.m_nEnd, nAfterName - name.m_nEnd));
            Append(" base-fret " + std::to_string(*newBase));
            Append(strLine.substr(nAfterName));
        }
    }

    int m_nSemitones;
    const SSongKey* m_pNewKey;
    SChordProTransposition& m_result;
    std::optional<SSongKey> m_key; // the key the chords land in, once known
    bool m_bKeySeen = false;
    CSectionReader m_sections;
    int m_nLine = 0;
};

const wchar_t kWideRefused[] = L"the song is UTF-16; save it as UTF-8 to transpose it";

} // namespace

bool ReadSong(const std::string& strPath, std::string& strBytes, std::wstring& strError)
{
    strBytes.clear();
    if (strPath == "-")
        return ReadStandardInput(strBytes, strError);
    CFile file;
    std::wstring strWhy;
    if (!file.Open(strPath, strWhy))
    {
        strError = L"cannot read " + DisplayPath(strPath) + L": " + strWhy;
        return false;
    }
    char buffer[64 * 1024];
    for (std::size_t nRead; (nRead = file.Read(buffer, sizeof buffer)) > 0;)
        strBytes.append(buffer, nRead);
    return true;
}

std::wstring SSongKey::Text() const
{
    return m_tonic.Text() + (m_bMinor ? L"m" : L"");
}

std::optional<SSongKey> ParseSongKey(std::wstring_view strKey)
{
    SSongKey key;
    const std::size_t nRoot = theory::ParseNoteName(strKey, key.m_tonic);
    if (nRoot == 0)
        return std::nullopt;
    const std::wstring strMode = theory::NormalizeChordType(std::wstring(strKey.substr(nRoot)));
    if (!strMode.empty() && strMode != L"m")
        return std::nullopt;
    key.m_bMinor = strMode == L"m";
    return key;
}

SSongKey MoveKey(const SSongKey& key, int nSemitones)
{
    const int nClass = theory::PitchClassOf(key.m_tonic.PitchClass() + nSemitones);
    SSongKey best{NameOf(theory::kChordBookRoots[nClass]), key.m_bMinor};
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
    {
        const SSongKey candidate{NameOf(root.m_pszName), key.m_bMinor};
        if (root.m_nPitchClass == nClass && std::abs(SignatureFifths(candidate)) < std::abs(SignatureFifths(best)))
            best = candidate;
    }
    return best;
}

std::optional<SSongKey> FindSongKey(std::string_view strSong, std::wstring& strError)
{
    if (IsWide(strSong))
    {
        strError = kWideRefused;
        return std::nullopt;
    }
    if (strSong.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        strSong.remove_prefix(kUtf8Mark.size());
    std::optional<SSongKey> key;
    std::optional<SSongKey> firstChord;
    CSectionReader sections;
    ForEachLine(strSong, [&](std::string_view strLine, std::string_view, int) {
        SDirective directive;
        const ESongLine eLine = sections.Read(strLine, directive);
        std::size_t nBegin = 0;
        std::size_t nEnd = 0;
        if (eLine == ESongLine::Directive && KeyArgument(strLine, directive, nBegin, nEnd))
            key = ParseSongKey(MultiByteToWide(std::string(strLine.substr(nBegin, nEnd - nBegin))));
        for (std::size_t nOpen = strLine.find('['); eLine == ESongLine::Lyrics && !firstChord && nOpen != std::string_view::npos;
             nOpen = strLine.find('[', nOpen + 1))
        {
            const std::size_t nClose = strLine.find(']', nOpen);
            if (nClose == std::string_view::npos)
                break;
            std::string_view strChord = strLine.substr(nOpen + 1, nClose - nOpen - 1);
            if (strChord.size() > 2 && strChord.front() == '(' && strChord.back() == ')')
                strChord = strChord.substr(1, strChord.size() - 2);
            if (const std::optional<SReadChord> chord = ReadChord(MultiByteToWide(std::string(strChord))))
                firstChord = KeyOfChord(*chord);
        }
        return !key;
    });
    return key ? key : firstChord;
}

bool TransposeChordPro(std::string_view strSong, int nSemitones, const SSongKey* pNewKey,
                       SChordProTransposition& result, std::wstring& strError)
{
    result = SChordProTransposition();
    const std::optional<SSongKey> songKey = FindSongKey(strSong, strError);
    if (!strError.empty())
        return false;
    CSongTransposer transposer(nSemitones, pNewKey, songKey, result);
    if (strSong.substr(0, kUtf8Mark.size()) == kUtf8Mark)
    {
        transposer.Append(kUtf8Mark);
        strSong.remove_prefix(kUtf8Mark.size());
    }
    ForEachLine(strSong, [&](std::string_view strLine, std::string_view strEnd, int nLine) {
        transposer.Line(strLine, nLine);
        transposer.Append(strEnd);
        return true;
    });
    return true;
}
