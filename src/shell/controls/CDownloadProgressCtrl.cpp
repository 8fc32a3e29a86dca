/*
 * Shows download progress with a settable text while limiting how often it repaints. Refresh
 * passes a request on, drops it when one is already pending, or delays it by a one-shot timer
 * until kRepaintInterval after the last paint. OnPaint clears the pending mark and restarts that
 * interval.
 */
#include "shell/controls/CDownloadProgressCtrl.h"

#include <wx/settings.h>

bool CDownloadProgressCtrl::Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id)
{
    if (!CGradientProgressCtrl::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                                       static_cast<std::uint32_t>(style)))
        return false;
    SetBorders(0, 0, 0, 0);
    SetTextColors(0x0000FFFF, 0x00808000);
    SetBkColor(0x00FFFFFF);
    SetBarColor(0x00FF0000, 0x000000FF);
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_font.SetPixelSize(wxSize(0, 14));
    SetFont(m_font);
    SetTextFormat("%d%%", progress::kTextPercent);
    SetPos(0);
    Bind(LW_PROGRESS_SET_TEXT, &CDownloadProgressCtrl::OnQueuedText, this);
    // SetOwner gives the timer its id, so it must come before the Bind that reads GetId.
    m_repaint.SetOwner(this);
    Bind(wxEVT_TIMER, &CDownloadProgressCtrl::OnRepaintTime, this, m_repaint.GetId());
    Bind(wxEVT_PAINT, &CDownloadProgressCtrl::OnPaint, this);
    return true;
}

void CDownloadProgressCtrl::SetText(const wxString& format, std::uint32_t textBits)
{
    if (format == GetTextFormat() && (GetProgressStyle() & progress::kTextMask) == (textBits & progress::kTextMask))
        return;
    const int pos = GetPos();
    // The position moves one step away and back around the change: 40 goes to 41 and returns,
    // while 100 goes to 99 to stay within 100.
    SetPos(pos == 100 ? 99 : pos + 1);
    SetTextFormat(format, textBits);
    SetPos(pos);
}

void CDownloadProgressCtrl::OnQueuedText(wxThreadEvent& event)
{
    SetText(event.GetString(), static_cast<std::uint32_t>(event.GetExtraLong()));
}

void CDownloadProgressCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (m_paintRequested || m_repaint.IsRunning())
        return;
    using namespace std::chrono;
    const auto since = steady_clock::now() - m_lastPaint;
    if (since < kRepaintInterval) {
        // Rounded up so the timer does not fire early: 12.3 ms left becomes 13.
        m_repaint.StartOnce(int(ceil<milliseconds>(kRepaintInterval - since).count()));
        return;
    }
    m_paintRequested = true;
    CGradientProgressCtrl::Refresh(eraseBackground, rect);
}

void CDownloadProgressCtrl::OnRepaintTime(wxTimerEvent&)
{
    m_paintRequested = true;
    // Calls the base directly, so this repaint is not delayed again, and covers the whole control
    // because the delayed request's rectangle was not kept.
    CGradientProgressCtrl::Refresh();
}

void CDownloadProgressCtrl::OnPaint(wxPaintEvent& event)
{
    m_paintRequested = false;
    m_lastPaint = std::chrono::steady_clock::now();
    // Skipping hands the event on to the base class, which does the drawing.
    event.Skip();
}
