#pragma once
#include "foundation/settings/CRegistrySection.h"
#include "platform/Connection.h"
#include "platform/SqlIdentifier.h"
#include "platform/Statement.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A copy of the test data directory, the settings pointing at it, every box recorded, and a
// connection of the test's own for setting up and checking the main database.
class DataDirectoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        CRegistrySection::ResetRoot();
        std::filesystem::copy_file(std::filesystem::path(LW_TEST_DATA_DIR) / "Kestrone.MDB",
                                   m_data / "Kestrone.MDB");
        SetApplicationPath(m_data.Path().string());
        m_db = ado::Connection::Open(m_data / "Kestrone.MDB");
    }
    void TearDown() override
    {
        m_db.reset();
        CRegistrySection::ResetRoot();
    }

    void SetApplicationPath(const std::string& path)
    {
        std::string escaped;
        for (char c : path) {
            if (c == '\\' || c == '"')
                escaped += '\\';
            escaped += c;
        }
        test::WriteFile(m_config.SettingsFile(), "Windows Registry Editor Version 5.00\n\n"
                                                 "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n"
                                                 "\"Application Path\"=\"" + escaped + "\"\n");
    }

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

    test::ScopedConfigHome m_config;
    test::TempDir m_data;
    test::MessageBoxRecorder m_boxes;
    ado::ConnectionPtr m_db;
};
