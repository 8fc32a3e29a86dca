#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

/// The sound files of a data directory, in its folder "wav". A name is looked up as it stands,
/// then without regard to ASCII case through an index of the folder that is rebuilt only when
/// the folder's modification time changes. Names that could reach outside the folder (empty,
/// "." or "..", or holding "/", "\" or NUL) are refused. Not thread-safe.
class CWavFolder {
public:
    /// The regular file `name` in the data directory's wav folder, or nothing.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& dataDir, const std::string& name);

    /// A single plain file name that stays inside the folder it is joined to.
    static bool IsSafeName(const std::string& name);

private:
    void Refresh(const std::filesystem::path& folder);

    std::filesystem::path m_folder;
    std::filesystem::file_time_type m_stamp;
    bool m_indexed = false;
    /// Name folded to lower case -> the name on disk.
    std::unordered_map<std::string, std::string> m_names;
};
