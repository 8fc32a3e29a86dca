#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <filesystem>
#include <string>

class wxListCtrl;

/// "Drilling List": the stored sections in the order of their numbers; "Select" gives the
/// chosen one's number and subject.
class CDrillingListDlg : public StandardDialog {
public:
    enum : int { IDC_LIST = 1129 };

    /// The question database of the data folder when no file is given.
    explicit CDrillingListDlg(wxWindow* parent, std::filesystem::path database = {});

    long GetChosenDrillNumber() const { return m_drillNumber; }
    int GetChosenType() const { return m_type; }

    /// The Type column's text.
    static std::string TypeText(long type);
    /// "PaperTests.mdb" in the data folder of "Application Path".
    static std::filesystem::path QuestionDatabase();
    void FillList();

private:
    void OnSelect();

    wxListCtrl* m_list = nullptr;
    std::filesystem::path m_database;
    long m_drillNumber = -1;
    int m_type = -1;
};
