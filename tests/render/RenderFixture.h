#pragma once
#include "foundation/xml/CXmlDocument.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "support/TempDir.h"

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace test {

/// A small database in a private folder: a word table and a table of example sentences.
struct RenderDatabase {
    TempDir dir;
    ado::ConnectionPtr connection;

    RenderDatabase()
    {
        WriteFile(dir / "Render.db", "");
        connection = ado::Connection::Open(dir / "Render.db");
        connection->Execute("CREATE TABLE Words(Word TEXT COLLATE NOCASE PRIMARY KEY, Phone TEXT, "
                            "Difficulty INTEGER, LastStudied DATETIME, Score REAL)");
        connection->Execute("CREATE TABLE Examples(Word TEXT COLLATE NOCASE, Position INTEGER, Sentence TEXT)");
    }

    void AddWord(const ado::Variant& word, const ado::Variant& phone, const ado::Variant& difficulty,
                 const ado::Variant& lastStudied = ado::Variant::Null(), const ado::Variant& score = ado::Variant::Null())
    {
        connection->Execute("INSERT INTO Words VALUES(?, ?, ?, ?, ?)", {word, phone, difficulty, lastStudied, score});
    }

    ado::RecordsetPtr Open(const std::string& sql)
    {
        auto rs = ado::Recordset::Create();
        rs->Open(sql, connection);
        return rs;
    }
};

/// The document element written out without declaration or indentation; "" when there is none.
inline std::string RootText(const CXmlDocument& data)
{
    xmlNodePtr root = data.GetDocumentElement();
    if (!root)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, data.GetDocument(), root, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

/// The number of element children of the document node (a data document has exactly one root).
inline int RootCount(const CXmlDocument& data)
{
    int count = 0;
    for (xmlNodePtr node = data.GetDocument()->children; node; node = node->next)
        count += node->type == XML_ELEMENT_NODE;
    return count;
}

} // namespace test
