// SPDX-License-Identifier: MIT
#include "velantro_dlg.h"

#include "about_dlg.h"
#include "diagram_words.h"
#include "resource.h"
#include "view_menu.h"

#include <chord.h>
#include <chord_diagram.h>
#include <chord_library.h>
#include "core/memory_file.h"
#include "core/message_box.h"
#include "core/text_converter.h"
#include <diagram_geometry.h>
#include <instrument.h>
#include <instrument_book.h>
#include "graphics/dc.h"
#include "graphics_wx/paint_dc.h"
#include <strum.h>
#include "windows/data_exchange.h"
#include "windows/menu.h"
#include "windows/win_app.h"

#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <vector>

namespace
{

constexpr UINT_PTR kStrumTimer = 1;

// What the window says of a typed name it does not know: a row's height below the board,
// in the room left of the list and above the button.
constexpr int kEntryStatusLeft = 4;
constexpr int kEntryStatusTop = FretLineY(CChord::kFretRowCount) + kFretRowHeight;

// From now until then, whole milliseconds rounded up; 0 when it has come.
UINT MillisecondsUntil(StrumClock::time_point due)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - StrumClock::now());
    return static_cast<UINT>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// 1999 as "1,999".
std::wstring FormatCount(long nCount)
{
    std::wstring strDigits = std::to_wstring(nCount);
    for (std::size_t n = strDigits.size(); n > 3; n -= 3)
        strDigits.insert(n - 3, 1, L',');
    return strDigits;
}

// The message boxes that tell the user how the chord book's loading went, in order:
// the first refused line has its own box, the rest are counted in one more.
std::vector<std::wstring> LoadMessages(const CChordBookLoad& load)
{
    const std::wstring strShownPath = L" (" + MultiByteToWide(load.path.native()) + L")";
    if (load.eResult == EChordBookLoad::NotOpened)
        return {L"Could not open source file: " + load.strReason + strShownPath};
    std::vector<std::wstring> texts;
    if (load.nRefused > 0)
        texts.push_back(L"addchordType failure!");
    if (load.nRefused > 1)
    {
        const long nMore = load.nRefused - 1;
        texts.push_back(L"addchordType failure! (" + FormatCount(nMore) +
                        (nMore == 1 ? L" more line was refused)" : L" more lines were refused)"));
    }
    if (load.eResult == EChordBookLoad::NoChordLines)
        texts.push_back(L"No chord lines in source file: " + load.strReason + strShownPath);
    return texts;
}

} // namespace

BEGIN_MESSAGE_MAP(CVelantroDlg, CDialog)
    ON_WM_CLOSE(OnClose)
    ON_WM_PAINT(OnPaint)
    ON_CBN_SELENDOK(IDC_ROOT, OnRootSelected)
    ON_CBN_EDITENTER(IDC_ROOT, OnRootEntered)
    ON_LBN_SELCHANGE(IDC_CHORDS, OnChordSelected)
    ON_BN_CLICKED(IDC_PLAY, OnPlayChord)
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND(ID_HELP_ABOUT, OnAbout)
    ON_WM_MOUSEMOVE(OnStylusMove)
    ON_WM_LBUTTONDOWN(OnStylusDown)
    ON_COMMAND(ID_PLAY_CHORD, OnPlayChord)
    ON_WM_LBUTTONUP(OnStylusUp)
    ON_WM_RBUTTONUP(OnDiagramMenu)
    ON_WM_TIMER(OnTimer)
    ON_COMMAND(ID_VIEW_MENU, OnViewMenu)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ZOOM_RESET, OnZoomReset)
    ON_WM_SIZE(OnSize)
    ON_WM_LBUTTONDBLCLK(OnBoardDoubleClick)
    ON_COMMAND(ID_VIEW_FIND_FRETS, OnFindByFrets)
    ON_COMMAND(ID_VIEW_VOICE_POCKET, OnVoicePocket)
    ON_COMMAND(ID_VIEW_VOICE_STEEL, OnVoiceSteel)
    ON_COMMAND(ID_VIEW_VOICE_NYLON, OnVoiceNylon)
    ON_COMMAND(ID_VIEW_SONGBOOK, OnSongbookStyle)
    ON_COMMAND_RANGE(ID_VIEW_LABELS_NONE, ID_VIEW_LABELS_INTERVALS, OnLabels)
    ON_COMMAND(ID_VIEW_LEFT_HANDED, OnLeftHanded)
    ON_COMMAND_RANGE(ID_VIEW_TUNING_FIRST, ID_VIEW_TUNING_LAST, OnTuning)
    ON_COMMAND_RANGE(ID_VIEW_CAPO_FIRST, ID_VIEW_CAPO_LAST, OnCapo)
END_MESSAGE_MAP()

CVelantroDlg::CVelantroDlg(std::filesystem::path bookPath)
    : CDialog(IDD_VELANTRO_DIALOG),
      m_voiceEvents(CStringVoice::GetEvents(), [](const CVoiceEvent& event) { AfxMessageBox(event.strText); }),
      m_outputEvents(GetWaveOutEvents(),
                     [](const CWaveOutEvent& event) { std::fprintf(stderr, "%s\n", event.strText.c_str()); }),
      m_bookPath(bookPath.empty() ? CChordLibrary::GetDefaultPath() : std::move(bookPath))
{
    m_strHidden = L"";
    // The diagram's surface lies at the client origin; drawing reaches it alone.
    SetDrawingArea(wxSize(kDiagramWidth, kDiagramHeight));
    if (CWinApp* pApp = AfxGetApp())
        m_hIcon = pApp->LoadIcon(IDR_MAINFRAME);
}

CVelantroDlg::~CVelantroDlg()
{
    // OK and File, Exit end the run without OnClose; nothing may outlive the dialog.
    ReleaseOwnedObjects();
}

void CVelantroDlg::ReleaseOwnedObjects()
{
    StopStrum();
    DestroyVoices();
    delete m_pLibrary;
    m_pLibrary = nullptr;
    m_pTunedLibrary.reset();
    delete m_pDiagram;
    m_pDiagram = nullptr;
}

void CVelantroDlg::ExchangeData(CDataExchange* pDX)
{
    CDialog::ExchangeData(pDX);
    DDX_Control(pDX, IDC_ROOT, m_cbRoot);
    DDX_Control(pDX, IDC_CHORDS, m_lbChords);
    DDX_Text(pDX, IDC_HIDDEN, m_strHidden);
}

bool CVelantroDlg::InitDialog()
{
    CDialog::InitDialog();

    SendMessageW(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    CenterWindow();

    m_commandBar.Create(this, COMMAND_BAR_STYLE, ID_COMMAND_BAR);
    m_commandBar.InsertMenuBar(IDM_MENU);
    LoadAccelerators(IDR_VIEW_KEYS);

    if (CDC* pDC = GetDC())
    {
        m_pDiagram = new (std::nothrow) CChordDiagram(pDC);
        ReleaseDC(pDC);
    }

    m_cbRoot.SetAccessibleName(L"Root");
    m_lbChords.SetAccessibleName(L"Chords");
    DescribeDiagram(nullptr, 0);

    LoadChordLibrary();
    InitPitchTables();
    return true;
}

void CVelantroDlg::LoadChordLibrary()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp)
        pApp->BeginWaitCursor();
    delete m_pLibrary;
    m_pLibrary = new (std::nothrow) CChordLibrary;
    if (m_pLibrary)
        for (const std::wstring& strText : LoadMessages(m_pLibrary->Load(m_bookPath)))
            AfxMessageBox(strText);
    FillRoots(0);
    if (pApp)
    {
        pApp->RestoreWaitCursor();
        pApp->EndWaitCursor();
    }
}

void CVelantroDlg::FillRoots(int nRoot)
{
    const CChordLibrary* pLibrary = Library();
    m_cbRoot.SendMessageW(CB_RESETCONTENT);
    const int nRoots = pLibrary ? pLibrary->GetRootCount() : 0;
    for (int i = 0; i < nRoots; ++i)
    {
        const std::wstring strRoot = pLibrary->GetRootName(i);
        m_cbRoot.SendMessageW(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strRoot.c_str()));
    }
    m_cbRoot.SendMessageW(CB_SETCURSEL, static_cast<WPARAM>(nRoot));
    FillChordList(pLibrary ? pLibrary->GetRootName(nRoot) : std::wstring());
    UpdateData(false);
}

CChordLibrary* CVelantroDlg::Library() const
{
    return m_pTunedLibrary ? m_pTunedLibrary.get() : m_pLibrary;
}

void CVelantroDlg::FillChordList(const std::wstring& strRoot)
{
    const CChordLibrary* pLibrary = Library();
    m_lbChords.SendMessageW(LB_RESETCONTENT);
    m_strListRoot = strRoot;
    const int nChords = pLibrary ? pLibrary->GetChordCount(strRoot) : -1;
    for (int i = 0; i < nChords; ++i)
    {
        const std::wstring strName = pLibrary->GetChordName(strRoot, i);
        m_lbChords.SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strName.c_str()));
    }
}

void CVelantroDlg::InitPitchTables()
{
    m_strings.InitPitchTables();
}

void CVelantroDlg::UpdateVoices(const CChord& chord)
{
    m_strings.UpdateVoices(chord);
}

void CVelantroDlg::OnClose()
{
    ReleaseOwnedObjects();
    CDialog::OnClose();
}

void CVelantroDlg::OnPaint()
{
    CPaintDC dc(GetSafeHwnd(), GetDrawingArea(), GetClientScale());
    if (m_pDiagram)
        m_pDiagram->Repaint(&dc);
}

void CVelantroDlg::OnRootSelected()
{
    m_entryStatus.Hide();
    const int nIndex = m_cbRoot.GetCurSel();
    if (nIndex < 0)
        return;
    std::wstring strRoot;
    m_cbRoot.GetLBText(nIndex, strRoot);
    FillChordList(strRoot);
    UpdateData(false);
}

void CVelantroDlg::OnRootEntered()
{
    // A typed root's name shows that root's list; a chord's name selects it there too,
    // draws it and prepares its voices. A name the lookup does not know changes nothing
    // and is told below the diagram's board.
    std::wstring strTyped;
    m_cbRoot.GetWindowText(strTyped);
    if (!Library())
        return;
    STypedChord found = m_chordEntry.Find(*Library(), strTyped);
    if (!found.m_strError.empty())
    {
        m_entryStatus.Show(*this, CPoint{kEntryStatusLeft, kEntryStatusTop}, found.m_strError);
        return;
    }
    if (found.m_nRoot < 0 || m_cbRoot.SetCurSel(found.m_nRoot) < 0)
        return;
    OnRootSelected();
    if (found.m_nChord >= 0 && m_lbChords.SendMessageW(LB_SETCURSEL, static_cast<WPARAM>(found.m_nChord)) >= 0)
        OnChordSelected();
    else if (found.m_pComposed)
    {
        // No row of the list: drawn and voiced as a chosen chord is.
        StopStrum();
        m_pComposedChord = std::move(found.m_pComposed);
        DrawDiagram(m_pComposedChord.get(), 0);
        m_pCurrentChord = m_pComposedChord.get();
        UpdateVoices(*m_pCurrentChord);
    }
}

void CVelantroDlg::OnChordSelected()
{
    const int nIndex = m_lbChords.GetCurSel();
    const CChord* pChord = Library() ? Library()->GetChord(m_strListRoot, nIndex) : nullptr;
    // No chord at that place of the list: nothing to draw or voice.
    if (!pChord)
        return;
    m_entryStatus.Hide();
    // A chord of the list ends the setting of frets.
    StopFindingByFrets();
    // A strum under way was of the chord before; the new one is drawn with none lit.
    StopStrum();
    DrawDiagram(pChord, 0);
    m_pCurrentChord = pChord;
    UpdateVoices(*pChord);
}

void CVelantroDlg::OnPlayChord()
{
    // A strum under way gives way to the new one, whose first string starts at once.
    m_pStrum = std::make_unique<CStrum>(m_strings);
    StepStrum();
}

void CVelantroDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStrumTimer || !m_pStrum)
        return;
    // The toolkit counts a period from the start of its loop's turn, which may lie before
    // the timer was set: a step that comes early waits for its time.
    if (StrumClock::now() < m_strumStepDue)
        SetTimer(kStrumTimer, MillisecondsUntil(m_strumStepDue));
    else
        StepStrum();
}

void CVelantroDlg::StepStrum()
{
    const auto due = m_pStrum->Step([this](unsigned nMask) { DrawDiagram(m_pCurrentChord, nMask); });
    if (!due)
    {
        StopStrum();
        return;
    }
    m_strumStepDue = *due;
    SetTimer(kStrumTimer, MillisecondsUntil(m_strumStepDue));
}

void CVelantroDlg::StopStrum()
{
    KillTimer(kStrumTimer);
    m_pStrum.reset();
}

bool CVelantroDlg::PlayString(int nSlot)
{
    return m_strings.PlayString(nSlot);
}

void CVelantroDlg::DestroyVoices()
{
    m_strings.DestroyVoices();
}

void CVelantroDlg::OnExit()
{
    EndDialog(0);
}

void CVelantroDlg::OnAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CVelantroDlg::OnStylusDown(UINT nFlags, CPoint point)
{
    m_pressedCell = m_fretFinder.IsActive() ? CellAt(point) : std::nullopt;
    if (m_pDiagram)
        m_pDiagram->SetStylusPoint(point.x, point.y);
    m_bStylusDown = true;
    CDialog::OnLButtonDown(nFlags, point);
}

void CVelantroDlg::OnStylusMove(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) && m_bStylusDown && m_pDiagram)
        StrokeStylus(point);
    CDialog::OnMouseMove(nFlags, point);
}

void CVelantroDlg::OnStylusUp(UINT nFlags, CPoint point)
{
    m_bStylusDown = false;
    // A click that crossed no string sets the frets: on the board, where it was pressed.
    if (m_pressedCell && m_fretFinder.IsActive() && CellAt(point) == m_pressedCell)
    {
        StopStrum();
        m_fretFinder.Toggle(*m_pressedCell);
        ShowFoundChord();
    }
    m_pressedCell.reset();
    CDialog::OnLButtonUp(nFlags, point);
}

void CVelantroDlg::StrokeStylus(CPoint point)
{
    const unsigned nMask = m_pDiagram->StrokeTo(point.x, point.y);
    // A move that crosses nothing leaves the picture as it is.
    if (nMask == 0)
        return;
    m_pressedCell.reset();
    // The strings start before anything waits on the display; they are drawn lit while
    // they start, and unlit again.
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        if (nMask & (1u << nSlot))
            PlayString(nSlot);
    DrawDiagram(m_pCurrentChord, nMask);
    DrawDiagram(m_pCurrentChord, 0);
}

void CVelantroDlg::OnDiagramMenu(UINT, CPoint point)
{
    if (point.x < 0 || point.y < 0 || point.x >= kDiagramWidth || point.y >= kDiagramHeight)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDM_POPUP))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, this);
    menu.DestroyMenu();
}

void CVelantroDlg::DrawDiagram(const CChord* pChord, unsigned nMask)
{
    if (!m_pDiagram)
        return;
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    m_pDiagram->Draw(pChord, pDC, nMask);
    ReleaseDC(pDC);
    DescribeDiagram(pChord, nMask);
}

void CVelantroDlg::DescribeDiagram(const CChord* pChord, unsigned nMask)
{
    const DiagramWords words = DiagramWordsFor(pChord, nMask);
    DescribeDrawingArea(words.strName, words.strDescription);
}

void CVelantroDlg::OnViewMenu()
{
    TrackViewMenu(this,
                  SViewChoices{m_fretFinder.IsActive(), m_strings.GetPluckedVoice(), m_diagramOptions, m_strTuning});
}

void CVelantroDlg::OnZoomIn()
{
    SizeForLayoutScale(m_nScale + 1);
}

void CVelantroDlg::OnZoomOut()
{
    SizeForLayoutScale(m_nScale - 1);
}

void CVelantroDlg::OnZoomReset()
{
    SizeForLayoutScale(1);
}

void CVelantroDlg::OnSize(UINT, int cx, int cy)
{
    const wxSize content = GetContentSize();
    ApplyScale(FittingScale(cx, cy, content.x, content.y));
}

void CVelantroDlg::ApplyScale(int nScale)
{
    // Size notifications come before the renderer exists, at scale 1.
    if (nScale == m_nScale || !m_pDiagram)
        return;
    m_nScale = nScale;
    // A remark on the last entry would lie over the enlarged diagram.
    m_entryStatus.Hide();
    SetLayoutScale(nScale);
    RebuildDiagram();
    // Before the first choice the surface stays white, as at scale 1.
    if (m_pCurrentChord)
        DrawDiagram(m_pCurrentChord, 0);
}

std::optional<SBoardCell> CVelantroDlg::CellAt(CPoint point) const
{
    return BoardCellAt(point.x, point.y, m_diagramOptions.m_bLeftHanded);
}

void CVelantroDlg::OnBoardDoubleClick(UINT, CPoint point)
{
    // The second press of a double click sets the frets as a press of its own does.
    if (m_fretFinder.IsActive())
        m_pressedCell = CellAt(point);
    Default();
}

void CVelantroDlg::OnFindByFrets()
{
    StopStrum();
    if (!m_fretFinder.IsActive())
    {
        m_pListChord = m_pCurrentChord;
        m_fretFinder.Begin(m_pCurrentChord);
        ShowFoundChord();
        return;
    }
    StopFindingByFrets();
    m_pCurrentChord = m_pListChord;
    if (m_pCurrentChord)
    {
        DrawDiagram(m_pCurrentChord, 0);
        UpdateVoices(*m_pCurrentChord);
        return;
    }
    // No chord of the list yet: the white surface and no voice, as before.
    RebuildDiagram();
    GetSafeHwnd()->Refresh();
    DescribeDiagram(nullptr, 0);
    DestroyVoices();
}

void CVelantroDlg::RebuildDiagram()
{
    delete m_pDiagram;
    m_pDiagram = nullptr;
    if (CDC* pDC = GetDC())
    {
        m_pDiagram = new (std::nothrow) CChordDiagram(pDC);
        ReleaseDC(pDC);
    }
    if (m_pDiagram)
        m_pDiagram->SetOptions(m_diagramOptions);
}

void CVelantroDlg::ShowFoundChord()
{
    m_pCurrentChord = &m_fretFinder.GetChord();
    DrawDiagram(m_pCurrentChord, 0);
    UpdateVoices(*m_pCurrentChord);
    std::wstring strOthers;
    for (const std::wstring& strName : m_fretFinder.GetOtherNames())
        strOthers += (strOthers.empty() ? L"Also: " : L", ") + strName;
    SetToolTipText(strOthers);
}

void CVelantroDlg::StopFindingByFrets()
{
    if (!m_fretFinder.IsActive())
        return;
    m_fretFinder.End();
    SetToolTipText(L"");
}

void CVelantroDlg::OnVoicePocket()
{
    ChooseVoice(ID_VIEW_VOICE_POCKET);
}

void CVelantroDlg::OnVoiceSteel()
{
    ChooseVoice(ID_VIEW_VOICE_STEEL);
}

void CVelantroDlg::OnVoiceNylon()
{
    ChooseVoice(ID_VIEW_VOICE_NYLON);
}

void CVelantroDlg::ChooseVoice(UINT nCommand)
{
    m_strings.SetPluckedVoice(VoiceOfCommand(nCommand));
}

void CVelantroDlg::OnSongbookStyle()
{
    const bool bSongbook = m_diagramOptions.m_eStyle != EDiagramStyle::Songbook;
    m_diagramOptions.m_eStyle = bSongbook ? EDiagramStyle::Songbook : EDiagramStyle::Pocket;
    ApplyDiagramOptions();
}

void CVelantroDlg::OnLabels(UINT nCommand)
{
    const std::optional<EDiagramLabels> eLabels = LabelsOfCommand(nCommand);
    if (!eLabels)
        return;
    m_diagramOptions.m_eLabels = *eLabels;
    // The songbook style alone draws labels: asking for them asks for it.
    if (*eLabels != EDiagramLabels::None)
        m_diagramOptions.m_eStyle = EDiagramStyle::Songbook;
    ApplyDiagramOptions();
}

void CVelantroDlg::OnLeftHanded()
{
    m_diagramOptions.m_bLeftHanded = !m_diagramOptions.m_bLeftHanded;
    ApplyDiagramOptions();
}

void CVelantroDlg::ApplyDiagramOptions()
{
    if (!m_pDiagram)
        return;
    m_pDiagram->SetOptions(m_diagramOptions);
    // Before the first choice the surface stays white; a strum under way lights the
    // strings where they are now drawn from its next step.
    if (m_pCurrentChord)
        DrawDiagram(m_pCurrentChord, 0);
}

void CVelantroDlg::OnTuning(UINT nCommand)
{
    const std::wstring_view strTuning = TuningOfCommand(nCommand);
    if (!strTuning.empty() && strTuning != m_strTuning)
        Retune(strTuning, m_diagramOptions.m_nCapo);
}

void CVelantroDlg::OnCapo(UINT nCommand)
{
    const std::optional<int> nCapo = CapoOfCommand(nCommand);
    if (nCapo && *nCapo != m_diagramOptions.m_nCapo)
        Retune(m_strTuning, *nCapo);
}

void CVelantroDlg::Retune(std::wstring_view strTuning, int nCapo)
{
    const CPoint statusPoint{kEntryStatusLeft, kEntryStatusTop};
    std::wstring strError;
    const std::optional<theory::SInstrument> guitar = theory::FindInstrument(L"guitar", strTuning, strError);
    if (!guitar)
    {
        m_entryStatus.Show(*this, statusPoint, strError);
        return;
    }
    const theory::SInstrument instrument = theory::WithCapo(*guitar, nCapo);
    const bool bShipped = instrument.m_nCapo == 0 && instrument.m_openPitches == theory::StandardGuitar().m_openPitches;
    std::unique_ptr<CChordLibrary> pTuned;
    if (!bShipped)
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp)
            pApp->BeginWaitCursor();
        CMemoryFile book;
        const bool bKept = book.Write(GenerateInstrumentBook(instrument));
        pTuned = std::make_unique<CChordLibrary>();
        const CChordBookLoad load = bKept ? pTuned->Load(book.GetPath()) : CChordBookLoad{};
        if (pApp)
            pApp->EndWaitCursor();
        // The tuning stays as it was when its book cannot be had.
        if (!bKept || load.eResult != EChordBookLoad::Read)
        {
            m_entryStatus.Show(*this, statusPoint,
                               L"No chord book for this tuning: " + (bKept ? load.strReason : book.GetError()));
            return;
        }
    }
    m_strTuning = strTuning;
    m_diagramOptions.m_nCapo = nCapo;

    // The chord of the list shown, to be found again by its root and name; a found or a
    // composed chord is of the old tuning and goes.
    const int nShown = m_fretFinder.IsActive() || m_pComposedChord ? -1 : m_lbChords.GetCurSel();
    const std::wstring strShown = nShown >= 0 && Library() ? Library()->GetChordName(m_strListRoot, nShown) : L"";
    const std::wstring strRoot = m_strListRoot;
    StopStrum();
    StopFindingByFrets();
    m_entryStatus.Hide();
    m_pCurrentChord = nullptr;
    m_pListChord = nullptr;
    m_pComposedChord.reset();
    m_chordEntry.Forget();
    m_pTunedLibrary = std::move(pTuned);
    m_strings.SetInstrument(instrument);
    m_fretFinder.SetInstrument(bShipped ? std::nullopt : std::optional<theory::SInstrument>(instrument));
    m_diagramOptions.m_openPitches = bShipped ? std::vector<int>{} : instrument.m_openPitches;
    if (m_pDiagram)
        m_pDiagram->SetOptions(m_diagramOptions);

    const CChordLibrary* pLibrary = Library();
    FillRoots(std::max(pLibrary ? pLibrary->FindRoot(strRoot) : 0, 0));
    const int nChords = pLibrary ? pLibrary->GetChordCount(m_strListRoot) : 0;
    for (int i = 0; !strShown.empty() && i < nChords; ++i)
        if (pLibrary->GetChordName(m_strListRoot, i) == strShown &&
            m_lbChords.SendMessageW(LB_SETCURSEL, static_cast<WPARAM>(i)) >= 0)
        {
            OnChordSelected();
            return;
        }
    // Nothing to show in the new book: the white surface and no voice, as before a choice.
    RebuildDiagram();
    GetSafeHwnd()->Refresh();
    DescribeDiagram(nullptr, 0);
    DestroyVoices();
}
