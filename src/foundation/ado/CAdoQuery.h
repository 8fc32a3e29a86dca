#pragma once
#include "foundation/ado/CAdoTable.h"

#include <string>
#include <vector>

/// A table whose rows come from SQL text. Keep one and open it again for other rows.
class CAdoQuery : public CAdoTable {
public:
    using CAdoTable::CAdoTable;
    ~CAdoQuery() override = default;

    /// Closes the former result, then runs the one statement of `sql` into a static record set
    /// (any cursor type gives one) with adLockReadOnly or adLockOptimistic. False after a failure
    /// (reported): a second statement, bad SQL, a missing table. `values` are bound to the "?" of
    /// `sql` in order, so that no value is ever pasted into the text.
    bool Open(const std::string& sql, int cursorType, int lockType, std::vector<ado::Variant> values = {});
};
