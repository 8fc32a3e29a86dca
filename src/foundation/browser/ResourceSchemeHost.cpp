#include "foundation/browser/ResourceSchemeHost.h"

#include <wx/frame.h>
#include <wx/webview.h>

#include "foundation/browser/CResourceHandler.h"

namespace {

/// Never shown, and no reason for the application to keep running once the others close.
class HostFrame : public wxFrame {
public:
    HostFrame() : wxFrame(nullptr, wxID_ANY, wxString()) {}
    bool ShouldPreventAppExit() const override { return false; }
};

} // namespace

wxWeakRef<wxFrame> ResourceSchemeHost::s_frame;

bool ResourceSchemeHost::Start()
{
    if (s_frame)
        return true;
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return false;
    auto* frame = new HostFrame;
    wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
    if (!view) {
        frame->Destroy();
        return false;
    }
    if (!view->Create(frame, wxID_ANY, wxWebViewDefaultURLStr)) {
        delete view;
        frame->Destroy();
        return false;
    }
    view->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CResourceHandler));
    s_frame = frame;
    return true;
}

void ResourceSchemeHost::Stop()
{
    if (!s_frame)
        return;
    s_frame->Destroy();
    s_frame = nullptr;
}

bool ResourceSchemeHost::IsRunning() { return s_frame != nullptr; }
