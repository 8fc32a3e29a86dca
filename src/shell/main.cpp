#include "drill/CDrillWnd.h"
#include "drill/CQuestionFilterDlg.h"
#include "drill/CWordTestWnd.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/WxMessageBox.h"
#include "platform/text/StringTable.h"
#include "reference/CReferenceWindows.h"
#include "reference/download/CDownloadWnd.h"
#include "reference/CReferenceFrameHooks.h"
#include "shell/CMainFrame.h"
#include "shell/CTrainerApp.h"

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CTrainerApp);

namespace {

// The frame's commands whose windows and dialogs live in the libraries above the shell.
void InstallFrameHooks(CMainFrame& frame)
{
    CReferenceWindows::InstallHooks(frame);
    frame.GetHooks().questionFilter = [] {
        CQuestionFilterDlg dialog(nullptr);
        return dialog.ShowModal() == wxID_OK;
    };
    CWordTestWnd::InstallFrameHook(frame);
    CDrillWnd::InstallFrameHook(frame);
    CDownloadWnd::InstallFrameHook(frame);
    CReferenceFrameHooks::Install(frame);
}

// On stderr, and in a message box when there is a display: a start from a desktop menu has no
// terminal to show the line.
void ReportMissingSettings(int argc, char** argv)
{
    strings::SetLanguage(strings::LanguageFromEnvironment());
    const std::string text = strings::Format(strings::Load(1), CRegistrySection::RootPath().string());
    std::fprintf(stderr, "Lexiwheel: %s\n", text.c_str());
    if (!wxEntryStart(argc, argv))
        return;
    platform::InstallWxMessageBox();
    wxTheApp->SetAppName(wxString::FromUTF8(strings::Load(57344)));
    msgbox::Show(text, msgbox::IconError);
    wxEntryCleanup();
}

} // namespace

int main(int argc, char** argv)
{
    // Placing and grouping top-level windows needs X11 coordinates; Wayland runs it through XWayland.
    setenv("GDK_BACKEND", "x11", 0);

    if (!CRegistrySection::RootAvailable()) {
        ReportMissingSettings(argc, argv);
        return 1;
    }
    CTrainerApp::SetFrameSetup(&InstallFrameHooks);
    return wxEntry(argc, argv);
}
