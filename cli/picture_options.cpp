// SPDX-License-Identifier: MIT
#include "picture_options.h"

#include "instrument.h"

// Collects the drawing options from the command line and completes them from the global instrument
// options. The Add functions bind references that are written during the parse, so the options
// passed in must live until it is over. The Instrument functions belong after it: they lay the
// hand, the capo and the string pitches over the style that was read.
void AddDiagramStyleOptions(CLI::App* pCommand, SDiagramOptions& options)
{
    AddChoiceOption(
        pCommand, "--style", [&options](const std::string& strName) { ParseDiagramStyle(strName, options.m_eStyle); },
        {"pocket", "songbook"},
        "pocket: small dots, as the window draws them (the default); songbook: each finger's number in its dot "
        "(in the terminal, in place of it), a barre as one bar across its strings, a nut that stands out");
    AddChoiceOption(
        pCommand, "--labels",
        [&options](const std::string& strName) { ParseDiagramLabels(strName, options.m_eLabels); },
        {"fingers", "notes", "intervals"},
        "With the songbook style, a row under the strings: the fingers, the notes (C E G) or their intervals "
        "above the root (R 3 5)");
}

SDiagramOptions InstrumentDiagramOptions(const SDiagramOptions& style, CCommandContext& context)
{
    SDiagramOptions options = style;
    const CInstrumentOptions& given = context.m_instrumentOptions;
    // Set outside the test for an instrument, so the hand counts even when no instrument option
    // was given.
    options.m_bLeftHanded = given.bLeftHanded;
    std::string strError;
    if (const theory::SInstrument* pInstrument = given.IsGiven() ? context.GetInstrument(&strError) : nullptr)
    {
        options.m_nCapo = pInstrument->m_nCapo;
        // The standard guitar's strings keep their usual names.
        if (pInstrument->m_openPitches != theory::StandardGuitar().m_openPitches)
            options.m_openPitches = pInstrument->m_openPitches;
    }
    return options;
}

void AddPictureOptions(CLI::App* pCommand, SPictureOptions& options, std::string& strHighlight)
{
    AddHighlightOption(pCommand, strHighlight);
    AddDiagramStyleOptions(pCommand, options.diagram);
}

CCommandResult InstrumentPictureOptions(SPictureOptions& options, const std::string& strHighlight,
                                        CCommandContext& context)
{
    std::string strError;
    // Asks for the instrument even when none was given, because the highlighted strings have to be
    // matched against some instrument's strings.
    const theory::SInstrument* pInstrument = context.GetInstrument(&strError);
    if (!pInstrument)
        return CCommandResult::Failure(strError);
    if (CCommandResult result = HighlightMask(strHighlight, *pInstrument, options.nMask); result.nStatus != 0)
        return result;
    // The diagram options are both input and result, which works because InstrumentDiagramOptions
    // changes a copy. A bad highlight has returned before this and leaves them as they were.
    options.diagram = InstrumentDiagramOptions(options.diagram, context);
    return {};
}

const std::vector<std::string>& PictureFormatNames()
{
    // Static, so that the reference handed out stays valid after the call.
    static const std::vector<std::string> formats = {"png", "svg", "pdf"};
    return formats;
}

EPictureFormat PictureFormatNamed(const std::string& strName)
{
    if (strName == "svg")
        return EPictureFormat::Svg;
    if (strName == "pdf")
        return EPictureFormat::Pdf;
    // Any name not matched above ends here, not only png, so a format added to PictureFormatNames
    // needs its own branch.
    return EPictureFormat::Png;
}

