#include "drill/CQuestionFilterDlg.h"
#include "drill/CWordTestWnd.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CTrainerApp.h"

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CTrainerApp);

namespace {

// The frame's commands whose windows and dialogs live in the libraries above the shell.
void InstallFrameHooks(CMainFrame& frame)
{
    frame.GetHooks().questionFilter = [] {
        CQuestionFilterDlg dialog(nullptr);
        return dialog.ShowModal() == wxID_OK;
    };
    CWordTestWnd::InstallFrameHook(frame);
}

} // namespace

int main(int argc, char** argv)
{
    // Placing and grouping top-level windows needs X11 coordinates; Wayland runs it through XWayland.
    setenv("GDK_BACKEND", "x11", 0);

    if (!CRegistrySection::RootAvailable()) {
        std::fprintf(stderr, "Lexiwheel: ");
        std::fprintf(stderr, strings::Load(1).c_str(), CRegistrySection::RootPath().c_str());
        std::fprintf(stderr, "\n");
        return 1;
    }
    CTrainerApp::SetFrameSetup(&InstallFrameHooks);
    return wxEntry(argc, argv);
}
