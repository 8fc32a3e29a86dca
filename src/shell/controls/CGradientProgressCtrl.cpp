/*
 * Paints a progress bar and keeps its repaints down to real changes. Range, position, style and
 * text go into m_state; each such setter then compares what the bar would show with m_shown and
 * calls Refresh only on a difference. Colours, brushes and borders are outside that comparison, so
 * their setters always refresh. Other threads use PostPos and PostText, whose queued events end in
 * the same setters on the thread that handles the bar's events. Painting runs from OnPaint to
 * Render, which draws the background, then the bar, then the text.
 */
#include "shell/controls/CGradientProgressCtrl.h"

#include "shell/controls/QuickText.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

wxDEFINE_EVENT(LW_PROGRESS_SET_POS, wxThreadEvent);
wxDEFINE_EVENT(LW_PROGRESS_SET_TEXT, wxThreadEvent);

namespace {
wxColour ToColour(std::uint32_t colorRef)
{
    wxColour colour;
    // SetRGB takes red in the lowest byte, the same layout as here; the mask drops the unused top
    // byte.
    colour.SetRGB(colorRef & 0x00FFFFFFu);
    return colour;
}

std::uint32_t System(wxSystemColour index)
{
    return wxSystemSettings::GetColour(index).GetRGB();
}
} // namespace

CGradientProgressCtrl::CGradientProgressCtrl()
{
    Init();
}

CGradientProgressCtrl::CGradientProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, std::uint32_t progressStyle)
{
    Init();
    Create(parent, id, pos, size, progressStyle);
}

void CGradientProgressCtrl::Init()
{
    const std::uint32_t caption = System(wxSYS_COLOUR_ACTIVECAPTION);
    m_gradient = {caption, System(wxSYS_COLOUR_GRADIENTACTIVECAPTION)};
    m_bkColor = System(wxSYS_COLOUR_BTNFACE);
    m_textOnBar = System(wxSYS_COLOUR_CAPTIONTEXT);
    m_textOnBk = System(wxSYS_COLOUR_BTNTEXT);
}

bool CGradientProgressCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   std::uint32_t progressStyle)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style, and it stops the system from erasing
    // the background before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    m_state.SetStyle(progressStyle);
    Bind(wxEVT_PAINT, &CGradientProgressCtrl::OnPaint, this);
    Bind(LW_PROGRESS_SET_POS, &CGradientProgressCtrl::OnSetPos, this);
    Bind(LW_PROGRESS_SET_TEXT, &CGradientProgressCtrl::OnSetText, this);
    return true;
}

void CGradientProgressCtrl::PostPos(wxEvtHandler* bar, int pos)
{
    if (!bar)
        return;
    // wxQueueEvent takes ownership of the event, so it is not deleted here.
    auto* event = new wxThreadEvent(LW_PROGRESS_SET_POS);
    event->SetInt(pos);
    wxQueueEvent(bar, event);
}

void CGradientProgressCtrl::PostText(wxEvtHandler* bar, const wxString& format, std::uint32_t textBits)
{
    if (!bar)
        return;
    auto* event = new wxThreadEvent(LW_PROGRESS_SET_TEXT);
    // Clone makes a deep copy, so the two threads never share a string buffer whose reference
    // count may not be thread-safe.
    event->SetString(format.Clone());
    event->SetExtraLong(static_cast<long>(textBits));
    wxQueueEvent(bar, event);
}

void CGradientProgressCtrl::OnSetPos(wxThreadEvent& event)
{
    SetPos(event.GetInt());
}

void CGradientProgressCtrl::OnSetText(wxThreadEvent& event)
{
    SetTextFormat(event.GetString(), static_cast<std::uint32_t>(event.GetExtraLong()));
}

wxSize CGradientProgressCtrl::DoGetBestSize() const
{
    return FromDIP(wxSize(150, 18));
}

bool CGradientProgressCtrl::Shown::operator==(const Shown& other) const
{
    return text == other.text && lower == other.lower && upper == other.upper && pos == other.pos &&
           tail == other.tail && style == other.style;
}

CGradientProgressCtrl::Shown CGradientProgressCtrl::ShownNow() const
{
    return {m_state.Text(), m_state.Lower(), m_state.Upper(), m_state.Pos(), m_state.Tail(), m_state.Style()};
}

void CGradientProgressCtrl::RefreshIfShownChanged()
{
    // The state is already clamped here: at 100 in a range of 0 to 100, SetPos(150) leaves 100 and
    // causes no repaint. The style is compared too, because a snake that turns round flips
    // kReverse without any style setter being called.
    Shown now = ShownNow();
    if (now == m_shown)
        return;
    // Stored before Refresh and not in OnPaint: m_shown is what was last requested, so a repeated
    // value makes no second request even if the first has not been painted yet.
    m_shown = std::move(now);
    Refresh();
}

void CGradientProgressCtrl::SetRange(int lower, int upper)
{
    m_state.SetRange(lower, upper);
    RefreshIfShownChanged();
}

int CGradientProgressCtrl::SetPos(int pos)
{
    const int previous = m_state.SetPos(pos);
    RefreshIfShownChanged();
    return previous;
}

int CGradientProgressCtrl::DeltaPos(int delta)
{
    const int previous = m_state.DeltaPos(delta);
    RefreshIfShownChanged();
    return previous;
}

int CGradientProgressCtrl::StepIt()
{
    const int previous = m_state.StepIt();
    RefreshIfShownChanged();
    return previous;
}

void CGradientProgressCtrl::SetProgressStyle(std::uint32_t style)
{
    m_state.SetStyle(style);
    RefreshIfShownChanged();
}

void CGradientProgressCtrl::SetTextFormat(const wxString& format, std::uint32_t textBits)
{
    m_state.SetTextFormat(format.ToStdString(wxConvUTF8), textBits);
    RefreshIfShownChanged();
}

wxString CGradientProgressCtrl::GetText() const
{
    return wxString::FromUTF8(m_state.Text());
}

void CGradientProgressCtrl::SetBarColor(std::uint32_t color, std::uint32_t second)
{
    // GradientSteps needs at least two colours, so a single colour is entered twice. Since 0 means
    // no second colour, a gradient ending in black has to go through SetGradientColors.
    m_gradient = {color, second ? second : color};
    Refresh();
}

void CGradientProgressCtrl::SetGradientColors(const std::vector<std::uint32_t>& colors)
{
    // With fewer than two colours GradientSteps returns no pieces, and the filled part stays in
    // the background colour unless a bar brush is set.
    m_gradient = colors;
    Refresh();
}

void CGradientProgressCtrl::SetBarBrush(const wxBrush& brush)
{
    // A valid brush takes precedence over the gradient; passing an invalid one such as wxNullBrush
    // brings the gradient back.
    m_barBrush = brush;
    Refresh();
}

void CGradientProgressCtrl::SetBkColor(std::uint32_t color)
{
    m_bkColor = color;
    Refresh();
}

void CGradientProgressCtrl::SetBkBrush(const wxBrush& brush)
{
    m_bkBrush = brush;
    Refresh();
}

void CGradientProgressCtrl::SetTextColors(std::uint32_t onBar, std::uint32_t onBackground)
{
    m_textOnBar = onBar;
    m_textOnBk = onBackground;
    Refresh();
}

void CGradientProgressCtrl::SetBorders(int left, int top, int right, int bottom)
{
    m_borderLeft = left;
    m_borderTop = top;
    m_borderRight = right;
    m_borderBottom = bottom;
    Refresh();
}

void CGradientProgressCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc, GetClientSize());
}

// Distances run from the bar's start: the left edge, or the bottom when vertical; kReverse swaps
// the ends. In an area 150 wide at x 0, [0, 60) starts at x 0, or reversed at 150 - 60 = 90.
// GetRight and GetBottom give the last pixel inside, hence the + 1.
wxRect CGradientProgressCtrl::Along(const wxRect& area, int from, int to) const
{
    const std::uint32_t style = m_state.Style();
    const bool reversed = (style & progress::kReverse) != 0;
    if (style & progress::kVertical) {
        const int top = reversed ? area.GetTop() + from : area.GetBottom() + 1 - to;
        return {area.GetLeft(), top, area.GetWidth(), to - from};
    }
    const int left = reversed ? area.GetRight() + 1 - to : area.GetLeft() + from;
    return {left, area.GetTop(), to - from, area.GetHeight()};
}

void CGradientProgressCtrl::Render(wxDC& dc, const wxSize& size) const
{
    const wxRect client(wxPoint(0, 0), size);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_bkBrush.IsOk() ? m_bkBrush : wxBrush(ToColour(m_bkColor)));
    // The background covers the borders as well, since the bar itself stays inside area.
    dc.DrawRectangle(client);
    wxRect area = client;
    area.x += m_borderLeft;
    area.y += m_borderTop;
    area.width -= m_borderLeft + m_borderRight;
    area.height -= m_borderTop + m_borderBottom;
    CProgressState::Span span;
    const bool vertical = (m_state.Style() & progress::kVertical) != 0;
    // An empty range leaves only the background, without text. A position at the lower bound still
    // passes with an empty span, so a text such as 0% is drawn.
    if (area.IsEmpty() || !m_state.Filled(vertical ? area.height : area.width, span))
        return;
    DrawBar(dc, area, span);
    DrawText(dc, client, area, Along(area, span.start, span.end));
}

void CGradientProgressCtrl::DrawBar(wxDC& dc, const wxRect& area, const CProgressState::Span& span) const
{
    if (span.end <= span.start)
        return;
    if (m_barBrush.IsOk()) {
        dc.SetBrush(m_barBrush);
        dc.DrawRectangle(Along(area, span.start, span.end));
        return;
    }
    const bool vertical = (m_state.Style() & progress::kVertical) != 0;
    const bool stretch = (m_state.Style() & progress::kStretchGradient) != 0;
    const int length = vertical ? area.height : area.width;
    const int depth = dc.GetDepth();
    // Without kStretchGradient the colours are laid over the whole bar and the span only uncovers
    // them: half full, a two-colour gradient ends about midway between the colours. With it the
    // gradient is squeezed into the span. A depth of 0 or less counts as unknown and gets the full
    // gradient.
    const auto steps = progress::GradientSteps(m_gradient, stretch ? span.start : 0, stretch ? span.end : length,
                                               span.start, span.end, depth > 0 && depth < 8);
    for (const progress::Step& step : steps) {
        dc.SetBrush(wxBrush(ToColour(step.colour)));
        dc.DrawRectangle(Along(area, step.from, step.to));
    }
}

wxSize CGradientProgressCtrl::TextExtent(wxDC& dc, const wxString& text) const
{
    // The extent depends on both text and font, so a change of either measures again.
    if (text != m_extentText || !dc.GetFont().IsSameAs(m_extentFont)) {
        m_extent = dc.GetTextExtent(text);
        m_extentText = text;
        m_extentFont = dc.GetFont();
    }
    return m_extent;
}

wxPoint CGradientProgressCtrl::TextOrigin(const wxRect& box, const wxSize& extent) const
{
    const std::uint32_t style = m_state.Style();
    // Centred unless an alignment bit is set; left wins over right and top over bottom. A text
    // wider than its box gets a negative offset, (50 - 80) / 2 = -15, and loses both ends to the
    // caller's clipping.
    wxPoint at(box.x + (box.width - extent.x) / 2, box.y + (box.height - extent.y) / 2);
    if (style & progress::kAlignLeft)
        at.x = box.x;
    else if (style & progress::kAlignRight)
        at.x = box.GetRight() + 1 - extent.x;
    if (style & progress::kAlignTop)
        at.y = box.y;
    else if (style & progress::kAlignBottom)
        at.y = box.GetBottom() + 1 - extent.y;
    return at;
}

void CGradientProgressCtrl::DrawText(wxDC& dc, const wxRect& client, const wxRect& area,
                                     const wxRect& filled) const
{
    const wxString text = GetText();
    if (text.empty())
        return;
    dc.SetFont(GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = TextExtent(dc, text);
    const bool vertical = (m_state.Style() & progress::kVertical) != 0;
    if (m_state.Style() & progress::kTextOnBar) {
        // On the bar, the text is left out until the filled part is long enough to hold it.
        if ((vertical ? filled.height : filled.width) < (vertical ? extent.y : extent.x))
            return;
        wxDCClipper clip(dc, filled);
        dc.SetTextForeground(ToColour(m_textOnBar));
        const wxPoint at = TextOrigin(filled, extent);
        quicktext::Draw(dc, text, at.x, at.y);
        return;
    }
    // Both passes use this one origin, so a letter crossing the end of the bar changes colour
    // exactly there. It is based on client, so uneven borders do not shift the text; they only
    // clip it.
    const wxPoint at = TextOrigin(client, extent);
    {
        // The inner scope removes this clip before the second pass sets its own.
        wxDCClipper clip(dc, area);
        dc.SetTextForeground(ToColour(m_textOnBk));
        quicktext::Draw(dc, text, at.x, at.y);
    }
    // With equal colours the second pass would only draw the same text again.
    if (m_textOnBar != m_textOnBk && !filled.IsEmpty()) {
        wxDCClipper clip(dc, filled);
        dc.SetTextForeground(ToColour(m_textOnBar));
        quicktext::Draw(dc, text, at.x, at.y);
    }
}
