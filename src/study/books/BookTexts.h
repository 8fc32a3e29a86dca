#pragma once
#include "platform/text/StringTable.h"

#include <string>

namespace books {

/// A string-table text with its printf placeholders filled in (see strings::Format).
template <typename... Args>
std::string FormatText(const std::string& format, Args... args)
{
    return strings::Format(format, args...);
}

} // namespace books
