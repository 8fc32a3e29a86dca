// Import files of any bytes: reading ends, moves forward through the file, gives whole lines of
// at most the longest line read (no line end or Ctrl-Z inside), and every line decodes to valid
// UTF-8 that the transcription conversion can take. Each input is read twice: as it is, and with
// every 0x01 byte standing for 4096 letters, so that short inputs reach the longest line the
// reader takes (16 of them make 64 KiB).
#include "foundation/browser/JsonString.h"
#include "study/books/BookImport.h"
#include "study/books/ImportFileReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "import file: %s\n", what);
    std::abort();
}

constexpr size_t kRunBytes = 4096;
constexpr size_t kMaxExpandedBytes = 144 * 1024;

std::string Expanded(const std::string& bytes)
{
    std::string expanded;
    for (const char c : bytes) {
        if (c == '\x01')
            expanded.append(kRunBytes, 'w');
        else
            expanded += c;
        if (expanded.size() > kMaxExpandedBytes)
            break;
    }
    return expanded;
}

void CheckRead(const std::string& bytes)
{
    const size_t size = bytes.size();
    ImportFileReader reader;
    reader.Assign(bytes);
    if (reader.Size() != size)
        Fail("the size is not the file's");
    std::vector<std::string> decoded;
    std::string line;
    size_t position = reader.Position();
    while (reader.ReadLine(line)) {
        if (decoded.size() > size)
            Fail("more lines than bytes");
        if (reader.Position() <= position || reader.Position() > size)
            Fail("the position did not move forward within the file");
        position = reader.Position();
        if (line.empty() || line.size() > ImportFileReader::kMaxLineBytes ||
            line.find_first_of("\n\x1A") != std::string::npos)
            Fail("a line that is not one whole line");
        std::string text = books::DecodeImportLine(line);
        if (!json::IsValidUtf8(text))
            Fail("a decoded line is not UTF-8");
        decoded.push_back(text);
        books::ConvertPhone(text);
    }
    if (reader.ReadLine(line))
        Fail("a line after the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRead(bytes);
    if (bytes.find('\x01') != std::string::npos)
        CheckRead(Expanded(bytes));
    return 0;
}
