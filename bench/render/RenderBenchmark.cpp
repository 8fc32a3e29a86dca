#include "foundation/xml/CViewRenderer.h"
#include "foundation/xml/IHtmlTarget.h"
#include "foundation/xml/RecordsetToXml.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The data folder named by LEXIWHEEL_DATA, else the test data folder.
fs::path DataDirectory()
{
    const char* dir = std::getenv("LEXIWHEEL_DATA");
    return dir && *dir ? fs::path(dir) : fs::path(LW_TEST_DATA_DIR);
}

/// A private copy of the word database (opening it changes its journal mode), with one word's
/// record from the middle of the list open.
class WordRecord {
public:
    WordRecord()
    {
        m_dir = fs::temp_directory_path() / ("lw-render-bench-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        fs::copy_file(DataDirectory() / "Kestrone.MDB", m_dir / "Kestrone.MDB", fs::copy_options::overwrite_existing);
        m_connection = ado::Connection::Open(m_dir / "Kestrone.MDB");
        m_recordset = ado::Recordset::Create();
        m_recordset->Open("SELECT * FROM Kestrone ORDER BY Word", m_connection);
        const long count = m_recordset->RecordCount();
        if (count <= 0)
            throw std::runtime_error("the word database has no words");
        m_recordset->Move(count / 2, ado::BookmarkStart::First);
    }
    ~WordRecord()
    {
        m_recordset.reset();
        m_connection.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    ado::FieldsPtr Fields() { return m_recordset->GetFields(); }
    long Words() const { return m_recordset->RecordCount(); }

private:
    fs::path m_dir;
    ado::ConnectionPtr m_connection;
    ado::RecordsetPtr m_recordset;
};

/// Keeps only the size of what it is given.
class PageSink : public IHtmlTarget {
public:
    bool WriteHTML(const std::string& html) override
    {
        m_bytes = html.size();
        return true;
    }
    bool SetInnerHTML(const std::string&, const std::string& html) override
    {
        m_bytes = html.size();
        return true;
    }
    size_t Bytes() const { return m_bytes; }

private:
    size_t m_bytes = 0;
};

void BM_WordRecordToXml(benchmark::State& state)
{
    WordRecord word;
    const ado::FieldsPtr fields = word.Fields();
    for (auto _ : state) {
        CXmlDocument data;
        benchmark::DoNotOptimize(CurrentRecordToXml(fields, data));
    }
    state.counters["words"] = double(word.Words());
}
BENCHMARK(BM_WordRecordToXml)->Unit(benchmark::kMicrosecond);

/// One word page: the record to XML, the transform with the sheet compiled once, the page text.
void BM_RenderWordRecord(benchmark::State& state)
{
    WordRecord word;
    PageSink sink;
    CViewRenderer renderer;
    if (!renderer.LoadStyleSheet(std::string(LW_BENCH_FIXTURES) + "/xml/Word.xslt"))
        throw std::runtime_error("the word style sheet did not load");
    renderer.SetBrowser(&sink);
    const ado::FieldsPtr fields = word.Fields();
    if (!renderer.RenderFields(fields)) // warm: compiles the sheet
        throw std::runtime_error("the word did not render");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.RenderFields(fields));
    state.counters["page_bytes"] = double(sink.Bytes());
}
BENCHMARK(BM_RenderWordRecord)->Unit(benchmark::kMicrosecond);

} // namespace
