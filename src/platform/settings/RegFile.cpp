#include "platform/settings/RegFile.h"

#include "platform/text/TextCompare.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

const char kFirstLine[] = "Windows Registry Editor Version 5.00";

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
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", value.dword);
    return Quote(name) + "=dword:" + hex;
}

bool IsKeyLine(const std::string& line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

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

std::optional<KeySpan> FindKey(const std::vector<std::string>& lines, const std::string& header)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsKeyLine(lines[i]) || !ado::EqualsNoCase(lines[i], header))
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

} // namespace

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
    if (access(m_path.parent_path().c_str(), W_OK) != 0)
        return fail("its folder cannot be written");
    return true;
}

std::string RegFile::KeyHeader(const std::string& key) const
{
    return "[" + m_rootKey + (key.empty() ? "" : "\\" + key) + "]";
}

bool RegFile::KeyExists(const std::string& key) const
{
    auto text = ReadText(m_path);
    return text && FindKey(SplitLines(*text), KeyHeader(key)).has_value();
}

bool RegFile::CreateKey(const std::string& key)
{
    auto text = ReadText(m_path);
    if (!text && !m_createOnDemand)
        return false;
    auto lines = SplitLines(text.value_or(std::string(kFirstLine) + "\n"));
    if (FindKey(lines, KeyHeader(key)))
        return true;
    if (!lines.empty() && !lines.back().empty())
        lines.emplace_back();
    lines.push_back(KeyHeader(key));
    return Replace(JoinLines(lines));
}

std::optional<RegValue> RegFile::Read(const std::string& key, const std::string& name) const
{
    auto text = ReadText(m_path);
    if (!text)
        return std::nullopt;
    const auto lines = SplitLines(*text);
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

bool RegFile::Write(const std::string& key, const std::string& name, const RegValue& value)
{
    // A line break would end the value's line and leave the rest unreadable.
    if (value.type == RegValue::Type::String && value.text.find_first_of("\r\n") != std::string::npos)
        return false;
    auto text = ReadText(m_path);
    if (!text && !m_createOnDemand)
        return false;
    auto lines = SplitLines(text.value_or(std::string(kFirstLine) + "\n"));
    auto span = FindKey(lines, KeyHeader(key));
    if (!span) {
        if (!lines.empty() && !lines.back().empty())
            lines.emplace_back();
        lines.push_back(KeyHeader(key));
        span = KeySpan{lines.size() - 1, lines.size()};
    }
    for (size_t i = span->header + 1; i < span->end; ++i) {
        auto parsed = ParseValueLine(lines[i]);
        if (parsed && ado::EqualsNoCase(parsed->name, name)) {
            lines[i] = FormatValueLine(parsed->name, value);
            return Replace(JoinLines(lines));
        }
    }
    lines.insert(lines.begin() + std::ptrdiff_t(span->end), FormatValueLine(name, value));
    return Replace(JoinLines(lines));
}

bool RegFile::Replace(const std::string& text) const
{
    std::error_code ec;
    if (m_createOnDemand)
        fs::create_directories(m_path.parent_path(), ec);
    const fs::path temp = m_path.string() + ".tmp-" + std::to_string(getpid());
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         fsync(fileno(out)) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace platform
