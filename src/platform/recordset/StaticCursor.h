#pragma once
#include "platform/recordset/BaseTableWriter.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Cursor.h"
#include "platform/recordset/RowStore.h"
#include "platform/recordset/SortSpec.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ado {

/// The rows of one query, read at once into a row store shared with the clones, seen through a
/// view: the row indices in the current sort order that pass the filter. Bookmarks are 1-based
/// row ordinals (reals, as ADO's client cursor gives them) and survive Sort and Filter. A Find
/// of "column >= value" (or = or >) on rows sorted by that column bisects the view. The view of
/// each sort order used under the current filter is kept while its rows and sort columns are
/// unchanged, so that going back to an order costs nothing, and each view maps a row to its
/// place once a bookmark is sought in it.
class StaticCursor : public Cursor {
public:
    /// Runs the statement (values bound in order) and reads all its rows.
    StaticCursor(ConnectionPtr connection, std::string sql, SqlOrigin origin, std::vector<Variant> values);

    const ColumnSet& Columns() const override { return m_store->Columns(); }
    ValueView Value(size_t column) const override;
    bool IsBOF() const override;
    bool IsEOF() const override;
    bool HasRow() const override;

    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(long count, BookmarkStart start) override;
    long RecordCount() const override;
    long AbsolutePosition() const override;
    Variant Bookmark() const override;
    void SetBookmark(const Variant& bookmark) override;

    void SetFilter(const Criteria* filter) override;
    void Find(const Criteria& criteria, long skip, SearchDirection direction) override;
    void SetSort(const SortSpec& sort) override;
    std::unique_ptr<Cursor> Clone() const override;

    void PrepareNew(EditBuffer& values) override;
    void WriteCurrent(const EditBuffer& values) override;
    void Insert(const EditBuffer& values) override;
    void DeleteCurrent() override;
    void DeleteGroup() override;
    void Requery() override;
    bool IsUpdatable(size_t column) const override { return m_writer->IsUpdatable(column); }

private:
    StaticCursor(const StaticCursor& other);
    void Load();
    void BuildView();
    void SyncWithStore();
    size_t CurrentRow() const { return m_view[static_cast<size_t>(m_position)]; }
    long Size() const { return static_cast<long>(m_view.size()); }
    bool IsViewSortedBy(size_t column) const;
    std::optional<long> Bisect(const Criteria::Comparison& comparison, long from) const;
    void RemoveFromView(size_t row);
    bool IsViewCurrent() const;
    std::vector<std::uint64_t> SortVersions() const;
    std::vector<std::uint64_t> FilterVersions() const;
    void KeepView();
    bool RestoreView();
    void ViewChanged() { m_positions.clear(); }
    /// The view's place of the row, or -1.
    long PlaceOf(std::uint32_t row);

    struct RowAt : RowValues {
        const RowStore& store;
        size_t row;
        RowAt(const RowStore& s, size_t r) : store(s), row(r) {}
        ValueView Value(size_t column) const override { return store.Value(row, column); }
    };

    ConnectionPtr m_connection;
    std::string m_sql;
    SqlOrigin m_origin;
    std::vector<Variant> m_values;
    std::shared_ptr<RowStore> m_store;
    std::shared_ptr<BaseTableWriter> m_writer;

    SortSpec m_sort;
    std::optional<Criteria> m_filter;
    std::vector<std::uint32_t> m_view;
    std::vector<std::uint32_t> m_positions; ///< row -> place + 1 (0: not in the view); empty until needed
    std::uint64_t m_viewStructure = 0;
    std::vector<std::uint64_t> m_viewSortVersions;
    std::vector<std::uint64_t> m_viewFilterVersions; ///< every column's, under a filter
    bool m_viewSorted = true; ///< false once a new row was appended out of order

    struct KeptView {
        std::vector<std::uint32_t> rows;
        std::vector<std::uint32_t> positions;
        std::uint64_t structure = 0;
        std::vector<std::uint64_t> sortVersions;
        std::vector<std::uint64_t> filterVersions;
    };
    /// The views of other sort orders under the current filter, by SortSpec::CacheKey.
    std::unordered_map<std::string, KeptView> m_keptViews;
    long m_position = 0;      ///< -1 BOF, Size() EOF
    bool m_currentDeleted = false;
};

} // namespace ado
