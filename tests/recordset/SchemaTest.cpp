/*
 * Checks that ado::Schema creates, finds and drops tables, indexes and views, and that it refuses
 * bad definitions. The objects are made through Schema but filled and read through the fixture's
 * connection and a Recordset, which shows that they work as well as exist. Schema takes plain
 * names, while SQL written in the tests has to quote them with ado::QuoteIdentifier.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"
#include "platform/recordset/Schema.h"
#include "platform/recordset/SqlIdentifier.h"

#include <gtest/gtest.h>

using ado::ComError;
using ado::Schema;
using ado::Variant;
using test::RecordsetFixture;
using Words = std::vector<std::string>;

TEST(Schema, CreatesAndDropsABookWhateverItsName)
{
    RecordsetFixture f;
    Schema schema(f.connection);
    // The names hold a single quote, an SQL keyword, double quotes and letters outside ASCII; each
    // would break a statement or be misread if a name were pasted in without proper quoting.
    for (const std::string name : {"O'Brien", "Table", "GRE \"core\" words", "选词"}) {
        const std::string view = "V_" + name;
        schema.CreateTable(name, {{"Word", "VARCHAR(30)", true, true, true}, {"ListNo", "INTEGER"}});
        schema.CreateIndex(name + ".ListNo", name, {"ListNo"});
        const std::string quoted = ado::QuoteIdentifier(name);
        // Kestrone.* already brings a Word column, so the other table's Word is renamed to Word2
        // to keep Word unambiguous.
        schema.CreateView(view, "SELECT Kestrone.*, " + quoted + ".Word AS Word2, " + quoted +
                                    ".ListNo AS ListNo FROM Kestrone INNER JOIN " + quoted +
                                    " ON Kestrone.Word = " + quoted + ".Word");
        f.connection->Execute("INSERT INTO " + quoted + " (Word, ListNo) VALUES (?, ?), (?, ?)",
                              {Variant("ZEAL"), Variant(1), Variant("mild"), Variant(2)});
        // ZEAL is already there, and the Word column is unique without regard to case.
        EXPECT_THROW(f.connection->Execute("INSERT INTO " + quoted + " (Word) VALUES ('zeal')"), ComError);

        EXPECT_EQ(schema.Find(name, "table"), name);
        EXPECT_EQ(schema.Find(view, "view"), view);
        EXPECT_EQ(schema.Find(name + ".ListNo", "index"), name + ".ListNo");
        EXPECT_FALSE(schema.Find(name, "view"));
        const auto rs = ado::Recordset::Create();
        rs->Open("SELECT * FROM " + ado::QuoteIdentifier(view), f.connection);
        rs->SetSort("ListNo");
        EXPECT_EQ(test::Words(*rs), (Words{"zeal", "mild"})) << name;
        rs->Close();

        // The view and the index go before the table they depend on, and the loop leaves nothing
        // behind.
        schema.DropView(view);
        schema.DropIndex(name + ".ListNo");
        schema.DropTable(name);
        EXPECT_FALSE(schema.Find(name));
        EXPECT_FALSE(schema.Find(view));
    }
    // A search without regard to case returns the name as it is stored.
    EXPECT_EQ(schema.Find("kestrone"), "Kestrone");
    EXPECT_EQ(test::QueryValue(f.path, "SELECT count(*) FROM Kestrone"), "8");
}

TEST(Schema, RefusesBadDefinitionsAndReportsSQLiteErrors)
{
    RecordsetFixture f;
    Schema schema(f.connection);
    // No columns, SQL after the type, a DEFAULT clause, an empty name, an empty type and an
    // unclosed bracket.
    const std::vector<std::vector<ado::ColumnDefinition>> bad = {
        {},
        {{"Word", "INTEGER); DROP TABLE Kestrone; --"}},
        {{"Word", "TEXT DEFAULT 'x'"}},
        {{"", "TEXT"}},
        {{"Word", ""}},
        {{"Word", "VARCHAR(30"}},
    };
    for (const auto& columns : bad)
        EXPECT_THROW(schema.CreateTable("N", columns), ComError);
    EXPECT_THROW(schema.CreateTable("", {{"Word", "TEXT"}}), ComError);
    try {
        schema.CreateTable("Kestrone", {{"Word", "TEXT"}});
        FAIL() << "created a table twice";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "SQLite");
        EXPECT_EQ(error.Description(), "table \"Kestrone\" already exists");
    }
    // DropView must not take a table of that name, and dropping something that does not exist is
    // an error.
    EXPECT_THROW(schema.DropView("Kestrone"), ComError);
    EXPECT_THROW(schema.DropTable("Missing"), ComError);
    EXPECT_TRUE(schema.Find("Kestrone", "table"));
    EXPECT_FALSE(schema.Find("N"));
}
