#pragma once
#include <string>

namespace fuzz {

/// Aborts when cleaned markup holds a comment, a forbidden element, an event or namespaced
/// attribute, an unescaped '<' or '>' in a value, or a link with a scheme that runs.
void CheckCleaned(const std::string& markup);

} // namespace fuzz
