#pragma once
#include <string>
#include <string_view>

namespace ado {

/// The comparison of SQLite's NOCASE collation, which the record sets use for Sort, Filter, Find,
/// Seek and field names: ASCII letters compare without case, every other byte by value (UTF-8
/// byte order is code point order), a shorter prefix first.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
/// The text with ASCII letters lower-cased: a key for maps that ignore case.
std::string FoldCase(std::string_view text);
/// The text without the blanks (spaces, tabs, line breaks) at either end.
std::string_view TrimBlanks(std::string_view text);

} // namespace ado
