#pragma once
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/Criteria.h"
#include "platform/recordset/RecordsetTypes.h"
#include "platform/recordset/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ado {

class SortSpec;

/// The pending values of the row being edited or added, one slot per column.
using EditBuffer = std::vector<std::optional<Variant>>;

/// What a record set moves over: the rows of a static set or a table read through its index.
/// The record set checks state and pending edits before calling; a cursor only positions, reads
/// and writes. Operations a kind does not offer throw ComError ("Object or provider is not
/// capable of performing requested operation.").
class Cursor : public RowValues {
public:
    ~Cursor() override = default;

    virtual const ColumnSet& Columns() const = 0;
    virtual bool IsBOF() const = 0;
    virtual bool IsEOF() const = 0;
    /// On a row that has not been deleted.
    virtual bool HasRow() const = 0;

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual void Move(long count, BookmarkStart start) = 0;
    virtual long RecordCount() const = 0;
    virtual long AbsolutePosition() const = 0;
    virtual Variant Bookmark() const = 0;
    virtual void SetBookmark(const Variant& bookmark) = 0;

    /// Null removes the filter. Both move to the first row that passes.
    virtual void SetFilter(const Criteria* filter) = 0;
    virtual void Find(const Criteria& criteria, long skip, SearchDirection direction) = 0;
    virtual void SetSort(const SortSpec& sort);
    virtual void SetIndex(const std::string& index);
    /// The column the index orders by; none without an index.
    virtual std::optional<size_t> IndexColumn() const { return std::nullopt; }
    virtual void Seek(const Variant& key, SeekOption option);
    virtual std::unique_ptr<Cursor> Clone() const;

    /// Fills in what a new row gets before it is saved (the next counter value).
    virtual void PrepareNew(EditBuffer& values) = 0;
    virtual void WriteCurrent(const EditBuffer& values) = 0;
    /// Saves a new row, which becomes the current row.
    virtual void Insert(const EditBuffer& values) = 0;
    virtual void DeleteCurrent() = 0;
    virtual void DeleteGroup() = 0;
    /// Reads the rows again and goes to the first.
    virtual void Requery() = 0;
    /// Whether a value of the column can be written (a computed column cannot).
    virtual bool IsUpdatable(size_t column) const = 0;
};

} // namespace ado
