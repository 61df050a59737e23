// SPDX-License-Identifier: MIT
// Names every voicing of the shipped chord book: each voicing's own name must be among
// the names its notes support. Names ranked ahead of the book's own are reported.
#include "chord_namer.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{

TEST(ChordBookNaming, EveryVoicingIsNamedAmongItsAnswers)
{
    CMessageRecorder messages;
    const auto library = std::make_unique<CChordLibrary>(MultiByteToWide(VELANTRO_CHORD_BOOK));
    ASSERT_TRUE(messages.Texts().empty()) << WideToUtf8(messages.Texts().front());
    const CChordNamer namer;
    ASSERT_TRUE(namer.IsReady()) << WideToUtf8(namer.ErrorStr());

    int nVoicings = 0;
    int nFirst = 0;
    std::map<std::wstring, int> ahead; // "book name <- first answer" and how often
    for (int r = 0; r < library->GetRootCount(); ++r)
    {
        const std::wstring strRoot = library->GetRootName(r);
        for (int i = 0; i < library->GetChordCount(strRoot); ++i)
        {
            const CChord& chord = *library->GetChord(strRoot, i);
            const std::wstring strOwn = WithoutLabel(chord.GetName());
            const SFingering fingering = FingeringOf(chord);
            const std::vector<SChordName> names = namer.Name(fingering);
            ++nVoicings;
            std::size_t nRank = names.size();
            for (std::size_t n = 0; n < names.size() && nRank == names.size(); ++n)
                if (namer.SameChord(names[n].m_strName, strOwn))
                    nRank = n;
            EXPECT_LT(nRank, names.size()) << WideToUtf8(chord.GetName()) << " "
                                           << WideToUtf8(FormatFingering(fingering)) << " is not named "
                                           << WideToUtf8(strOwn);
            if (nRank == 0)
                ++nFirst;
            else if (!names.empty())
                ++ahead[strOwn + L" <- " + names.front().m_strName];
        }
    }
    ASSERT_GT(nVoicings, 0);
    RecordProperty("voicings", nVoicings);
    RecordProperty("own_name_first", nFirst);
    std::string strAhead;
    for (const auto& [strPair, nCount] : ahead)
        strAhead += (strAhead.empty() ? "" : "; ") + WideToUtf8(strPair) + " (" + std::to_string(nCount) + ")";
    RecordProperty("named_first_otherwise", strAhead);
}

} // namespace
