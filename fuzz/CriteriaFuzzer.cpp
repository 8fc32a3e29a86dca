// Filter and Find criteria of any text: parsing either gives criteria or throws ComError, and
// parsed criteria evaluate on rows of every kind of value without failing otherwise.
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Criteria.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ado::VariantKind;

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
    ado::ValueView Value(size_t column) const override { return m_values.at(column); }

private:
    std::vector<ado::ValueView> m_values;
};

ado::ValueView Text(const char* text) { return {VariantKind::Text, 0, 0, text}; }
ado::ValueView Integer(std::int64_t value) { return {VariantKind::Integer, value, 0, {}}; }
ado::ValueView Real(double value) { return {VariantKind::Real, 0, value, {}}; }
ado::ValueView Date(std::int64_t seconds) { return {VariantKind::Date, seconds, 0, {}}; }
ado::ValueView Null() { return {VariantKind::Null, 0, 0, {}}; }

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        Row({Text("abandon"), Integer(3), Date(3'345'000'000), Real(0.5), Text("12")}),
        Row({Text("o'clock"), Integer(-1), Null(), Real(-1e300), Integer(7)}),
        Row({Text("na\xC3\xAFve 100%"), Null(), Date(0), Null(), Null()}),
        Row({Text(""), Integer(INT64_MAX), Date(-86400), Real(1e308), Text("")}),
    };
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ado::Criteria criteria = ado::Criteria::Parse(text, Columns());
        (void)criteria.AsComparison();
        for (const Row& row : Rows()) {
            try {
                (void)criteria.Matches(row);
            } catch (const ado::ComError&) {
            }
        }
    } catch (const ado::ComError&) {
    }
    return 0;
}
