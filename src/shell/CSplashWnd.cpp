/*
 * Puts a picture on the screen before the main loop runs, and draws that picture. Create stores
 * the bitmap's pointer, shows the window and then turns GTK's event loop by hand until OnPaint has
 * set m_painted or the time is up. OnPaint reads the same pointer at each later repaint.
 * DrawPicture needs no window and hands its bitmap to the caller.
 */
#include "shell/CSplashWnd.h"

#include "platform/text/StringTable.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

namespace {

// A scope guard over wxWidgets' queue of pending events: processing resumes however the scope is
// left. A copy would resume it a second time, so copying is ruled out.
class PendingEventsHeld {
public:
    PendingEventsHeld()
    {
        if (wxTheApp)
            wxTheApp->SuspendProcessingOfPendingEvents();
    }
    ~PendingEventsHeld()
    {
        if (wxTheApp)
            wxTheApp->ResumeProcessingOfPendingEvents();
    }
    PendingEventsHeld(const PendingEventsHeld&) = delete;
    PendingEventsHeld& operator=(const PendingEventsHeld&) = delete;
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CSplashWnd, wxFrame)
    EVT_PAINT(CSplashWnd::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

bool CSplashWnd::Create(const wxBitmap* bitmap, wxWindow* parent)
{
    m_bitmap = bitmap;
    const bool sized = bitmap && bitmap->IsOk();
    // Each side falls back by itself: with no usable bitmap the window is 100 by 100, while a
    // bitmap 420 wide that reports no height gives 420 by 100.
    const int width = sized && bitmap->GetWidth() > 0 ? bitmap->GetWidth() : kFallbackSize;
    const int height = sized && bitmap->GetHeight() > 0 ? bitmap->GetHeight() : kFallbackSize;
    if (!wxFrame::Create(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(width, height),
                         wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | (parent ? wxFRAME_FLOAT_ON_PARENT : 0)))
        return false;
    // The paint handler supplies the whole surface, so no background is erased before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CentreOnScreen();
    Show();
    PaintNow();
    return true;
}

// The main loop does not run before the main window is built, so the window is mapped and painted
// here, waiting a moment at most. Events posted meanwhile (the main window's start-up tasks among
// them) wait for the main loop.
void CSplashWnd::PaintNow()
{
    const PendingEventsHeld held;
    const wxLongLong until = wxGetLocalTimeMillis() + kPaintWaitMs;
    // The iteration does not block and an empty queue costs a sleep of 2 ms, so the deadline is
    // checked even when GTK has nothing to deliver.
    while (!m_painted && wxGetLocalTimeMillis() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            wxMilliSleep(2);
    }
}

void CSplashWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Set even when there is no bitmap to draw, otherwise PaintNow would wait its full time for
    // nothing.
    m_painted = true;
    if (m_bitmap && m_bitmap->IsOk())
        dc.DrawBitmap(*m_bitmap, 0, 0);
}

// A wheel of letters turning towards the product's name.
wxBitmap CSplashWnd::DrawPicture()
{
    constexpr int kWidth = 420, kHeight = 240;
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(31, 78, 140), wxColour(58, 134, 200), wxSOUTH);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
        const double cx = 110, cy = 120, r = 78;
        gc->SetPen(wxPen(wxColour(255, 211, 77), 5));
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
        gc->SetFont(wxFontInfo(15).Bold(), wxColour(255, 232, 154));
        const char letters[] = "LEXIWHEEL";
        // The array ends in a null character: 10 bytes give 9 spokes.
        constexpr int kSpokes = sizeof letters - 1;
        for (int i = 0; i < kSpokes; ++i) {
            // Starts at the top and, as y grows downwards, runs clockwise: with 9 spokes the step
            // is 40 degrees, so the second letter stands at -50.
            const double angle = -M_PI / 2 + i * 2 * M_PI / kSpokes;
            gc->SetPen(wxPen(wxColour(255, 211, 77), 3));
            gc->StrokeLine(cx, cy, cx + (r - 22) * std::cos(angle), cy + (r - 22) * std::sin(angle));
            // Each letter is centred on a circle of radius 66, just beyond its spoke's end at 56,
            // by taking off half its measured size.
            const wxString letter(letters[i]);
            double w = 0, h = 0;
            gc->GetTextExtent(letter, &w, &h);
            gc->DrawText(letter, cx + (r - 12) * std::cos(angle) - w / 2, cy + (r - 12) * std::sin(angle) - h / 2);
        }
        gc->SetBrush(wxBrush(wxColour(255, 211, 77)));
        gc->DrawEllipse(cx - 10, cy - 10, 20, 20);
        gc->SetFont(wxFontInfo(26).Bold(), *wxWHITE);
        gc->DrawText(wxString::FromUTF8(strings::Load(57344, strings::Language::English)), 212, 84);
        gc->SetFont(wxFontInfo(18), wxColour(255, 232, 154));
        gc->DrawText(wxString::FromUTF8(strings::Load(57344, strings::Language::Chinese)), 214, 124);
    }
    // A bitmap has to be taken out of its memory DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
