#include "drill/CQuestionFilterDlg.h"
#include "drill/CWordTestWnd.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CTrainerApp.h"
#include "study/CWordView.h"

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
    CFrameHooks::ToolWindow wordTest;
    wordTest.open = [&frame](int commandId) {
        CWordTestWnd* window =
            CWordTestWnd::Open(commandId, &frame.GetGroup(), frame.GetView()->GetSession(), &frame);
        if (window)
            window->SetKeyTranslator([&frame](int keyCode, int modifiers) {
                return frame.TranslateKey(keyCode, modifiers, wxWindow::FindFocus());
            });
    };
    frame.GetHooks().SetToolWindow(WK_WORDTEST, std::move(wordTest));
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
