// Import files of any bytes: reading must end, consume the file in order, and every line must
// decode to valid UTF-8 that the transcription conversion can take.
#include "foundation/browser/JsonString.h"
#include "study/books/BookImport.h"
#include "study/books/ImportFileReader.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "import file: %s\n", what);
    std::abort();
}

/// The file each input is written to, removed when the run ends.
struct InputFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lexiwheel-import-fuzz-" + std::to_string(getpid()) + ".txt");
    ~InputFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

const std::filesystem::path& InputPath()
{
    static const InputFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    ImportFileReader reader;
    std::string reason;
    if (!reader.Open(InputPath(), reason))
        Fail("a written file could not be opened");
    if (reader.Size() != size)
        Fail("the size is not the file's");
    std::string line;
    size_t lines = 0;
    size_t position = reader.Position();
    while (reader.ReadLine(line)) {
        if (++lines > size + 1)
            Fail("more lines than bytes");
        if (reader.Position() <= position || reader.Position() > size)
            Fail("the position did not move forward within the file");
        position = reader.Position();
        std::string text = books::DecodeImportLine(line);
        if (!json::IsValidUtf8(text))
            Fail("a decoded line is not UTF-8");
        books::ConvertPhone(text);
    }
    if (reader.ReadLine(line))
        Fail("a line after the end");
    return 0;
}
