// SPDX-License-Identifier: MIT
// Names as guitarists type them, found in a chord book of the test's own.
#include "chord_lookup.h"

#include "chord.h"
#include "chord_book_checker.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chord_notes.h"
#include "chord_program.h"
#include "core/text_converter.h"
#include "fingering.h"
#include "slash_chord.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class ChordLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("velantro.txt", kTestBook);
        m_pLibrary = std::make_unique<CChordLibrary>(MultiByteToWide(m_dir.File("velantro.txt")));
        m_pLookup = std::make_unique<CChordLookup>(*m_pLibrary);
    }

    std::wstring Picked(const std::wstring& strName, int nVoicing = 1) const
    {
        const CChordLookup::CPick pick = m_pLookup->Pick(strName, nVoicing);
        return pick.pChord ? pick.pChord->GetName() : L"error: " + pick.strError;
    }

    CScratchDir m_dir;
    std::unique_ptr<CChordLibrary> m_pLibrary;
    std::unique_ptr<CChordLookup> m_pLookup;
};

struct CSpelling
{
    const wchar_t* pszTyped;
    int nVoicing;
    const wchar_t* pszFound;
};

TEST_F(ChordLookupTest, EveryKindOfSpellingFindsItsChord)
{
    const CSpelling spellings[] = {
        // exact, with and without the base-fret label
        {L"C", 1, L"C"},
        {L"C (3fr)", 1, L"C (3fr)"},
        {L"C", 2, L"C (3fr)"},
        {L"C", 3, L"C (8fr)"},
        {L"Cm7", 1, L"Cm7"},
        // enharmonic roots
        {L"Db", 1, L"C#"},
        {L"D\u266D", 1, L"C#"},
        {L"D#m", 1, L"Ebm"},
        {L"Dbm7", 1, L"C#m7 (4fr)"},
        {L"Dbm7 (4fr)", 1, L"C#m7 (4fr)"},
        // minor
        {L"Cmin7", 1, L"Cm7"},
        {L"Cmi7", 1, L"Cm7"},
        {L"C-7", 1, L"Cm7"},
        // major seventh
        {L"CM7", 1, L"Cmaj7"},
        {L"C\u03947", 1, L"Cmaj7"},
        {L"C\u0394", 1, L"Cmaj7"},
        {L"Cma7", 1, L"Cmaj7"},
        {L"CmM7", 1, L"Cmmaj7"},
        {L"Cm(maj7)", 1, L"Cmmaj7"},
        {L"C-\u03947", 1, L"Cmmaj7"},
        // major triad written out
        {L"Cmaj", 1, L"C"},
        {L"CM", 1, L"C"},
        // suspended, augmented, diminished, half-diminished
        {L"Csus", 1, L"Csus4"},
        {L"C+", 1, L"Caug"},
        {L"C\u00B0", 1, L"Cdim"},
        {L"Co", 1, L"Cdim"},
        {L"C\u00B07", 1, L"Cdim7"},
        {L"C\u00F8", 1, L"Cm7b5"},
        {L"C\u00F87", 1, L"Cm7b5"},
    };
    for (const CSpelling& spelling : spellings)
        EXPECT_EQ(Picked(spelling.pszTyped, spelling.nVoicing), spelling.pszFound)
            << WideToUtf8(spelling.pszTyped) << " voicing " << spelling.nVoicing;
}

TEST_F(ChordLookupTest, NameWithoutLabelListsEveryVoicingInFileOrder)
{
    const CChordLookup::CResult result = m_pLookup->Find(L"C");
    ASSERT_EQ(result.voicings.size(), 3u);
    EXPECT_EQ(result.voicings[0]->GetName(), L"C");
    EXPECT_EQ(result.voicings[1]->GetName(), L"C (3fr)");
    EXPECT_EQ(result.voicings[2]->GetName(), L"C (8fr)");
    // An exact name with its label is that voicing alone.
    EXPECT_EQ(m_pLookup->Find(L"C (8fr)").voicings.size(), 1u);
}

TEST_F(ChordLookupTest, UnknownNameIsOneLineWithTheClosestNames)
{
    const CChordLookup::CResult result = m_pLookup->Find(L"Cmj9");
    EXPECT_TRUE(result.voicings.empty());
    EXPECT_EQ(result.strError.rfind(L"unknown chord \"Cmj9\"; closest: ", 0), 0u) << WideToUtf8(result.strError);
    EXPECT_NE(result.strError.find(L"Cmaj7"), std::wstring::npos) << WideToUtf8(result.strError);
    EXPECT_EQ(result.strError.find(L'\n'), std::wstring::npos);

    for (const wchar_t* pszName : {L"H7", L"", L"C (5fr)", L"Cm7b9"})
        EXPECT_FALSE(m_pLookup->Find(pszName).strError.empty()) << WideToUtf8(pszName);
}

TEST_F(ChordLookupTest, VoicingOutsideTheNamesVoicingsIsAnError)
{
    EXPECT_EQ(Picked(L"C", 4), L"error: \"C\" has 3 voicings, not a voicing 4");
    EXPECT_EQ(Picked(L"C (3fr)", 2), L"error: \"C (3fr)\" has 1 voicing, not a voicing 2");
    EXPECT_EQ(Picked(L"C", 0).rfind(L"error: ", 0), 0u);
}

TEST_F(ChordLookupTest, RootsAreFoundAsWrittenOrEnharmonically)
{
    EXPECT_EQ(m_pLookup->FindRoot(L"C#"), 1);
    EXPECT_EQ(m_pLookup->FindRoot(L"Db"), 1);
    EXPECT_EQ(m_pLookup->FindRoot(L"D#"), 2);
    EXPECT_EQ(m_pLookup->FindRoot(L"F"), -1);
    EXPECT_EQ(m_pLookup->FindRoot(L"Dbm"), -1);
}

// A book that holds the black-key roots under both names answers with the root as typed.
TEST(ChordLookupSpelling, TypedRootIsFoundBeforeItsTwin)
{
    CScratchDir dir;
    dir.Write("velantro.txt", "D#;D#maj7;0;-1,-1,1,3,3,3\n"
                              "Eb;Ebmaj7;0;-1,-1,1,3,3,3\n"
                              "D#;D#m7;0;-1,-1,1,3,2,2\n"
                              "Eb;Ebm7;0;-1,-1,1,3,2,2\n"
                              "D#;D#sus4;0;-1,-1,1,3,4,4\n"
                              "Eb;Ebsus4;0;-1,-1,1,3,4,4\n"
                              "D#;D#aug;0;-1,-1,1,0,0,3\n"
                              "Eb;Ebaug;0;-1,-1,1,0,0,3\n"
                              "A#;A#dim;0;-1,1,2,3,2,-1\n"
                              "Bb;Bbdim;0;-1,1,2,3,2,-1\n"
                              "G#;G#m7b5;0;4,-1,4,4,3,-1\n"
                              "Ab;Abm7b5;0;4,-1,4,4,3,-1\n");
    const CChordLibrary library(MultiByteToWide(dir.File("velantro.txt")));
    const CChordLookup lookup(library);
    const CSpelling spellings[] = {
        {L"EbM7", 1, L"Ebmaj7"}, {L"Eb-7", 1, L"Ebm7"},  {L"Ebsus", 1, L"Ebsus4"},  {L"Eb+", 1, L"Ebaug"},
        {L"Bb\u00B0", 1, L"Bbdim"}, {L"Ab\u00F8", 1, L"Abm7b5"}, {L"D#M7", 1, L"D#maj7"}, {L"ebm7", 1, L"Ebm7"},
        {L"G#\u00F8", 1, L"G#m7b5"},
    };
    for (const CSpelling& spelling : spellings)
    {
        const CChordLookup::CPick pick = lookup.Pick(spelling.pszTyped, spelling.nVoicing);
        ASSERT_NE(pick.pChord, nullptr) << WideToUtf8(spelling.pszTyped) << ": " << WideToUtf8(pick.strError);
        EXPECT_EQ(pick.pChord->GetName(), spelling.pszFound) << WideToUtf8(spelling.pszTyped);
    }
}


// Slash chords the shipped book does not hold, composed from its voicings.
class ComposedSlashChordTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pLibrary = new CChordLibrary(MultiByteToWide(VELANTRO_CHORD_BOOK));
        s_pTypes = new CChordTypeTable;
        ASSERT_TRUE(s_pTypes->LoadFile(VELANTRO_CHORD_TYPES)) << WideToUtf8(s_pTypes->ErrorStr());
    }
    static void TearDownTestSuite()
    {
        delete s_pLibrary;
        delete s_pTypes;
    }

    static CChordLibrary* s_pLibrary;
    static CChordTypeTable* s_pTypes;
};
CChordLibrary* ComposedSlashChordTest::s_pLibrary = nullptr;
CChordTypeTable* ComposedSlashChordTest::s_pTypes = nullptr;

struct SComposedCase
{
    const wchar_t* m_pszTyped;
    const wchar_t* m_pszName;  // of the first voicing
    const wchar_t* m_pszFrets; // of the first voicing, from the low E string
};

TEST_F(ComposedSlashChordTest, ChordOverAnyBassIsComposedLowestAndPlayable)
{
    const SComposedCase cases[] = {
        // the shapes players know: an open chord with the bass added below it
        {L"Am7/F", L"Am7/F", L"102010"},
        {L"Dm7/C", L"Dm7/C", L"x30211"},
        {L"E7/G#", L"E7/G#", L"420100"},
        {L"Cmaj7/E", L"Cmaj7/E", L"032000"},
        {L"G7/B", L"G7/B", L"x20001"},
        // the string next to the bass muted, as the book allows
        {L"D7/F#", L"D7/F#", L"2x0212"},
        // a bass that replaces the voicing's own lowest note, on a barre
        {L"Bbmaj7/D", L"Bbmaj7/D (3fr)", L"x31113"},
        // typed spellings: the root and type as the lookup reads them, the bass as typed
        {L"amin7/f", L"Am7/F", L"102010"},
        {L"C6/9/E", L"C6/9/E", L"030230"},
        // a base-fret label picks the composed voicing at that fret
        {L"Dm7/C (5fr)", L"Dm7/C (5fr)", L"413121"},
    };
    const CChordLookup lookup(*s_pLibrary);
    const CChordBookChecker checker(*s_pTypes);
    for (const SComposedCase& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.m_pszTyped));
        const CChordLookup::CResult result = lookup.Find(c.m_pszTyped);
        ASSERT_TRUE(result.IsComposed()) << WideToUtf8(result.strError);
        ASSERT_EQ(result.voicings.size(), result.composed.size());
        EXPECT_EQ(result.voicings.front()->GetName(), c.m_pszName);
        EXPECT_EQ(FormatFingering(FingeringOf(*result.voicings.front())), c.m_pszFrets);
        for (const CChord* pChord : result.voicings)
        {
            SCOPED_TRACE(WideToUtf8(pChord->GetName()));
            const SFingering fingering = FingeringOf(*pChord);
            SChordSymbol symbol;
            ASSERT_TRUE(theory::ParseChordSymbol(*s_pTypes, WithoutLabel(pChord->GetName()), symbol));
            // The notes the name spells, the bass below every other note and on a lower string.
            EXPECT_TRUE(CheckChordNotes(symbol, SoundedNotes(fingering)).empty());
            const std::vector<SSoundedNote> notes = SoundedNotes(fingering);
            ASSERT_FALSE(notes.empty());
            EXPECT_EQ(theory::NoteTablePitchClass(notes.front().m_nNoteIndex), symbol.m_nBassClass);
            for (const SSoundedNote& note : notes)
                EXPECT_GE(note.m_nNoteIndex, notes.front().m_nNoteIndex);
            EXPECT_TRUE(HandCanPlay(fingering));
            // The book's own rules on a line hold for it: rows, span, mutes, label. Fingers
            // are the hand model's (HandCanPlay), which holds some shapes the checker's
            // count of one finger a string, less two barres, does not (x12322).
            SChordBookLine line{pChord->GetRoot(), pChord->GetName(), pChord->GetPosition(), {}};
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
                line.m_rows[static_cast<std::size_t>(nSlot)] = pChord->GetFret(nSlot);
            for (const SChordBookProblem& problem : checker.CheckChordLine(FormatChordBookLine(line), 1))
                if (problem.m_strRule != CChordBookChecker::kRuleFingers)
                    ADD_FAILURE() << WideToUtf8(FormatProblem(problem));
        }
        // Each composed voicing is reached by its name: the first of its name's voicings.
        for (const CChord* pChord : result.voicings)
        {
            const CChordLookup::CResult again = lookup.Find(pChord->GetName());
            ASSERT_FALSE(again.voicings.empty()) << WideToUtf8(pChord->GetName());
            EXPECT_EQ(FormatFingering(FingeringOf(*again.voicings.front())), FormatFingering(FingeringOf(*pChord)));
        }
    }
}

TEST_F(ComposedSlashChordTest, WhatCannotBeComposedSaysWhy)
{
    struct SCase
    {
        const wchar_t* m_pszTyped;
        const wchar_t* m_pszError;
    };
    const SCase cases[] = {
        // every voicing of the chord needs more than a hand to take the bass below it
        {L"Cmaj13/Bb", L"\"Cmaj13/Bb\" cannot be composed: no voicing of Cmaj13 takes Bb lowest within a hand's reach"},
        {L"Am7/G (5fr)", L"\"Am7/G (5fr)\" cannot be composed: no voicing of Am7 takes G lowest within a hand's reach at 5fr"},
        // no chord of the book above the slash, or no note after it
        {L"Cxyz/G", L"unknown chord \"Cxyz/G\"; closest: "},
        {L"C/H", L"unknown chord \"C/H\"; closest: "},
    };
    const CChordLookup lookup(*s_pLibrary);
    for (const SCase& c : cases)
    {
        const CChordLookup::CResult result = lookup.Find(c.m_pszTyped);
        EXPECT_TRUE(result.voicings.empty()) << WideToUtf8(c.m_pszTyped);
        EXPECT_FALSE(result.IsComposed()) << WideToUtf8(c.m_pszTyped);
        EXPECT_EQ(result.strError.rfind(c.m_pszError, 0), 0u) << WideToUtf8(result.strError);
    }
}

// The book's own slash chords are the book's, also with the bass spelled another way.
TEST_F(ComposedSlashChordTest, BookSlashChordIsNotComposed)
{
    const CChordLookup lookup(*s_pLibrary);
    for (const wchar_t* pszTyped : {L"C/G", L"G/F#", L"G/Gb", L"Bb/D", L"A#/D", L"Am7/G"})
    {
        const CChordLookup::CResult result = lookup.Find(pszTyped);
        ASSERT_FALSE(result.voicings.empty()) << WideToUtf8(pszTyped) << ": " << WideToUtf8(result.strError);
        EXPECT_FALSE(result.IsComposed()) << WideToUtf8(pszTyped);
    }
}

} // namespace
