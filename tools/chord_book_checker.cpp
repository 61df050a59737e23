// SPDX-License-Identifier: MIT
#include "chord_book_checker.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "chord.h"
#include "chord_book_line.h"
#include "chord_book_text.h"
#include "chord_library.h"
#include "chord_notes.h"
#include "chord_symbol.h"
#include "chord_voicing_rules.h"
#include "note_names.h"

namespace
{

constexpr std::size_t kAtLeast = 3; // voicings of every name
constexpr int kOctavesBelowNoteTable = 4;

using theory::kChordBookRootSpellings;

int RootIndex(const std::wstring& strRoot)
{
    const auto it = std::find_if(std::begin(kChordBookRootSpellings), std::end(kChordBookRootSpellings),
                                 [&](const theory::SChordBookRoot& root) { return strRoot == root.m_pszName; });
    return it == std::end(kChordBookRootSpellings) ? -1 : static_cast<int>(it - std::begin(kChordBookRootSpellings));
}

bool HasRole(const SChordType& type, const wchar_t* pszRole)
{
    return std::any_of(type.m_tones.begin(), type.m_tones.end(),
                       [&](const SChordTone& tone) { return tone.m_strRole == pszRole; });
}

// What a chord's name says: its symbol without the label, or the rule that the name breaks.
struct SNameParts
{
    std::wstring m_strSymbol;
    SChordSymbol m_symbol;
    const SChordType* m_pType = nullptr;
    std::wstring m_strProblemRule;
    std::wstring m_strProblem;
};

SNameParts SplitName(const CChordTypeTable& table, const CChord& chord)
{
    SNameParts parts;
    const std::wstring strName = WithoutForm(chord.GetName());
    const std::wstring strRoot = chord.GetRoot();
    const std::int32_t nPosition = chord.GetPosition();
    const std::wstring strSymbol = WithoutLabel(strName);
    const std::size_t nParens = static_cast<std::size_t>(std::count(strName.begin(), strName.end(), L'(') +
                                                         std::count(strName.begin(), strName.end(), L')'));
    const std::wstring strLabel = BaseFretLabel(nPosition);
    const std::wstring strForm = FormOf(chord.GetName());
    if (!strForm.empty() && !IsChordForm(strForm))
    {
        parts.m_strProblemRule = CChordBookChecker::kRuleLabel;
        parts.m_strProblem = L"the form \"" + strForm + L"\" is not one word with a hyphen";
        return parts;
    }
    if (LabelledName(strSymbol, nPosition) != strName || nParens != (nPosition > 0 ? 2u : 0u) ||
        chord.GetLabel() != strLabel)
    {
        parts.m_strProblemRule = CChordBookChecker::kRuleLabel;
        parts.m_strProblem = L"position " + std::to_wstring(nPosition) + L" needs the label \"" + strLabel +
                             L"\" as the name's only parenthesis, found \"" + chord.GetLabel() + L"\"";
        return parts;
    }
    parts.m_strSymbol = strSymbol;
    const bool bSpelled = theory::ParseChordSymbol(table, parts.m_strSymbol, parts.m_symbol) &&
                          parts.m_symbol.m_strRoot == strRoot; // "Cblues" is no Cb chord
    if (parts.m_strSymbol.compare(0, strRoot.size(), strRoot) != 0)
    {
        parts.m_strProblemRule = CChordBookChecker::kRuleName;
        parts.m_strProblem = L"the name " + strName + L" does not start with the root " + strRoot;
        return parts;
    }
    if (!bSpelled)
    {
        parts.m_strProblemRule = CChordBookChecker::kRuleType;
        parts.m_strProblem = L"no chord type \"" + parts.m_strSymbol.substr(strRoot.size()) +
                             L"\" in the spelling table";
        return parts;
    }
    parts.m_pType = parts.m_symbol.m_pType;
    return parts;
}

CNeckShape NeckOf(const CChord& chord)
{
    const int nStrings = chord.GetStringCount();
    CNeckShape shape(static_cast<std::size_t>(nStrings));
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        shape[static_cast<std::size_t>(nSlot)] = NeckFret(chord.GetFret(nSlot), chord.GetPosition());
    return shape;
}

// Fretted top strings that share the shape's highest row above its lowest one, counted
// from the highest fretted string down.
int TopBarre(const CChord& chord)
{
    const int nStrings = chord.GetStringCount();
    int nLowestRow = 0;
    int nHighestRow = 0;
    int nTop = -1;
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
        if (chord.GetFret(nSlot) > 0)
        {
            nLowestRow = nLowestRow == 0 ? chord.GetFret(nSlot) : std::min(nLowestRow, chord.GetFret(nSlot));
            nHighestRow = std::max(nHighestRow, chord.GetFret(nSlot));
            nTop = nSlot;
        }
    int nRun = 0;
    while (nTop >= 0 && nTop + nRun < nStrings && chord.GetFret(nTop + nRun) == nHighestRow)
        ++nRun;
    return nHighestRow > nLowestRow ? nRun : 0;
}

// Fingers that hold the fretted strings: one each, but a single finger may lie across
// the neighbouring fretted strings that share the lowest fretted row (a barre), and
// another flat across the top strings where they share the highest row (x32333, x13333).
int FingersNeeded(const CChord& chord)
{
    const int nStrings = chord.GetStringCount();
    int nLowestRow = 0;
    int nFretted = 0;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        if (chord.GetFret(nSlot) > 0)
        {
            ++nFretted;
            nLowestRow = nLowestRow == 0 ? chord.GetFret(nSlot) : std::min(nLowestRow, chord.GetFret(nSlot));
        }
    int nBarre = 1;
    for (int nFirst = 0; nFirst < nStrings;)
    {
        int nEnd = nFirst;
        int nOnLowest = 0;
        while (nEnd < nStrings && chord.GetFret(nEnd) > 0)
            nOnLowest += chord.GetFret(nEnd++) == nLowestRow ? 1 : 0;
        nBarre = std::max(nBarre, nOnLowest);
        nFirst = nEnd + 1;
    }
    return nFretted == 0 ? 0 : nFretted - nBarre + 1 - (TopBarre(chord) > 1 ? TopBarre(chord) - 1 : 0);
}

} // namespace

CChordBookChecker::CChordBookChecker(const CChordTypeTable& table, const CChordShapeTable* pShapes,
                                     const theory::SInstrument& instrument)
    : m_table(table)
    , m_pShapes(pShapes)
    , m_instrument(instrument)
    , m_hand(HandModelOf(instrument))
    , m_nTableShift(theory::UsualTuningShift(instrument))
{
}

std::vector<SChordBookProblem> CChordBookChecker::CheckTable() const
{
    std::vector<SChordBookProblem> problems;
    for (const SChordType& type : m_table.GetTypes())
    {
        const bool b13 = HasRole(type, L"13");
        const bool b11 = b13 || HasRole(type, L"11");
        for (const std::wstring& strRole : type.m_omittable)
            if (!(strRole == L"5" || (b11 && strRole == L"9") || (b13 && strRole == L"11")))
                problems.push_back({0, kRuleTable,
                                    L"type \"" + type.m_strSuffix + L"\" may not leave out its " + strRole});
    }
    return problems;
}

std::vector<SChordBookProblem> CChordBookChecker::CheckChordLine(const std::wstring& strLine, int nLine) const
{
    std::vector<SChordBookProblem> problems;
    auto report = [&](const wchar_t* pszRule, const std::wstring& strDetail) {
        problems.push_back({nLine, pszRule, strDetail});
    };
    const int nStrings = m_instrument.StringCount();
    const CChord chord(strLine, nStrings);
    const int nRoot = RootIndex(chord.GetRoot());
    if (nRoot < 0)
    {
        report(kRuleRoot, L"\"" + chord.GetRoot() + L"\" is not one of the chord book's roots");
        return problems;
    }
    const SNameParts parts = SplitName(m_table, chord);
    if (!parts.m_pType)
    {
        report(parts.m_strProblemRule.c_str(), parts.m_strProblem);
        return problems;
    }
    const SChordType& type = *parts.m_pType;
    const int nPosition = chord.GetPosition();
    if (nPosition < 0)
        report(kRuleRow, L"negative position");

    struct SNote
    {
        int m_nSlot;
        int m_nIndex;
    };
    std::vector<SNote> notes;
    int nLowestIndex = -1;
    int nLowSlot = -1;
    int nHighSlot = -1;
    int nBassSlot = -1;
    int nMinRow = 0;
    int nMaxRow = 0;
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = chord.GetFret(nSlot);
        if (nFret < 0)
            continue;
        const std::wstring strString = L"slot " + std::to_wstring(nSlot);
        if (nFret > CChord::kFretRowCount)
            report(kRuleRow, strString + L" is stopped on row " + std::to_wstring(nFret) + L" of five");
        const int nNeckFret = NeckFret(nFret, nPosition);
        if (nNeckFret > m_instrument.m_nFrets)
        {
            report(kRuleRange, strString + L" is stopped above the neck's top fret");
            continue;
        }
        // Counted as the note table counts, but from whole octaves below its E3, where a
        // bass's strings lie: only the order and the pitch classes count here.
        const int nIndex = m_instrument.OpenPitchOfSlot(nSlot) + nNeckFret - theory::kNoteTableFirstPitch +
                           kOctavesBelowNoteTable * theory::kPitchClassCount;
        notes.push_back({nSlot, nIndex});
        if (nLowestIndex < 0 || nIndex < nLowestIndex)
        {
            nLowestIndex = nIndex;
            nBassSlot = nSlot;
        }
        nLowSlot = std::max(nLowSlot, nSlot);
        nHighSlot = nSlot;
        if (nFret > 0)
        {
            nMinRow = nMinRow == 0 ? nFret : std::min(nMinRow, nFret);
            nMaxRow = std::max(nMaxRow, nFret);
        }
    }

    std::vector<SSoundedNote> sounded;
    for (const SNote& note : notes)
        sounded.push_back({note.m_nSlot, chord.GetFret(note.m_nSlot), note.m_nIndex});
    // An open tuning's own chord is strummed whole, every string open, whatever tone its
    // lowest string sounds (open G's 000000 has its fifth lowest).
    const bool bOpenStrum = static_cast<int>(notes.size()) == nStrings &&
                            std::all_of(notes.begin(), notes.end(), [&](const SNote& note) {
                                return NeckFret(chord.GetFret(note.m_nSlot), nPosition) == 0;
                            });
    for (const SNoteProblem& problem : CheckChordNotes(parts.m_symbol, sounded))
        if ((m_hand.m_bRootInBass && !bOpenStrum) || std::wstring_view(problem.m_pszRule) != kRuleBass)
            report(problem.m_pszRule, problem.m_strDetail);
    const bool bSlash = parts.m_symbol.m_nBassClass >= 0;
    theory::SNoteName root;
    if (bSlash && theory::ParseNoteName(parts.m_symbol.m_strRoot, root) > 0)
    {
        const std::wstring strBass =
            theory::SpellInChord(parts.m_symbol.m_nBassClass, root, type).Text();
        if (strBass != parts.m_symbol.m_strBass)
            report(kRuleBassSpelling, L"the bass of " + parts.m_strSymbol + L" is spelled " + strBass +
                                          L" for the chord");
    }

    const int nFingers = FingersNeeded(chord);
    if (nFingers > m_hand.m_nFingers)
        report(kRuleFingers, std::to_wstring(nFingers) + L" fretting fingers");
    if (nMaxRow - nMinRow + 1 > m_hand.m_nReach)
        report(kRuleSpan, L"rows " + std::to_wstring(nMinRow) + L" to " + std::to_wstring(nMaxRow));
    for (int nSlot = nHighSlot + 1; nSlot < nLowSlot; ++nSlot)
        if (chord.GetFret(nSlot) < 0 && !type.m_bInnerMute && !(bSlash && nSlot == nBassSlot - 1))
            report(kRuleInnerMute, L"slot " + std::to_wstring(nSlot) + L" is muted between sounding strings");
    return problems;
}

std::vector<SChordBookProblem> CChordBookChecker::CheckFile(const std::string& strBytes) const
{
    std::vector<SChordBookProblem> problems;
    // The voicings of the name being read, in book order.
    struct SName
    {
        std::wstring m_strSymbol;
        int m_nLine = 0;
        std::vector<CNeckShape> m_shapes;
        std::vector<CNeckShape> m_alternates; // the table's, still to come
        int m_nPosition = -1;                 // the highest after the first
        bool m_bOctaveHighest = false;        // an octave repeat holds that position
    } name;
    struct SRoot
    {
        int m_nRoot = -1;
        int m_nKey = -1; // the type's place in the table; slash chords follow every type
        int m_nCount = 0;
        std::set<std::wstring> m_names;
        std::map<std::wstring, int> m_fullNames; // names with label and form, to their line
        std::map<std::wstring, int> m_frets; // frets of the root's chords, to their line
    } last;
    auto endName = [&]() {
        for (const CNeckShape& alternate : name.m_alternates)
            problems.push_back({name.m_nLine, kRuleAlternate,
                                name.m_strSymbol + L" lacks the open alternate " + theory::NeckShapeText(alternate)});
        if (m_pShapes && !name.m_shapes.empty() && name.m_shapes.size() < kAtLeast)
            problems.push_back({name.m_nLine, kRuleFew,
                                name.m_strSymbol + L" has " + std::to_wstring(name.m_shapes.size()) +
                                    L" voicings, fewer than three"});
        name = SName();
    };

    // The text as the loader decodes it, so that a line is judged as the program reads it.
    const std::wstring strText = DecodeChordBook(strBytes);
    int nLine = 0;
    for (std::size_t nStart = 0; nStart < strText.size();)
    {
        ++nLine;
        auto report = [&](const wchar_t* pszRule, const std::wstring& strDetail) {
            problems.push_back({nLine, pszRule, strDetail});
        };
        std::size_t nEnd = strText.find(L'\n', nStart);
        if (nEnd == std::wstring::npos)
        {
            report(kRuleLineEnd, L"the last line has no line feed and would be dropped");
            nEnd = strText.size();
        }
        const std::wstring strWide = strText.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strWide.find(L'\r') != std::wstring::npos)
            report(kRuleLineEnd, L"carriage return in the line");
        const EChordBookLine eLine = ClassifyChordBookLine(strWide);
        if (eLine == EChordBookLine::End)
        {
            report(kRuleEmptyLine, L"an empty line ends the reading");
            continue;
        }
        if (eLine == EChordBookLine::Comment)
            continue;
        if (eLine == EChordBookLine::Skipped)
        {
            report(kRuleSkipped, L"the loader skips a line that starts with a blank or holds one character");
            continue;
        }
        const std::vector<SChordBookProblem> lineProblems = CheckChordLine(strWide, nLine);
        problems.insert(problems.end(), lineProblems.begin(), lineProblems.end());

        const CChord chord(strWide, m_instrument.StringCount());
        const int nRoot = RootIndex(chord.GetRoot());
        if (nRoot < 0)
            continue;
        if (nRoot != last.m_nRoot)
        {
            endName();
            if (nRoot < last.m_nRoot)
                report(kRuleOrder, L"root " + chord.GetRoot() + L" out of the chord book's order");
            last = SRoot();
            last.m_nRoot = nRoot;
        }
        if (++last.m_nCount == CChordLibrary::MAX_CHORDS_PER_ROOT + 1)
            report(kRuleCapacity, L"more than " + std::to_wstring(CChordLibrary::MAX_CHORDS_PER_ROOT) +
                                      L" chords under one root");
        const CNeckShape shape = NeckOf(chord);

        const SNameParts parts = SplitName(m_table, chord);
        if (parts.m_pType)
        {
            const bool bSlash = parts.m_symbol.m_nBassClass >= 0;
            // Above a capo (or tuned down as a whole) the table's shapes play the chords
            // that many semitones away; in another tuning it lends only the shapes that
            // still spell their chords, which the lines' own checks prove.
            const int nShapeRoot = theory::PitchClassOf(parts.m_symbol.m_nRootClass - m_nTableShift.value_or(0));
            const int nKey = bSlash ? static_cast<int>(m_table.GetTypes().size())
                                    : static_cast<int>(parts.m_pType - m_table.GetTypes().data());
            if (parts.m_strSymbol != name.m_strSymbol)
            {
                endName();
                if (nKey < last.m_nKey || !last.m_names.insert(parts.m_strSymbol).second)
                    report(kRuleOrder, L"names go in the table's order, slash chords last, each name's voicings "
                                       L"together");
                last.m_nKey = nKey;
                name.m_strSymbol = parts.m_strSymbol;
                name.m_nLine = nLine;
                if (m_pShapes && m_nTableShift)
                {
                    const SSlashChord* pSlash = bSlash ? m_pShapes->FindSlash(parts.m_strSymbol) : nullptr;
                    name.m_alternates = pSlash ? pSlash->m_alternates
                                               : (bSlash ? std::vector<CNeckShape>()
                                                         : m_pShapes->AlternatesOf(nShapeRoot, *parts.m_pType));
                }
            }
            name.m_alternates.erase(std::remove(name.m_alternates.begin(), name.m_alternates.end(), shape),
                                    name.m_alternates.end());
            for (const CNeckShape& other : name.m_shapes)
                if (SamePitches(shape, other, m_instrument))
                {
                    report(kRuleSamePitches, L"sounds the same pitches as " + theory::NeckShapeText(other));
                    break;
                }

            const CNeckShape* pFirst = nullptr;
            if (m_pShapes)
            {
                const SSlashChord* pSlash = bSlash ? m_pShapes->FindSlash(parts.m_strSymbol) : nullptr;
                pFirst = pSlash ? &pSlash->m_first : (bSlash ? nullptr : m_pShapes->FindFirst(nShapeRoot, *parts.m_pType));
            }
            const bool bFirst = name.m_shapes.empty();
            if (pFirst && !m_nTableShift && shape != *pFirst)
                pFirst = nullptr;
            if (bFirst && pFirst && shape != *pFirst)
                report(kRuleFirst, parts.m_strSymbol + L" opens with " + theory::NeckShapeText(shape) +
                                       L", not the standard " + theory::NeckShapeText(*pFirst));
            // A common chord's open position: the first, its alternates and the standard forms.
            if (m_pShapes && m_nTableShift && !bSlash && chord.GetPosition() == 0 &&
                m_pShapes->FindFirst(nShapeRoot, *parts.m_pType))
            {
                std::vector<CNeckShape> curated = m_pShapes->AlternatesOf(nShapeRoot, *parts.m_pType);
                const std::vector<CNeckShape> forms = m_pShapes->FormsAt(nShapeRoot, *parts.m_pType);
                curated.insert(curated.end(), forms.begin(), forms.end());
                curated.push_back(*m_pShapes->FindFirst(nShapeRoot, *parts.m_pType));
                if (std::find(curated.begin(), curated.end(), shape) == curated.end())
                    report(kRuleOpenShape, parts.m_strSymbol + L" " + theory::NeckShapeText(shape) +
                                               L" is no open shape of the shape table");
            }
            // Up the neck, after the table's first where it gives one.
            if (!(bFirst && pFirst))
            {
                if (chord.GetPosition() < name.m_nPosition)
                    report(name.m_bOctaveHighest ? kRuleOctave : kRuleOrder,
                           name.m_bOctaveHighest ? L"a voicing lower on the neck after an octave repeat"
                                                 : L"after the first, the voicings of a name go up the neck");
                if (chord.GetPosition() >= name.m_nPosition)
                {
                    name.m_nPosition = chord.GetPosition();
                    name.m_bOctaveHighest =
                        std::any_of(name.m_shapes.begin(), name.m_shapes.end(),
                                    [&](const CNeckShape& lower) { return IsOctaveRepeat(shape, lower); });
                }
            }
            name.m_shapes.push_back(shape);
        }
        const auto [itName, bNewName] = last.m_fullNames.emplace(chord.GetName(), nLine);
        if (!bNewName)
            report(kRuleSameName, L"the name " + chord.GetName() + L" is line " + std::to_wstring(itName->second) +
                                      L"'s too; a form after a comma tells them apart");
        std::wstring strFrets = std::to_wstring(chord.GetPosition());
        for (int nSlot = chord.GetStringCount() - 1; nSlot >= 0; --nSlot)
            strFrets += L"," + std::to_wstring(chord.GetFret(nSlot));
        const auto [it, bNew] = last.m_frets.emplace(strFrets, nLine);
        if (!bNew)
            report(kRuleDuplicate, L"the same voicing as line " + std::to_wstring(it->second));
    }
    endName();
    return problems;
}

std::wstring FormatProblem(const SChordBookProblem& problem)
{
    return L"line " + std::to_wstring(problem.m_nLine) + L": " + problem.m_strRule + L": " + problem.m_strDetail;
}
