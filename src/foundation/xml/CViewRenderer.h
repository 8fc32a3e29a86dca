#pragma once
#include "foundation/xml/CXmlDocument.h"
#include "platform/recordset/Fields.h"
#include "platform/recordset/Recordset.h"

#include <functional>
#include <string>

class IHtmlTarget;
class IDisplaySettingsDialog;
class CAdoLookupTable;
class CAdoTablePair;
class CAdoRelation;

/// Turns records into a page: each render builds a fresh data document from the records,
/// transforms it with the renderer's style sheet and writes the result into the browser, as the
/// whole page or as one element's content. Without a browser every render returns false and
/// writes nothing; a conversion that fails writes nothing either. The browser is not owned and
/// must outlive the renderer's calls. User-interface thread only.
class CViewRenderer {
public:
    /// The page shown when there is nothing to show.
    static constexpr const char* kBlankPage = "<html><body scroll='no'/></html>";

    CViewRenderer() = default;
    virtual ~CViewRenderer();
    CViewRenderer(const CViewRenderer&) = delete;
    CViewRenderer& operator=(const CViewRenderer&) = delete;

    /// Loads the XSLT file; a missing file gives the XML document's message and false.
    bool LoadStyleSheet(const std::string& path);
    void SetBrowser(IHtmlTarget* browser) { m_browser = browser; }
    IHtmlTarget* GetBrowser() const { return m_browser; }
    /// False without a browser.
    bool ShowBlank();
    /// Lets the dialog edit the style sheet; true when it ended with OK.
    bool ShowDisplaySettings(IDisplaySettingsDialog& dialog);
    CXmlDocument& GetStyleSheet() { return m_styleSheet; }
    /// Runs over every data document after it is made and before it is transformed.
    using DataFilter = std::function<void(CXmlDocument& data)>;
    void SetDataFilter(DataFilter filter) { m_filter = std::move(filter); }

    bool RenderFields(const ado::FieldsPtr& fields);
    /// The same page text, as the content of the element with that id.
    bool RenderFieldsInto(const ado::FieldsPtr& fields, const std::string& elementId);
    /// The master row with its detail rows as child rows.
    bool RenderTablePair(CAdoTablePair& pair);
    /// Every master row from the current one, each with its detail rows as child rows.
    bool RenderRelation(CAdoRelation& relation);
    /// The rows the table's seek found.
    bool RenderLookupTable(CAdoLookupTable& table);
    bool RenderRecordset(const ado::RecordsetPtr& recordset, bool restorePosition);

private:
    using Conversion = std::function<bool(CXmlDocument&)>;
    /// elementId empty: the whole page.
    bool Render(const Conversion& convert, const std::string& elementId = {});

    IHtmlTarget* m_browser = nullptr;
    CXmlDocument m_styleSheet;
    DataFilter m_filter;
};
