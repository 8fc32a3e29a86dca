#pragma once
#include <wx/webview.h>

/// Serves "res://HOST/NAME" from the resources built into the executable.
class CResourceHandler : public wxWebViewHandler {
public:
    CResourceHandler();
    wxFSFile* GetFile(const wxString& uri) override;
};
