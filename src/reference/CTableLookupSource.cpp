/*
 * Seeks the word in one table and draws the rows found, or blanks the page and returns false when
 * the seek finds nothing.
 */
#include "reference/CTableLookupSource.h"

#include "foundation/xml/CViewRenderer.h"

CTableLookupSource::CTableLookupSource(const std::string& databaseFile, const std::string& table,
                                       const std::string& index)
    : m_table(databaseFile, table, index)
{
}

bool CTableLookupSource::Lookup(const std::string& word, CViewRenderer& renderer)
{
    if (!m_table.Seek(ado::Variant(word), true)) {
        renderer.ShowBlank();
        return false;
    }
    renderer.RenderLookupTable(m_table);
    return true;
}
