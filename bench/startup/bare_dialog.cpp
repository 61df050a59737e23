// SPDX-License-Identifier: MIT
// The yardstick of the program's start-up: a bare wxWidgets dialog with the same four
// controls as the main window (an editable combo box, a list, a push button, a hidden
// text field), shown modally, started the way wxWidgets starts any program.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{

class CBareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxDialog dialog(nullptr, wxID_ANY, "bare-dialog");
        const auto pixels = [&](int x, int y) { return dialog.ConvertDialogToPixels(wxPoint(x, y)); };
        const auto size = [&](int x, int y) { return dialog.ConvertDialogToPixels(wxSize(x, y)); };
        new wxComboBox(&dialog, wxID_ANY, "", pixels(80, 7), wxSize(size(42, 0).x, -1));
        new wxListBox(&dialog, wxID_ANY, pixels(78, 23), size(54, 123));
        new wxButton(&dialog, wxID_ANY, "Play Chord", pixels(7, 121), size(64, 25));
        (new wxTextCtrl(&dialog, wxID_ANY, "", pixels(7, 7), size(68, 12)))->Hide();
        dialog.SetClientSize(size(139, 153));
        dialog.ShowModal();
        return false;
    }
};

} // namespace

wxIMPLEMENT_APP(CBareApp);
