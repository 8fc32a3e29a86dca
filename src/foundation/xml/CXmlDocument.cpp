/*
 * Loads, queries, edits and saves an XML document, and uses it as a style sheet to transform
 * another one. The private helpers and the select methods throw ComError; most public operations
 * catch it, show it and return false, null or an empty value. Edits check their input first,
 * change the libxml2 tree and then call SheetChanged(). Transform() works on a compiled copy that
 * CompiledSheet() makes when first needed, so the tree held here stays available for editing and
 * saving.
 */
#include "foundation/xml/CXmlDocument.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/text/FileNames.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "platform/markup/XmlErrorCapture.h"
#include "platform/markup/XmlLibrary.h"

#include <libxml/xpathInternals.h>
#include <libxslt/xsltutils.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using ado::ComError;

namespace {

// The step through int32_t keeps the codes negative where long has 64 bits; converted directly
// they would be positive there.
constexpr long kFail = long(std::int32_t(0x80004005u));
constexpr long kPointer = long(std::int32_t(0x80004003u));
constexpr long kOutOfMemory = long(std::int32_t(0x8007000Eu));
constexpr const char* kXmlSource = "libxml2";
constexpr const char* kXsltSource = "libxslt";

enum StringId {
    kFileMissing = 300,
    kInvalidName = 302,
    kSecondRoot = 303,
    kOtherDocument = 304,
    kNotUtf8 = 305,
    kWrongNodeType = 306,
    kNotANode = 307,
    kNotCompiled = 308,
    kTransformFailed = 309,
    kCannotWrite = 310,
};

const xmlChar* Xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

std::string Text(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

/// A call on a node or document that is not there: no error information, as with a null object.
ComError NullObject() { return ComError(kPointer, {}, {}); }

ComError XmlError(int id) { return ComError(kFail, kXmlSource, strings::Load(id)); }

ComError LibraryError(const char* source, const platform::XmlErrorCapture& capture, int fallback)
{
    // The capture must still be alive when this is called. The library's own message is preferred,
    // and the fallback string serves when it reported nothing.
    const std::string text = capture.Text();
    return ComError(kFail, source, text.empty() ? strings::Load(fallback) : text);
}

void CheckName(const std::string& name)
{
    // xmlValidateName() returns 0 for a valid name, and the 0 argument rejects blanks around it.
    if (name.empty() || xmlValidateName(Xml(name), 0) != 0)
        throw ComError(kFail, kXmlSource, strings::Format(strings::Load(kInvalidName), name));
}

void CheckUtf8(const std::string& text)
{
    if (!xmlCheckUTF8(Xml(text)))
        throw XmlError(kNotUtf8);
}

std::string QualifiedName(const xmlAttr* attribute)
{
    const std::string local = Text(attribute->name);
    // The prefix is compared as written, not by its namespace address, so callers must use the
    // document's own prefix, as in "xml:lang".
    if (attribute->ns && attribute->ns->prefix)
        return Text(attribute->ns->prefix) + ":" + local;
    return local;
}

xmlAttrPtr FindAttribute(xmlNodePtr node, const std::string& name)
{
    // Only element nodes have a property list; reading it from another node type would misread
    // that node's memory.
    if (node->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next)
        if (QualifiedName(attribute) == name)
            return attribute;
    return nullptr;
}

void ReplaceChildren(xmlNodePtr element, const std::string& text)
{
    // Frees the whole content, so pointers to nodes below this element are invalid afterwards.
    while (xmlNodePtr child = element->children) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    // The text node takes the string literally, so "a & b" needs no escaping by the caller.
    platform::XmlNodeHandle node(xmlNewDocText(element->doc, Xml(text)));
    if (!node || !xmlAddChild(element, node.get()))
        throw ComError(kOutOfMemory, {}, {});
    // The tree owns the node now. Since the element was emptied first, xmlAddChild() has no
    // neighbouring text node to merge this one into, which would have freed it.
    node.release();
}

void SetContent(xmlNodePtr node, const std::string& text)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
        ReplaceChildren(node, text);
        return;
    case XML_ATTRIBUTE_NODE: {
        const auto attribute = reinterpret_cast<xmlAttrPtr>(node);
        // Passing the attribute's own namespace and name makes libxml2 replace its value instead
        // of adding a second attribute.
        xmlSetNsProp(attribute->parent, attribute->ns, attribute->name, Xml(text));
        return;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        xmlNodeSetContent(node, Xml(text)); // literal for these node types
        return;
    default:
        throw XmlError(kWrongNodeType);
    }
}

fs::path ResolveNoCase(const std::string& path)
{
    const fs::path given(path);
    const fs::path folder = given.parent_path();
    // Only the file name is passed for matching without case; the folder is used as given. A bare
    // name is searched in "." and comes back bare, without a "./" in front.
    const fs::path found = platform::FindFileNoCase(folder.empty() ? fs::path(".") : folder,
                                                    given.filename().string());
    return folder.empty() ? found.filename() : found;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write() may take only part of the data, so the loop goes on from where it stopped, and
        // it repeats a call that a signal interrupted.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

ComError WriteError(const fs::path& path, int error)
{
    return ComError(kFail, kXmlSource, strings::Format(strings::Load(kCannotWrite), path.string(), std::strerror(error)));
}

/// A temporary file beside the target, flushed, then renamed over it: a failure leaves the old
/// file as it was. The file keeps its permissions.
void WriteAtomically(const fs::path& path, const char* data, size_t size)
{
    // The temporary file lies in the target's folder because rename() cannot move a file across
    // file systems. mkstemp() replaces the X characters in place, so temp then holds the real
    // name.
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw WriteError(path, errno);
    // mkstemp() creates files with mode 0600, so the mode is set explicitly: the target's own, or
    // 0644 when there is no target yet.
    struct stat original {};
    ::fchmod(fd, ::stat(path.c_str(), &original) == 0 ? original.st_mode & 07777 : 0644);
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // The error is saved at once, since the close() and unlink() calls below can overwrite errno.
    int error = ok ? 0 : errno;
    // close() can still report a failed write. Its error counts only when no earlier step failed,
    // so the first cause is the one shown.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        throw WriteError(path, error);
    }
}

} // namespace

CXmlDocument::CXmlDocument()
{
    // The libraries must be set up before the first libxml2 call. The new document has no root
    // element, and m_doc stays null if memory runs out, which is why the other methods test it.
    platform::InitXmlLibraries();
    m_doc.reset(xmlNewDoc(Xml("1.0")));
    if (!m_doc)
        ShowComError(ComError(kOutOfMemory, {}, {}));
}

CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::LoadFile(const std::string& path)
{
    const fs::path file = ResolveNoCase(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        msgbox::Show(strings::Format(strings::Load(kFileMissing), path), msgbox::OK | msgbox::IconWarning);
        return false;
    }
    if (!m_doc) {
        ShowComError(NullObject());
        return false;
    }
    // Text that does not parse gives false without a message box.
    platform::XmlErrorCapture quiet;
    platform::XmlDocHandle doc(xmlReadFile(file.c_str(), nullptr, platform::kXmlParseOptions));
    if (!doc)
        return false;
    // The old document is replaced only after the new one has parsed, so a failed load leaves both
    // the tree and m_path as they were. A successful load frees the old tree and with it every
    // node pointer taken from it.
    m_doc = std::move(doc);
    m_path = file.string();
    SheetChanged();
    return true;
}

bool CXmlDocument::Save()
{
    // Without an earlier successful LoadFile() there is no path to write to, and the result is
    // false without a message.
    if (!m_doc || m_path.empty())
        return false;
    try {
        xmlChar* text = nullptr;
        int size = 0;
        {
            platform::XmlErrorCapture capture;
            // The document is written in the encoding it declares, and the final 0 adds no
            // indentation.
            xmlDocDumpFormatMemoryEnc(m_doc.get(), &text, &size,
                                      m_doc->encoding ? reinterpret_cast<const char*>(m_doc->encoding) : nullptr, 0);
            if (!text)
                throw LibraryError(kXmlSource, capture, kCannotWrite);
        }
        // The handle frees the buffer even when WriteAtomically() throws.
        const platform::XmlCharHandle owned(text);
        WriteAtomically(m_path, reinterpret_cast<const char*>(text), size_t(size));
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

xmlNodePtr CXmlDocument::SelectSingleNode(const std::string& expression) const
{
    platform::XmlErrorCapture capture;
    // No namespace prefixes are registered in this context, so an expression such as
    // "//xsl:variable" fails to evaluate; VariableExpression() avoids that by comparing name().
    const platform::XPathContextHandle context(xmlXPathNewContext(m_doc.get()));
    if (!context)
        throw ComError(kOutOfMemory, {}, {});
    const platform::XPathObjectHandle result(xmlXPathEvalExpression(Xml(expression), context.get()));
    if (!result)
        throw LibraryError(kXmlSource, capture, kNotANode);
    // An expression that yields a value, such as "count(//a)", is an error, while one that matches
    // nothing gives null.
    if (result->type != XPATH_NODESET)
        throw XmlError(kNotANode);
    xmlNodeSetPtr nodes = result->nodesetval;
    if (!nodes || nodes->nodeNr == 0)
        return nullptr;
    xmlNodePtr first = nodes->nodeTab[0]; // node sets come sorted in document order
    // A namespace match is not a real tree node and cannot be used as one, so it counts as no
    // match.
    return first->type == XML_NAMESPACE_DECL ? nullptr : first;
}

xmlNodePtr CXmlDocument::SelectExisting(const std::string& expression) const
{
    xmlNodePtr node = SelectSingleNode(expression);
    // Turning a missing node into an exception lets the callers handle it in the same catch as
    // other errors.
    if (!node)
        throw NullObject();
    return node;
}

std::string CXmlDocument::GetAttribute(const std::string& expression, const std::string& name)
{
    if (!m_doc)
        return {};
    try {
        // An empty result can mean an empty attribute or a failure; only the failure shows a
        // message.
        xmlAttrPtr attribute = FindAttribute(SelectExisting(expression), name);
        if (!attribute)
            throw NullObject();
        const platform::XmlCharHandle value(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute)));
        return Text(value.get());
    } catch (const ComError& error) {
        ShowComError(error);
        return {};
    }
}

bool CXmlDocument::SetAttribute(const std::string& expression, const std::string& name, const std::string& value)
{
    if (!m_doc)
        return false;
    try {
        xmlAttrPtr attribute = FindAttribute(SelectExisting(expression), name);
        // Only an attribute that already exists can be set here; AddAttribute() is the method that
        // creates one.
        if (!attribute)
            throw NullObject();
        // Checked before the change, so text that is not UTF-8 leaves the old value in place.
        CheckUtf8(value);
        xmlSetNsProp(attribute->parent, attribute->ns, attribute->name, Xml(value));
        SheetChanged();
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

std::string CXmlDocument::GetNodeText(const std::string& expression)
{
    if (!m_doc)
        return {};
    try {
        // For an element this joins the text of all its descendants: <a>x<b>y</b></a> gives "xy".
        const platform::XmlCharHandle text(xmlNodeGetContent(SelectExisting(expression)));
        return Text(text.get());
    } catch (const ComError& error) {
        ShowComError(error);
        return {};
    }
}

bool CXmlDocument::SetNodeText(const std::string& expression, const std::string& text)
{
    if (!m_doc)
        return false;
    try {
        xmlNodePtr node = SelectExisting(expression);
        // This check has to come before SetContent(), which deletes an element's children before
        // it adds the new text.
        CheckUtf8(text);
        SetContent(node, text);
        SheetChanged();
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

xmlNodePtr CXmlDocument::AddElement(xmlNodePtr parent, const std::string& tag, const ado::Variant& value,
                                    bool cdata)
{
    try {
        if (!m_doc || !parent)
            throw NullObject();
        // A node belongs to one document's tree; linking a child made for this document into
        // another would mix their ownership.
        if (parent->doc != m_doc.get())
            throw XmlError(kOtherDocument);
        if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE)
            throw XmlError(kWrongNodeType);
        // A document can have one root element, so a second one is refused;
        // RemoveDocumentElement() makes room for a new one.
        if (parent->type == XML_DOCUMENT_NODE && GetDocumentElement())
            throw XmlError(kSecondRoot);
        CheckName(tag);
        platform::XmlNodeHandle element(xmlNewDocNode(m_doc.get(), nullptr, Xml(tag), nullptr));
        if (!element)
            throw ComError(kOutOfMemory, {}, {});
        // An empty value adds no child at all, leaving an element without content.
        if (!value.IsEmpty()) {
            const std::string text = value.ToString();
            CheckUtf8(text);
            xmlNodePtr child = cdata ? xmlNewCDataBlock(m_doc.get(), Xml(text), int(text.size()))
                                     : xmlNewDocText(m_doc.get(), Xml(text));
            if (!child || !xmlAddChild(element.get(), child))
                throw ComError(kOutOfMemory, {}, {});
        }
        // The element joins the tree only when it is complete, so an error above leaves the
        // document unchanged and the handle frees the element.
        if (!xmlAddChild(parent, element.get()))
            throw ComError(kOutOfMemory, {}, {});
        SheetChanged();
        // The tree owns the element from here on. The returned pointer serves as parent for
        // further calls and must not be freed by the caller.
        return element.release();
    } catch (const ComError& error) {
        ShowComError(error);
        return nullptr;
    }
}

bool CXmlDocument::AddAttribute(xmlNodePtr element, const std::string& name, const ado::Variant& value)
{
    // A null value is left out without a message, so false does not always mean that an error was
    // shown.
    if (value.IsNull())
        return false;
    try {
        if (!m_doc || !element)
            throw NullObject();
        if (element->doc != m_doc.get())
            throw XmlError(kOtherDocument);
        if (element->type != XML_ELEMENT_NODE)
            throw XmlError(kWrongNodeType);
        CheckName(name);
        const std::string text = value.ToString();
        CheckUtf8(text);
        // A second call with the same name overwrites the first value; no duplicate attribute
        // arises.
        if (!xmlSetProp(element, Xml(name), Xml(text)))
            throw ComError(kOutOfMemory, {}, {});
        SheetChanged();
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

xmlNodePtr CXmlDocument::GetDocumentElement() const
{
    return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
}

void CXmlDocument::RemoveDocumentElement()
{
    // Does nothing when there is no root. Otherwise all nodes below it are freed, so node pointers
    // kept from earlier calls become invalid.
    if (xmlNodePtr root = GetDocumentElement()) {
        xmlUnlinkNode(root);
        xmlFreeNode(root);
        SheetChanged();
    }
}

xsltStylesheetPtr CXmlDocument::CompiledSheet()
{
    if (m_compiled)
        return m_compiled.get();
    platform::XmlErrorCapture capture;
    // A successful compile takes ownership of the document it is given and may alter it, so it
    // gets a deep copy. If compiling fails, the handle still owns the copy and frees it.
    platform::XmlDocHandle copy(xmlCopyDoc(m_doc.get(), 1));
    if (!copy)
        throw ComError(kOutOfMemory, {}, {});
    platform::XsltStylesheetHandle sheet(xsltParseStylesheetDoc(copy.get()));
    if (!sheet)
        throw LibraryError(kXsltSource, capture, kNotCompiled);
    copy.release(); // the compiled sheet owns it now
    // The text goes to the page as UTF-8 whatever encoding the sheet declares.
    xmlFree(sheet->encoding);
    // The sheet frees this string itself, so it must be a heap copy and not a literal.
    sheet->encoding = xmlStrdup(Xml("UTF-8"));
    m_compiled = std::move(sheet);
    return m_compiled.get();
}

std::string CXmlDocument::Transform(const CXmlDocument& data)
{
    if (!m_doc || !data.m_doc)
        throw NullObject();
    // Compiling comes before the capture below, because CompiledSheet() collects its own messages.
    xsltStylesheetPtr sheet = CompiledSheet();
    platform::XmlErrorCapture capture;
    const platform::XsltTransformContextHandle context(xsltNewTransformContext(sheet, data.m_doc.get()));
    if (!context)
        throw ComError(kOutOfMemory, {}, {});
    // The preferences have to be attached before the run to apply to it, which is one reason for
    // creating the context by hand.
    xsltSetCtxtSecurityPrefs(platform::XsltSecurity(), context.get());
    const platform::XmlDocHandle result(
        xsltApplyStylesheetUser(sheet, data.m_doc.get(), nullptr, nullptr, nullptr, context.get()));
    // A result document can exist even though the run failed or was ended by xsl:message with
    // terminate="yes", so the state is tested as well.
    if (!result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED)
        throw LibraryError(kXsltSource, capture, kTransformFailed);
    xmlChar* text = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&text, &size, result.get(), sheet) != 0)
        throw LibraryError(kXsltSource, capture, kTransformFailed);
    const platform::XmlCharHandle owned(text);
    // A result without any nodes gives a null text with return code 0; that is a valid empty page,
    // not an error.
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(size)) : std::string();
}

std::optional<std::string> CXmlDocument::TransformToBrowser(const CXmlDocument& data)
{
    try {
        // Nothing is returned only on failure, after the message was shown, so callers can tell it
        // from an empty text.
        return Transform(data);
    } catch (const ComError& error) {
        ShowComError(error);
        return std::nullopt;
    }
}

std::optional<std::string> CXmlDocument::TransformToElement(const CXmlDocument& data)
{
    // The text is the same as for a whole page; only the place where the caller puts it differs.
    return TransformToBrowser(data);
}

std::string CXmlDocument::VariableExpression(const std::string& name)
{
    if (name.empty() || xmlValidateQName(Xml(name), 0) != 0)
        return {};
    return "//*[name()='xsl:variable' and @name='" + name + "']";
}
