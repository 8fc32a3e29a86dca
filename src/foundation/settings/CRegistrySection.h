#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef std::uint32_t DWORD;

/// One key of the program's settings, with its value names in index order. Sections are
/// short-lived: construct one where a setting is needed, read or write, let it go. Nothing is
/// cached; every read sees the settings file as it is now. A missing number reads 0, a missing
/// string (or a value of the other type) reads empty.
///
/// The settings root is the file $XDG_CONFIG_HOME/Tarsk Software/Kestrone.reg. The program never
/// creates it. The first section constructed checks that it exists and can be written; when it
/// cannot, the root-failure handler runs (see SetRootFailureHandler) and the section has no key.
class CRegistrySection {
public:
    virtual ~CRegistrySection();
    CRegistrySection(const CRegistrySection&) = delete;
    CRegistrySection& operator=(const CRegistrySection&) = delete;

    DWORD ReadDWORD(int index) const;
    bool WriteDWORD(int index, DWORD value);
    /// At most 255 characters; a longer stored text reads as empty.
    std::string ReadString(int index) const;
    bool WriteString(int index, const std::string& value);

    /// Whether the section's key could be opened (or created).
    bool HasKey() const { return m_hasKey; }

    static std::filesystem::path RootPath();
    /// Whether the settings root exists and can be written; why says what is wrong.
    static bool RootAvailable(std::string* why = nullptr);
    /// Runs when a section cannot open the root. Without a handler, the process prints one line
    /// naming the settings file on stderr and exits with status 1. The main window installs one
    /// that closes it; the section is then built without a key and the next one tries again.
    static void SetRootFailureHandler(std::function<void()> handler);
    /// Forgets that the root was opened (tests point XDG_CONFIG_HOME elsewhere).
    static void ResetRoot();

protected:
    CRegistrySection();
    /// Opens the subkey (created when missing; "" is the root itself) with its value names.
    void OpenKey(const std::string& subkey, std::vector<std::string> names);
    std::optional<DWORD> QueryDWORD(const std::string& name) const;
    bool SetDWORD(const std::string& name, DWORD value);

private:
    const std::string* NameAt(int index) const;

    bool m_hasKey = false;
    std::string m_key;
    std::vector<std::string> m_names;

    static bool s_rootOpen;
};
