#pragma once
#include <string>
#include <string_view>

namespace ado {

/// The name as an SQL identifier: in double quotes, inner double quotes doubled. Every table,
/// view, index and column name the layer puts into SQL goes through this.
std::string QuoteIdentifier(std::string_view name);

} // namespace ado
