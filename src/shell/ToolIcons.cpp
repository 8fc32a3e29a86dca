/*
 * Builds a button's SVG document by looking up its shape template, wrapping it in a common group
 * and filling in colours and stroke width. The templates are fixed text built once; each call to
 * Svg works on its own copy, so different palettes and widths do not affect each other.
 */
#include "shell/ToolIcons.h"

#include "platform/commands/CommandIds.h"

#include <cstdio>
#include <map>

namespace toolicons {
namespace {

// Shapes on the 24 x 24 grid. Tokens: {T} text, {H} highlight, {A} accent, {W} stroke width.
// Outlined shapes take the stroke of the group around them; secondary lines are the text colour
// let through in part, which reads on a dark theme where the shadow colour would not.
const std::map<int, const char*>& Shapes()
{
    // Built on the first call and kept, so the iterators used by Svg stay valid. Adjacent literals
    // join into one string. The surrounding group sets no fill, so a shape stays hollow unless it
    // names one. Lower-case path letters are relative: the filter's "M3 4h18l-7 8" runs from (3,4)
    // to (21,4) and on to (14,12). A stroke spreads half its width to each side, so at width 2 a
    // line at 21 reaches 22; leave that margin within the 24 units. If a command is listed twice,
    // the first entry is kept.
    static const std::map<int, const char*> shapes = {
        {cmd::ID_SELECT_BOOK,
         R"(<path d="M5 3h12a2 2 0 0 1 2 2v16H7a2 2 0 0 1-2-2z" fill="{A}" fill-opacity="0.35"/>)"
         R"(<path d="M5 19a2 2 0 0 1 2-2h12"/><path d="M9 7h6M9 10h4" stroke="{T}" stroke-opacity="0.6"/>)"},
        {cmd::ID_LEARN_NEW_WORDS,
         R"(<path d="M2 5c4-1 7 0 10 2c3-2 6-3 10-2v14c-4-1-7 0-10 2c-3-2-6-3-10-2z" fill="{A}" fill-opacity="0.35"/>)"
         R"(<path d="M12 7v14"/>)"},
        {cmd::ID_REVIEW_WORDS,
         R"(<path d="M20 12a8 8 0 1 1-2.4-5.7"/><path d="M18 2v5h-5" fill="none"/>)"
         R"(<path d="M8 12l3 3l5-6" stroke="{A}"/>)"},
        {cmd::ID_BROWSE_WORDS,
         R"(<rect x="3" y="4" width="18" height="16" rx="2" fill="{A}" fill-opacity="0.25"/>)"
         R"(<path d="M7 9h10M7 13h10M7 17h6" stroke="{T}" stroke-opacity="0.6"/>)"},
        {cmd::ID_TEST,
         R"(<rect x="4" y="3" width="16" height="18" rx="2" fill="{A}" fill-opacity="0.25"/>)"
         R"(<path d="M8 9l2 2l4-4M8 16h8" stroke="{A}"/>)"},
        {cmd::ID_DRILL,
         R"(<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="5" stroke="{A}"/>)"
         R"(<circle cx="12" cy="12" r="1.5" fill="{T}"/>)"},
        {cmd::ID_PREVIOUS_WORD, R"(<path d="M16 4l-9 8l9 8z" fill="{A}" fill-opacity="0.5"/>)"},
        {cmd::ID_NEXT_WORD, R"(<path d="M8 4l9 8l-9 8z" fill="{A}" fill-opacity="0.5"/>)"},
        {cmd::ID_AUTO_NAVIGATION,
         R"(<circle cx="12" cy="12" r="9"/><path d="M10 8l6 4l-6 4z" fill="{A}" stroke="{A}"/>)"},
        {cmd::ID_PRONOUNCE,
         R"(<path d="M3 9h4l5-4v14l-5-4H3z" fill="{A}" fill-opacity="0.4"/>)"
         R"(<path d="M16 9a4 4 0 0 1 0 6M19 6a8 8 0 0 1 0 12" stroke="{T}" stroke-opacity="0.6"/>)"},
        {cmd::ID_DELETE_WORD,
         R"(<path d="M4 6h16M9 6V4h6v2"/><path d="M6 6l1 15h10l1-15" fill="{A}" fill-opacity="0.25"/>)"
         R"(<path d="M10 10v7M14 10v7" stroke="{T}" stroke-opacity="0.6"/>)"},
        {cmd::ID_SEARCH_BOX,
         R"(<rect x="2" y="6" width="20" height="12" rx="2" fill="{H}"/><path d="M6 9v6" stroke="{A}"/>)"},
        {cmd::ID_SEARCH_WORD,
         R"(<circle cx="10" cy="10" r="6" fill="{A}" fill-opacity="0.25"/><path d="M14.5 14.5L21 21"/>)"},
        {cmd::ID_HISTORY_BACKWARD, R"(<path d="M20 12H5M11 5l-7 7l7 7" fill="none"/>)"},
        {cmd::ID_HISTORY_FORWARD, R"(<path d="M4 12h15M13 5l7 7l-7 7" fill="none"/>)"},
        {cmd::ID_ENTER_MINI_MODE,
         R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M3 8h18" stroke="{T}" stroke-opacity="0.6"/>)"
         R"(<rect x="11" y="13" width="7" height="4" fill="{A}" stroke="{A}"/>)"},
        {cmd::ID_FILTER, R"(<path d="M3 4h18l-7 8v7l-4 2v-9z" fill="{A}" fill-opacity="0.35"/>)"},
        {cmd::ID_INTERVAL_SLIDER,
         R"(<circle cx="12" cy="13" r="8" fill="{A}" fill-opacity="0.25"/><path d="M12 9v4l3 2M9 2h6"/>)"},
        {cmd::ID_DELAYED_EXPLANATION,
         R"(<path d="M6 3h12M6 21h12M7 3c0 6 10 6 10 9s-10 3-10 9M17 3c0 6-10 6-10 9s10 3 10 9"/>)"
         R"(<path d="M9 19c1-2 5-2 6 0z" fill="{A}" stroke="{A}"/>)"},
    };
    return shapes;
}

// The search resumes behind the inserted value, so a value that contains the token cannot cause an
// endless loop. The token must not be empty, since an empty one is found at every position.
void ReplaceAll(std::string& text, const std::string& token, const std::string& value)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

} // namespace

bool Has(int command) { return Shapes().count(command) != 0; }

std::string Svg(int command, const Palette& palette, double strokeWidth)
{
    auto shape = Shapes().find(command);
    // The same lookup as in Has, so an empty result goes with Has being false.
    if (shape == Shapes().end())
        return {};
    char width[32];
    // Two decimals, so the default 2.0 is written as 2.00 in the C locale; a longer result would
    // be cut to the buffer.
    std::snprintf(width, sizeof width, "%.2f", strokeWidth);
    // The wrapper holds {T} and {W} itself, so it has to be joined to the shape before the
    // replacements run.
    std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)") +
                      R"(<g fill="none" stroke="{T}" stroke-width="{W}" stroke-linecap="round" stroke-linejoin="round">)" +
                      shape->second + "</g></svg>";
    // Each pass also scans the values put in by earlier ones. Colours in the #rrggbb form contain
    // no braces, so none can be mistaken for a later token.
    ReplaceAll(svg, "{T}", palette.text);
    ReplaceAll(svg, "{H}", palette.highlight);
    ReplaceAll(svg, "{A}", palette.accent);
    ReplaceAll(svg, "{W}", width);
    return svg;
}

} // namespace toolicons
