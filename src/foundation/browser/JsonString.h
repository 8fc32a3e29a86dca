#pragma once
#include <string>

namespace json {

/// The text as a JSON string literal that is also safe inside script text and inside an HTML
/// script element: quotes, backslashes and control characters escaped, U+2028/U+2029 and
/// '<', '>' written as \u escapes; bytes that are not UTF-8 become U+FFFD.
std::string Quote(const std::string& utf8);

bool IsValidUtf8(const std::string& text);

} // namespace json
