/*
 * Gives tests private folders and a private configuration home, undone by destructors, and reads
 * and writes whole files.
 */
#include "support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    const fs::path base = fs::path(LW_TEST_BINARY_DIR) / "tmp";
    // The process id separates test binaries running side by side, the counter the folders within
    // one: 4711-0, then 4711-1.
    m_path = base / (std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

ScopedConfigHome::ScopedConfigHome()
{
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        // Copied, since setenv may invalidate the pointer. The separate flag tells a variable set
        // to empty from one that was not set.
        m_previous = previous;
        m_hadPrevious = true;
    }
    setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome()
{
    if (m_hadPrevious)
        setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

fs::path ScopedConfigHome::SettingsFile() const { return m_dir.Path() / "Tarsk Software" / "Kestrone.reg"; }

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace test
