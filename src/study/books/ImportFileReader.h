#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

/// Reads a word book's import file line by line, as bytes. A carriage return and line feed pair
/// ends a line as a line feed does, a carriage return elsewhere stays in the line, a Ctrl-Z byte
/// ends the file. A line holds at most 255 bytes; the rest of a longer line is the next line
/// (never cut inside a UTF-8 character, and a line of exactly 255 bytes keeps its own line end).
/// An empty line ends the file.
class ImportFileReader {
public:
    static constexpr size_t kMaxLineBytes = 255;

    /// False with the system's reason when the file cannot be read.
    bool Open(const std::filesystem::path& file, std::string& reason);
    /// The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    /// Bytes consumed so far and the file's size, for progress.
    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }

private:
    size_t LineEndAt(size_t pos) const;

    std::string m_bytes;
    size_t m_position = 0;
    bool m_ended = false;
};
