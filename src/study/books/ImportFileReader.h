#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

/// Reads a word book's import file line by line, as bytes. A carriage return and line feed pair
/// ends a line as a line feed does, a carriage return elsewhere stays in the line, a Ctrl-Z byte
/// ends the file, and so does an empty line. Every line is read whole: a line of more than
/// kMaxLineBytes bytes is passed over, never cut into pieces, and counted.
class ImportFileReader {
public:
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    /// False with the system's reason when the file cannot be read.
    bool Open(const std::filesystem::path& file, std::string& reason);
    /// Reads these bytes as the file.
    void Assign(std::string bytes);
    /// The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    /// Bytes consumed so far and the file's size, for progress.
    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }
    /// Lines passed over so far for being longer than kMaxLineBytes.
    size_t TooLongLines() const { return m_tooLong; }

private:
    size_t LineEndAt(size_t pos) const;

    std::string m_bytes;
    size_t m_position = 0;
    size_t m_tooLong = 0;
    bool m_ended = false;
};
