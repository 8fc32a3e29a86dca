/*
 * Lists the stored drilling sections and hands back the number and subject of the one selected.
 * The constructor builds the columns and calls FillList, which reads the Drilling table; OnSelect
 * takes the result from the list itself, the number from the first column's text and the subject
 * from the item data.
 */
#include "drill/CDrillingListDlg.h"

#include "foundation/ado/ComErrorBox.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"

#include <cstdio>

#include <wx/listctrl.h>

namespace {

enum : int {
    kCaption = 975,
    kSelect = 976,
    kCancel = 977,
    // Six column titles follow one another from here, 978 to 983.
    kFirstColumn = 978,
    // TypeText adds the type to this id, so the three subject names have to stay consecutive.
    kAntonyms = 971,
    kUnknownSubject = 984,
};
// The shares add up to 10, so the columns together fill the list's width but for the rounding: at
// 556 pixels a tenth is 55 and 6 pixels stay free.
constexpr int kColumnTenths[] = {1, 3, 3, 1, 1, 1};

std::string DateText(const ado::Variant& value)
{
    // A section without a time gets an empty cell instead of a date conversion.
    if (value.IsNullOrEmpty())
        return {};
    const ado::DateTime d = value.ToDate();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return text;
}

} // namespace

CDrillingListDlg::CDrillingListDlg(wxWindow* parent, std::filesystem::path database)
    : StandardDialog(parent, ui::Text(kCaption), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_database(database.empty() ? QuestionDatabase() : std::move(database))
{
    m_list = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(560, 260),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    ContentSizer()->Add(m_list, ui::Item().Expand().Proportion(1));
    CreateButtons({{wxID_OK, kSelect}, {wxID_CANCEL, kCancel}});
    const int tenth = m_list->GetClientSize().GetWidth() / 10;
    for (int column = 0; column < 6; ++column)
        m_list->InsertColumn(column, ui::Text(kFirstColumn + column), wxLIST_FORMAT_CENTRE, tenth * kColumnTenths[column]);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelect(); }, wxID_OK);
    FillList();
}

std::filesystem::path CDrillingListDlg::QuestionDatabase()
{
    return CApplicationSection::DataFile("PaperTests.mdb");
}

std::string CDrillingListDlg::TypeText(long type)
{
    return strings::Load(type >= 0 && type <= 2 ? kAntonyms + static_cast<int>(type) : kUnknownSubject);
}

void CDrillingListDlg::FillList()
{
    m_list->DeleteAllItems();
    // A database error ends the filling with a box; the dialog still opens with the rows read so
    // far.
    CallShowingComError([&] {
        auto set = ado::Recordset::Create();
        set->Open("SELECT DrillNumber, DrillTime, Type, Questions, TimeSpend, Errors FROM Drilling ORDER BY DrillNumber",
                  ado::Connection::Open(m_database), ado::LockType::ReadOnly);
        for (long row = 0; !set->IsEOF(); set->MoveNext(), ++row) {
            const long type = static_cast<long>(set->GetValue(2).ToInt());
            const long item = m_list->InsertItem(row, wxString::FromUTF8(set->GetValue(0).ToString()));
            m_list->SetItem(item, 1, wxString::FromUTF8(DateText(set->GetValue(1))));
            m_list->SetItem(item, 2, wxString::FromUTF8(TypeText(type)));
            for (int column = 3; column < 6; ++column)
                m_list->SetItem(item, column, wxString::FromUTF8(set->GetValue(column).ToString()));
            // The cell shows only the subject's name, so the number is kept here for OnSelect.
            m_list->SetItemData(item, type);
        }
    });
}

void CDrillingListDlg::OnSelect()
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With nothing selected the dialog stays open.
    if (item == -1)
        return;
    m_drillNumber = std::strtol(ui::Utf8(m_list->GetItemText(item, 0)).c_str(), nullptr, 10);
    m_type = static_cast<int>(m_list->GetItemData(item));
    EndModal(wxID_OK);
}
