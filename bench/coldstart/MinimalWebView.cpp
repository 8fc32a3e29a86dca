// The plainest wxWebView program: one frame, one web view showing one page from a file, watched the
// same way as the program; its steps make the word page's edit as one script.
#include "StartProbe.h"

#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/webview.h>

class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc < 2)
            return false;
        const int steps = coldstart::StepsArgument(argc, argv);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(720, 420));
        wxWebView* view = wxWebView::New(frame, wxID_ANY, wxFileName::FileNameToURL(wxFileName(argv[1])));
        frame->Show();
        coldstart::Watch(view, steps, [view](int i) {
            const std::string word = "step" + std::to_string(i);
            view->RunScriptAsync("document.getElementById('word').textContent='" + word + "';"
                                 "document.getElementById('word_upper').textContent='" + word + "';"
                                 "document.getElementById('wordno').textContent='" + std::to_string(i) + "';");
            coldstart::Value(view, "document.getElementById('word').textContent");
        }, "");
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(MinimalApp);

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
