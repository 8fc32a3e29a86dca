#pragma once
#include "platform/recordset/Variant.h"
#include "platform/markup/XmlHandles.h"

#include <optional>
#include <string>

/// One XML document with XPath selection, in one of two roles: an XSLT style sheet loaded from a
/// file (its switches and style block edited in place and saved back; it transforms data
/// documents into HTML), or a data document built in memory for a style sheet to transform.
///
/// Failures show the COM error box and give the failure result each operation names; the object
/// stays usable. Nodes handed out belong to the document and stay valid until they are removed
/// or until the next successful LoadFile. User-interface thread only.
class CXmlDocument {
public:
    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    /// Parses the whole file; its name is matched without case in its folder. A missing file
    /// shows "XML file <path> does not exist!". A file that does not parse gives false with no
    /// message and leaves the document and the remembered path as they were.
    bool LoadFile(const std::string& path);
    bool Load(const std::string& path) { return LoadFile(path); }
    /// Writes the document over the file last loaded (a temporary file beside it, renamed over
    /// it). False without a message when no file was loaded.
    bool Save();
    /// The file last loaded successfully; empty until then.
    const std::string& GetPath() const { return m_path; }

    /// The attribute's value on the first node the expression selects; "" with the box when the
    /// node or the attribute is missing.
    std::string GetAttribute(const std::string& expression, const std::string& name);
    /// Changes an attribute that exists; never adds one.
    bool SetAttribute(const std::string& expression, const std::string& name, const std::string& value);
    /// The text content of the first selected node.
    std::string GetNodeText(const std::string& expression);
    /// Replaces the whole content of the first selected node by the text, taken literally.
    bool SetNodeText(const std::string& expression, const std::string& text);

    /// Appends an element as the parent's last child (the parent may be GetDocumentNode()). A value
    /// that is not Empty becomes its only child, a text node or, with cdata, a CDATA section.
    /// Null on failure (an invalid name, a parent of another document, a second document element).
    xmlNodePtr AddElement(xmlNodePtr parent, const std::string& tag, const ado::Variant& value = {},
                          bool cdata = false);
    /// Sets the attribute on the element, replacing one of the same name; its text is
    /// Variant::ToString() (Empty gives ""). Null adds nothing and gives false without a message.
    /// An invalid name shows the box and gives false.
    bool AddAttribute(xmlNodePtr element, const std::string& name, const ado::Variant& value);

    /// The document itself; null when it could not be created. Edits made through it directly
    /// bypass the checks above and are not seen by a sheet compiled before them.
    xmlDocPtr GetDocument() const { return m_doc.get(); }
    /// The document as the parent node of its document element.
    xmlNodePtr GetDocumentNode() const { return reinterpret_cast<xmlNodePtr>(m_doc.get()); }
    xmlNodePtr GetDocumentElement() const;
    /// Removes the document element with everything under it.
    void RemoveDocumentElement();

    /// Transforms the data document with this document as the style sheet; the result is the text
    /// of a whole page. The sheet is compiled on first use and again only after it changed.
    std::optional<std::string> TransformToBrowser(const CXmlDocument& data);
    /// The same transform, for text that becomes the inner HTML of one element.
    std::optional<std::string> TransformToElement(const CXmlDocument& data);

    /// The expression that selects the style sheet's xsl:variable of that name. A name that is
    /// not an XML name gives "", which every operation refuses.
    static std::string VariableExpression(const std::string& name);

private:
    xmlNodePtr SelectSingleNode(const std::string& expression) const;
    xmlNodePtr SelectExisting(const std::string& expression) const;
    xsltStylesheetPtr CompiledSheet();
    std::string Transform(const CXmlDocument& data);
    void SheetChanged() { m_compiled.reset(); }

    platform::XmlDocHandle m_doc;
    std::string m_path;
    platform::XsltStylesheetHandle m_compiled;
};
