// SPDX-License-Identifier: MIT
// velantro-chord transpose SONG (--by N | --to KEY) [-o OUT]: a ChordPro song with its
// chords moved to another key, every other byte as it was.
#include "command.h"

#include "chordpro_transpose.h"
#include "core/file.h"
#include "core/text_converter.h"

#include <iostream>

namespace
{

// The farthest --by moves: an octave is no move.
constexpr int kMaxSemitones = 11;

class CTransposeCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "transpose", "Move the chords of a ChordPro song to another key, spelled for it, every other byte as it "
                         "was; a chord that cannot be read is reported and left (exit status 1)");
        pCommand->add_option("SONG", m_strSong, "The ChordPro song, e.g. song.cho, or - for standard input")->required();
        CLI::Option* pBy = AddNumberOption(pCommand, "--by", m_nBy, -kMaxSemitones, kMaxSemitones,
                                           "Semitones to move by, up or (negative) down", "semitones");
        CLI::Option* pTo = pCommand->add_option(
            "--to", m_strTo, "The key to move to, e.g. F, Bb or F#m; the song's key is its {key}, else its first chord");
        pTo->type_name("KEY");
        pBy->excludes(pTo);
        pCommand->add_option("-o,--output", m_strOutput,
                             "The song to write, whole or not at all, which may be SONG itself, or - for standard "
                             "output (the default)");
        pCommand->parse_complete_callback(
            [pBy, pTo]
            {
                if (pBy->count() == 0 && pTo->count() == 0)
                    throw CLI::RequiredError("--by or --to");
            });
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        const std::string strShown = m_strSong == kStandardStream ? "standard input" : WideToUtf8(DisplayPath(m_strSong));
        std::optional<SSongKey> newKey;
        if (!m_strTo.empty())
        {
            newKey = ParseSongKey(MultiByteToWide(m_strTo));
            if (!newKey)
                return CCommandResult::Failure("--to must be a key such as F, Bb or F#m, not \"" + m_strTo + "\"", 2);
        }

        std::string strSong;
        std::wstring strError;
        if (!ReadSong(m_strSong, strSong, strError))
            return CCommandResult::Failure(WideToUtf8(strError));
        int nSemitones = m_nBy;
        if (newKey)
        {
            const std::optional<SSongKey> songKey = FindSongKey(strSong, strError);
            if (!strError.empty())
                return CCommandResult::Failure(strShown + ": " + WideToUtf8(strError));
            if (!songKey)
                return CCommandResult::Failure(strShown + ": --to needs the song's key, and it has no {key} and no chord "
                                                          "to take it from; --by moves it by semitones");
            // A key typed without its mode takes the song's: --to A moves a song in Gm to Am.
            if (MultiByteToWide(m_strTo).size() == newKey->m_tonic.Text().size())
                newKey->m_bMinor = songKey->m_bMinor;
            if (newKey->m_bMinor != songKey->m_bMinor)
                return CCommandResult::Failure(strShown + ": the song is in " + WideToUtf8(songKey->Text()) + ", a " +
                                               (songKey->m_bMinor ? "minor" : "major") + " key; --to " + m_strTo +
                                               " is " + (newKey->m_bMinor ? "minor" : "major"));
            nSemitones = newKey->m_tonic.PitchClass() - songKey->m_tonic.PitchClass();
        }

        SChordProTransposition result;
        if (!TransposeChordPro(strSong, nSemitones, newKey ? &*newKey : nullptr, result, strError))
            return CCommandResult::Failure(strShown + ": " + WideToUtf8(strError));
        // The song is read whole before it is written, so that -o SONG replaces it safely.
        if (CCommandResult written = context.WriteOutput(m_strOutput, result.m_strSong); written.nStatus != 0)
            return written;
        for (const SChordProWarning& warning : result.m_warnings)
            std::cerr << strShown << ':' << warning.m_nLine << ": " << WideToUtf8(warning.m_strText) << '\n';
        if (!result.m_warnings.empty())
            return CCommandResult::Failure(strShown + ": " + std::to_string(result.m_warnings.size()) +
                                           (result.m_warnings.size() == 1 ? " place left as it was"
                                                                          : " places left as they were"));
        return {};
    }

private:
    std::string m_strSong;
    int m_nBy = 0;
    std::string m_strTo;
    std::string m_strOutput = kStandardStream;
};

const CCommandRegistration registration(72, [] { return std::make_unique<CTransposeCommand>(); });

} // namespace
