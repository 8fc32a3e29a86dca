#include "study/books/ImportFileReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr char kCtrlZ = 0x1A;

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many bytes of a cut at `end` belong to a UTF-8 character that the cut would split.
size_t SplitCharacterBytes(const std::string& bytes, size_t begin, size_t end)
{
    size_t lead = end;
    while (lead > begin && end - lead < 4 && IsContinuation(bytes[lead - 1]))
        --lead;
    if (lead == begin)
        return 0;
    const unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    const size_t present = end - lead + 1;
    return length > present && length <= 4 ? present : 0;
}

} // namespace

bool ImportFileReader::Open(const std::filesystem::path& file, std::string& reason)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    m_position = 0;
    m_ended = false;
    return true;
}

size_t ImportFileReader::LineEndAt(size_t pos) const
{
    if (pos < m_bytes.size() && m_bytes[pos] == '\n')
        return 1;
    if (pos + 1 < m_bytes.size() && m_bytes[pos] == '\r' && m_bytes[pos + 1] == '\n')
        return 2;
    return 0;
}

bool ImportFileReader::ReadLine(std::string& line)
{
    line.clear();
    if (m_ended)
        return false;
    const size_t begin = m_position;
    size_t pos = begin;
    while (pos < m_bytes.size() && pos - begin < kMaxLineBytes && m_bytes[pos] != kCtrlZ && !LineEndAt(pos))
        ++pos;
    size_t end = pos;
    if (pos - begin == kMaxLineBytes && !LineEndAt(pos) && pos < m_bytes.size() && m_bytes[pos] != kCtrlZ) {
        const size_t split = SplitCharacterBytes(m_bytes, begin, pos);
        if (split < end - begin)
            end -= split;
    }
    const size_t lineEnd = end == pos ? LineEndAt(pos) : 0;
    const bool atCtrlZ = end == pos && pos < m_bytes.size() && m_bytes[pos] == kCtrlZ;
    if (end == begin && !(pos - begin == kMaxLineBytes)) {
        // An empty line, Ctrl-Z or the end of the file: nothing more is read.
        m_ended = true;
        m_position = atCtrlZ || lineEnd ? pos + lineEnd : pos;
        return false;
    }
    line.assign(m_bytes, begin, end - begin);
    m_position = end + lineEnd;
    if (atCtrlZ)
        m_ended = true;
    return true;
}
