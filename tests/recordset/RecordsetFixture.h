#pragma once
#include "WordDatabase.h"

#include "platform/Connection.h"
#include "platform/Recordset.h"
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
