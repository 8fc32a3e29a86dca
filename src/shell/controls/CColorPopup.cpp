/*
 * Runs the drop-down colour grid: the constructor lays it out, shows it and captures the mouse.
 * Mouse moves and arrow keys become cell numbers that ChangeSelection feeds to the model, which
 * holds the hover, the chosen cell and the colour, and the result is reported to the button at
 * once. A mouse release, Enter, Escape, a lost capture or the application going inactive leads to
 * EndSelection, which m_ended lets through once. After that or Detach, m_button is null and must
 * not be used.
 */
#include "shell/controls/CColorPopup.h"

#include "shell/controls/CColorButton.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace {
using Model = CColorPopupModel;

wxColour ToColour(std::uint32_t colorRef)
{
    // SetRGB reads 0x00BBGGRR, the order the model uses. The mask drops the top byte, so
    // kColorDefault (0xFF000000) would come out as black.
    wxColour colour;
    colour.SetRGB(colorRef & 0x00FFFFFFu);
    return colour;
}
} // namespace

CColorPopup::CColorPopup(CColorButton* button, const wxPoint& at, std::uint32_t color,
                         const wxString& defaultText, const wxString& customText)
    : wxPopupWindow(button, wxBORDER_NONE),
      m_model(color, !defaultText.empty(), !customText.empty()),
      m_button(button),
      m_defaultText(defaultText),
      m_customText(customText),
      m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
    // GetMetric gives -1 for a metric the platform lacks, hence the fallback of 2. The box stays
    // at 18 pixels up to a margin of 5 and grows from 6 on (2*6+7 = 19). PlaceAt uses both values,
    // so it must run after them.
    const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, this);
    m_margin = edge > 0 ? edge : 2;
    m_boxSize = std::max(18, 2 * m_margin + 7);
    // The wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    PlaceAt(at);
    Bind(wxEVT_PAINT, &CColorPopup::OnPaint, this);
    Bind(wxEVT_MOTION, &CColorPopup::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CColorPopup::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CColorPopup::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColorPopup::OnCaptureLost, this);
    wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CColorPopup::OnActivateApp, this);
    Show();
    // With the capture, a click outside the popup still arrives at OnLeftUp, which takes it as a
    // cancel.
    CaptureMouse();
}

void CColorPopup::OnActivateApp(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        EndSelection(false);
}

CColorPopup::~CColorPopup()
{
    wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CColorPopup::OnActivateApp, this);
    if (HasCapture())
        ReleaseMouse();
    if (m_button)
        m_button->OnPopupGone();
}

// Stacks default entry, boxes and custom entry, adding up the height in y while width grows to the
// widest of them. With margin 2, box 18 and no texts the client area is 8*18+4 = 148 by 2+5*18+2 =
// 94.
void CColorPopup::PlaceAt(const wxPoint& at)
{
    const int grid = Model::kColumns * m_boxSize + 2 * m_margin;
    int width = grid;
    int y = m_margin;
    wxClientDC dc(this);
    dc.SetFont(m_font);
    auto textArea = [&](const wxString& text) {
        wxSize extent = dc.GetTextExtent(text);
        extent.x += 2 * m_margin;
        // DrawCell frames the default entry 2*m_margin inside its rectangle; the extra 2 pixels
        // put the frame's lines just above and below the text.
        extent.y += 4 * m_margin + 2;
        width = std::max(width, extent.x + 2 * m_margin);
        return extent;
    };
    if (!m_defaultText.empty()) {
        const wxSize extent = textArea(m_defaultText);
        m_defaultRect = wxRect(m_margin, y, 0, extent.y);
        y += extent.y + 2 * m_margin;
    }
    y += Model::kRows * m_boxSize + m_margin;
    if (!m_customText.empty()) {
        const wxSize extent = textArea(m_customText);
        m_customRect = wxRect(m_margin, y, 0, extent.y);
        y += extent.y + 2 * m_margin;
    }
    // Set last, because the custom text may still widen the popup and both entries span the final
    // width.
    m_defaultRect.width = width - 2 * m_margin;
    m_customRect.width = width - 2 * m_margin;
    SetClientSize(width, y);

    wxPoint pos = at;
    const int displayIndex = wxDisplay::GetFromPoint(at);
    const wxRect screen = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex)).GetGeometry();
    const wxSize size = GetSize();
    if (pos.x + size.x > screen.GetRight())
        pos.x = screen.GetRight() - size.x;
    if (pos.x < screen.GetLeft())
        pos.x = screen.GetLeft();
    if (pos.y + size.y > screen.GetBottom())
        pos.y = m_button->GetScreenPosition().y - size.y;
    Move(pos);
}

wxRect CColorPopup::CellRect(int cell) const
{
    if (cell == Model::kDefaultCell)
        return m_defaultRect;
    if (cell == Model::kCustomCell)
        return m_customRect;
    if (cell < 0 || cell >= Model::kColours)
        return {};
    // Must match the y PlaceAt reached after the default entry. Without that entry, at margin 2
    // and box 18, cell 10 is column 2 of row 1: x = 2+36 = 38, y = 2+18 = 20.
    const int top = m_defaultText.empty() ? m_margin : m_defaultRect.GetBottom() + 1 + 2 * m_margin;
    return {m_margin + cell % Model::kColumns * m_boxSize, top + cell / Model::kColumns * m_boxSize, m_boxSize,
            m_boxSize};
}

int CColorPopup::CellAt(const wxPoint& point) const
{
    if (!m_defaultText.empty() && m_defaultRect.Contains(point))
        return Model::kDefaultCell;
    if (!m_customText.empty() && m_customRect.Contains(point))
        return Model::kCustomCell;
    for (int i = 0; i < Model::kColours; ++i)
        if (CellRect(i).Contains(point))
            return i;
    return Model::kNone;
}

// The button gets a report even if the hover stays where it was; redrawing and the tip depend on a
// real change. Text entries have negative numbers, so moving to one clears the tip.
void CColorPopup::ChangeSelection(int cell)
{
    const int before = m_model.Hover();
    const std::uint32_t reported = m_model.Select(cell);
    const int now = m_model.Hover();
    if (before != now) {
        RefreshRect(CellRect(before));
        RefreshRect(CellRect(now));
        SetToolTip(now >= 0 ? wxString::FromUTF8(Model::Name(now)) : wxString());
    }
    m_button->OnPopupSelChange(reported);
}

bool CColorPopup::HandleKey(int keyCode)
{
    switch (keyCode) {
    case WXK_DOWN:
        // The model wraps through the text entries: Down from box 35 would give 43, past the last
        // box 39, so the hover goes to the custom entry if there is one.
        ChangeSelection(m_model.NextCell(Model::Key::Down));
        return true;
    case WXK_UP:
        ChangeSelection(m_model.NextCell(Model::Key::Up));
        return true;
    case WXK_RIGHT:
        ChangeSelection(m_model.NextCell(Model::Key::Right));
        return true;
    case WXK_LEFT:
        ChangeSelection(m_model.NextCell(Model::Key::Left));
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        EndSelection(true);
        return true;
    case WXK_ESCAPE:
        EndSelection(false);
        return true;
    default:
        return false;
    }
}

// False means the dialog was cancelled, which EndSelection turns into a cancel of the whole
// choice. A picked colour becomes the model's current one, so that End(true) returns it.
bool CColorPopup::ChooseCustom()
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToColour(m_model.Initial() == kColorDefault ? 0 : m_model.Initial()));
    if (HasCapture())
        ReleaseMouse();
    wxColourDialog dialog(m_button, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_model.SetCurrent(dialog.GetColourData().GetColour().GetRGB());
    return true;
}

void CColorPopup::EndSelection(bool ok)
{
    if (m_ended)
        return;
    // Set before the dialog can open: its event loop may deliver an application deactivation,
    // which calls back into this method.
    m_ended = true;
    if (HasCapture())
        ReleaseMouse();
    if (ok && m_model.Hover() == Model::kCustomCell)
        ok = ChooseCustom();
    const std::uint32_t color = m_model.End(ok);
    CColorButton* button = m_button;
    // Cleared so that the destructor does not notify the button again. The button also drops its
    // popup pointer before it handles the ending.
    m_button = nullptr;
    button->OnPopupGone();
    Hide();
    if (ok)
        button->OnPopupSelEndOk(color);
    else
        button->OnPopupSelEndCancel(color);
    // Deletion is deferred because this can run inside one of the popup's own event handlers.
    wxTheApp->ScheduleForDestruction(this);
}

void CColorPopup::Detach()
{
    // The null pointer keeps the destructor away from the button, and m_ended stops a later
    // EndSelection from using it.
    m_button = nullptr;
    m_ended = true;
    if (HasCapture())
        ReleaseMouse();
    Destroy();
}

void CColorPopup::OnMotion(wxMouseEvent& event)
{
    // Points outside the cells leave the last hover in place, so a release there still accepts
    // that cell. Moves within one cell send no repeated report.
    const int cell = CellAt(event.GetPosition());
    if (cell != Model::kNone && cell != m_model.Hover())
        ChangeSelection(cell);
}

void CColorPopup::OnLeftUp(wxMouseEvent& event)
{
    EndSelection(GetClientRect().Contains(event.GetPosition()));
}

void CColorPopup::OnKeyDown(wxKeyEvent& event)
{
    if (!HandleKey(event.GetKeyCode()))
        event.Skip();
}

void CColorPopup::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    EndSelection(false);
}

// Hover draws a raised edge one pixel inside the cell and chosen a sunken one on its border, using
// the same two colours swapped, so a cell can show both.
void CColorPopup::DrawCell(wxDC& dc, int cell)
{
    const wxRect rect = CellRect(cell);
    const bool hover = cell == m_model.Hover();
    const bool chosen = cell == m_model.Chosen();
    const bool isText = cell < 0;
    wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (chosen && !hover)
        back = wxSystemSettings::GetColour(isText ? wxSYS_COLOUR_3DLIGHT : wxSYS_COLOUR_3DHIGHLIGHT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(rect);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    auto edge = [&](const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
        dc.SetPen(wxPen(topLeft));
        dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
        dc.SetPen(wxPen(bottomRight));
        dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
        dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft(), r.GetBottom());
    };
    if (hover)
        edge(wxRect(rect).Deflate(1), light, shadow);
    if (chosen)
        edge(rect, shadow, light);
    if (!isText) {
        dc.SetPen(wxPen(shadow));
        dc.SetBrush(wxBrush(ToColour(Model::ColorRef(cell))));
        dc.DrawRectangle(wxRect(rect).Deflate(m_margin + 1));
        return;
    }
    dc.SetFont(m_font);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.DrawLabel(cell == Model::kDefaultCell ? m_defaultText : m_customText, rect, wxALIGN_CENTER);
    // A dark line over a light one looks etched and separates the custom entry from the boxes. It
    // lies above the entry's own rectangle.
    if (cell == Model::kCustomCell) {
        const int left = rect.GetLeft() + 2 * m_margin;
        const int right = rect.GetRight() - 2 * m_margin;
        dc.SetPen(wxPen(shadow));
        dc.DrawLine(left, rect.GetTop() - m_margin, right, rect.GetTop() - m_margin);
        dc.SetPen(wxPen(light));
        dc.DrawLine(left, rect.GetTop() - m_margin + 1, right, rect.GetTop() - m_margin + 1);
    } else {
        dc.SetPen(wxPen(shadow));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(rect).Deflate(2 * m_margin));
    }
}

void CColorPopup::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_defaultText.empty())
        DrawCell(dc, Model::kDefaultCell);
    for (int i = 0; i < Model::kColours; ++i)
        DrawCell(dc, i);
    if (!m_customText.empty())
        DrawCell(dc, Model::kCustomCell);
    const wxRect all = GetClientRect();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(all.GetLeft(), all.GetBottom(), all.GetLeft(), all.GetTop());
    dc.DrawLine(all.GetLeft(), all.GetTop(), all.GetRight(), all.GetTop());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(all.GetRight(), all.GetTop(), all.GetRight(), all.GetBottom());
    // DrawLine leaves out its end point, so the line is drawn one pixel further to cover the
    // corner.
    dc.DrawLine(all.GetRight(), all.GetBottom(), all.GetLeft() - 1, all.GetBottom());
}
