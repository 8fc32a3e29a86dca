#pragma once
#include <string>

class CHtmlBrowserCtrl;
class wxDialog;
class wxSizer;

namespace drill {
/// The address of a page resource of the program.
std::string PageUrl(const std::string& page);
/// Lays the browser out to fill the dialog at a size fit for a page, and lets Escape close it
/// while the page has the keys.
void FillWithBrowser(wxDialog& dialog, CHtmlBrowserCtrl& browser);
} // namespace drill
