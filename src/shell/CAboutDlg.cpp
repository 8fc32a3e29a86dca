#include "shell/CAboutDlg.h"

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "platform/text/StringTable.h"

#include <wx/sizer.h>

#if !defined(LEXIWHEEL_VERSION) || !defined(LEXIWHEEL_WEB_SITE)
#error "LEXIWHEEL_VERSION and LEXIWHEEL_WEB_SITE come from the build"
#endif

namespace {

enum { kCaption = 1270, kOk = 1271 };

std::string Escaped(const std::string& text)
{
    std::string html;
    for (char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : StandardDialog(parent, wxString::FromUTF8(strings::Load(kCaption)))
{
    const bool chinese = strings::CurrentLanguage() == strings::Language::Chinese;
    const wxSize size = ConvertDialogToPixels(chinese ? wxSize(351, 275) : wxSize(341, 277));
    m_browser = new CHtmlBrowserCtrl(this, kBrowserId, wxDefaultPosition, size);
    m_browser->SetMinSize(size);
    // The page calls nothing of the program's.
    m_browser->GetSite().SetAllowedMethods({});
    ContentSizer()->Add(m_browser, 1, wxEXPAND);
    CreateButtons({{wxID_OK, kOk}});
    m_browser->Navigate(kPageUrl);
    m_browser->SetInnerHTML("version", Escaped(LEXIWHEEL_VERSION));
    m_browser->SetElementAttribute("site", "href", LEXIWHEEL_WEB_SITE);
    m_browser->SetInnerHTML("site", Escaped(LEXIWHEEL_WEB_SITE));
}
