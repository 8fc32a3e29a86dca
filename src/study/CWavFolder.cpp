/*
 * Finds a sound file by name in the "wav" folder of a data directory. Find tries the exact path
 * first and touches the index only when that fails, so Refresh costs nothing for names typed in
 * the right case. Both steps end with a check of the disk itself.
 */
#include "study/CWavFolder.h"

#include "platform/text/FileNames.h"

namespace fs = std::filesystem;

namespace {

std::string FoldCase(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// The overload with an error code makes a missing or unreachable file count as false instead of
// throwing.
bool IsRegularFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

} // namespace

bool CWavFolder::IsSafeName(const std::string& name)
{
    // The length 3 keeps the NUL in the set of refused characters; without it the literal would
    // end before the NUL.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<fs::path> CWavFolder::Find(const fs::path& dataDir, const std::string& name)
{
    if (!IsSafeName(name))
        return std::nullopt;
    const fs::path folder = platform::FindFileNoCase(dataDir, "wav");
    const fs::path exact = folder / name;
    if (IsRegularFile(exact))
        return exact;
    Refresh(folder);
    const auto found = m_names.find(FoldCase(name));
    if (found == m_names.end())
        return std::nullopt;
    const fs::path file = folder / found->second;
    // The index also takes in subfolders, and an indexed file may have gone since, so the hit is
    // checked again.
    if (!IsRegularFile(file))
        return std::nullopt;
    return file;
}

void CWavFolder::Refresh(const fs::path& folder)
{
    std::error_code ec;
    const fs::file_time_type stamp = fs::last_write_time(folder, ec);
    if (ec) {
        m_indexed = false;
        m_names.clear();
        return;
    }
    if (m_indexed && folder == m_folder && stamp == m_stamp)
        return;
    m_names.clear();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string onDisk = it->path().filename().string();
        auto [entry, added] = m_names.emplace(FoldCase(onDisk), onDisk);
        // Of names that differ only in case the smallest in byte order wins, whatever order the
        // folder is listed in: "A.wav" beats "a.wav".
        if (!added && onDisk < entry->second)
            entry->second = onDisk;
    }
    m_folder = folder;
    m_stamp = stamp;
    // A listing that broke off leaves the index unmarked, so the next call reads the folder again.
    m_indexed = !ec;
}
