#pragma once
#include "WordDatabase.h"

#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace test {

/// A temporary word database with a connection and helpers to read a record set's rows.
struct RecordsetFixture {
    TempDir dir;
    std::filesystem::path path;
    ado::ConnectionPtr connection;

    explicit RecordsetFixture(const std::vector<WordRow>& words = SampleWords())
        : path(CreateWordDatabase(dir.Path(), words)), connection(ado::Connection::Open(path))
    {
    }

    ado::RecordsetPtr Open(const std::string& sql, ado::LockType lock = ado::LockType::Optimistic)
    {
        auto rs = ado::Recordset::Create();
        rs->Open(sql, connection, lock);
        return rs;
    }
};

/// The current row's Word, or "BOF"/"EOF".
inline std::string Where(ado::Recordset& rs, const char* column = "Word")
{
    if (rs.IsEOF())
        return "EOF";
    if (rs.IsBOF())
        return "BOF";
    return rs.GetField(column).Value().ToString();
}

/// A search by criteria from a given row, and the row it should end on.
struct FindCase {
    const char* start; // the Word to start on, or BOF/EOF
    const char* criteria;
    long skip;
    ado::SearchDirection direction;
    const char* found;
};

/// Stands on the case's start row, searches as the case says and returns where the set ends up.
inline std::string FindFrom(ado::Recordset& rs, const FindCase& c)
{
    const std::string start = c.start;
    if (start == "BOF") {
        rs.MoveFirst();
        rs.MovePrevious();
    } else if (start == "EOF") {
        rs.MoveLast();
        rs.MoveNext();
    } else {
        rs.MoveFirst();
        rs.Find("Word", ado::CompareOp::Equal, ado::Variant(start));
    }
    rs.Find(c.criteria, c.skip, c.direction);
    return Where(rs);
}

/// Every Word from the first row to the end, in the set's current order.
inline std::vector<std::string> Words(ado::Recordset& rs, const char* column = "Word")
{
    std::vector<std::string> words;
    if (rs.RecordCount() == 0)
        return words;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        words.push_back(rs.GetField(column).Value().ToString());
    return words;
}

} // namespace test
