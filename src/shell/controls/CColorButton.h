#pragma once
#include "shell/controls/CColorPopupModel.h"

#include <wx/control.h>
#include <wx/event.h>

#include <cstdint>

class CColorPopup;

/// Sent to the button's parent; GetId() is the button's id, GetExtraLong() the colour (0x00BBGGRR
/// or kColorDefault).
wxDECLARE_EVENT(CPN_SELCHANGE, wxCommandEvent);
wxDECLARE_EVENT(CPN_DROPDOWN, wxCommandEvent);
wxDECLARE_EVENT(CPN_CLOSEUP, wxCommandEvent);
wxDECLARE_EVENT(CPN_SELENDOK, wxCommandEvent);
wxDECLARE_EVENT(CPN_SELENDCANCEL, wxCommandEvent);

/// Reads the colour a CPN_* event carries.
std::uint32_t ColorOfEvent(const wxCommandEvent& event);

/// A push button showing a colour; a click drops down the colour popup.
class CColorButton : public wxControl {
public:
    CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(60, 24));
    ~CColorButton() override;

    std::uint32_t GetColor() const { return m_color; }
    void SetColor(std::uint32_t color);
    std::uint32_t DefaultColor() const { return m_defaultColor; }
    /// The colour the swatch shows: the default colour for kColorDefault.
    std::uint32_t ShownColor() const;
    void SetTrackSelection(bool track) { m_trackSelection = track; }
    bool IsPopupOpen() const { return m_popupOpen; }
    CColorPopup* Popup() const { return m_popup; }

    /// Opens the popup below the button, as a click does.
    void OnClicked();
    /// What the popup reports.
    void OnPopupSelChange(std::uint32_t color);
    void OnPopupSelEndOk(std::uint32_t color);
    void OnPopupSelEndCancel(std::uint32_t color);
    void OnPopupGone() { m_popup = nullptr; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Notify(wxEventType type, std::uint32_t color);
    void OnPaint(wxPaintEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    std::uint32_t m_color = kColorDefault;
    std::uint32_t m_defaultColor;
    wxString m_defaultText;
    wxString m_customText;
    bool m_popupOpen = false;
    bool m_trackSelection = false;
    CColorPopup* m_popup = nullptr;
};

/// Exchanges a colour with the button: saving takes the button's colour into the variable.
void DDX_ColorButton(bool saving, CColorButton& button, std::uint32_t& color);
