// SPDX-License-Identifier: MIT
#pragma once

#include "windows/resource_table.h"
#include "windows/wnd.h"

#include <wx/gdicmn.h>

#include <vector>

class CDataExchange;
class wxDialog;
class wxCommandEvent;
class wxKeyEvent;
class wxSize;

// A modal dialog built from a dialog template of the resource table. Unlike MFC's
// CDialog: the overridables are InitDialog and ExchangeData (OnInitDialog and
// DoDataExchange there); UpdateData validates nothing and always succeeds; the controls
// are the toolkit's, which sizes a combo box itself; a caption OK button
// (WS_EX_CAPTIONOKBTN) is drawn by the command bar, not in the caption; Enter in an
// editable combo box goes to its ON_CBN_EDITENTER entry when the map has one.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate);
    ~CDialog() override;

    // Returns only when the dialog has ended: its result, or -1 when it could not be made.
    int DoModal();
    void EndDialog(int nResult);

    // Exchanges data between controls and members (bSaveAndValidate: controls to members).
    bool UpdateData(bool bSaveAndValidate = true);

    // Called by data exchange when it binds a member to one of this dialog's windows.
    void AddBoundWindow(CWnd* pWnd);
    // Moves the template's controls down to make room for a bar of nHeight pixels.
    void ReserveTopBand(int nHeight);

    const DialogTemplate* GetTemplate() const { return m_pTemplate; }

    // The keys of accelerator table nId send their commands to this dialog, before the
    // focused control sees them. False when there is no such table.
    bool LoadAccelerators(UINT nId);

    // The template's client area at scale 1, below the client origin, in wx pixels.
    wxSize GetContentSize() const { return m_sizeContent; }
    // Enlarges the layout nScale times: the client scale (SetClientScale) and the
    // controls' places, each at nScale times its template's distance from the client
    // origin, at its own size. The window's size is left as it is.
    void SetLayoutScale(int nScale);
    // Sizes the window to hold the layout at nScale, within the screen.
    void SizeForLayoutScale(int nScale);
    // The largest layout scale whose window the screen's work area holds; 1 at least.
    int GetLargestLayoutScale() const;

protected:
    virtual bool InitDialog();
    virtual void ExchangeData(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    void OnClose();

private:
    bool Create();
    void Destroy();
    void OnCharHook(wxKeyEvent& event);
    // Enter where the focus asks for more than the OK command: true when it was handled.
    bool EnterOnFocus();
    // The template's control that holds the keyboard focus, in whichever of its parts;
    // null when none does.
    wxWindow* FocusedControl() const;
    // The command of the loaded accelerator table that the key sends, 0 when none.
    UINT AcceleratorCommand(const wxKeyEvent& event) const;
    void OnListDoubleClick(wxCommandEvent& event);
    // The command nCommand, as a menu item or a key sends it.
    void SendCommand(int nCommand);

    void SetInitialFocus();
    // The part of the screen under the dialog that windows may take.
    wxRect WorkArea() const;

    UINT m_nIDTemplate;
    const DialogTemplate* m_pTemplate = nullptr;
    const AcceleratorTable* m_pAccelerators = nullptr;
    wxDialog* m_pDialog = nullptr;
    std::vector<wxWindow*> m_templateWindows; // in template order
    std::vector<CWnd*> m_boundWindows;
    wxSize m_sizeContent;
    int m_nResult = -1;
    bool m_bEnded = false;

    DECLARE_MESSAGE_MAP(CDialog)
};
