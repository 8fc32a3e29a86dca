#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/DateTime.h"

#include <string>
#include <vector>

/// All words of one table studied the same number of times (1 to 6) whose last study fell on the
/// same day.
struct ReviewGroup {
    int studies = 0;
    ado::DateTime day; ///< midnight of the last study day
    long words = 0;
};

/// Reads the study groups of a word table. Every call throws ado::ComError on a database failure.
class CReviewGroups {
public:
    /// The table the review counts: the current book's own table when other books are excluded and
    /// the book is listed in Books, else the whole word table "Kestrone".
    static std::string Table(ado::Connection& connection, bool excludeOtherBooks,
                             const std::string& currentBook);

    /// The groups of the table, by Studies, then by day. Words without a last study are left out.
    static std::vector<ReviewGroup> Read(ado::Connection& connection, const std::string& table);
};
