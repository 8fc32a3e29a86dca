/*
 * Creates a word book through SQL in dependency order: the word table, the view that joins it,
 * then the row that names the view.
 */
#include "support/WordBooks.h"

#include "platform/recordset/SqlIdentifier.h"

namespace test {

void AddWordBook(ado::Connection& db, const std::string& name, const std::string& description,
                 const std::vector<std::string>& words, bool listNumbers)
{
    const std::string table = ado::QuoteIdentifier(name);
    // The key ignores ASCII case, so "Go" and "go" in one list would clash and the second insert
    // would fail.
    db.Execute("CREATE TABLE " + table + " (\"Word\" VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY" +
               (listNumbers ? ", \"ListNo\" INTEGER)" : ")"));
    // Through the inner join, a word missing from "Kestrone" stays in the table but does not
    // appear in the view.
    db.Execute("CREATE VIEW " + ado::QuoteIdentifier("V_" + name) + " AS SELECT \"Kestrone\".*, " + table +
               ".\"Word\" AS \"Word2\"" + (listNumbers ? ", " + table + ".\"ListNo\" AS \"ListNo\"" : "") +
               " FROM \"Kestrone\" INNER JOIN " + table + " ON \"Kestrone\".\"Word\" = " + table + ".\"Word\"");
    long listNo = 0;
    for (const std::string& word : words) {
        if (listNumbers)
            db.Execute("INSERT INTO " + table + " VALUES (?, ?)", {ado::Variant(word), ado::Variant(++listNo)});
        else
            db.Execute("INSERT INTO " + table + " VALUES (?)", {ado::Variant(word)});
    }
    db.Execute("INSERT INTO \"Books\" VALUES (?, ?, ?, ' ')",
               {ado::Variant(name), ado::Variant(description), ado::Variant("V_" + name)});
}

} // namespace test
