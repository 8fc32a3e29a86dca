#include "shell/CTrainerApp.h"

#include "foundation/ado/CWordBookRecordset.h"
#include "foundation/ado/IPronouncer.h"
#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "foundation/settings/CRegistrySection.h"
#include "platform/settings/RegFile.h"
#include "platform/text/WxTranslations.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/WxMessageBox.h"
#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CShutdownSignals.h"
#include "shell/CSplashWnd.h"
#include "shell/CAboutDlg.h"
#include "platform/commands/CommandIds.h"
#include "study/CPronouncer.h"
#include "study/books/CBookManagementDlg.h"
#include "study/books/CBuildSequenceDlg.h"
#include "study/books/CSelectBookDlg.h"

namespace {

enum { kAppTitle = 57344, kFrameFailed = 4 };

CTrainerApp::FrameSetup& Setup()
{
    static CTrainerApp::FrameSetup setup;
    return setup;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTrainerApp, wxApp)
    EVT_MENU(cmd::WxId(cmd::ID_APP_ABOUT), CTrainerApp::OnAppAbout)
wxEND_EVENT_TABLE()
// clang-format on

void CTrainerApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg about(GetTopWindow());
    about.ShowModal();
}

void CTrainerApp::SetFrameSetup(FrameSetup setup) { Setup() = std::move(setup); }

bool CTrainerApp::OnInit()
{
    strings::SetLanguage(strings::LanguageFromEnvironment());
    WxTranslations::Apply(strings::CurrentLanguage());
    platform::InstallWxMessageBox();
    SetAppName(wxString::FromUTF8(strings::Load(kAppTitle)));

    // Should the settings vanish while the window is open, the program ends by closing it.
    CRegistrySection::SetRootFailureHandler([] {
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Destroy();
    });

    m_settingsFlush.Bind(wxEVT_TIMER, [](wxTimerEvent&) { CRegistrySection::FlushDeferred(); });
    CRegistrySection::SetDeferredWriteScheduler([this] {
        if (!m_settingsFlush.IsRunning())
            m_settingsFlush.StartOnce(int(platform::RegFile::kDeferral.count()));
    });

    // Before any page is shown: every web view's res: pages are served through this one host.
    ResourceSchemeHost::Start();
    IPronouncer::Install(&CPronouncer::Instance());
    CWordBookRecordset::SetSequenceDialog(&CBuildSequenceDlg::Run);
    CSelectBookDlg::SetBookManagementRunner(&CBookManagementDlg::Run);

    // Every page's window.external; its calls do nothing until the main window is up.
    m_scriptExternal = std::make_unique<CScriptExternal>([this] { return m_frameTarget.Current(); });
    CCustomControlSite::SetApplicationExternal(m_scriptExternal.get());

    auto* frame = new CMainFrame;
    SetTopWindow(frame);
    if (Setup())
        Setup()(*frame);

    // The web process of the word view takes the longest to start: the view comes first, still
    // hidden, and the splash is shown while the web process starts and the rest is built.
    const bool viewMade = frame->CreateView();
    m_splashPicture = CSplashWnd::DrawPicture();
    auto* splash = new CSplashWnd;
    if (!splash->Create(&m_splashPicture, nullptr)) {
        delete splash;
        splash = nullptr;
    }
    const bool created = viewMade && frame->CreateFrame();
    if (splash) {
        splash->Hide();
        splash->Destroy();
    }
    if (!created) {
        msgbox::Show(strings::Load(kFrameFailed), msgbox::IconError);
        SetTopWindow(nullptr);
        delete frame;
        return false;
    }
    frame->Show();
    frame->ReopenToolWindows();
    CShutdownSignals::Install([] {
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Close();
        else
            wxTheApp->ExitMainLoop();
    });
    return true;
}

int CTrainerApp::OnExit()
{
    CShutdownSignals::Uninstall();
    m_settingsFlush.Stop();
    CRegistrySection::SetDeferredWriteScheduler({});
    CRegistrySection::FlushDeferred();
    CCustomControlSite::SetApplicationExternal(nullptr);
    m_scriptExternal.reset();
    CRegistrySection::SetRootFailureHandler({});
    CWordBookRecordset::SetSequenceDialog({});
    CSelectBookDlg::SetBookManagementRunner({});
    // The player's thread ends here, not in a static destructor: sound and pause are cut off.
    IPronouncer::Install(nullptr);
    CPronouncer::Instance().Shutdown();
    ResourceSchemeHost::Stop();
    return wxApp::OnExit();
}
