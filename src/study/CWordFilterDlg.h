#pragma once
#include "platform/dialogs/StandardDialog.h"
#include "study/CWordFilter.h"
#include "study/CWordFilterValues.h"

#include <array>
#include <string>

class wxComboBox;
class wxDatePickerCtrl;
class wxTextCtrl;

/// Collects the word filter's conditions: an operation and a value for each of two conditions
/// in four groups, with the relation of each group's two. Reads its settings once, when it is
/// built, and keeps them between openings. ShowModal gives wxID_OK ("Apply Filter": the controls
/// are read and every value saved), kRemoveFilter (nothing read or saved) or wxID_CANCEL.
class CWordFilterDlg : public StandardDialog {
public:
    enum : int { kRemoveFilter = 250 };
    enum : int {
        IDC_RANGE_OPERATION_1 = 1019,
        IDC_RANGE_DATA_1 = 1020,
        IDC_RANGE_RELATION = 1021,
        IDC_RANGE_OPERATION_2 = 1022,
        IDC_RANGE_DATA_2 = 1023,
        IDC_DIFFICULTY_OPERATION_1 = 1024,
        IDC_DIFFICULTY_RELATION = 1025,
        IDC_DIFFICULTY_DATA_1 = 1026,
        IDC_DIFFICULTY_DATA_2 = 1027,
        IDC_DIFFICULTY_OPERATION_2 = 1028,
        IDC_STUDIES_OPERATION_1 = 1029,
        IDC_STUDIES_DATA_1 = 1030,
        IDC_STUDIES_RELATION = 1031,
        IDC_STUDIES_OPERATION_2 = 1032,
        IDC_STUDIES_DATA_2 = 1033,
        IDC_LAST_STUDIED_OPERATION_1 = 1034,
        IDC_LAST_STUDIED_RELATION = 1035,
        IDC_LAST_STUDIED_OPERATION_2 = 1037,
        IDC_LAST_STUDIED_DATE_1 = 1039,
        IDC_LAST_STUDIED_DATE_2 = 1040,
        IDC_REMOVE_FILTER = 1041,
    };

    explicit CWordFilterDlg(wxWindow* parent);

    /// The filter as criteria text, the values pasted as typed; empty: no filter.
    std::string BuildFilter();
    /// The filter as values, for the word list. Throws ado::ComError when a condition does not
    /// parse (see CWordFilter::FromValues).
    CWordFilter BuildWordFilter();
    const CWordFilterValues& Values() const { return m_values; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    struct GroupControls {
        std::array<wxComboBox*, CWordFilterValues::kConditions> operation{};
        std::array<wxWindow*, CWordFilterValues::kConditions> data{};
        wxComboBox* relation = nullptr;
    };

    void CreateControls();
    wxSizer* CreateGrid(wxWindow* parent);
    void AddGroup(wxWindow* parent, wxSizer* grid, WordFilterGroup group);
    wxWindow* CreateData(wxWindow* parent, WordFilterGroup group, int condition, int id);
    wxSizer* CreateButtonColumn();
    void OnApply();

    CWordFilterValues m_values;
    std::array<GroupControls, CWordFilterValues::kGroups> m_controls;
};
