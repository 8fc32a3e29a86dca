#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class ColumnSet;

/// A parsed Sort text: "Word", "ListNo DESC", "a ASC, b DESC"; "" is the natural order.
struct SortKey {
    size_t column = 0;
    bool descending = false;
};

class SortSpec {
public:
    SortSpec() = default;
    /// Throws ComError for an unknown column or a malformed text.
    static SortSpec Parse(std::string_view text, const ColumnSet& columns);

    bool Empty() const { return m_keys.empty(); }
    const std::vector<SortKey>& Keys() const { return m_keys; }
    /// Identifies the order for the cache of computed orders.
    std::string CacheKey() const;

private:
    std::vector<SortKey> m_keys;
};

} // namespace ado
