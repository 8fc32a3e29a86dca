/*
 * Looks a word up by running one prepared query, declared with its parameter at construction and
 * rebound for each lookup.
 */
#include "reference/CQueryLookupSource.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/xml/CViewRenderer.h"

CQueryLookupSource::CQueryLookupSource(const std::string& databaseFile, const std::string& sql)
    : m_command(databaseFile, sql)
{
    m_command.AddParameter("Word", adBSTR, adParamInput, 256);
}

bool CQueryLookupSource::Lookup(const std::string& word, CViewRenderer& renderer)
{
    m_command.SetParameter("Word", ado::Variant(word));
    // Failure to run and an empty result part ways here: only the former returns false.
    if (!m_command.Execute()) {
        renderer.ShowBlank();
        return false;
    }
    renderer.RenderRecordset(m_command.GetRecordset(), false);
    return true;
}
