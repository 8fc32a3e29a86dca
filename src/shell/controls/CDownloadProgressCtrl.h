#pragma once
#include "shell/controls/CGradientProgressCtrl.h"

#include <wx/font.h>

/// The download window's progress bar: fixed colours, a percentage text, replaceable status texts.
class CDownloadProgressCtrl : public CGradientProgressCtrl {
public:
    CDownloadProgressCtrl() = default;
    bool Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id);
    /// Replaces the text format and repaints with it, keeping the position.
    void SetText(const wxString& format, std::uint32_t textBits);

private:
    void OnQueuedText(wxThreadEvent& event);

    wxFont m_font;
};
