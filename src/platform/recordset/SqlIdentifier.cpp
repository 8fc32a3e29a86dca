/*
 * Builds quoted SQL names: a"b becomes "a""b", so an inner quote cannot end the name.
 */
#include "platform/recordset/SqlIdentifier.h"

namespace ado {

std::string QuoteIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

} // namespace ado
