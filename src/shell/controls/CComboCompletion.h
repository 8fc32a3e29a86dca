#pragma once
#include <wx/combobox.h>

/// The search box: completes what the user types from its own list, and Enter asks the main
/// window to search for the word.
class CComboCompletion : public wxComboBox {
public:
    explicit CComboCompletion(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize);

    bool IsAutoComplete() const { return m_autoComplete; }
    /// Every key goes through here before the box handles it.
    void PreTranslateMessage(int keyCode);
    /// Completes the edit text after the user changed it.
    void OnEditUpdate(wxCommandEvent& event);

    /// Text the program sets is shown as it is: only typing completes.
    void SetValue(const wxString& value) override;

private:
    void OnCharHook(wxKeyEvent& event);

    bool m_autoComplete = true;
    bool m_updating = false;
};
