// SPDX-License-Identifier: MIT
// velantro-chord instruments: the instruments and their tunings, with their open strings,
// as --instrument and --tuning take them.
#include "command.h"

#include "core/text_converter.h"
#include "instrument.h"

namespace
{

// Prints each instrument preset with its fret count, and under it the tunings that belong to it.
// It reads only the preset tables, so the chord book is never loaded and the run cannot fail for
// want of one.
class CInstrumentsCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        return app.add_subcommand("instruments",
                                  "List the instruments and their tunings with the open strings from the lowest; "
                                  "the first tuning of each is its usual one");
    }

    CCommandResult Run(CCommandContext& context) override
    {
        for (const theory::SInstrumentPreset& instrument : theory::kInstrumentPresets)
        {
            context.Out() << WideToUtf8(instrument.m_pszName) << " (" << instrument.m_nFrets << " frets)\n";
            // Tunings are matched by the instrument's name, compared as text, and keep their table
            // order, which decides the one listed first.
            for (const theory::STuningPreset& tuning : theory::kTuningPresets)
                if (std::wstring_view(tuning.m_pszInstrument) == instrument.m_pszName)
                    context.Out() << "  " << WideToUtf8(tuning.m_pszName) << ": " << WideToUtf8(tuning.m_pszOpen)
                                  << '\n';
        }
        return {};
    }
};

// Constructed at start-up, this stores only the order and a factory; the command object is made
// when the factory is called.
const CCommandRegistration registration(5, [] { return std::make_unique<CInstrumentsCommand>(); });

} // namespace
