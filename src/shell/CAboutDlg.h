#pragma once
#include "platform/dialogs/StandardDialog.h"

class CHtmlBrowserCtrl;

/// The About box: the program's page "about.htm" from the executable, with its banner, the
/// version, the credits of the sample data and the product web site, and an OK button. Every
/// opening loads the page anew.
class CAboutDlg : public StandardDialog {
public:
    static constexpr int kBrowserId = 1000;
    static constexpr const char* kPageUrl = "res://Kestrone.exe/about.htm";

    explicit CAboutDlg(wxWindow* parent);

    CHtmlBrowserCtrl* GetBrowser() const { return m_browser; }

private:
    CHtmlBrowserCtrl* m_browser = nullptr;
};
