// SPDX-License-Identifier: MIT
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChord;
class CChordLibrary;
class CChordLookup;
struct CChordArguments;
struct CWaveOutEvent;
template <class Event>
class CEventListening;

// What a command's run ends with: exit status 0, or a status and one line of error.
struct CCommandResult
{
    int nStatus = 0;
    std::string strError;

    static CCommandResult Failure(std::string strText, int nStatus = 1) { return CCommandResult{nStatus, std::move(strText)}; }
};

// What every command shares: the chord book, read once on first use, and the terminal,
// where the sound output's events are told.
class CCommandContext
{
public:
    CCommandContext();
    ~CCommandContext();
    CCommandContext(const CCommandContext&) = delete;
    CCommandContext& operator=(const CCommandContext&) = delete;

    // --library: the chord book to read; empty for velantro.txt beside the executable.
    std::string m_strLibraryPath;

    // The book, or null with *pError set when it cannot be read. Lines it refused, or a
    // book without chords, are told in one line on standard error.
    const CChordLibrary* GetLibrary(std::string* pError);
    // Name matching over the book; GetLibrary must have succeeded.
    const CChordLookup& GetLookup() const { return *m_pLookup; }
    // The chord for a typed name and voicing (1 for the first), or null with *pError set.
    const CChord* FindChord(const CChordArguments& chord, std::string* pError);

    // Whether the terminal takes UTF-8, so that box-drawing characters show.
    bool IsUtf8Terminal() const;
    std::ostream& Out() { return std::cout; }

private:
    std::unique_ptr<CChordLibrary> m_pLibrary;
    std::unique_ptr<CChordLookup> m_pLookup;
    std::unique_ptr<CEventListening<CWaveOutEvent>> m_pOutputEvents;
};

// One command of the program. A command lives in a source file of its own and registers
// itself there with a CCommandRegistration, so that a new command is a new file.
class CCommand
{
public:
    virtual ~CCommand() = default;
    // Adds the command's subcommand, with its options bound to the command's members.
    virtual CLI::App* AddTo(CLI::App& app) = 0;
    // Runs the command once its subcommand has been parsed.
    virtual CCommandResult Run(CCommandContext& context) = 0;
};

// Registers a command at start-up; nOrder places it in --help (smaller first).
class CCommandRegistration
{
public:
    CCommandRegistration(int nOrder, std::function<std::unique_ptr<CCommand>()> make);
};

// One of each registered command, in their order.
std::vector<std::unique_ptr<CCommand>> MakeRegisteredCommands();

// The options every command on one chord takes: NAME and --voicing.
struct CChordArguments
{
    std::string strName;
    int nVoicing = 1;

    void AddTo(CLI::App* pCommand);
};

// --gap of the commands that strum: milliseconds from one string to the next.
void AddStrumGapOption(CLI::App* pCommand, int& nGapMs);

// The CLI11 validator of --highlight: strings by number, 1 (high E) to 6 (low E).
unsigned ParseHighlight(const std::string& strStrings, std::string* pError);
