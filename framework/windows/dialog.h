// SPDX-License-Identifier: MIT
#pragma once

#include "windows/resource_table.h"
#include "windows/wnd.h"

#include <vector>

class CDataExchange;
class wxDialog;
class wxCommandEvent;
class wxKeyEvent;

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
    void OnListDoubleClick(wxCommandEvent& event);
    // The command nCommand, as a menu item or a key sends it.
    void SendCommand(int nCommand);

    void SetInitialFocus();

    UINT m_nIDTemplate;
    const DialogTemplate* m_pTemplate = nullptr;
    wxDialog* m_pDialog = nullptr;
    std::vector<wxWindow*> m_templateWindows; // in template order
    std::vector<CWnd*> m_boundWindows;
    wxSize m_sizeContent;
    int m_nResult = -1;
    bool m_bEnded = false;

    DECLARE_MESSAGE_MAP(CDialog)
};
