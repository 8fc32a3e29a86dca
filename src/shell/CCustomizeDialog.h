#pragma once
#include "shell/CustomizeModel.h"

#include <wx/dialog.h>

class CToolBarEx;
class wxChoice;
class wxListBox;

/// Customises one toolbar: buttons added, removed and moved on the bar as the user works, the
/// text option applied at once, the icon option when the dialog closes.
class CCustomizeDialog : public wxDialog {
public:
    enum {
        ID_TEXT_OPTION = 1000,
        ID_ICON_OPTION = 1001,
        ID_AVAILABLE = 1010,
        ID_CURRENT,
        ID_ADD,
        ID_REMOVE,
        ID_MOVE_UP,
        ID_MOVE_DOWN,
        ID_RESET,
    };

    explicit CCustomizeDialog(CToolBarEx* bar);

    /// After the dialog closed: the chosen icon size is applied and the bar's state saved.
    void Finish();

    wxListBox* GetAvailableList() const { return m_available; }
    wxListBox* GetCurrentList() const { return m_current; }
    int GetIconOption() const { return m_iconOption; }

private:
    void CreateControls();
    void FillLists(int currentSelection);
    void ApplyLayout(int currentSelection);
    wxString EntryText(int command) const;

    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnTextOption(wxCommandEvent& event);
    void OnIconOption(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    CToolBarEx* m_bar;
    CustomizeModel m_model;
    wxChoice* m_iconCombo = nullptr;
    wxChoice* m_textCombo = nullptr;
    wxListBox* m_available = nullptr;
    wxListBox* m_current = nullptr;
    int m_textOption;
    int m_iconOption;

    wxDECLARE_EVENT_TABLE();
};
