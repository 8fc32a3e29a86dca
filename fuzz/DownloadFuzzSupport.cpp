/*
 * Gives the page importer targets a private data folder, new databases and the checks that judge
 * an import. Constructing a DownloadWorkspace redirects the process's settings, so it must come
 * before any importer is created. For each input a target then creates the database, saves the
 * page, runs the import and reads the stored rows back as text. Any broken expectation goes
 * through Fail, which aborts so that the fuzzer records the input.
 */
#include "DownloadFuzzSupport.h"

#include "foundation/settings/CRegistrySection.h"
#include "platform/dialogs/MessageBox.h"
#include "reference/download/DownloadUrls.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

// A loopback address, so a task address built on it names this machine and no outside host. The
// task checks below expect it as the exact start of each address.
const char kSite[] = "http://127.0.0.1:9";

void Fail(const char* what, const std::string& near)
{
    std::fprintf(stderr, "download import: %s: %s\n", what, near.c_str());
    std::abort();
}

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decodes strictly: a byte that should have been escaped aborts instead of passing through.
// "na%C3%AFve" gives the UTF-8 word, while a raw space or a '+' fails.
std::string Unhex(const std::string& value)
{
    std::string decoded;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '%') {
            // The length test comes first so that the two digits are read only when they exist:
            // "%4" fails at 2 >= 2, "%41" passes as 2 < 3.
            if (i + 2 >= value.size() + 0 || !std::isxdigit(static_cast<unsigned char>(value[i + 1]))
                || !std::isxdigit(static_cast<unsigned char>(value[i + 2])))
                Fail("a '%' that starts no escape", value);
            decoded += char(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            decoded += char(c);
        } else {
            Fail("a value not percent-encoded", value);
        }
    }
    return decoded;
}

} // namespace

DownloadWorkspace::DownloadWorkspace()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the X's in this string, so afterwards it
    // holds the real folder name.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lw-download-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        Fail("no temporary folder", pattern);
    m_dir = pattern;
    const fs::path config = fs::path(m_dir) / "config";
    fs::create_directories(config / "Tarsk Software");
    fs::create_directories(fs::path(m_dir) / "data");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The temporary stream is closed at the end of this statement, so the settings file is
    // complete on disk before ResetRoot is called.
    std::ofstream(config / "Tarsk Software" / "Kestrone.reg")
        << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n"
        << "\"Application Path\"=\"" << (fs::path(m_dir) / "data").string() << "\"\n";
    CRegistrySection::ResetRoot();
    // From here on the member names the data subfolder, the same path the settings file gives, and
    // no longer the temporary folder itself.
    m_dir = (fs::path(m_dir) / "data").string();
    msgbox::SetHandler([](const std::string& text, const std::string&, unsigned) -> int { Fail("a message box", text); });
}

void DownloadWorkspace::FreshDatabase(const std::string& name) const
{
    const fs::path file = fs::path(m_dir) / (name + ".mdb");
    // Removing the old file keeps rows of an earlier input out of this one; a file that does not
    // exist yet is no error.
    fs::remove(file);
    static std::map<std::string, std::string> schemas;
    // The schema text is kept by name for the life of the process, so later inputs do not read it
    // from disk again.
    std::string& schema = schemas[name];
    if (schema.empty())
        schema = ReadText(fs::path(LW_SCHEMA_DIR) / (name + ".sql"));
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("the schema does not load", name);
    sqlite3_close(db);
}

std::string DownloadWorkspace::WritePage(const std::string& bytes) const
{
    const std::string path = m_dir + "/page.htm";
    // Each call overwrites the same page, so a returned path is good only until the next call.
    // Binary mode keeps the input's bytes unchanged.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

std::vector<std::vector<std::string>> DownloadWorkspace::Rows(const std::string& database, const std::string& sql) const
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Opened read-only, so a query cannot change what it checks and a missing database fails
    // instead of being created.
    if (sqlite3_open_v2((m_dir + "/" + database).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        Fail("the stored rows cannot be read", sql);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // The text is fetched before its byte count, so the count is that of the UTF-8 form.
            // Using the count keeps any zero bytes inside the value.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.emplace_back(text ? std::string(text, size_t(sqlite3_column_bytes(statement, i))) : std::string());
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

bool IsEmptyOrSafeSoundName(const std::string& name)
{
    // The first character may not be '.' or '-', and no slash is allowed. The pattern alone would
    // accept "a..b.wav", hence the separate search for "..".
    static const std::regex safe("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.wav$");
    return name.empty() || (std::regex_match(name, safe) && name.find("..") == std::string::npos);
}

size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx): the six bytes of
    // "na\xC3\xAFve" give 5.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void CheckSoundTask(const CDownloadTask& task, const std::string& dataDirectory)
{
    // The name check accepts an empty name, so emptiness is refused separately. It comes first
    // because the address and path below are built from the name.
    if (task.Item.empty() || !IsEmptyOrSafeSoundName(task.Item))
        Fail("a sound task for an unsafe name", task.Item);
    if (task.Url != std::string(kSite) + "/sound/" + download::SoundDirectory(task.Item) + "/" + task.Item)
        Fail("a sound address off its folder", task.Url);
    if (task.LocalFile != dataDirectory + "/wav/" + task.Item)
        Fail("a sound saved off the wav folder", task.LocalFile);
}

void CheckDerivedTask(const CDownloadTask& task, const std::string& script, const std::string& word)
{
    const std::string prefix = std::string(kSite) + "/cgi-bin/" + script + "?";
    if (task.Url.compare(0, prefix.size(), prefix) != 0)
        Fail("a derived address off its script", task.Url);
    std::map<std::string, std::string> values;
    std::stringstream query(task.Url.substr(prefix.size()));
    // Splits before decoding, so an '&' inside a value must arrive as %26; a raw one would cut the
    // value in two.
    for (std::string pair; std::getline(query, pair, '&');) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            Fail("a query part with no value", task.Url);
        values[pair.substr(0, equals)] = Unhex(pair.substr(equals + 1));
    }
    // The size is tested first because operator[] adds a missing key. "book" and "list" need only
    // be present, so they are looked up with count, which adds nothing.
    if (values.size() != 5 || values["hdwd"] != word || values["listword"] != word || values["jump"] != task.Item
        || !values.count("book") || !values.count("list"))
        Fail("a derived address that does not say what the task is", task.Url);
}

} // namespace fuzz
