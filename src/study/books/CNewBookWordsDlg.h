#pragma once
#include "platform/recordset/Recordset.h"
#include "platform/dialogs/StandardDialog.h"

/// Shows the words a new book will hold in a read-only grid. The caller sets the record set.
class CNewBookWordsDlg : public StandardDialog {
public:
    enum : int { IDC_GRID = 1017 };

    explicit CNewBookWordsDlg(wxWindow* parent);
    void SetRecordset(ado::RecordsetPtr rows) { m_rows = std::move(rows); }
    int ShowModal() override;

private:
    ado::RecordsetPtr m_rows;
};
