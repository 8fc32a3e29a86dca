#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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
/// with. Nothing is cached: every call reads the file as it is now, and every write replaces it
/// atomically (a temporary file beside it, flushed, then renamed over it). Lines that do not parse
/// are skipped when reading and kept as they are when writing. Not thread-safe: one thread uses it.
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

private:
    std::string KeyHeader(const std::string& key) const;
    bool Replace(const std::string& text) const;

    std::filesystem::path m_path;
    std::string m_rootKey;
    bool m_createOnDemand;
};

} // namespace platform
