/*
 * Loads a file into memory whole and hands it out line by line. Open passes the bytes to Assign,
 * which resets all the reading state, so one reader can serve several files in turn. ReadLine
 * moves m_position past each line and its end, and returns false once m_ended is set and its last
 * line is delivered.
 */
#include "study/books/ImportFileReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr char kCtrlZ = 0x1A;

} // namespace

bool ImportFileReader::Open(const std::filesystem::path& file, std::string& reason)
{
    // Binary mode keeps the C++ library from translating line ends or stopping at Ctrl-Z, which
    // ReadLine handles itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    Assign(std::move(bytes));
    return true;
}

void ImportFileReader::Assign(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_position = 0;
    m_tooLong = 0;
    m_ended = false;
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
    while (!m_ended) {
        const size_t begin = m_position;
        size_t pos = begin;
        while (pos < m_bytes.size() && m_bytes[pos] != kCtrlZ && !LineEndAt(pos))
            ++pos;
        const size_t lineEnd = LineEndAt(pos);
        // A last line without a line end is still returned; m_ended then makes the next call
        // return false.
        m_position = pos + lineEnd;
        // Ctrl-Z, the end of the file or an empty line: nothing more is read.
        if (pos == m_bytes.size() || m_bytes[pos] == kCtrlZ || pos == begin)
            m_ended = true;
        if (pos == begin)
            return false;
        // A line of 65536 bytes is returned, one of 65537 is counted and the loop goes on to the
        // next.
        if (pos - begin > kMaxLineBytes) {
            ++m_tooLong;
            continue;
        }
        line.assign(m_bytes, begin, pos - begin);
        return true;
    }
    return false;
}
