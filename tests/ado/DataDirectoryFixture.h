#pragma once
#include "platform/Connection.h"
#include "platform/SqlIdentifier.h"
#include "platform/Statement.h"
#include "support/SettingsRootTest.h"

#include <string>
#include <vector>

// A copy of the test data directory with the settings pointing at it, and a connection of the
// test's own for setting up and checking the main database.
class DataDirectoryTest : public test::DataCopyTest {
protected:
    void SetUp() override
    {
        test::DataCopyTest::SetUp();
        m_db = ado::Connection::Open(m_data / "Kestrone.MDB");
    }
    void TearDown() override
    {
        m_db.reset();
        test::DataCopyTest::TearDown();
    }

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

    /// A user book as book management makes it: word table N (Word, ListNo when listNumbers),
    /// view V_N joining it with "Kestrone", and its row in "Books".
    void AddBook(const std::string& name, const std::vector<std::string>& words, bool listNumbers = true)
    {
        const std::string table = ado::QuoteIdentifier(name);
        Exec("CREATE TABLE " + table + " (\"Word\" VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY" +
             (listNumbers ? ", \"ListNo\" INTEGER)" : ")"));
        Exec("CREATE VIEW " + ado::QuoteIdentifier("V_" + name) + " AS SELECT \"Kestrone\".*, " + table +
             ".\"Word\" AS \"Word2\"" + (listNumbers ? ", " + table + ".\"ListNo\" AS \"ListNo\"" : "") +
             " FROM \"Kestrone\" INNER JOIN " + table + " ON \"Kestrone\".\"Word\" = " + table + ".\"Word\"");
        long listNo = 0;
        for (const std::string& word : words) {
            if (listNumbers)
                Exec("INSERT INTO " + table + " VALUES (?, ?)", {ado::Variant(word), ado::Variant(++listNo)});
            else
                Exec("INSERT INTO " + table + " VALUES (?)", {ado::Variant(word)});
        }
        Exec("INSERT INTO \"Books\" VALUES (?, ?, ?, ' ')",
             {ado::Variant(name), ado::Variant("Book " + name), ado::Variant("V_" + name)});
    }

    ado::ConnectionPtr m_db;
};
