#pragma once
#include "platform/recordset/Recordset.h"

#include <wx/grid.h>

/// A grid showing the rows and columns of a record set and writing edited cells back to it. The
/// current row is the grid's cursor row, numbered from 1 as a bookmark.
class CDataGridCtrl : public wxGrid {
public:
    CDataGridCtrl() = default;
    /// The grid as a child window; with a record set, bound to it.
    bool Create(wxWindow* parent, wxWindowID id, ado::RecordsetPtr recordset = nullptr, long style = 0);
    /// Shows the record set's rows (keeping it); a failure is reported and returns false.
    bool BindToDataSource(ado::RecordsetPtr recordset);
    /// Shows no rows and lets go of the record set.
    void Unbind();
    const ado::RecordsetPtr& GetRecordset() const { return m_recordset; }

    /// The current row, from 1; 0 when there are no rows.
    long GetBookmark() const;
    void SetBookmark(long row);
    long GetRecordCount() const;
    /// Writes a column of the current row to the record set and its database row.
    void SetCurrentValue(const std::string& column, const ado::Variant& value);
    ado::Variant GetCurrentValue(const std::string& column) const;

private:
    ado::RecordsetPtr m_recordset;
};
