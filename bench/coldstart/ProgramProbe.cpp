// The program itself, started as its run command starts it, watched until its first word is shown.
#include "StartProbe.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "platform/commands/CommandIds.h"
#include "shell/CMainFrame.h"
#include "shell/CTrainerApp.h"
#include "study/CWordView.h"

#include <cstdio>
#include <cstdlib>

class ProbedApp : public CTrainerApp {
public:
    ProbedApp(int steps, std::string dumpTo) : m_steps(steps), m_dumpTo(std::move(dumpTo)) {}
    bool OnInit() override
    {
        // The phases of the start, on stderr: the application's start and its main window made.
        std::fprintf(stderr, "oninit %lld\n", coldstart::NowNs());
        if (!CTrainerApp::OnInit())
            return false;
        std::fprintf(stderr, "framed %lld\n", coldstart::NowNs());
        auto* frame = dynamic_cast<CMainFrame*>(GetTopWindow());
        if (!frame || !frame->GetView())
            return false;
        CWordView* view = frame->GetView();
        coldstart::Watch(view->GetBrowser()->GetWebView(), m_steps, [frame, view](int) {
            wxCommandEvent next(wxEVT_MENU, cmd::WxId(cmd::ID_NEXT_WORD));
            next.SetEventObject(frame);
            frame->ProcessWindowEvent(next);
            std::string shown;
            view->GetBrowser()->ExecScript("document.getElementById('word').textContent", "JAVASCRIPT", &shown);
        }, m_dumpTo);
        return true;
    }

private:
    int m_steps;
    std::string m_dumpTo;
};

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 0);
    wxApp::SetInstance(new ProbedApp(coldstart::StepsArgument(argc, argv), coldstart::DumpArgument(argc, argv)));
    return wxEntry(argc, argv);
}
