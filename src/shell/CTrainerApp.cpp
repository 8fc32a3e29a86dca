#include "shell/CTrainerApp.h"

#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/StringTable.h"
#include "platform/WxMessageBox.h"
#include "shell/CMainFrame.h"

bool CTrainerApp::OnInit()
{
    strings::SetLanguage(strings::LanguageFromEnvironment());
    platform::InstallWxMessageBox();
    SetAppName(wxString::FromUTF8(strings::Load(57344)));

    // Should the settings vanish while the window is open, the program ends by closing it.
    CRegistrySection::SetRootFailureHandler([] {
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Destroy();
    });

    // Before any page is shown: every web view's res: pages are served through this one host.
    ResourceSchemeHost::Start();

    auto* frame = new CMainFrame;
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int CTrainerApp::OnExit()
{
    CRegistrySection::SetRootFailureHandler({});
    ResourceSchemeHost::Stop();
    return wxApp::OnExit();
}
