#pragma once
#include "shell/controls/CProgressState.h"

#include <wx/brush.h>
#include <wx/event.h>
#include <wx/window.h>

#include <cstdint>
#include <string>
#include <vector>

class wxDC;

/// Queued to the bar from any thread: GetInt() the position; for a text, GetString() the format
/// and GetExtraLong() the text style bits.
wxDECLARE_EVENT(LW_PROGRESS_SET_POS, wxThreadEvent);
wxDECLARE_EVENT(LW_PROGRESS_SET_TEXT, wxThreadEvent);

/// A progress bar that paints its filled part as a gradient, with an optional text in two colours,
/// vertical and reversed variants and a snake mode. Colours are 0x00BBGGRR.
class CGradientProgressCtrl : public wxWindow {
public:
    CGradientProgressCtrl();
    CGradientProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, std::uint32_t progressStyle = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, std::uint32_t progressStyle = 0);

    /// Safe from worker threads: the change reaches the bar as a queued event.
    static void PostPos(wxEvtHandler* bar, int pos);
    static void PostText(wxEvtHandler* bar, const wxString& format, std::uint32_t textBits);

    void SetRange(int lower, int upper);
    int GetLower() const { return m_state.Lower(); }
    int GetUpper() const { return m_state.Upper(); }
    /// Position changes return the previous position.
    int SetPos(int pos);
    int GetPos() const { return m_state.Pos(); }
    int DeltaPos(int delta);
    int StepIt();
    void SetStep(int step) { m_state.SetStep(step); }
    int GetStep() const { return m_state.Step(); }
    int GetTail() const { return m_state.Tail(); }

    std::uint32_t GetProgressStyle() const { return m_state.Style(); }
    void SetProgressStyle(std::uint32_t style);
    void SetTextFormat(const wxString& format, std::uint32_t textBits);
    wxString GetText() const;
    wxString GetTextFormat() const { return wxString::FromUTF8(m_state.Format()); }

    /// Two gradient colours: color, then second (color again when second is 0).
    void SetBarColor(std::uint32_t color, std::uint32_t second = 0);
    void SetGradientColors(const std::vector<std::uint32_t>& colors);
    const std::vector<std::uint32_t>& GetGradientColors() const { return m_gradient; }
    void SetBarBrush(const wxBrush& brush);
    void SetBkColor(std::uint32_t color);
    void SetBkBrush(const wxBrush& brush);
    void SetTextColors(std::uint32_t onBar, std::uint32_t onBackground);
    void SetBorders(int left, int top, int right, int bottom);

    /// Paints the whole bar, size as the client area, into dc.
    void Render(wxDC& dc, const wxSize& size) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnSetPos(wxThreadEvent& event);
    void OnSetText(wxThreadEvent& event);
    /// The client rectangle of [from, to) along the bar.
    wxRect Along(const wxRect& area, int from, int to) const;
    void DrawBar(wxDC& dc, const wxRect& area, const CProgressState::Span& span) const;
    void DrawText(wxDC& dc, const wxRect& client, const wxRect& area, const wxRect& filled) const;
    wxPoint TextOrigin(const wxRect& box, const wxSize& extent) const;
    wxSize TextExtent(wxDC& dc, const wxString& text) const;
    /// Repaints when the state change alters what the bar shows.
    void RefreshIfShownChanged();

    /// What the bar shows, apart from its colours, font and borders.
    struct Shown {
        std::string text;
        int lower, upper, pos, tail;
        std::uint32_t style;
        bool operator==(const Shown& other) const;
    };
    Shown ShownNow() const;

    CProgressState m_state;
    Shown m_shown{};
    // The extent of the text last drawn: measuring it costs as much as drawing it.
    mutable wxString m_extentText;
    mutable wxFont m_extentFont;
    mutable wxSize m_extent;
    std::vector<std::uint32_t> m_gradient;
    wxBrush m_barBrush;
    std::uint32_t m_bkColor = 0;
    wxBrush m_bkBrush;
    std::uint32_t m_textOnBar = 0;
    std::uint32_t m_textOnBk = 0;
    int m_borderLeft = 0;
    int m_borderTop = 0;
    int m_borderRight = 0;
    int m_borderBottom = 0;
};
