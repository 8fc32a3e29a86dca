#pragma once
#include <wx/string.h>

/// The progress control a download shows its texts in. Every text is a format that receives the
/// bar's one integer (the percentage), so literal percent signs in it are doubled. Called on the
/// user-interface thread only.
class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;
    virtual void SetTextFormat(const wxString& format, int style) = 0;
    /// Sets the format and repaints at the current position.
    virtual void SetText(const wxString& format, int style) = 0;
    virtual void SetPos(int position) = 0;
};
