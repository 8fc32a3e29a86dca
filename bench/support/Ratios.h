#pragma once
// A main for benchmarks that compare the program's work with a plain baseline: after the usual
// report it prints, for each pair named with CompareWith, both times and their ratio.
#include <string>

namespace bench {

/// Prints "<project> / <baseline>" at the end of the run. The names are benchmark names (a
/// repeated benchmark's median is used); a counter name picks that counter instead of the time.
bool CompareWith(const std::string& project, const std::string& baseline, const std::string& counter = "");

} // namespace bench
