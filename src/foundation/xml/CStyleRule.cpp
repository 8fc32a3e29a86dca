/*
 * Writes a style rule as CSS text that CStyleSheetRules can read again.
 */
#include "foundation/xml/CStyleRule.h"

#include <cstdio>

namespace {

std::string ColorText(ColorRef color)
{
    // Red is the lowest byte, so 0x000080FF gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(color & 0xFF), unsigned((color >> 8) & 0xFF),
                  unsigned((color >> 16) & 0xFF));
    return text;
}

} // namespace

std::string CStyleRule::ToString() const
{
    // The blank after the brace matters: the parser looks for " color:" with a leading blank.
    std::string text = "." + name + "{ ";
    if (color)
        text += "color:" + ColorText(*color) + "; ";
    if (backgroundColor)
        text += "background-color:" + ColorText(*backgroundColor) + "; ";
    text += "font-family:" + fontFamily + "; ";
    text += "font-size:" + fontSize + "; ";
    text += "font-style:" + fontStyle + "; ";
    text += "font-weight:" + fontWeight + ";}";
    return text;
}
