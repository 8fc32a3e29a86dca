#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A value stored in a settings file: a 32-bit number or a text.
struct RegValue {
    enum class Type { Dword, String };
    Type type = Type::Dword;
    std::uint32_t dword = 0;
    std::string text;
};

/// A settings store kept as a text file in the layout of a registry export:
///   Windows Registry Editor Version 5.00
///   [HKEY_LOCAL_MACHINE\Software\Tarsk Software\Kestrone\Options\Pronounce]
///   "Repeat Times"=dword:00000003
///   "Current Book"="All"
/// Keys are given relative to the file's root key ("" is the root itself, "Options\\Pronounce" a
/// subkey). Key paths and value names compare without case and keep the case they were written
/// with. The parsed file is kept in memory and checked against the file's device, inode, size and
/// modification time (ns) at every call, so every call sees the file as it is now; a file that
/// vanished reads as nothing. Every write replaces the file at once and atomically (a temporary file
/// beside it, flushed, given the file's permissions, then renamed over it), except a deferred write,
/// which is held in memory (and read back from there) until Flush, the next write, or the first
/// call after it has waited kDeferral. Lines that do not parse are skipped when reading and kept as
/// they are when writing. Not thread-safe: one thread uses it.
class RegFile {
public:
    /// createOnDemand: whether a write may create a missing file (the user-interface store);
    /// the program's settings root is never created.
    RegFile(std::filesystem::path path, std::string rootKey, bool createOnDemand);

    const std::filesystem::path& Path() const { return m_path; }

    /// The file exists and can be read and replaced.
    bool Available(std::string* why = nullptr) const;
    bool KeyExists(const std::string& key) const;
    /// Adds the key when it is missing. False when the file cannot be written.
    bool CreateKey(const std::string& key);
    std::optional<RegValue> Read(const std::string& key, const std::string& name) const;
    bool Write(const std::string& key, const std::string& name, const RegValue& value);
    /// The same write held back for at most kDeferral; false for a value Write would refuse.
    bool WriteDeferred(const std::string& key, const std::string& name, const RegValue& value);
    bool HasDeferred() const { return !m_deferred.empty(); }
    /// Writes the deferred values now; true when none is left waiting.
    bool Flush();

    static constexpr std::chrono::milliseconds kDeferral{1000};

private:
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp& other) const;
    };
    struct Deferred {
        std::string key, name;
        RegValue value;
    };
    using Lines = std::vector<std::string>;

    std::string KeyHeader(const std::string& key) const;
    /// The file's device, inode, size and modification time; null when it is no regular file.
    std::optional<Stamp> StampNow() const;
    /// The file's lines with the deferred values applied; null when the file cannot be read.
    const Lines* Current() const;
    /// What a write starts from: the current lines, or for a missing file that a write may
    /// create, a new file's with the deferred values; null when the write cannot be made.
    std::optional<Lines> LinesToWrite(const Lines* current) const;
    void FlushIfDue() const;
    void Apply(Lines& lines, const std::string& key, const std::string& name, const RegValue& value) const;
    bool Store(Lines lines) const;
    bool Replace(const std::string& text) const;

    std::filesystem::path m_path;
    std::string m_rootKey;
    bool m_createOnDemand;

    mutable std::optional<Lines> m_lines;
    mutable Stamp m_stamp;
    mutable bool m_trusted = false; ///< false while the file may still change within its stamp's tick
    mutable std::vector<Deferred> m_deferred;
    mutable std::chrono::steady_clock::time_point m_deferredSince;
};

} // namespace platform
