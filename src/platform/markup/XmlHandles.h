/*
 * Wraps the matching libxml2 or libxslt free function of each object type in a unique_ptr deleter,
 * so ownership shows in the type and null handles are skipped.
 */
#pragma once
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

#include <memory>

/// Owning handles for libxml2 and libxslt objects.
namespace platform {

struct XmlDocDeleter {
    // Frees the whole tree, so raw node pointers into the document end with it.
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct XmlNodeDeleter {
    // Frees the subtree but does not unlink it; a node still in a tree would leave dangling
    // pointers there.
    void operator()(xmlNodePtr node) const { xmlFreeNode(node); }
};
struct XmlCharDeleter {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
struct XPathContextDeleter {
    void operator()(xmlXPathContextPtr context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectDeleter {
    void operator()(xmlXPathObjectPtr object) const { xmlXPathFreeObject(object); }
};
struct XsltStylesheetDeleter {
    // A compiled style sheet owns the document it was built from, so that document must not also
    // stay in an XmlDocHandle.
    void operator()(xsltStylesheetPtr sheet) const { xsltFreeStylesheet(sheet); }
};
struct XsltTransformContextDeleter {
    void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};

using XmlDocHandle = std::unique_ptr<xmlDoc, XmlDocDeleter>;
/// A node that is not (or no longer) linked into a tree.
using XmlNodeHandle = std::unique_ptr<xmlNode, XmlNodeDeleter>;
using XmlCharHandle = std::unique_ptr<xmlChar, XmlCharDeleter>;
using XPathContextHandle = std::unique_ptr<xmlXPathContext, XPathContextDeleter>;
using XPathObjectHandle = std::unique_ptr<xmlXPathObject, XPathObjectDeleter>;
using XsltStylesheetHandle = std::unique_ptr<xsltStylesheet, XsltStylesheetDeleter>;
using XsltTransformContextHandle = std::unique_ptr<xsltTransformContext, XsltTransformContextDeleter>;

} // namespace platform
