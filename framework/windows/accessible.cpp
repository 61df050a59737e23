// SPDX-License-Identifier: MIT
// What a screen reader learns of our windows, through the toolkit's accessibility layer
// (ATK, which GTK exposes on the AT-SPI bus).
#include "windows/wnd.h"

#include "core/text_converter.h"

#include <gtk/gtk.h>
#include <wx/statbmp.h>

namespace
{

// An empty picture over a window's drawing area: a screen reader finds the drawing there
// as an image. It takes no focus and draws nothing but, under a dark theme, where the
// paper ends before the controls, a line along the paper's open edges. Only GTK shows it:
// to wx it is a hidden child, so the window's drawing is not clipped around it, wx sends
// the pointer's events on the drawing to the window as before, and the list of shown
// controls stays as it was.
class CAccessiblePicture : public wxStaticBitmap
{
public:
    CAccessiblePicture(wxWindow* pParent, wxRect rect)
    {
        const bool bFramed = IsDarkTheme();
        if (bFramed)
            rect.SetSize(rect.GetSize() + wxSize(1, 1));
        Hide();
        Create(pParent, wxID_ANY, wxNullBitmap, rect.GetPosition(), rect.GetSize());
        if (bFramed)
            FramePaper(GetHandle());
        gtk_widget_show(GetHandle());
    }

    bool AcceptsFocus() const override { return false; }

private:
    static void FramePaper(GtkWidget* pWidget)
    {
        GtkCssProvider* pProvider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            pProvider, "image { border-style: solid; border-width: 0 1px 1px 0; border-color: alpha(currentColor, 0.4); }",
            -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(pWidget), GTK_STYLE_PROVIDER(pProvider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(pProvider);
    }
};

// Sets a text of the accessible object only when it changes: each change is announced.
void SetText(AtkObject* pAccessible, const std::wstring& strText,
             const gchar* (*pfnGet)(AtkObject*), void (*pfnSet)(AtkObject*, const gchar*))
{
    const std::string strUtf8 = WideToUtf8(strText);
    if (g_strcmp0(pfnGet(pAccessible), strUtf8.c_str()) != 0)
        pfnSet(pAccessible, strUtf8.c_str());
}

void SetName(GtkWidget* pWidget, const std::wstring& strName)
{
    if (pWidget)
        SetText(gtk_widget_get_accessible(pWidget), strName, atk_object_get_name, atk_object_set_name);
}

} // namespace

void CWnd::SetAccessibleName(const std::wstring& strName)
{
    if (!m_pWnd)
        return;
    // Controls built of several widgets (a list in its scrolled frame, a combo box with
    // its text field) carry the name on the part that takes the focus too.
    SetName(m_pWnd->GetHandle(), strName);
    if (GtkWidget* pFocusWidget = m_pWnd->GetConnectWidget(); pFocusWidget != m_pWnd->GetHandle())
        SetName(pFocusWidget, strName);
}

void CWnd::DescribeDrawingArea(const std::wstring& strName, const std::wstring& strDescription)
{
    if (!m_pWnd)
        return;
    if (!m_pDrawingPicture)
        m_pDrawingPicture = new CAccessiblePicture(m_pWnd, GetDrawingArea());
    AtkObject* pAccessible = gtk_widget_get_accessible(m_pDrawingPicture->GetHandle());
    atk_object_set_role(pAccessible, ATK_ROLE_IMAGE);
    SetText(pAccessible, strName, atk_object_get_name, atk_object_set_name);
    SetText(pAccessible, strDescription, atk_object_get_description, atk_object_set_description);
}
