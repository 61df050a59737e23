// SPDX-License-Identifier: MIT
#include "windows/combo_box.h"
#include "windows/command_bar.h"
#include "windows/control_rects.h"
#include "windows/data_exchange.h"
#include "windows/dialog.h"
#include "windows/list_box.h"
#include "windows/menu.h"
#include "windows/win_app.h"
#include "windows/win_app_testing.h"

#include "toolkit_test_support.h"

#include "core/message_box.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace
{

constexpr UINT kProbeDialog = 500;
constexpr UINT kProbeMenu = 600;
constexpr int kCombo = 10;
constexpr int kList = 11;
constexpr int kGo = 12;
constexpr int kEdit = 13;
// The program's command numbers, all at or above wx's limit of 32767.
constexpr UINT kExit = 32774;
constexpr UINT kAbout = 32778;
constexpr UINT kPlay = 32785;

const DialogItemTemplate kItems[] = {
    {kCombo, ControlKind::ComboBox, nullptr, 80, 7, 42, 127, 0x50210002},
    {kList, ControlKind::ListBox, nullptr, 78, 23, 54, 123, 0x50A10101},
    {kGo, ControlKind::Button, L"Go", 7, 121, 64, 25, 0x50010000},
    {kEdit, ControlKind::Edit, nullptr, 7, 7, 68, 12, 0x50810080},
};
const DialogTemplate kDialogs[] = {
    {kProbeDialog, L"Probe", 139, 153, 0x90C00040, 0x80040000, 8, L"System", kItems},
};
const MenuItemTemplate kFirstItems[] = {{L"Exit", kExit}};
const MenuItemTemplate kSecondItems[] = {{L"About", kAbout}, {L"Play", kPlay}};
const MenuPopupTemplate kPopups[] = {{L"First", kFirstItems}, {L"Second", kSecondItems}};
const MenuTemplate kMenus[] = {{kProbeMenu, kPopups}};
const StringEntry kStrings[] = {{32773, L"First"}, {32777, L"Second"}};
const std::uint16_t kBar[] = {kProbeMenu, 2, 0xFFFE, 32771, 4, 0x18, 32773, 0, 0,
                              0xFFFE, 0xE146, 4, 0x18, 32777, 0, 1};
const WordResource kWords[] = {{kProbeMenu, kBar}};
constexpr UINT kProbeKeys = 700;
const AcceleratorEntry kKeys[] = {
    {FVIRTKEY | FCONTROL, 'P', kPlay},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, kPlay},
    {FVIRTKEY, VK_F10, kAbout},
};
const AcceleratorTable kAccelerators[] = {{kProbeKeys, kKeys}};
const ResourceTable kResources = {kDialogs, kMenus, kStrings, kWords, {}, kAccelerators};

// A dialog that counts what its message map routes to it.
class CProbeDlg : public CDialog
{
public:
    CProbeDlg() : CDialog(kProbeDialog) {}

    std::function<void(CProbeDlg&)> onInit;
    std::wstring m_strText;
    CComboBox m_cb;
    CListBox m_lb;
    CCommandBar m_bar;
    int m_nExit = 0, m_nAbout = 0, m_nPlay = 0, m_nGo = 0, m_nCombo = 0, m_nList = 0, m_nClose = 0;
    std::vector<std::pair<UINT, CPoint>> m_downs;
    bool m_bPassDown = false;

    void Post(wxEventType type, int nWxId)
    {
        wxCommandEvent event(type, nWxId);
        GetSafeHwnd()->GetEventHandler()->ProcessEvent(event);
    }

protected:
    void ExchangeData(CDataExchange* pDX) override
    {
        DDX_Control(pDX, kCombo, m_cb);
        DDX_Control(pDX, kList, m_lb);
        DDX_Text(pDX, kEdit, m_strText);
    }
    bool InitDialog() override
    {
        CDialog::InitDialog();
        m_bar.Create(this, 0x50002800, 0xE800);
        m_bar.InsertMenuBar(kProbeMenu);
        if (onInit)
            onInit(*this);
        return true;
    }
    void OnExit() { ++m_nExit; }
    void OnAbout() { ++m_nAbout; }
    void OnPlay() { ++m_nPlay; }
    void OnGo() { ++m_nGo; }
    void OnCombo() { ++m_nCombo; }
    void OnList() { ++m_nList; }
    void OnClose()
    {
        ++m_nClose;
        CDialog::OnClose();
    }
    void OnDown(UINT nFlags, CPoint point)
    {
        m_downs.emplace_back(nFlags, point);
        if (m_bPassDown)
            CDialog::OnLButtonDown(nFlags, point);
    }

    DECLARE_MESSAGE_MAP(CProbeDlg)
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_COMMAND(kExit, OnExit)
    ON_COMMAND(kAbout, OnAbout)
    ON_COMMAND(kPlay, OnPlay)
    ON_BN_CLICKED(kGo, OnGo)
    ON_CBN_SELENDOK(kCombo, OnCombo)
    ON_LBN_SELCHANGE(kList, OnList)
    ON_WM_CLOSE(OnClose)
    ON_WM_LBUTTONDOWN(OnDown)
END_MESSAGE_MAP()

class DialogTest : public testing::Test
{
protected:
    void SetUp() override { SetResourceTable(&kResources); }
    void TearDown() override { SetResourceTable(nullptr); }

    // Runs the probe modally with the steps inside its loop; the last step must end it.
    int Run(std::vector<std::function<void()>> steps)
    {
        RunInModalLoop(std::move(steps));
        return m_dlg.DoModal();
    }

    CProbeDlg m_dlg;
};

wxRect ScreenRect(wxWindow* pWnd)
{
    return wxRect(pWnd->GetScreenPosition(), pWnd->GetSize());
}

TEST(CommandIdTest, SystemNumbersBecomeDistinctIdentifiersThatWxAccepts)
{
    const int system[] = {32771, 32774, 32778, 32780, 32785, 0xE146, 0xE800};
    std::set<int> seen;
    for (int nId : system)
    {
        const int nWxId = WxIdFromCommand(nId);
        EXPECT_GT(nWxId, 0x3FFF) << nId; // clear of the low numbers that pass unchanged
        EXPECT_LT(nWxId, 32767) << nId;
        EXPECT_TRUE(seen.insert(nWxId).second) << nId;
    }
    for (int nId : {1, 2, 1000, 1006, 0x3FFF})
        EXPECT_EQ(WxIdFromCommand(nId), nId);
}

TEST_F(DialogTest, CommandsAboveWxLimitReachTheirHandlers)
{
    const int nResult = Run({[&] {
        m_dlg.Post(wxEVT_MENU, WxIdFromCommand(kExit));
        m_dlg.Post(wxEVT_MENU, WxIdFromCommand(kAbout));
        m_dlg.Post(wxEVT_MENU, WxIdFromCommand(kPlay));
        m_dlg.Post(wxEVT_MENU, WxIdFromCommand(kPlay));
        m_dlg.EndDialog(7);
    }});
    EXPECT_EQ(nResult, 7);
    EXPECT_EQ(m_dlg.m_nExit, 1);
    EXPECT_EQ(m_dlg.m_nAbout, 1);
    EXPECT_EQ(m_dlg.m_nPlay, 2);
}

TEST_F(DialogTest, MenusBuildFromResourcesWithoutAssertions)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(9999));
    ASSERT_TRUE(menu.LoadMenu(kProbeMenu));
    EXPECT_EQ(menu.GetSubMenu(2), nullptr);
    EXPECT_EQ(menu.GetSubMenu(-1), nullptr);
    CMenu* pSecond = menu.GetSubMenu(1);
    ASSERT_NE(pSecond, nullptr);
    std::unique_ptr<wxMenu> pItems(BuildPopupMenu(kPopups[1]));
    ASSERT_EQ(pItems->GetMenuItemCount(), 2u);
    EXPECT_EQ(pItems->FindItemByPosition(1)->GetId(), WxIdFromCommand(kPlay));
    EXPECT_EQ(pItems->FindItemByPosition(1)->GetItemLabelText(), "Play");
    EXPECT_TRUE(menu.DestroyMenu());
    // Its popups went with it (LeakSanitizer sees one that stays).
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    EXPECT_FALSE(menu.DestroyMenu());
}

TEST_F(DialogTest, PopupsShowSeparatorsAndCheckedItems)
{
    const MenuItemTemplate items[] = {{L"Exit", kExit}, {nullptr, 0}, {L"About", kAbout}, {L"Play", kPlay}};
    std::unique_ptr<wxMenu> pItems(BuildPopupMenu({L"Probe", items}, {kPlay}));
    ASSERT_EQ(pItems->GetMenuItemCount(), 4u);
    EXPECT_TRUE(pItems->FindItemByPosition(1)->IsSeparator());
    EXPECT_FALSE(pItems->FindItemByPosition(2)->IsCheckable());
    EXPECT_TRUE(pItems->FindItemByPosition(3)->IsChecked());

    // A submenu holds its own items, checked by the same commands.
    const MenuPopupTemplate inner = {L"Inner", items};
    const MenuItemTemplate outer[] = {{L"Exit", kExit}, {L"More", 0, &inner}};
    std::unique_ptr<wxMenu> pOuter(BuildPopupMenu({L"Outer", outer}, {kPlay}));
    ASSERT_EQ(pOuter->GetMenuItemCount(), 2u);
    wxMenu* pInner = pOuter->FindItemByPosition(1)->GetSubMenu();
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pOuter->FindItemByPosition(1)->GetItemLabelText(), "More");
    ASSERT_EQ(pInner->GetMenuItemCount(), 4u);
    EXPECT_TRUE(pInner->FindItemByPosition(3)->IsChecked());

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kProbeMenu));
    CMenu* pSecond = menu.GetSubMenu(1);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->CheckMenuItem(kPlay, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(pSecond->CheckMenuItem(kPlay, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
}

// A key as the toolkit reports it to the dialog, before any control sees it; true when
// the dialog took it.
bool SendKey(CDialog& dlg, int nKeyCode, bool bControl, bool bShift = false)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = nKeyCode;
    key.SetControlDown(bControl);
    key.SetShiftDown(bShift);
    return dlg.GetSafeHwnd()->GetEventHandler()->ProcessEvent(key) && !key.GetSkipped();
}

TEST_F(DialogTest, AcceleratorsSendTheirCommandsAndOtherKeysGoOn)
{
    Run({[&] {
        EXPECT_FALSE(SendKey(m_dlg, 'P', true)) << "before the table is loaded";
        EXPECT_FALSE(m_dlg.LoadAccelerators(9999));
        ASSERT_TRUE(m_dlg.LoadAccelerators(kProbeKeys));
        EXPECT_TRUE(SendKey(m_dlg, 'P', true));
        EXPECT_FALSE(SendKey(m_dlg, 'P', false)) << "without its modifier";
        EXPECT_TRUE(SendKey(m_dlg, '+', true, true));
        EXPECT_FALSE(SendKey(m_dlg, '+', true)) << "without Shift";
        EXPECT_TRUE(SendKey(m_dlg, WXK_F10, false));
        EXPECT_EQ(m_dlg.m_nPlay, 2);
        EXPECT_EQ(m_dlg.m_nAbout, 1);
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, ALayoutScaleSpreadsTheControlsAndCountsClientPointsInItsUnits)
{
    Run({[&] {
        wxWindow* pWnd = m_dlg.GetSafeHwnd();
        const wxPoint origin = m_dlg.GetClientOrigin();
        wxWindow* pList = pWnd->FindWindow(kList);
        const wxPoint listAt = pList->GetPosition() - origin;
        const wxSize listSize = pList->GetSize();
        m_dlg.SetDrawingArea(wxSize(100, 50));
        m_dlg.SetLayoutScale(2);
        EXPECT_EQ(pList->GetPosition() - origin, listAt * 2);
        EXPECT_EQ(pList->GetSize(), listSize) << "a control keeps its size";
        EXPECT_EQ(m_dlg.GetDrawingArea().GetSize(), wxSize(200, 100));

        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(origin + wxPoint(61, 201));
        pWnd->GetEventHandler()->ProcessEvent(down);
        ASSERT_EQ(m_dlg.m_downs.size(), 1u);
        EXPECT_EQ(m_dlg.m_downs[0].second.x, 30);
        EXPECT_EQ(m_dlg.m_downs[0].second.y, 100);

        m_dlg.SetLayoutScale(1);
        EXPECT_EQ(pList->GetPosition() - origin, listAt);
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, ControlsSitWhereTheTemplatePutsThemBelowTheCommandBar)
{
    Run({[&] {
        wxWindow* pDlg = m_dlg.GetSafeHwnd();
        wxWindow* pBar = m_dlg.m_bar.GetSafeHwnd();
        ASSERT_NE(pBar, nullptr);
        const int nTop = m_dlg.GetClientOrigin().y;
        EXPECT_EQ(m_dlg.GetClientOrigin().x, 0);
        EXPECT_EQ(nTop, m_dlg.m_bar.GetHeight());
        EXPECT_GT(nTop, 10);
        EXPECT_EQ(pBar->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(pBar->GetSize().x, pDlg->GetClientSize().x);

        // About 2 x 2.1 pixels per unit with the default font.
        const wxSize unit = pDlg->ConvertDialogToPixels(wxSize(100, 100));
        EXPECT_NEAR(unit.x, 200, 40);
        EXPECT_NEAR(unit.y, 213, 45);
        EXPECT_EQ(pDlg->GetClientSize(),
                  pDlg->ConvertDialogToPixels(wxSize(139, 153)) + wxSize(0, nTop));

        const wxRect diagram(pDlg->ClientToScreen(wxPoint(0, nTop)), wxSize(240, 320));
        EXPECT_FALSE(ScreenRect(pBar).Intersects(diagram));
        for (const DialogItemTemplate& item : kItems)
        {
            wxWindow* pItem = m_dlg.GetDlgItem(item.nId);
            ASSERT_NE(pItem, nullptr);
            const wxPoint expected =
                pDlg->ConvertDialogToPixels(wxPoint(item.x, item.y)) + wxPoint(0, nTop);
            EXPECT_EQ(pItem->GetPosition(), expected) << item.nId;
            EXPECT_EQ(pItem->GetSize().x, pDlg->ConvertDialogToPixels(wxSize(item.cx, 0)).x)
                << item.nId;
            EXPECT_FALSE(ScreenRect(pBar).Intersects(ScreenRect(pItem))) << item.nId;
        }
        RecordProperty("command_bar_height", nTop);
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, DataExchangeBindsOnceAndMovesTheEditText)
{
    m_dlg.m_strText = L"first";
    wxWindow* pBoundCombo = nullptr;
    const int nResult = Run({
        [&] {
            pBoundCombo = m_dlg.m_cb.GetSafeHwnd();
            ASSERT_NE(pBoundCombo, nullptr);
            EXPECT_EQ(pBoundCombo, m_dlg.GetDlgItem(kCombo));
            auto* pEdit = static_cast<wxTextCtrl*>(m_dlg.GetDlgItem(kEdit));
            EXPECT_EQ(pEdit->GetValue(), "first");
            pEdit->ChangeValue(L"typed \u00e9");
            m_dlg.UpdateData(false); // members to controls again: text back, binding kept
            EXPECT_EQ(pEdit->GetValue(), "first");
            EXPECT_EQ(m_dlg.m_cb.GetSafeHwnd(), pBoundCombo);
            pEdit->ChangeValue(L"typed \u00e9");
        },
        [&] {
            // Enter is the OK command: controls to members, then the OK result.
            PressEnter(m_dlg.GetSafeHwnd());
        },
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(m_dlg.m_strText, L"typed \u00e9");
    EXPECT_EQ(m_dlg.m_cb.GetSafeHwnd(), nullptr); // let go with the dialog
}

// Drawing reaches the rest of the client area below the bar, or the area the window sets.
TEST_F(DialogTest, DrawingAreaIsTheClientBelowTheBarUnlessTheWindowSetsOne)
{
    Run({[&] {
        wxWindow* pDlg = m_dlg.GetSafeHwnd();
        const wxPoint ptOrigin = m_dlg.GetClientOrigin();
        EXPECT_EQ(m_dlg.GetDrawingArea(),
                  wxRect(ptOrigin, pDlg->GetClientSize() - wxSize(ptOrigin.x, ptOrigin.y)));
        m_dlg.SetDrawingArea(wxSize(50, 40));
        EXPECT_EQ(m_dlg.GetDrawingArea(), wxRect(ptOrigin, wxSize(50, 40)));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, CloseRunsTheDerivedHandlerThenEndsWithCancel)
{
    const int nResult = Run({[&] { m_dlg.GetSafeHwnd()->Close(); }});
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_dlg.m_nClose, 1);
}

TEST_F(DialogTest, EscapeIsTheCancelCommandWithoutClose)
{
    const int nResult = Run({[&] {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        m_dlg.GetSafeHwnd()->GetEventHandler()->ProcessEvent(key);
    }});
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_dlg.m_nClose, 0);
}

TEST_F(DialogTest, CommandBarOkButtonIsTheOkCommand)
{
    const int nResult = Run({[&] {
        wxWindow* pOk = m_dlg.m_bar.GetSafeHwnd()->FindWindow(IDOK);
        ASSERT_NE(pOk, nullptr);
        EXPECT_EQ(static_cast<wxButton*>(pOk)->GetLabel(), "OK");
        wxCommandEvent click(wxEVT_BUTTON, IDOK);
        click.SetEventObject(pOk);
        pOk->GetEventHandler()->ProcessEvent(click);
    }});
    EXPECT_EQ(nResult, IDOK);
}

TEST_F(DialogTest, CommandBarButtonsCarryTheDefinitionsLabels)
{
    Run({[&] {
        wxWindow* pBar = m_dlg.m_bar.GetSafeHwnd();
        auto* pFirst = dynamic_cast<wxButton*>(pBar->FindWindow(WxIdFromCommand(32771)));
        auto* pSecond = dynamic_cast<wxButton*>(pBar->FindWindow(WxIdFromCommand(0xE146)));
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        EXPECT_EQ(pFirst->GetLabel(), "First");
        EXPECT_EQ(pSecond->GetLabel(), "Second");
        EXPECT_LT(pFirst->GetPosition().x, pSecond->GetPosition().x);
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, NotificationsAndMouseMessagesRouteByControlAndClientPoint)
{
    Run({[&] {
        m_dlg.Post(wxEVT_BUTTON, kGo);
        m_dlg.Post(wxEVT_COMBOBOX, kCombo);
        m_dlg.Post(wxEVT_LISTBOX, kList);
        m_dlg.Post(wxEVT_LISTBOX, kCombo); // another control's number: not listed
        EXPECT_EQ(m_dlg.m_nGo, 1);
        EXPECT_EQ(m_dlg.m_nCombo, 1);
        EXPECT_EQ(m_dlg.m_nList, 1);

        const int nTop = m_dlg.GetClientOrigin().y;
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(30, nTop + 100));
        down.SetLeftDown(true);
        down.SetShiftDown(true);
        wxEvtHandler* pHandler = m_dlg.GetSafeHwnd()->GetEventHandler();
        EXPECT_TRUE(pHandler->ProcessEvent(down));
        m_dlg.m_bPassDown = true; // default processing: the toolkit sees it too
        EXPECT_FALSE(pHandler->ProcessEvent(down));
        ASSERT_EQ(m_dlg.m_downs.size(), 2u);
        EXPECT_EQ(m_dlg.m_downs[0].first, MK_LBUTTON | MK_SHIFT);
        EXPECT_EQ(m_dlg.m_downs[0].second.x, 30);
        EXPECT_EQ(m_dlg.m_downs[0].second.y, 100);

        wxMouseEvent right(wxEVT_RIGHT_DOWN); // in no map
        EXPECT_FALSE(pHandler->ProcessEvent(right));
        m_dlg.EndDialog(IDOK);
    }});
}

// What a test that drives the program from outside reads to find its controls.
TEST_F(DialogTest, ControlRectsSayWhereEachShownControlAndListRowIs)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velantro-controls-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    setenv("VELANTRO_CONTROL_RECTS", path.c_str(), 1);
    CWinApp app;
    app.m_pMainWnd = &m_dlg;
    std::string strWritten, strNow;
    Run({[&] {
        CListBox& lb = m_dlg.m_lb;
        lb.SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a"));
        lb.SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"b"));
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(path); }, 5000)) << "nothing written";
        std::ifstream in(path);
        strWritten.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        wxWindow* pDlg = m_dlg.GetSafeHwnd();
        const int nTop = m_dlg.GetClientOrigin().y;
        strNow = DescribeControlRects(pDlg, nTop);
        std::istringstream lines(strNow);
        std::string strLine;
        ASSERT_TRUE(std::getline(lines, strLine));
        EXPECT_EQ(strLine, "scale 1");
        ASSERT_TRUE(std::getline(lines, strLine));
        EXPECT_EQ(strLine, "client 0 " + std::to_string(nTop) + " " + std::to_string(pDlg->GetClientSize().x) + " " +
                               std::to_string(pDlg->GetClientSize().y - nTop));
        for (const int nId : {kCombo, kList, kGo, kEdit})
        {
            const wxRect rect = m_dlg.GetDlgItem(nId)->GetRect();
            const std::string strWindow = "window " + std::to_string(nId) + " " + std::to_string(rect.x) + " " +
                                          std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
                                          std::to_string(rect.height) + "\n";
            EXPECT_NE(strNow.find(strWindow), std::string::npos) << strWindow << strNow;
        }
        // The bar's buttons by their toolkit identifiers, inside the bar.
        EXPECT_NE(strNow.find("window " + std::to_string(WxIdFromCommand(0xE146)) + " "), std::string::npos) << strNow;
        // The list's two rows, one below the other, inside the list.
        std::vector<wxRect> rows;
        for (std::istringstream all(strNow); std::getline(all, strLine);)
            if (strLine.rfind("row " + std::to_string(kList) + " ", 0) == 0)
            {
                std::istringstream row(strLine.substr(4));
                int nId = 0, nRow = 0;
                wxRect rect;
                row >> nId >> nRow >> rect.x >> rect.y >> rect.width >> rect.height;
                EXPECT_EQ(nRow, static_cast<int>(rows.size()));
                rows.push_back(rect);
            }
        ASSERT_EQ(rows.size(), 2u) << strNow;
        const wxRect list = m_dlg.GetDlgItem(kList)->GetRect();
        EXPECT_TRUE(list.Contains(rows[0])) << strNow;
        EXPECT_GT(rows[0].height, 5);
        EXPECT_EQ(rows[1].y, rows[0].y + rows[0].height);
        m_dlg.EndDialog(IDOK);
    }});
    unsetenv("VELANTRO_CONTROL_RECTS");
    std::filesystem::remove(path);
    app.m_pMainWnd = nullptr;
    // The file holds the same description, written once the dialog was on the screen.
    EXPECT_EQ(strWritten, strNow);
}

TEST_F(DialogTest, ItemListsAnswerTheirMessages)
{
    Run({[&] {
        CComboBox& cb = m_dlg.m_cb;
        EXPECT_EQ(cb.SendMessageW(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"E")), 0);
        EXPECT_EQ(cb.SendMessageW(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A")), 1);
        EXPECT_EQ(cb.GetCount(), 2);
        EXPECT_EQ(cb.GetCurSel(), CB_ERR);
        EXPECT_EQ(cb.SendMessageW(CB_SETCURSEL, 1), 1);
        EXPECT_EQ(cb.GetCurSel(), 1);
        std::wstring str;
        EXPECT_EQ(cb.GetLBText(0, str), 1);
        EXPECT_EQ(str, L"E"); // not sorted
        EXPECT_EQ(cb.GetLBText(2, str), CB_ERR);
        EXPECT_EQ(str, L"");
        EXPECT_EQ(cb.SendMessageW(CB_SETCURSEL, 5), CB_ERR);
        EXPECT_EQ(cb.GetCurSel(), CB_ERR);
        cb.SendMessageW(CB_RESETCONTENT);
        EXPECT_EQ(cb.GetCount(), 0);

        CListBox& lb = m_dlg.m_lb;
        lb.SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"b"));
        lb.SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a"));
        EXPECT_EQ(lb.GetCount(), 2);
        EXPECT_EQ(lb.GetCurSel(), LB_ERR);
        EXPECT_EQ(static_cast<wxListBox*>(lb.GetSafeHwnd())->GetString(0), "b");
        lb.SendMessageW(LB_SETCURSEL, 1);
        EXPECT_EQ(lb.GetCurSel(), 1);
        lb.SendMessageW(LB_RESETCONTENT);
        EXPECT_EQ(lb.GetCount(), 0);
        EXPECT_EQ(m_dlg.m_nCombo + m_dlg.m_nList, 0); // driven by messages: no notification
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(DialogTest, EndedDuringInitialisationNeverShows)
{
    m_dlg.onInit = [](CProbeDlg& dlg) { dlg.EndDialog(3); };
    EXPECT_EQ(m_dlg.DoModal(), 3);
}

TEST(DialogWithoutTemplateTest, ModalRunFailsAtOnce)
{
    SetResourceTable(nullptr);
    CDialog dlg(kProbeDialog);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(MessageBoxTest, ShowsAModalBoxWithOkOnly)
{
    wxTEST_DIALOG(ShowProgramMessageBox(L"Could not open source file: x"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the message box"));
}

TEST(WaitCursorTest, NestsAndEnds)
{
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    app.BeginWaitCursor();
    EXPECT_TRUE(wxIsBusy());
    app.RestoreWaitCursor();
    EXPECT_TRUE(wxIsBusy());
    app.EndWaitCursor();
    EXPECT_FALSE(wxIsBusy());
    app.EndWaitCursor(); // unbalanced end changes nothing
    EXPECT_FALSE(wxIsBusy());
}

} // namespace
