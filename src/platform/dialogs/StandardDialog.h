#pragma once
#include <string>
#include <initializer_list>

#include <wx/dialog.h>
#include <wx/sizer.h>

class wxStaticBoxSizer;
class wxStaticText;

/// Small layout helpers shared by every dialog and property page: sizers only, no pixel positions.
namespace ui {

/// A string-table entry in the current language.
wxString Text(int stringId);
/// The UTF-8 text of a control's value, as the cores take it.
std::string Utf8(const wxString& text);
/// Flags for an ordinary item: the standard border on every side.
wxSizerFlags Item();
/// A framed group with a title; create the group's controls with group->GetStaticBox() as parent.
wxStaticBoxSizer* Group(wxWindow* parent, int titleId, int orient = wxVERTICAL);
/// A static text from the string table; wrapWidth > 0 wraps it at that width (in DIPs).
wxStaticText* Label(wxWindow* parent, int stringId, int wrapWidth = 0);

} // namespace ui

/// A dialog laid out with sizers: its own content on top, the button row below. Data exchange is
/// done by validators on the controls (TransferDataToWindow when shown, Validate and
/// TransferDataFromWindow on the affirmative button), as wxDialog does by default.
class StandardDialog : public wxDialog {
public:
    /// A button of the row: its id (wxID_OK, wxID_CANCEL, ...) and its label's string id.
    struct Button {
        wxWindowID id;
        int labelId;
    };

    StandardDialog(wxWindow* parent, const wxString& title, long style = wxDEFAULT_DIALOG_STYLE);

protected:
    /// The vertical sizer that receives the dialog's controls.
    wxBoxSizer* ContentSizer() const { return m_content; }
    /// Adds the platform's stock buttons (wxOK, wxCANCEL, wxYES, wxNO, ...), then fits and centres.
    void CreateButtons(long flags = wxOK | wxCANCEL);
    /// Adds buttons with the program's own labels, in the platform's order, then fits and centres.
    void CreateButtons(std::initializer_list<Button> buttons);

private:
    void FinishLayout(wxSizer* buttons);

    wxBoxSizer* m_content = nullptr;
};
