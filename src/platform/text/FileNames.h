#pragma once
#include <filesystem>
#include <string>

namespace platform {

/// The file `name` in `folder`, found without regard to case ("Kestrone.MDB" finds
/// "kestrone.mdb"). The exact name wins; when nothing matches, folder / name is returned.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

/// A file of the data directory. An empty data directory means the file system's root.
std::filesystem::path DataFile(const std::string& dataDirectory, const std::string& name);

} // namespace platform
