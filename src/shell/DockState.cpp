/*
 * Pulls the pane names out of a saved layout text and decides whether that text fits the panes at
 * hand. Acceptable relies on PaneNames returning an empty list for text it cannot read.
 */
#include "shell/DockState.h"

#include <algorithm>
#include <sstream>

namespace dockstate {
namespace {

const char kHeader[] = "layout2|";

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // A closing separator yields no extra part, but two in a row yield an empty one, which
    // PaneNames rejects.
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

} // namespace

std::vector<std::string> PaneNames(const std::string& perspective)
{
    if (perspective.compare(0, sizeof kHeader - 1, kHeader) != 0)
        return {};
    std::vector<std::string> names;
    for (const std::string& block : Split(perspective.substr(sizeof kHeader - 1), '|')) {
        if (block.compare(0, 10, "dock_size(") == 0)
            continue;
        // Anything else than a pane or a dock size: not a perspective this program wrote.
        if (block.compare(0, 5, "name=") != 0)
            return {};
        // In "name=left;caption=x" the semicolon is at 9, so 9 - 5 = 4 characters are taken.
        const size_t end = block.find(';');
        names.push_back(block.substr(5, end == std::string::npos ? std::string::npos : end - 5));
    }
    return names;
}

bool Acceptable(const std::string& perspective, const std::vector<std::string>& panes)
{
    if (perspective.size() > kMaxLength || perspective.find_first_of("\r\n") != std::string::npos)
        return false;
    std::vector<std::string> names = PaneNames(perspective);
    std::vector<std::string> expected = panes;
    // Sorting makes order irrelevant while a repeated name still breaks equality.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    return !names.empty() && names == expected;
}

} // namespace dockstate
