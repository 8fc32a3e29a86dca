#pragma once
#include <string>
#include <vector>

/// The saved dock state of the main window's bars: the docking manager's perspective text,
/// "layout2|name=...;caption=...;dir=...;...|...|dock_size(d,l,r)=n|".
namespace dockstate {

/// Longer texts are not dock states of this program.
constexpr size_t kMaxLength = 16 * 1024;

/// The pane names in the text, in order; empty when it is not a perspective.
std::vector<std::string> PaneNames(const std::string& perspective);

/// Whether the text may be loaded into a manager whose panes are named panes: a perspective of
/// bounded length that names each of them exactly once and nothing else.
bool Acceptable(const std::string& perspective, const std::vector<std::string>& panes);

} // namespace dockstate
