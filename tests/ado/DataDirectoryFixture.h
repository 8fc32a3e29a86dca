#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/Statement.h"
#include "support/SettingsRootTest.h"
#include "support/WordBooks.h"

#include <string>
#include <vector>

// A copy of the test data directory with the settings pointing at it and the main database open,
// with helpers to set it up and check it.
class DataDirectoryTest : public test::DatabaseCopyTest {
protected:
    void SetApplicationPath(const std::string& path) { WriteApplicationRoot(path); }

    void Exec(const std::string& sql, const std::vector<ado::Variant>& values = {}) { m_db->Execute(sql, values); }

    /// The first column of the first row, or Empty when there is none.
    ado::Variant Scalar(const std::string& sql, const std::vector<ado::Variant>& values = {})
    {
        ado::Statement statement = m_db->Prepare(sql);
        statement.BindAll(values);
        if (!statement.Step())
            return {};
        ado::Variant value = ado::Variant::FromView(statement.Column(0));
        statement.Reset();
        return value;
    }
    ado::Variant KestroneValue(const std::string& word, const std::string& column)
    {
        return Scalar("SELECT " + ado::QuoteIdentifier(column) + " FROM \"Kestrone\" WHERE \"Word\" = ?",
                      {ado::Variant(word)});
    }

    /// A user book described as "Book <name>" (see test::AddWordBook).
    void AddBook(const std::string& name, const std::vector<std::string>& words, bool listNumbers = true)
    {
        test::AddWordBook(*m_db, name, "Book " + name, words, listNumbers);
    }
};
