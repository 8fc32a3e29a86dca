/*
 * A push button that shows a colour and opens a popup to choose another. OnClicked creates the
 * popup and marks it open; the OnPopup methods take in its preview, acceptance or cancellation,
 * update the colour and pass the news on as command events. The open mark blocks a second popup
 * and makes the button paint as pressed until one of the two end methods clears it.
 */
#include "shell/controls/CColorButton.h"

#include "platform/text/StringTable.h"
#include "shell/controls/CColorPopup.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

wxDEFINE_EVENT(CPN_SELCHANGE, wxCommandEvent);
wxDEFINE_EVENT(CPN_DROPDOWN, wxCommandEvent);
wxDEFINE_EVENT(CPN_CLOSEUP, wxCommandEvent);
wxDEFINE_EVENT(CPN_SELENDOK, wxCommandEvent);
wxDEFINE_EVENT(CPN_SELENDCANCEL, wxCommandEvent);

namespace {
constexpr int kStringAutomatic = 1400;
constexpr int kStringMoreColors = 1401;

wxColour ToColour(std::uint32_t colorRef)
{
    // SetRGB expects red in the lowest byte, so 0x000000FF is pure red; the mask drops the top
    // byte, which is not part of the colour.
    wxColour colour;
    colour.SetRGB(colorRef & 0x00FFFFFFu);
    return colour;
}
} // namespace

std::uint32_t ColorOfEvent(const wxCommandEvent& event)
{
    // Undoes the cast in Notify. Where long has 32 bits, a value with the top bit set travels as a
    // negative number and comes back unchanged.
    return static_cast<std::uint32_t>(event.GetExtraLong());
}

// wxWANTS_CHARS brings Enter to OnKeyDown instead of leaving it to dialog navigation.
CColorButton::CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS),
      m_defaultColor(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE).GetRGB()),
      m_defaultText(wxString::FromUTF8(strings::Load(kStringAutomatic))),
      m_customText(wxString::FromUTF8(strings::Load(kStringMoreColors)))
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorButton::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CColorButton::OnMouseUp, this);
    Bind(wxEVT_KEY_DOWN, &CColorButton::OnKeyDown, this);
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_popup)
            m_popup->EndSelection(false);
    });
}

CColorButton::~CColorButton()
{
    // The popup was given a pointer to this button, so it has to be told before the button goes.
    if (m_popup) {
        m_popup->Detach();
        m_popup = nullptr;
    }
}

wxSize CColorButton::DoGetBestSize() const
{
    return FromDIP(wxSize(60, 24));
}

void CColorButton::SetColor(std::uint32_t color)
{
    m_color = color;
    Refresh();
    // Repaints at once instead of waiting for the next paint event, so a tracked colour shows
    // immediately.
    Update();
}

std::uint32_t CColorButton::ShownColor() const
{
    return m_color == kColorDefault ? m_defaultColor : m_color;
}

void CColorButton::Notify(wxEventType type, std::uint32_t color)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetExtraLong(static_cast<long>(color));
    HandleWindowEvent(event);
}

void CColorButton::OnClicked()
{
    if (m_popupOpen)
        return;
    m_popupOpen = true;
    const wxPoint at = ClientToScreen(wxPoint(0, GetClientSize().y));
    m_popup = new CColorPopup(this, at, m_color, m_defaultText, m_customText);
    Notify(CPN_DROPDOWN, m_color);
}

void CColorButton::OnPopupSelChange(std::uint32_t color)
{
    if (m_trackSelection)
        SetColor(color);
    Notify(CPN_SELCHANGE, color);
}

void CColorButton::OnPopupSelEndOk(std::uint32_t color)
{
    m_popupOpen = false;
    // Taken before SetColor overwrites it. If tracking already showed this colour, the two are
    // equal and no further change is sent; without tracking a new colour is reported here.
    const std::uint32_t before = m_color;
    SetColor(color);
    Notify(CPN_CLOSEUP, color);
    Notify(CPN_SELENDOK, color);
    if (color != before)
        Notify(CPN_SELCHANGE, color);
}

void CColorButton::OnPopupSelEndCancel(std::uint32_t color)
{
    m_popupOpen = false;
    // Replaces any colour that tracking left on the button.
    SetColor(color);
    Notify(CPN_CLOSEUP, color);
    Notify(CPN_SELENDCANCEL, color);
}

void CColorButton::OnMouseUp(wxMouseEvent& event)
{
    // Releasing outside the button does not count as a click.
    if (IsEnabled() && GetClientRect().Contains(event.GetPosition()))
        OnClicked();
    event.Skip();
}

void CColorButton::OnKeyDown(wxKeyEvent& event)
{
    // An open popup gets the key first; what it declines is passed on, and Space or Enter cannot
    // open a second one.
    if (m_popup && m_popup->HandleKey(event.GetKeyCode()))
        return;
    if (!m_popupOpen && (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN)) {
        OnClicked();
        return;
    }
    event.Skip();
}

void CColorButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRect rect = GetClientRect();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    int flags = 0;
    if (m_popupOpen)
        flags |= wxCONTROL_PRESSED | wxCONTROL_FOCUSED;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    if (HasFocus())
        flags |= wxCONTROL_FOCUSED;
    wxRendererNative::Get().DrawPushButton(this, dc, rect, flags);
    // Shifted before the inner parts are laid out, so arrow, divider and swatch all move by one
    // pixel with the pressed look.
    if (m_popupOpen)
        rect.Offset(1, 1);
    rect.Deflate(wxSystemSettings::GetMetric(wxSYS_EDGE_X, this) + 3, wxSystemSettings::GetMetric(wxSYS_EDGE_Y, this) + 3);

    const wxColour arrow = IsEnabled() ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const int cx = rect.GetRight() - 4;
    const int cy = rect.GetTop() + rect.GetHeight() / 2 - 1;
    const wxPoint triangle[] = {{cx - 4, cy}, {cx + 4, cy}, {cx, cy + 4}};
    dc.SetPen(wxPen(arrow));
    dc.SetBrush(wxBrush(arrow));
    dc.DrawPolygon(3, triangle);
    const int line = cx - 8;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(line, rect.GetTop(), line, rect.GetBottom() + 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(line + 1, rect.GetTop(), line + 1, rect.GetBottom() + 1);
    // A disabled button shows no colour, just the greyed arrow and the divider.
    if (!IsEnabled())
        return;
    // The swatch takes what is left of the divider, with a small gap.
    rect.SetRight(line - 3);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(ToColour(ShownColor())));
    dc.DrawRectangle(rect);
}

// Saving copies from the button to the variable, otherwise the other way round.
void DDX_ColorButton(bool saving, CColorButton& button, std::uint32_t& color)
{
    if (saving)
        color = button.GetColor();
    else
        button.SetColor(color);
}
