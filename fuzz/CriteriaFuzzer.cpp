// Filter and Find criteria of any text: parsing either gives criteria or throws ComError, and
// parsed criteria evaluate on rows of every kind of value without failing otherwise. The same
// text quoted as a literal is a criteria that finds exactly the word it spells.
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Criteria.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ado::VariantKind;

// The order here is the column index that parsed criteria pass to Row::Value, so each row in
// Rows() must list its five values in this same order. "List No" has a space in its name and no
// kind of its own.
const ado::ColumnSet& Columns()
{
    static const ado::ColumnSet columns({{"Word", VariantKind::Text, "Kestrone", "Word"},
                                         {"Difficulty", VariantKind::Integer, "Kestrone", "Difficulty"},
                                         {"LastStudied", VariantKind::Date, "Kestrone", "LastStudied"},
                                         {"Score", VariantKind::Real, "Kestrone", "Score"},
                                         {"List No", VariantKind::Empty, "", ""}});
    return columns;
}

class Row : public ado::RowValues {
public:
    explicit Row(std::vector<ado::ValueView> values) : m_values(std::move(values)) {}
    // A column index beyond the row throws std::out_of_range, which the ComError handlers below do
    // not catch, so it ends the run.
    ado::ValueView Value(size_t column) const override { return m_values.at(column); }

private:
    std::vector<ado::ValueView> m_values;
};

ado::ValueView Text(std::string_view text) { return {VariantKind::Text, 0, 0, text}; }
ado::ValueView Integer(std::int64_t value) { return {VariantKind::Integer, value, 0, {}}; }
ado::ValueView Real(double value) { return {VariantKind::Real, 0, value, {}}; }
ado::ValueView Date(std::int64_t seconds) { return {VariantKind::Date, seconds, 0, {}}; }
ado::ValueView Null() { return {VariantKind::Null, 0, 0, {}}; }

const std::vector<Row>& Rows()
{
    // The first value is text in every row, because CheckQuotedLiteral reads it as the word. The
    // rest mix nulls, negative numbers and extremes, and "List No" holds text in some rows, a
    // number or null in others.
    static const std::vector<Row> rows = {
        Row({Text("abandon"), Integer(3), Date(3'345'000'000), Real(0.5), Text("12")}),
        Row({Text("o'clock"), Integer(-1), Null(), Real(-1e300), Integer(7)}),
        Row({Text("na\xC3\xAFve 100%"), Null(), Date(0), Null(), Null()}),
        Row({Text(""), Integer(INT64_MAX), Date(-86400), Real(1e308), Text("")}),
    };
    return rows;
}

/// Text compares as NOCASE does: ASCII letters without case, every other byte as it is.
bool SameWord(const std::string& a, const std::string& b)
{
    // Folding byte by byte leaves UTF-8 sequences alone: "ABANDON" equals "abandon", but a capital
    // and a small accented letter stay different.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

void CheckQuotedLiteral(const std::string& word)
{
    // There is no try block here: a ComError from parsing a quoted literal escapes and counts as a
    // failure.
    const ado::Criteria criteria = ado::Criteria::Parse("Word = " + ado::QuoteCriteriaText(word), Columns());
    const Row spelled({Text(word), Null(), Null(), Null(), Null()});
    if (!criteria.Matches(spelled)) {
        std::fprintf(stderr, "a quoted word does not find itself\n");
        std::abort();
    }
    // Compares both ways, so a missed row fails as much as a wrong one. The input "O'CLOCK" must
    // find the second row only, and an empty input only the row whose word is empty.
    for (const Row& row : Rows())
        if (criteria.Matches(row) != SameWord(std::string(row.Value(0).text), word)) {
            std::fprintf(stderr, "a quoted word finds another word\n");
            std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ado::Criteria criteria = ado::Criteria::Parse(text, Columns());
        (void)criteria.AsComparison();
        for (const Row& row : Rows()) {
            // Caught for each row, so that one row's ComError does not keep the later rows from
            // being tried.
            try {
                (void)criteria.Matches(row);
            } catch (const ado::ComError&) {
            }
        }
    } catch (const ado::ComError&) {
    }
    // Runs even when the text was refused as criteria, since quoting must make a valid literal of
    // any text.
    CheckQuotedLiteral(text);
    return 0;
}
