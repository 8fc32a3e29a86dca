#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// A colour as 0x00BBGGRR (the layout wxColour::GetRGB() uses).
using ColorRef = std::uint32_t;

/// One CSS class rule of a style sheet's style block, as the display settings edit it.
struct CStyleRule {
    /// The class name without its dot.
    std::string name;
    /// Unset when the rule gave no value; then the written rule leaves the property out.
    std::optional<ColorRef> color;
    std::optional<ColorRef> backgroundColor;
    /// Without double quotes.
    std::string fontFamily;
    std::string fontSize;
    std::string fontStyle;
    std::string fontWeight;

    /// ".name{ color:#rrggbb; background-color:#rrggbb; font-family:...; font-size:...;
    /// font-style:...; font-weight:...;}"
    std::string ToString() const;
};
