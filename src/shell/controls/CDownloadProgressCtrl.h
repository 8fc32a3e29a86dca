#pragma once
#include "shell/controls/CGradientProgressCtrl.h"

#include <wx/font.h>
#include <wx/timer.h>

#include <chrono>

/// The download window's progress bar: fixed colours, a percentage text, replaceable status texts.
/// A fast download changes its texts far more often than they can be read, so the bar repaints at
/// most once per repaint interval: a change soon after a repaint is shown, with whatever follows
/// it, when the interval is over; changes before a requested repaint has happened go with it.
class CDownloadProgressCtrl : public CGradientProgressCtrl {
public:
    static constexpr std::chrono::milliseconds kRepaintInterval{100};

    CDownloadProgressCtrl() = default;
    bool Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id);
    /// Replaces the text format and repaints with it, keeping the position; the text it shows
    /// already changes nothing.
    void SetText(const wxString& format, std::uint32_t textBits);

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    /// A change is waiting for the end of the repaint interval.
    bool RepaintPending() const { return m_repaint.IsRunning(); }

private:
    void OnQueuedText(wxThreadEvent& event);
    void OnRepaintTime(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxFont m_font;
    wxTimer m_repaint;
    std::chrono::steady_clock::time_point m_lastPaint{};
    bool m_paintRequested = false;
};
