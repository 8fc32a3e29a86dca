#pragma once
#include "platform/recordset/Connection.h"
#include "platform/recordset/Statement.h"
#include "support/DataDirectory.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A private copy of the small test database, with study marks set by the test.
class WordDatabase {
public:
    WordDatabase()
    {
        test::CopyTestData(m_dir.Path());
        m_connection = ado::Connection::Open(m_dir / "Kestrone.MDB");
    }

    ado::Connection& Connection() { return *m_connection; }
    const ado::ConnectionPtr& Shared() const { return m_connection; }
    const std::filesystem::path& Folder() const { return m_dir.Path(); }

    void Study(const std::string& word, int studies, const std::string& lastStudied, int difficulty = 0)
    {
        const ado::Variant last = lastStudied.empty() ? ado::Variant::Null() : ado::Variant(lastStudied);
        const long changed = m_connection->Execute(
            R"(UPDATE "Kestrone" SET "Studies" = ?, "LastStudied" = ?, "Difficulty" = ? WHERE "Word" = ?)",
            {studies, last, difficulty, word});
        ASSERT_EQ(changed, 1) << word;
    }

    // The words of a table (in word order) that meet an SQL condition of the program's own.
    std::vector<std::string> Words(const std::string& condition, const std::string& table = "Kestrone")
    {
        ado::Statement statement =
            m_connection->Prepare("SELECT \"Word\" FROM \"" + table + "\" WHERE " + condition + " ORDER BY 1");
        std::vector<std::string> words;
        while (statement.Step())
            words.emplace_back(statement.Column(0).text);
        return words;
    }

private:
    test::TempDir m_dir;
    ado::ConnectionPtr m_connection;
};
