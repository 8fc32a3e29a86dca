/*
 * Turns database records into HTML and hands it to the browser. The public render methods differ
 * only in the conversion they pass to Render(), which checks the browser, fills a new data
 * document, runs the filter and transforms the result with the style sheet. ShowBlank() goes to
 * the browser directly and needs no style sheet.
 */
#include "foundation/xml/CViewRenderer.h"

#include "foundation/xml/IDisplaySettingsDialog.h"
#include "foundation/xml/IHtmlTarget.h"
#include "foundation/xml/RecordsetToXml.h"

CViewRenderer::~CViewRenderer() = default;

bool CViewRenderer::LoadStyleSheet(const std::string& path)
{
    return m_styleSheet.Load(path);
}

bool CViewRenderer::ShowBlank()
{
    return m_browser && m_browser->WriteHTML(kBlankPage);
}

bool CViewRenderer::ShowDisplaySettings(IDisplaySettingsDialog& dialog)
{
    return dialog.Run(m_styleSheet);
}

bool CViewRenderer::RenderFields(const ado::FieldsPtr& fields)
{
    // Capturing by reference is enough, because Render() calls the conversion before it returns
    // and does not store it.
    return Render([&](CXmlDocument& data) { return CurrentRecordToXml(fields, data); });
}

bool CViewRenderer::RenderFieldsInto(const ado::FieldsPtr& fields, const std::string& elementId)
{
    return Render([&](CXmlDocument& data) { return CurrentRecordToXml(fields, data); }, elementId);
}

bool CViewRenderer::RenderTablePair(CAdoTablePair& pair)
{
    return Render([&](CXmlDocument& data) { return TablePairToXml(pair, data); });
}

bool CViewRenderer::RenderRelation(CAdoRelation& relation)
{
    return Render([&](CXmlDocument& data) { return RelationToXml(relation, data); });
}

bool CViewRenderer::RenderLookupTable(CAdoLookupTable& table)
{
    return Render([&](CXmlDocument& data) { return LookupTableToXml(table, data); });
}

bool CViewRenderer::RenderRecordset(const ado::RecordsetPtr& recordset, bool restorePosition)
{
    return Render([&](CXmlDocument& data) { return RecordsetToXml(recordset, data, restorePosition); });
}

bool CViewRenderer::Render(const Conversion& convert, const std::string& elementId)
{
    if (!m_browser)
        return false;
    CXmlDocument data;
    if (!convert(data))
        return false;
    // The filter has to run before the transform, or its changes would not reach the page.
    if (m_filter)
        m_filter(data);
    if (elementId.empty()) {
        const auto page = m_styleSheet.TransformToBrowser(data);
        // A transform that failed gives no value and leaves the browser untouched; an empty text
        // is still a result and is written.
        return page && m_browser->WriteHTML(*page);
    }
    const auto content = m_styleSheet.TransformToElement(data);
    return content && m_browser->SetInnerHTML(elementId, *content);
}
