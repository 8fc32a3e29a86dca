/*
 * Builds the addresses of page resources and turns a dialog into a frame around one browser.
 */
#include "drill/DrillDialogPage.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

namespace drill {

std::string PageUrl(const std::string& page) { return "res://Kestrone.exe/" + page; }

void FillWithBrowser(wxDialog& dialog, CHtmlBrowserCtrl& browser)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&browser, wxSizerFlags(1).Expand());
    dialog.SetSizer(sizer);
    dialog.SetSize(dialog.FromDIP(wxSize(560, 420)));
    dialog.CentreOnParent();
    // The hook sees keys before the focused child does. Other keys must be skipped to reach the
    // page, and EndModal is valid only while the dialog is modal.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
}

} // namespace drill
