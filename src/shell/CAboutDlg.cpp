/*
 * Shows the About page in an embedded browser control and fills in the version and the web site,
 * which come from the build. The constructor does all the work: it sizes the browser for the
 * current language, bars script calls before the page loads, then navigates.
 */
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

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : StandardDialog(parent, wxString::FromUTF8(strings::Load(kCaption)))
{
    const bool chinese = strings::CurrentLanguage() == strings::Language::Chinese;
    // Dialog units, so the page area grows with the dialog's font.
    const wxSize size = ConvertDialogToPixels(chinese ? wxSize(351, 275) : wxSize(341, 277));
    m_browser = new CHtmlBrowserCtrl(this, kBrowserId, wxDefaultPosition, size);
    m_browser->SetMinSize(size);
    // The page calls nothing of the program's.
    m_browser->GetSite().SetAllowedMethods({});
    ContentSizer()->Add(m_browser, 1, wxEXPAND);
    CreateButtons({{wxID_OK, kOk}});
    m_browser->Navigate(kPageUrl);
    // The elements exist only once the page is loaded, so these calls must follow Navigate.
    m_browser->SetElementText("version", LEXIWHEEL_VERSION);
    m_browser->SetElementAttribute("site", "href", LEXIWHEEL_WEB_SITE);
    m_browser->SetElementText("site", LEXIWHEEL_WEB_SITE);
}
