/*
 * Looks up a word with a pair of master and detail queries and draws the joined result. The
 * constructor declares a "Word" parameter on both queries, and a lookup has to set both before it
 * executes the relation. An empty master set blanks the page and returns false.
 */
#include "reference/CRootLookupSource.h"

#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/xml/CViewRenderer.h"

CRootLookupSource::CRootLookupSource(const std::string& databaseFile, const std::string& masterSql,
                                     const std::string& detailSql, const std::string& masterKey,
                                     const std::string& detailKey)
    : m_relation(databaseFile, masterSql, detailSql, masterKey, detailKey)
{
    m_relation.GetMaster().AddParameter("Word", adBSTR, adParamInput, 256);
    m_relation.GetDetail().AddParameter("Word", adBSTR, adParamInput, 256);
}

bool CRootLookupSource::Lookup(const std::string& word, CViewRenderer& renderer)
{
    m_relation.GetMaster().SetParameter("Word", ado::Variant(word));
    m_relation.GetDetail().SetParameter("Word", ado::Variant(word));
    bool hasRoots = false;
    if (m_relation.Execute()) {
        try {
            const ado::RecordsetPtr& master = m_relation.GetMaster().GetRecordset();
            hasRoots = master && !master->IsEOF();
        } catch (const ado::ComError& error) {
            // After the error box the page is neither blanked nor drawn again, and the result is
            // true, unlike that of a word without roots.
            ShowComError(error);
            return true;
        }
    }
    if (!hasRoots) {
        renderer.ShowBlank();
        return false;
    }
    renderer.RenderRelation(m_relation);
    return true;
}
