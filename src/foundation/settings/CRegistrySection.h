#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef std::uint32_t DWORD;

/// One key of the program's settings, with its value names in index order. Sections are
/// short-lived: construct one where a setting is needed, read or write, let it go. The sections
/// share one parsed copy of the settings file, checked against the file at every read, so every
/// read sees the file as it is now. A missing number reads 0, a missing string (or a value of the
/// other type) reads empty. Every write reaches the file at once, except WriteStringDeferred.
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
    /// False for a text that could not be read back (over 255 characters) or that the file refuses.
    bool WriteString(int index, const std::string& value);
    /// The same, reaching the file within a second (see FlushDeferred); read back at once.
    bool WriteStringDeferred(int index, const std::string& value);

    /// Whether the section's key could be opened (or created).
    bool HasKey() const { return m_hasKey; }

    static std::filesystem::path RootPath();
    /// Whether the settings root exists and can be written; why says what is wrong.
    static bool RootAvailable(std::string* why = nullptr);
    /// Runs when a section cannot open the root. Without a handler, the process prints one line
    /// naming the settings file on stderr and exits with status 1. The main window installs one
    /// that closes it; the section is then built without a key and the next one tries again.
    static void SetRootFailureHandler(std::function<void()> handler);
    /// Forgets that the root was opened (tests point XDG_CONFIG_HOME elsewhere), writing any
    /// deferred value first.
    static void ResetRoot();
    /// Writes the deferred values now: the main window's close and the application's exit call it.
    static void FlushDeferred();
    /// Runs when a value is deferred while none was waiting; the application installs one that
    /// calls FlushDeferred a second later. Without one, the value is written by the next settings
    /// call after that second, by the next write, or by FlushDeferred.
    static void SetDeferredWriteScheduler(std::function<void()> schedule);

protected:
    CRegistrySection();
    /// Opens the subkey (created when missing; "" is the root itself) with its value names.
    void OpenKey(const std::string& subkey, std::vector<std::string> names);
    std::optional<DWORD> QueryDWORD(const std::string& name) const;
    bool SetDWORD(const std::string& name, DWORD value);

private:
    const std::string* NameAt(int index) const;
    bool SetString(int index, const std::string& value, bool deferred);

    bool m_hasKey = false;
    std::string m_key;
    std::vector<std::string> m_names;

    static bool s_rootOpen;
};
