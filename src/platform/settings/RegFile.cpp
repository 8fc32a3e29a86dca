/*
 * Reads and changes settings as lines of text, so that lines it does not understand survive a
 * rewrite. Calls get their lines from Current, which returns the kept copy while the file's stamp
 * matches and otherwise reads the file and applies the waiting deferred values again. Immediate
 * writes edit a copy that Store then writes whole, so a failed write leaves the kept lines as they
 * were. A successful Store also carries the deferred values, which is why it empties their list.
 */
#include "platform/settings/RegFile.h"

#include "platform/text/TextCompare.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

const char kFirstLine[] = "Windows Registry Editor Version 5.00";

// A carriage return before the line feed is dropped here, and JoinLines adds a line feed alone, so
// a file with CRLF ends has LF ends after a write.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Reads a quoted text starting at pos (which holds the opening quote); pos ends after the closing one.
std::optional<std::string> ParseQuoted(const std::string& line, size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string text;
    // Only a backslash or a quote may follow a backslash. For "a\"b"=1 the result is a"b, and pos
    // stops at the equals sign. A missing closing quote fails.
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return text;
        }
        if (c == '\\') {
            if (++pos >= line.size())
                return std::nullopt;
            const char escaped = line[pos];
            if (escaped != '\\' && escaped != '"')
                return std::nullopt;
            text += escaped;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::optional<RegValue> ParseData(const std::string& data)
{
    RegValue value;
    if (data.rfind("dword:", 0) == 0) {
        const std::string hex = data.substr(6);
        // Checked before stoul so that it gets exactly eight hex digits, which can neither make it
        // throw nor exceed 32 bits.
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        value.dword = std::uint32_t(std::stoul(hex, nullptr, 16));
        return value;
    }
    size_t pos = 0;
    auto text = ParseQuoted(data, pos);
    if (!text || pos != data.size())
        return std::nullopt;
    value.type = RegValue::Type::String;
    value.text = *text;
    return value;
}

struct ValueLine {
    std::string name;
    RegValue value;
};

std::optional<ValueLine> ParseValueLine(const std::string& line)
{
    size_t pos = 0;
    auto name = ParseQuoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    auto value = ParseData(line.substr(pos + 1));
    if (!value)
        return std::nullopt;
    return ValueLine{*name, *value};
}

std::string FormatValueLine(const std::string& name, const RegValue& value)
{
    if (value.type == RegValue::Type::String)
        return Quote(name) + "=" + Quote(value.text);
    // Eight digits with leading zeros, as ParseData demands: 10 becomes dword:0000000a.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", value.dword);
    return Quote(name) + "=dword:" + hex;
}

// A header line may carry blanks after its closing bracket.
std::string_view WithoutTrailingBlanks(const std::string& line)
{
    std::string_view view(line);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
        view.remove_suffix(1);
    return view;
}

bool IsKeyLine(const std::string& line)
{
    const std::string_view view = WithoutTrailingBlanks(line);
    return view.size() >= 2 && view.front() == '[' && view.back() == ']';
}

std::optional<std::string> ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of one key: from its header to the next header. end is one past its last value line.
struct KeySpan {
    size_t header;
    size_t end;
};

// The first matching header wins. Blank lines before the next header are left out of the span, so
// that a value inserted at its end joins the others: with the header at 3, values at 4 and 5, a
// blank at 6 and the next header at 7, end is 6.
std::optional<KeySpan> FindKey(const std::vector<std::string>& lines, const std::string& header)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsKeyLine(lines[i]) || !ado::EqualsNoCase(WithoutTrailingBlanks(lines[i]), header))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !IsKeyLine(lines[end]))
            ++end;
        while (end > i + 1 && lines[end - 1].empty())
            --end;
        return KeySpan{i, end};
    }
    return std::nullopt;
}

// The key's lines, its header added at the end when it is missing.
KeySpan KeyIn(std::vector<std::string>& lines, const std::string& header)
{
    if (const auto span = FindKey(lines, header))
        return *span;
    // A blank line sets the new key off from what precedes it. The span returned holds no values
    // yet.
    if (!lines.empty() && !lines.back().empty())
        lines.emplace_back();
    lines.push_back(header);
    return KeySpan{lines.size() - 1, lines.size()};
}

// A file changed again within the same tick of the file system's clock keeps its stamp: a file
// read while its modification time is that recent is read again at the next call.
constexpr std::int64_t kRacyNs = 50'000'000;

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::vector<std::string> EmptyFileLines() { return {kFirstLine}; }

bool Storable(const RegValue& value)
{
    // A line break would end the value's line and leave the rest unreadable.
    return value.type != RegValue::Type::String || value.text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

bool RegFile::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
}

RegFile::RegFile(fs::path path, std::string rootKey, bool createOnDemand)
    : m_path(std::move(path)), m_rootKey(std::move(rootKey)), m_createOnDemand(createOnDemand)
{
}

bool RegFile::Available(std::string* why) const
{
    auto fail = [&](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    std::error_code ec;
    if (!fs::is_regular_file(m_path, ec))
        return fail("the file does not exist");
    if (access(m_path.c_str(), R_OK | W_OK) != 0)
        return fail("the file cannot be read and written");
    // Replace creates its temporary file in this folder and renames it there, so write access to
    // the file alone is not enough.
    if (access(m_path.parent_path().c_str(), W_OK) != 0)
        return fail("its folder cannot be written");
    return true;
}

std::string RegFile::KeyHeader(const std::string& key) const
{
    return "[" + m_rootKey + (key.empty() ? "" : "\\" + key) + "]";
}

std::optional<RegFile::Stamp> RegFile::StampNow() const
{
    struct stat status {};
    if (stat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    Stamp stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = std::uint64_t(status.st_size);
    stamp.modifiedNs = std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

const RegFile::Lines* RegFile::Current() const
{
    // The stamp is taken before the text is read. If the file changes in between, the kept stamp
    // is the older one and the next call reads again; in the reverse order the change could go
    // unnoticed.
    const std::optional<Stamp> stamp = StampNow();
    if (!stamp) {
        m_lines.reset();
        return nullptr;
    }
    if (m_lines && m_trusted && *stamp == m_stamp)
        return &*m_lines;
    auto text = ReadText(m_path);
    if (!text) {
        m_lines.reset();
        return nullptr;
    }
    Lines lines = SplitLines(*text);
    // Freshly read text lacks the waiting values; applying them again keeps them readable while
    // outside changes to other values come through.
    for (const Deferred& deferred : m_deferred)
        Apply(lines, deferred.key, deferred.name, deferred.value);
    m_lines = std::move(lines);
    m_stamp = *stamp;
    // A file changed 10 ms before this check is read again at the next call; one changed 60 ms
    // before is trusted. A modification time in the future gives a negative age and is not
    // trusted.
    m_trusted = NowNs() - stamp->modifiedNs > kRacyNs;
    return &*m_lines;
}

std::optional<RegFile::Lines> RegFile::LinesToWrite(const Lines* current) const
{
    if (current)
        return *current;
    if (!m_createOnDemand)
        return std::nullopt;
    Lines lines = EmptyFileLines();
    for (const Deferred& deferred : m_deferred)
        Apply(lines, deferred.key, deferred.name, deferred.value);
    return lines;
}

// There is no timer: deferred values are written only when some call arrives after the delay. A
// failed Store leaves them in the list.
void RegFile::FlushIfDue() const
{
    if (m_deferred.empty() || std::chrono::steady_clock::now() - m_deferredSince < kDeferral)
        return;
    std::optional<Lines> lines = LinesToWrite(Current());
    if (lines && !Store(std::move(*lines)))
        m_deferredSince = std::chrono::steady_clock::now(); // tried again a while later, not at every call
}

bool RegFile::KeyExists(const std::string& key) const
{
    FlushIfDue();
    const Lines* lines = Current();
    return lines && FindKey(*lines, KeyHeader(key)).has_value();
}

bool RegFile::CreateKey(const std::string& key)
{
    FlushIfDue();
    const Lines* current = Current();
    // The current lines include deferred values, so a key that exists only through one counts as
    // present and nothing is written.
    if (current && FindKey(*current, KeyHeader(key)))
        return true;
    std::optional<Lines> lines = LinesToWrite(current);
    if (!lines)
        return false;
    KeyIn(*lines, KeyHeader(key));
    return Store(std::move(*lines));
}

std::optional<RegValue> RegFile::Read(const std::string& key, const std::string& name) const
{
    FlushIfDue();
    const Lines* current = Current();
    if (!current)
        return std::nullopt;
    const Lines& lines = *current;
    auto span = FindKey(lines, KeyHeader(key));
    if (!span)
        return std::nullopt;
    for (size_t i = span->header + 1; i < span->end; ++i) {
        auto parsed = ParseValueLine(lines[i]);
        if (parsed && ado::EqualsNoCase(parsed->name, name))
            return parsed->value;
    }
    return std::nullopt;
}

void RegFile::Apply(Lines& lines, const std::string& key, const std::string& name, const RegValue& value) const
{
    const KeySpan span = KeyIn(lines, KeyHeader(key));
    for (size_t i = span.header + 1; i < span.end; ++i) {
        auto parsed = ParseValueLine(lines[i]);
        if (parsed && ado::EqualsNoCase(parsed->name, name)) {
            // Keeps the name as the file spells it, not as the caller does.
            lines[i] = FormatValueLine(parsed->name, value);
            return;
        }
    }
    lines.insert(lines.begin() + std::ptrdiff_t(span.end), FormatValueLine(name, value));
}

bool RegFile::Write(const std::string& key, const std::string& name, const RegValue& value)
{
    if (!Storable(value))
        return false;
    // These lines already hold the deferred values, so one deferred earlier under the same name is
    // overwritten by Apply, and the others are saved along with the new value.
    std::optional<Lines> lines = LinesToWrite(Current());
    if (!lines)
        return false;
    Apply(*lines, key, name, value);
    return Store(std::move(*lines));
}

bool RegFile::WriteDeferred(const std::string& key, const std::string& name, const RegValue& value)
{
    if (!Storable(value))
        return false;
    if (!Current() && !m_createOnDemand)
        return false;
    const auto same = [&](const Deferred& d) { return ado::EqualsNoCase(d.key, key) && ado::EqualsNoCase(d.name, name); };
    const auto it = std::find_if(m_deferred.begin(), m_deferred.end(), same);
    // Replacing a waiting value does not restart the delay: a value rewritten every 100 ms is
    // still due a second after the first was queued.
    if (it != m_deferred.end())
        it->value = value;
    else {
        if (m_deferred.empty())
            m_deferredSince = std::chrono::steady_clock::now();
        m_deferred.push_back(Deferred{key, name, value});
    }
    // Current does not apply the list again while the stamp is unchanged, so the kept lines are
    // brought up to date here.
    if (m_lines)
        Apply(*m_lines, key, name, value);
    FlushIfDue();
    return true;
}

bool RegFile::Flush()
{
    if (m_deferred.empty())
        return true;
    // An epoch start time makes the delay look long past, so FlushIfDue writes now; if Store
    // fails, the time is set to the present and the values wait again.
    m_deferredSince = std::chrono::steady_clock::time_point{};
    FlushIfDue();
    return m_deferred.empty();
}

// Replaces the file with the lines; they become what is read until the file changes again.
bool RegFile::Store(Lines lines) const
{
    if (!Replace(JoinLines(lines)))
        return false;
    // Reached only once the file is replaced; after a failure the deferred values are still there
    // to be tried again.
    m_deferred.clear();
    m_lines.reset();
    const std::optional<Stamp> stamp = StampNow();
    if (!stamp)
        return true;
    m_stamp = *stamp;
    m_lines = std::move(lines);
    m_trusted = true;
    return true;
}

bool RegFile::Replace(const std::string& text) const
{
    std::error_code ec;
    if (m_createOnDemand)
        fs::create_directories(m_path.parent_path(), ec);
    // The new file gets the permissions of the one it replaces, and is never more open meanwhile.
    struct stat original {};
    const bool replacing = stat(m_path.c_str(), &original) == 0;
    const mode_t mode = replacing ? (original.st_mode & 07777) : 0666;
    // Placed beside the target, since a rename is atomic only within one file system; the process
    // id keeps two processes from sharing the name.
    const fs::path temp = m_path.string() + ".tmp-" + std::to_string(getpid());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 0777);
    if (fd < 0)
        return false;
    // The umask may have removed bits from the mode given to open, so fchmod sets the original's
    // exactly. A new file keeps what the umask leaves of 0666.
    bool written = !replacing || fchmod(fd, mode) == 0;
    // A write may take only part of the text or be interrupted by a signal; the loop goes on from
    // done. A return of zero counts as failure, which rules out an endless loop.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? size_t(n) : 0;
    }
    // The data must be on disk before the rename, or a crash could leave the name pointing at an
    // incomplete file.
    written = written && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace platform
