#include "foundation/ado/ComErrorBox.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <cstdio>
#include <vector>

#ifndef LEXIWHEEL_SUPPORT_HOST
#error "LEXIWHEEL_SUPPORT_HOST names the support web site; the build defines it"
#endif

namespace {

constexpr int kComErrorText = 301;
constexpr long kPointer = long(0x80004003L);

std::string FormatText(const std::string& format, const std::string& source,
                       const std::string& description, const std::string& host)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), source.c_str(), description.c_str(),
                                   host.c_str());
    if (size < 0)
        return format;
    std::vector<char> text(size_t(size) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), source.c_str(), description.c_str(),
                  host.c_str());
    return std::string(text.data(), size_t(size));
}

} // namespace

void ShowComError(const ado::ComError& error)
{
    msgbox::Show(FormatText(strings::Load(kComErrorText), error.Source(), error.Description(),
                            LEXIWHEEL_SUPPORT_HOST),
                 msgbox::OK);
}

ado::ComError NullObjectError()
{
    return ado::ComError(kPointer, {}, {});
}
