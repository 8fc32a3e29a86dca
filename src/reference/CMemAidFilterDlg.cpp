/*
 * Asks for one of two filter choices and keeps the answer in the settings. The constructor reads
 * the stored value, the dialog's opening sets the radio buttons from it, and OK reads them back
 * and writes it.
 */
#include "reference/CMemAidFilterDlg.h"

#include "foundation/settings/CMemAidFilterSection.h"

#include <wx/radiobut.h>
#include <wx/statbox.h>

namespace {

enum : int { kCaption = 1916, kGroup = 1917, kAllWords = 1918, kCurrentWord = 1919 };

} // namespace

CMemAidFilterDlg::CMemAidFilterDlg(wxWindow* parent)
    : StandardDialog(parent, ui::Text(kCaption)),
      m_choice(int(CMemAidFilterSection().ReadDWORD(CMemAidFilterSection::Criteria)))
{
    wxStaticBoxSizer* group = ui::Group(this, kGroup);
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP starts a group that the next button joins, so choosing one clears the other.
    m_allWords = new wxRadioButton(box, kAllWordsId, ui::Text(kAllWords), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_currentWord = new wxRadioButton(box, kCurrentWordId, ui::Text(kCurrentWord));
    group->Add(m_allWords, ui::Item());
    group->Add(m_currentWord, ui::Item());
    ContentSizer()->Add(group, ui::Item().Expand());
    CreateButtons();
}

bool CMemAidFilterDlg::TransferDataToWindow()
{
    m_allWords->SetValue(m_choice == 0);
    m_currentWord->SetValue(m_choice == 1);
    return StandardDialog::TransferDataToWindow();
}

bool CMemAidFilterDlg::TransferDataFromWindow()
{
    // Everything except a set "current word" button is stored as 0.
    m_choice = m_currentWord->GetValue() ? 1 : 0;
    CMemAidFilterSection().WriteDWORD(CMemAidFilterSection::Criteria, DWORD(m_choice));
    return StandardDialog::TransferDataFromWindow();
}
