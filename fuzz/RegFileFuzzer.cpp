// Settings files of any bytes: reading never fails otherwise than by giving no value, and a
// write that reports success reads back as written and leaves every other value as it was.
#include "platform/settings/RegFile.h"
#include "platform/text/TextCompare.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::RegValue;

const char kRoot[] = "HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone";
const std::pair<const char*, const char*> kProbes[] = {
    {"", "Version"},
    {"Options\\Pronounce", "Repeat Times"},
    {"Options\\Pronounce", "Current Book"},
    {"Options\\Startup", "Learn"},
    {"options\\startup", "Review"},
    {"Settings", "Window Placement"},
};

/// A folder of this run for the settings file, removed when the run ends.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("lexiwheel-reg-fuzz-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& SettingsPath()
{
    static const Folder folder;
    static const fs::path file = folder.path / "Kestrone.reg";
    return file;
}

[[noreturn]] void Fail(const char* what, const std::string& name)
{
    std::fprintf(stderr, "settings file: %s (%s)\n", what, name.c_str());
    std::abort();
}

bool Same(const std::optional<RegValue>& a, const std::optional<RegValue>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->type == b->type && a->dword == b->dword && a->text == b->text);
}

std::string NextLine(std::string& rest)
{
    const size_t end = rest.find('\n');
    std::string line = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return line;
}

/// Writes the value and checks that it reads back and that no other probed value changed.
void WriteAndCheck(platform::RegFile& file, const std::string& key, const std::string& name, const RegValue& value)
{
    std::vector<std::optional<RegValue>> before;
    for (const auto& [probeKey, probeName] : kProbes)
        before.push_back(file.Read(probeKey, probeName));
    if (!file.Write(key, name, value))
        return;
    if (!Same(file.Read(key, name), value))
        Fail("a written value does not read back", name);
    for (size_t i = 0; i < std::size(kProbes); ++i) {
        const bool written = ado::EqualsNoCase(kProbes[i].first, key) && ado::EqualsNoCase(kProbes[i].second, name);
        if (!written && !Same(file.Read(kProbes[i].first, kProbes[i].second), before[i]))
            Fail("a write changed another value", kProbes[i].second);
    }
}

} // namespace

// The input: the name of a value, a line break, the text of a value, a line break, the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string name = NextLine(rest);
    const std::string text = NextLine(rest);
    {
        std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
        out << rest;
    }
    platform::RegFile file(SettingsPath(), kRoot, false);
    if (!file.Available())
        Fail("a written file is not available", SettingsPath().string());
    (void)file.KeyExists("Options");

    RegValue number;
    number.dword = 0x12345678;
    WriteAndCheck(file, "Options\\Pronounce", name, number);
    RegValue words;
    words.type = RegValue::Type::String;
    words.text = text;
    WriteAndCheck(file, "Options\\Startup", "Current Book", words);
    WriteAndCheck(file, "", name, words);
    return 0;
}
