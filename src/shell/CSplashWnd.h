#pragma once
#include <wx/bitmap.h>
#include <wx/frame.h>

/// The borderless picture shown, centred on the screen, while the main window is being built.
class CSplashWnd : public wxFrame {
public:
    /// The size of a bitmap that reports none.
    static constexpr int kFallbackSize = 100;
    /// How long creation waits, at most, for the window to be painted.
    static constexpr int kPaintWaitMs = 250;

    CSplashWnd() = default;

    bool HasPainted() const { return m_painted; }

    /// Shows the bitmap (not copied; it must outlive the window) at its own size, or
    /// kFallbackSize for a side it gives no size, and paints it at once. False when the window
    /// cannot be created.
    bool Create(const wxBitmap* bitmap, wxWindow* parent);

    /// The program's splash picture, drawn here.
    static wxBitmap DrawPicture();

private:
    void OnPaint(wxPaintEvent& event);
    void PaintNow();

    const wxBitmap* m_bitmap = nullptr;
    bool m_painted = false;

    wxDECLARE_EVENT_TABLE();
};
