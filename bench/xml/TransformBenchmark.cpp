#include "foundation/xml/CXmlDocument.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct Field {
    const char* name;
    ado::Variant value;
};

/// One word of the sample word list, with the columns of the main word table.
const Field kWord[] = {
    {"Word", "abandon"},
    {"Phone", "əˈbændən"},
    {"Explanation", "vt. 放弃, 抛弃, 遗弃, 使屈从, 沉溺, 放纵\nn. 放任, 无拘束, 狂热"},
    {"Function", "<I>transitive verb</I>"},
    {"Downloaded", 0},
    {"Difficulty", 3},
    {"Studies", 12},
    {"LastStudied", "2024-05-01 08:30:00"},
    {"ReverseNo", 2011},
};

void FillWord(CXmlDocument& data)
{
    xmlNodePtr row = data.AddElement(data.AddElement(data.GetDocumentNode(), "xml"), "row");
    for (const Field& field : kWord)
        data.AddAttribute(row, field.name, field.value);
}

class Sheet {
public:
    Sheet()
    {
        if (!m_sheet.LoadFile(std::string(LW_BENCH_FIXTURES) + "/xml/Word.xslt"))
            throw std::runtime_error("the word style sheet did not load");
    }
    CXmlDocument& Get() { return m_sheet; }

private:
    CXmlDocument m_sheet;
};

/// The transform alone, the compiled sheet cached.
void BM_TransformWord(benchmark::State& state)
{
    Sheet sheet;
    CXmlDocument data;
    FillWord(data);
    sheet.Get().TransformToBrowser(data); // compile once
    for (auto _ : state) {
        auto page = sheet.Get().TransformToBrowser(data);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_TransformWord)->Unit(benchmark::kMicrosecond);

/// What one render does: a fresh data document filled with the word, then the transform.
void BM_BuildAndTransformWord(benchmark::State& state)
{
    Sheet sheet;
    {
        CXmlDocument warm;
        FillWord(warm);
        sheet.Get().TransformToBrowser(warm);
    }
    for (auto _ : state) {
        CXmlDocument data;
        FillWord(data);
        auto page = sheet.Get().TransformToBrowser(data);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_BuildAndTransformWord)->Unit(benchmark::kMicrosecond);

/// The first transform after an edit of a switch, compile included.
void BM_TransformAfterSwitchEdit(benchmark::State& state)
{
    Sheet sheet;
    CXmlDocument data;
    FillWord(data);
    const std::string phone = CXmlDocument::VariableExpression("display_phone");
    int value = 0;
    for (auto _ : state) {
        sheet.Get().SetAttribute(phone, "select", std::to_string(value ^= 1));
        auto page = sheet.Get().TransformToBrowser(data);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_TransformAfterSwitchEdit)->Unit(benchmark::kMicrosecond);

} // namespace
