/*
 * Finds files whose stored names may differ in case from the names asked for, scanning the folder
 * only when the exact name is missing.
 */
#include "platform/text/FileNames.h"

#include "platform/text/TextCompare.h"

namespace fs = std::filesystem;

namespace platform {

fs::path FindFileNoCase(const fs::path& folder, const std::string& name)
{
    const fs::path exact = folder / name;
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    // A folder that cannot be read ends the loop through ec instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (ado::EqualsNoCase(it->path().filename().string(), name))
            return it->path();
    return exact;
}

fs::path DataFile(const std::string& dataDirectory, const std::string& name)
{
    return FindFileNoCase(dataDirectory.empty() ? fs::path("/") : fs::path(dataDirectory), name);
}

} // namespace platform
