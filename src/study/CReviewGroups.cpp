/*
 * Chooses the word table a review counts and sums its words by number of studies and day of last
 * study. Table() supplies the name that Read() expects; both query through the caller's
 * connection.
 */
#include "study/CReviewGroups.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/Statement.h"
#include "platform/recordset/Variant.h"

namespace {

const char* const kWordTable = "Kestrone";
// 64 bits wide because a day number in seconds outgrows 32: day 45000 gives 3,888,000,000.
constexpr std::int64_t kSecondsPerDay = 86400;

} // namespace

std::string CReviewGroups::Table(ado::Connection& connection, bool excludeOtherBooks, const std::string& currentBook)
{
    if (!excludeOtherBooks)
        return kWordTable;
    ado::Statement lookup = connection.Prepare(R"(SELECT "Table" FROM "Books" WHERE "Name" = ?1)");
    lookup.Bind(1, ado::Variant(currentBook));
    std::string table;
    // A book that is not listed, or listed with an empty table name, leaves the string empty and
    // falls back to the whole word table.
    if (lookup.Step())
        table = ado::Variant::FromView(lookup.Column(0)).ToString();
    lookup.Reset();
    return table.empty() ? kWordTable : table;
}

std::vector<ReviewGroup> CReviewGroups::Read(ado::Connection& connection, const std::string& table)
{
    // The day is read as the Jet date functions read any date the table holds; a last study that
    // is no date is left out, as a missing one is.
    const std::string sql = R"(SELECT "Studies", jet_daynumber("LastStudied") AS "Day", count(*) FROM )" +
                            ado::QuoteIdentifier(table) +
                            R"( WHERE "Studies" > 0 AND "Studies" <= 6 AND "Day" IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2)";
    ado::Statement statement = connection.Prepare(sql);
    std::vector<ReviewGroup> groups;
    while (statement.Step()) {
        ReviewGroup group;
        group.studies = static_cast<int>(ado::Variant::FromView(statement.Column(0)).ToInt());
        // A whole day number times 86400 lands on midnight, so the group's time of day is zero.
        // The query has already dropped rows without a day.
        group.day = ado::DateTime::FromSerialSeconds(statement.Column(1).integer * kSecondsPerDay);
        group.words = static_cast<long>(ado::Variant::FromView(statement.Column(2)).ToInt());
        groups.push_back(group);
    }
    return groups;
}

