/*
 * Finds a file whose name may differ in case from the one asked for. The exact name is tried
 * first; only then is the folder scanned.
 */
#include "platform/FileNames.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool SameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only; other bytes must match exactly.
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace

fs::path FindFileNoCase(const fs::path& folder, const std::string& name)
{
    const fs::path exact = folder / name;
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    // With the error code, an unreadable folder ends the loop instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameNoCase(it->path().filename().string(), name))
            return it->path();
    // Nothing matched, so the caller gets a path that it must expect not to exist.
    return exact;
}

fs::path DataFile(const std::string& dataDirectory, const std::string& name)
{
    return FindFileNoCase(dataDirectory.empty() ? fs::path("/") : fs::path(dataDirectory), name);
}

} // namespace platform
