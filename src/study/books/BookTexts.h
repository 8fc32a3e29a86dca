#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace books {

/// A string-table text with its printf placeholders filled in. The Chinese texts name their
/// arguments by position ("%2$s") where their order differs from the English one, so callers
/// always pass the arguments in the English order.
template <typename... Args>
std::string FormatText(const std::string& format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (size < 0)
        return format;
    std::vector<char> text(size_t(size) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    return std::string(text.data(), size_t(size));
}

} // namespace books
