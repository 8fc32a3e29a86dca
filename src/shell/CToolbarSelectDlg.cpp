/*
 * Fills a list with the toolbars' captions and turns the selected row into the dialog's answer.
 * The OK button and a double click on a row share OnOK, which stores the row before it ends the
 * modal loop.
 */
#include "shell/CToolbarSelectDlg.h"

#include "platform/text/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {
enum { kCaption = 1850, kOk = 1851, kCancel = 1852 };
// The row number is the answer, so this order is part of the contract with the caller: 61238, the
// Task bar's caption, has to stay at 0.
const int kBarCaptions[] = {61238, 61237, 61239, 61257};

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }
} // namespace

wxBEGIN_EVENT_TABLE(CToolbarSelectDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CToolbarSelectDlg::OnOK)
    EVT_LISTBOX_DCLICK(IDC_TOOLBAR_LIST, CToolbarSelectDlg::OnOK)
wxEND_EVENT_TABLE()

CToolbarSelectDlg::CToolbarSelectDlg(wxWindow* parent) : wxDialog(parent, IDD, Text(kCaption))
{
    m_list = new wxListBox(this, IDC_TOOLBAR_LIST, wxDefaultPosition, wxSize(180, 100));
    for (int caption : kBarCaptions)
        m_list->Append(Text(caption));
    m_list->SetSelection(0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, Text(kOk)), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, Text(kCancel)));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

void CToolbarSelectDlg::OnOK(wxCommandEvent&)
{
    const int selection = m_list->GetSelection();
    // With nothing selected the answer falls back to row 0, so it is a valid row in either case.
    m_chosen = selection == wxNOT_FOUND ? 0 : selection;
    EndModal(wxID_OK);
}
