// SPDX-License-Identifier: MIT
#pragma once

#include "chord_entry.h"
#include "chord_list_box.h"
#include <diagram_options.h>
#include "fret_finder.h"
#include "root_combo.h"

#include "audio/event_channel.h"
#include "audio/wave_out.h"
#include <string_voices.h>
#include <strum.h>
#include "windows/command_bar.h"
#include "windows/dialog.h"
#include "windows/status_text.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CChord;
class CChordDiagram;
class CChordLibrary;

// The main dialog: owns the chord library, the diagram renderer and the string voices.
class CVelantroDlg : public CDialog
{
public:
    // Reads the chord book at bookPath, or the one beside the program when it is empty.
    explicit CVelantroDlg(std::filesystem::path bookPath = {});
    ~CVelantroDlg() override;

    // Starts the slot's string when it has a voice and a non-zero frequency.
    bool PlayString(int nSlot);
    void DestroyVoices();

protected:
    void ExchangeData(CDataExchange* pDX) override;
    bool InitDialog() override;

    void LoadChordLibrary();
    // The root box holds the book's roots, nRoot selected, and the list that root's chords.
    void FillRoots(int nRoot);
    void FillChordList(const std::wstring& strRoot);
    void InitPitchTables();
    void UpdateVoices(const CChord& chord);

    void OnClose();
    void OnPaint();
    void OnRootSelected();
    void OnRootEntered();
    void OnChordSelected();
    void OnPlayChord();
    void OnTimer(UINT_PTR nIDEvent);
    void OnExit();
    void OnAbout();
    void OnStylusMove(UINT nFlags, CPoint point);
    void OnStylusDown(UINT nFlags, CPoint point);
    void OnStylusUp(UINT nFlags, CPoint point);
    void OnDiagramMenu(UINT nFlags, CPoint point);
    // Plays and shows the strings crossed from the last stylus point to point.
    void StrokeStylus(CPoint point);

    // Takes the strum's step that is due and sets the timer for the next one.
    void StepStrum();
    // Stops the strum where it is; its tones ring on.
    void StopStrum();

    // The strum, then the voices (slot 5 first), then the library with its chords, then
    // the renderer.
    void ReleaseOwnedObjects();

    // Draws the diagram through a window device context taken and released at once.
    void DrawDiagram(const CChord* pChord, unsigned nMask);
    // Tells a screen reader what the diagram shows.
    void DescribeDiagram(const CChord* pChord, unsigned nMask);

    CRootCombo m_cbRoot;
    CChordListBox m_lbChords;
    std::wstring m_strHidden;
    HICON m_hIcon = nullptr;
    bool m_bStylusDown = false;
    const CChord* m_pCurrentChord = nullptr;
    // The voices and their pitch state, which the members below show, and their work.
    CStringVoices m_strings;
    const CStringVoices::Tuning& m_tuning = m_strings.GetTuning();
    CCommandBar m_commandBar;
    const CStringVoices::StringFrequencies& m_stringFreq = m_strings.GetStringFrequencies();
    const CStringVoices::NoteTable& m_noteTable = m_strings.GetNoteTable();
    const CStringVoices::VoiceSlots& m_voices = m_strings.GetVoices();
    CChordLibrary* m_pLibrary = nullptr;
    CChordDiagram* m_pDiagram = nullptr;
    // The root whose chords the list shows: the box is editable, so its text may not
    // name it.
    std::wstring m_strListRoot;
    // While the dialog lives, what the voices and the sound output tell is shown.
    CEventListening<CVoiceEvent> m_voiceEvents;
    CEventListening<CWaveOutEvent> m_outputEvents;
    std::filesystem::path m_bookPath;
    // The strum under way, none between strums: its steps come from a timer, so that the
    // window keeps answering while it runs.
    std::unique_ptr<CStrum> m_pStrum;
    StrumClock::time_point m_strumStepDue;
    // Names typed in the root box; the composed slash chord last named, which
    // m_pCurrentChord points at until another is chosen; what the window says of a name
    // it does not know, until the next choice.
    CChordEntry m_chordEntry;
    std::shared_ptr<const CChord> m_pComposedChord;
    CStatusText m_entryStatus;

    // The View menu (view_menu.h), reached by its keys; its choices last for this run.
    void OnViewMenu();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomReset();
    void OnSize(UINT nType, int cx, int cy);
    void OnFindByFrets();
    void OnBoardDoubleClick(UINT nFlags, CPoint point);
    void OnVoicePocket();
    void OnVoiceSteel();
    void OnVoiceNylon();
    void ChooseVoice(UINT nCommand);
    void OnSongbookStyle();
    void OnLabels(UINT nCommand);
    void OnLeftHanded();
    // The renderer draws with the chosen options from now on; the current chord again.
    void ApplyDiagramOptions();
    void OnTuning(UINT nCommand);
    void OnCapo(UINT nCommand);
    // The guitar tuned so (a preset's name), with a capo at nCapo: its book made for it
    // (the shipped one for the standard tuning without a capo), the roots and the list
    // from it, the chord shown found again there by its root and name, the diagram, the
    // voices and the fret finder following. Nothing changes when the book cannot be had.
    void Retune(std::wstring_view strTuning, int nCapo);
    // The book the lists show: the tuned guitar's while one is chosen, else the shipped one.
    CChordLibrary* Library() const;
    // The controls' places and the diagram at nScale: a new renderer, at that resolution.
    void ApplyScale(int nScale);
    // A renderer made anew against the window as it is now: its surface white.
    void RebuildDiagram();
    // Shows the shape being set as the current chord, drawn, voiced and named.
    void ShowFoundChord();
    void StopFindingByFrets();
    // The cell of the board under a point, the board as it is drawn.
    std::optional<SBoardCell> CellAt(CPoint point) const;

    int m_nScale = 1;
    CFretFinder m_fretFinder;
    // While frets are being set: the list's chord, current again when that ends.
    const CChord* m_pListChord = nullptr;
    // Where a press on the board landed, until the stylus crosses a string.
    std::optional<SBoardCell> m_pressedCell;
    // How the diagram is drawn: the pocket diagram until the menu says otherwise.
    SDiagramOptions m_diagramOptions;
    // The guitar's tuning by its preset's name, and the book made for it with the capo
    // of m_diagramOptions; none for the standard tuning without a capo.
    std::wstring m_strTuning = L"standard";
    std::unique_ptr<CChordLibrary> m_pTunedLibrary;

    DECLARE_MESSAGE_MAP(CVelantroDlg)
};
