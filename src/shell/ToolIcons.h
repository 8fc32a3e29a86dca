#pragma once
#include <string>

/// The toolbar button images, drawn as SVG on a 24 x 24 grid in the colours of the desktop
/// theme, so that they stay sharp at both sizes and readable on a light or a dark theme.
namespace toolicons {

/// Colours as "#rrggbb".
struct Palette {
    std::string text;      ///< outlines: the button text colour
    std::string highlight; ///< the lit side of a button: fields to type in
    std::string accent;    ///< the theme's selection colour
};

/// Whether a button image exists for the command.
bool Has(int command);

/// The SVG document of the command's image in the palette; strokeWidth in grid units (a little
/// more for the small size keeps its lines a pixel and a half wide). Empty when there is none.
std::string Svg(int command, const Palette& palette, double strokeWidth = 2.0);

} // namespace toolicons
