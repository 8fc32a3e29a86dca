#pragma once
#include "shell/controls/CColorPopupModel.h"

#include <wx/popupwin.h>

#include <cstdint>

class CColorButton;

/// The drop-down grid of named colours with the "Automatic" and "More Colors..." entries.
/// Owned by wx; it destroys itself when the choice ends.
class CColorPopup : public wxPopupWindow {
public:
    CColorPopup(CColorButton* button, const wxPoint& at, std::uint32_t color, const wxString& defaultText,
                const wxString& customText);
    ~CColorPopup() override;

    const CColorPopupModel& Model() const { return m_model; }
    /// The cell under a point of the client area; kNone outside every cell.
    int CellAt(const wxPoint& point) const;
    wxRect CellRect(int cell) const;
    /// Moves the hover to the cell and reports the change to the button.
    void ChangeSelection(int cell);
    /// Handles a key as the popup does; false for keys it leaves alone.
    bool HandleKey(int keyCode);
    /// Ends the choice: the button gets the ending, then the popup goes.
    void EndSelection(bool ok);
    /// The button goes away first: the popup closes without reporting.
    void Detach();

private:
    void PlaceAt(const wxPoint& at);
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void DrawCell(wxDC& dc, int cell);
    bool ChooseCustom();

    CColorPopupModel m_model;
    CColorButton* m_button;
    wxString m_defaultText;
    wxString m_customText;
    wxRect m_defaultRect;
    wxRect m_customRect;
    wxFont m_font;
    int m_boxSize = 18;
    int m_margin = 2;
    bool m_ended = false;
};
