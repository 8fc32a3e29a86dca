/*
 * Offers a modal choice of one toolbar; GetChosen counts only after ShowModal returned wxID_OK,
 * since it also reads 0 after Cancel.
 */
#pragma once
#include <wx/dialog.h>

class wxListBox;

/// Asks which toolbar to customise: 0 Task, 1 Navigation, 2 Search, 3 Misc.
class CToolbarSelectDlg : public wxDialog {
public:
    enum { IDD = 151, IDC_TOOLBAR_LIST = 1003 };

    explicit CToolbarSelectDlg(wxWindow* parent);

    int GetChosen() const { return m_chosen; }
    wxListBox* GetList() const { return m_list; }

private:
    void OnOK(wxCommandEvent& event);

    wxListBox* m_list = nullptr;
    int m_chosen = 0;

    wxDECLARE_EVENT_TABLE();
};
