/*
 * Builds settings texts and copies test data for tests that need a folder of their own.
 */
#include "support/DataDirectory.h"

namespace fs = std::filesystem;

namespace test {

std::string SettingsRootText(const std::string& body)
{
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

std::string ApplicationRootText(const fs::path& folder, const std::string& more)
{
    // Backslashes and quotes need a backslash in front inside a quoted value: C:\a becomes C:\\a.
    std::string escaped;
    for (char c : folder.string()) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return SettingsRootText("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n"
                            "\"Application Path\"=\"" + escaped + "\"\n" + (more.empty() ? "" : "\n" + more));
}

void CopyTestData(const fs::path& folder, std::initializer_list<const char*> entries)
{
    // fs::copy throws if an entry is missing or a file is already there.
    const fs::path source(LW_TEST_DATA_DIR);
    for (const char* entry : entries)
        fs::copy(source / entry, folder / entry, fs::copy_options::recursive);
}

} // namespace test
