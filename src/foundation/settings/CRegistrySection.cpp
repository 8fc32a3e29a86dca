/*
 * Gives the section classes typed access to one settings file. A derived constructor first runs
 * the base constructor, which checks the root, then OpenKey, which sets the key and its value
 * names; reads and writes turn an index into a name and go to the RegFile that RootFile returns.
 * That RegFile, the root-open flag and the two callbacks are shared by the whole process, while a
 * section itself holds just its key, names and m_hasKey.
 */
#include "foundation/settings/CRegistrySection.h"

#include "platform/settings/RegFile.h"
#include "platform/text/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

// Once true, later sections skip the availability check until ResetRoot clears it.
bool CRegistrySection::s_rootOpen = false;

namespace {

const char kRootKey[] = "HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone";
const size_t kMaxStringLength = 255;
const int kSettingsMissing = 1;

// A static inside the function is built on first use, so the handler can be set or read during
// static initialisation too.
std::function<void()>& RootFailureHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& DeferredWriteScheduler()
{
    static std::function<void()> schedule;
    return schedule;
}

// The one copy of the settings root every section reads through, following XDG_CONFIG_HOME. Its
// deferred values are written when it is replaced and when the process ends normally.
struct SharedRoot {
    std::unique_ptr<platform::RegFile> file;
    ~SharedRoot()
    {
        if (file)
            file->Flush();
    }
};

SharedRoot& Shared()
{
    static SharedRoot root;
    return root;
}

// The path is worked out anew on each call. When it has changed, values waiting for the old file
// are written before that file is replaced, so a returned reference should not be kept across
// calls.
platform::RegFile& RootFile()
{
    SharedRoot& shared = Shared();
    const std::filesystem::path path = CRegistrySection::RootPath();
    if (!shared.file || shared.file->Path() != path) {
        if (shared.file)
            shared.file->Flush();
        shared.file = std::make_unique<platform::RegFile>(path, kRootKey, false);
    }
    return *shared.file;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one
// character.
size_t CodePoints(const std::string& utf8)
{
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

CRegistrySection::CRegistrySection()
{
    if (s_rootOpen)
        return;
    if (RootAvailable()) {
        s_rootOpen = true;
        return;
    }
    if (RootFailureHandler()) {
        // s_rootOpen is still false here, so the derived constructor's OpenKey leaves the section
        // without a key.
        RootFailureHandler()();
        return;
    }
    std::fprintf(stderr, "Lexiwheel: ");
    std::fprintf(stderr, strings::Load(kSettingsMissing).c_str(), RootPath().c_str());
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    // _Exit runs no destructors and flushes no streams, hence the fflush before it.
    std::_Exit(1);
}

CRegistrySection::~CRegistrySection() = default;

std::filesystem::path CRegistrySection::RootPath()
{
    std::filesystem::path base;
    // An empty XDG_CONFIG_HOME counts as unset. With HOME unset as well, the path is relative to
    // the working directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"))
        base = std::filesystem::path(home) / ".config";
    return base / "Tarsk Software" / "Kestrone.reg";
}

bool CRegistrySection::RootAvailable(std::string* why) { return RootFile().Available(why); }

void CRegistrySection::SetRootFailureHandler(std::function<void()> handler)
{
    RootFailureHandler() = std::move(handler);
}

void CRegistrySection::ResetRoot()
{
    s_rootOpen = false;
    if (SharedRoot& shared = Shared(); shared.file) {
        shared.file->Flush();
        shared.file.reset();
    }
}

void CRegistrySection::FlushDeferred()
{
    if (SharedRoot& shared = Shared(); shared.file)
        shared.file->Flush();
}

void CRegistrySection::SetDeferredWriteScheduler(std::function<void()> schedule)
{
    DeferredWriteScheduler() = std::move(schedule);
}

void CRegistrySection::OpenKey(const std::string& subkey, std::vector<std::string> names)
{
    m_key = subkey;
    m_names = std::move(names);
    // The root test comes first, so no key is created in a root that failed its check.
    m_hasKey = s_rootOpen && RootFile().CreateKey(subkey);
}

const std::string* CRegistrySection::NameAt(int index) const
{
    if (index < 0 || size_t(index) >= m_names.size())
        return nullptr;
    return &m_names[size_t(index)];
}

// Keeps "not readable as a number" apart from a stored 0, which lets a caller supply its own
// default; ReadDWORD folds both into 0.
std::optional<DWORD> CRegistrySection::QueryDWORD(const std::string& name) const
{
    if (!m_hasKey)
        return std::nullopt;
    auto value = RootFile().Read(m_key, name);
    if (!value || value->type != platform::RegValue::Type::Dword)
        return std::nullopt;
    return value->dword;
}

bool CRegistrySection::SetDWORD(const std::string& name, DWORD value)
{
    if (!m_hasKey)
        return false;
    // The type stays at RegValue's default, which has to be Dword for QueryDWORD to read the value
    // back.
    platform::RegValue stored;
    stored.dword = value;
    return RootFile().Write(m_key, name, stored);
}

DWORD CRegistrySection::ReadDWORD(int index) const
{
    const std::string* name = NameAt(index);
    return name ? QueryDWORD(*name).value_or(0) : 0;
}

bool CRegistrySection::WriteDWORD(int index, DWORD value)
{
    const std::string* name = NameAt(index);
    return name && SetDWORD(*name, value);
}

std::string CRegistrySection::ReadString(int index) const
{
    const std::string* name = NameAt(index);
    if (!name || !m_hasKey)
        return {};
    auto value = RootFile().Read(m_key, *name);
    // A missing value, one of another type and one over 255 characters all give the same empty
    // result as a stored empty text.
    if (!value || value->type != platform::RegValue::Type::String || CodePoints(value->text) > kMaxStringLength)
        return {};
    return value->text;
}

bool CRegistrySection::WriteString(int index, const std::string& value) { return SetString(index, value, false); }

bool CRegistrySection::WriteStringDeferred(int index, const std::string& value)
{
    return SetString(index, value, true);
}

bool CRegistrySection::SetString(int index, const std::string& value, bool deferred)
{
    const std::string* name = NameAt(index);
    // What ReadString would give back as empty is refused rather than reported written.
    if (!name || !m_hasKey || CodePoints(value) > kMaxStringLength)
        return false;
    platform::RegValue stored;
    stored.type = platform::RegValue::Type::String;
    stored.text = value;
    platform::RegFile& file = RootFile();
    if (!deferred)
        return file.Write(m_key, *name, stored);
    // Noted before the write, so that the scheduler runs just when the first value starts to wait;
    // further values join the flush already arranged. HasDeferred is asked again afterwards
    // because the scheduler is needed just when something is left waiting.
    const bool waiting = file.HasDeferred();
    if (!file.WriteDeferred(m_key, *name, stored))
        return false;
    // Calling an empty std::function throws, so the scheduler is tested first.
    if (!waiting && file.HasDeferred() && DeferredWriteScheduler())
        DeferredWriteScheduler()();
    return true;
}
