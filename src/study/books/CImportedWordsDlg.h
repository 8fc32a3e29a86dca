#pragma once
#include "platform/recordset/Recordset.h"
#include "platform/dialogs/StandardDialog.h"

/// Shows the staged words of an import in a read-only grid. The caller sets the record set.
class CImportedWordsDlg : public StandardDialog {
public:
    enum : int { IDC_GRID = 1017 };

    explicit CImportedWordsDlg(wxWindow* parent);
    void SetRecordset(ado::RecordsetPtr rows) { m_rows = std::move(rows); }
    int ShowModal() override;

private:
    ado::RecordsetPtr m_rows;
};
