/*
 * Seeks a word in a pair of tables and passes the pair, standing on what it found, to the
 * renderer; a failed seek shows the blank page.
 */
#include "reference/CEntryTextLookupSource.h"

#include "foundation/xml/CViewRenderer.h"

CEntryTextLookupSource::CEntryTextLookupSource(const std::string& databaseFile, const std::string& entryTable,
                                               const std::string& textTable, const std::string& entryIndex,
                                               const std::string& textIndex)
    : m_pair(databaseFile, entryTable, textTable, entryIndex, textIndex)
{
}

bool CEntryTextLookupSource::Lookup(const std::string& word, CViewRenderer& renderer)
{
    if (!m_pair.Seek(ado::Variant(word))) {
        renderer.ShowBlank();
        return false;
    }
    // The result depends on the seek alone.
    renderer.RenderTablePair(m_pair);
    return true;
}
