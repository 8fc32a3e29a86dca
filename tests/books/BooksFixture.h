#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/Statement.h"
#include "support/SettingsRootTest.h"
#include "support/WordBooks.h"

#include <map>
#include <string>
#include <vector>

// A copy of the test data directory with the settings pointing at it, and the main database open.
class BooksTest : public test::DatabaseCopyTest {
protected:
    void AddBook(const std::string& name, const std::string& description, const std::vector<std::string>& words)
    {
        test::AddWordBook(*m_db, name, description, words);
    }

    /// One integer column of "Kestrone" for every word.
    std::map<std::string, long long> Column(const std::string& column) const
    {
        std::map<std::string, long long> values;
        ado::Statement rows = m_db->Prepare("SELECT \"Word\", " + ado::QuoteIdentifier(column) + " FROM \"Kestrone\"");
        while (rows.Step())
            values[std::string(rows.Column(0).text)] = rows.Column(1).integer;
        return values;
    }
    void SetAll(const std::string& column, long long value)
    {
        m_db->Execute("UPDATE \"Kestrone\" SET " + ado::QuoteIdentifier(column) + " = ?1", {ado::Variant(value)});
    }
};
