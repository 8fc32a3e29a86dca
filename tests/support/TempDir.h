#pragma once
#include <filesystem>

namespace test {

/// A fresh folder under the test binary's folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

/// Points XDG_CONFIG_HOME at a fresh folder for the object's lifetime.
class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    const std::filesystem::path& Path() const { return m_dir.Path(); }
    /// $XDG_CONFIG_HOME/Tarsk Software/Kestrone.reg
    std::filesystem::path SettingsFile() const;

private:
    TempDir m_dir;
    std::string m_previous;
    bool m_hadPrevious = false;
};

/// Reads a whole file as bytes.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

} // namespace test
