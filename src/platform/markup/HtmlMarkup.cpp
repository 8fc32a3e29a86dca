/*
 * Parses HTML with libxml2 and writes the tree back as text in one fixed form, optionally after
 * reducing it to listed elements and attributes. Parse yields the tree, Body finds the element to
 * work on, and OuterHtml and InnerHtml serialise it through AppendNode, AppendElement and
 * AppendChildren, which call one another recursively. SanitisedFragment wraps its input in a page,
 * lets Sanitise edit the tree in place and then writes out what remains. The name lists are in
 * lower case, so names pass through Lower before they are looked up.
 */
#include "platform/markup/HtmlMarkup.h"

#include "platform/markup/XmlLibrary.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace html {
namespace {

const char* const kVoidElements[] = {"br",  "img",   "input", "meta",  "link",  "hr",   "area",
                                     "base", "col", "param", "wbr", "embed", "frame", "basefont"};
const char* const kBooleanAttributes[] = {"checked", "selected", "disabled", "readonly", "multiple", "nowrap",
                                         "noshade", "compact", "defer", "ismap", "declare", "noresize"};

// What a cleaned fragment may hold. Any other element gives up its tags and keeps its content,
// except the ones below whose content a browser would not read as this parser did.
const char* const kAllowedElements[] = {
    "a",       "abbr",   "acronym", "address", "b",     "bdo",   "big",    "blockquote", "br",   "caption",
    "center",  "cite",   "code",    "col",     "colgroup", "dd", "del",    "dfn",        "dir",  "div",
    "dl",      "dt",     "em",      "font",    "form",  "h1",    "h2",     "h3",         "h4",   "h5",
    "h6",      "hr",     "i",       "img",     "input", "ins",   "kbd",    "label",      "li",   "menu",
    "nobr",    "ol",     "optgroup", "option", "p",     "pre",   "q",      "s",          "samp", "select",
    "small",   "span",   "strike",  "strong",  "sub",   "sup",   "table",  "tbody",      "td",   "tfoot",
    "th",      "thead",  "tr",      "tt",      "u",     "ul",    "var",    "wbr"};
const char* const kDroppedWithContent[] = {
    "script",  "style",  "noscript", "xmp",   "textarea", "noembed", "noframes", "title",  "template",
    "plaintext", "iframe", "object", "embed", "svg",      "math",    "applet",   "frameset", "frame", "head"};
const char* const kAllowedAttributes[] = {
    "abbr",   "align",   "alt",      "axis",     "background", "bgcolor", "border",   "cellpadding", "cellspacing",
    "char",   "charoff", "checked",  "cite",     "class",      "clear",   "color",    "cols",        "colspan",
    "compact", "dir",    "disabled", "face",     "headers",    "height",  "href",     "hspace",      "id",
    "label",  "lang",    "maxlength", "multiple", "name",      "noshade", "nowrap",   "readonly",    "rows",
    "rowspan", "rules",  "scope",    "selected", "size",       "span",    "src",      "start",       "style",
    "summary", "title",  "type",     "valign",   "value",      "vspace",  "width"};
// These are also in kAllowedAttributes; being listed here adds the test of the value by
// IsAllowedLink.
const char* const kLinkAttributes[] = {"href", "src", "background", "cite"};
const char* const kAllowedSchemes[] = {"http", "https", "res"};
// Its scheme is not in kAllowedSchemes, so IsAllowedLink has to test this prefix before the
// general scheme check.
const std::string kAppLink = "kestrone:app";

std::string Name(const xmlChar* name) { return name ? reinterpret_cast<const char*>(name) : ""; }

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

template <size_t N>
bool IsOneOf(const std::string& name, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

bool IsBlank(const std::string& text)
{
    // Empty text counts as blank too. In the default C locale the bytes of U+00A0 are not spaces,
    // so text made only of those is kept.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool NeedsQuotes(const std::string& value)
{
    // An empty value needs quotes, as nothing would follow the equals sign otherwise. The value
    // left stays bare, while 100% and a.png are quoted.
    return value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::string AttributeValue(xmlNodePtr element, xmlAttrPtr attribute)
{
    // libxml2 returns a newly allocated string, which the handle frees. The last argument asks for
    // entity references to be replaced by their text.
    platform::XmlCharHandle value(xmlNodeListGetString(element->doc, attribute->children, 1));
    return Name(value.get());
}

/// The few align keywords in the mixed case the markers of saved pages are written with.
std::string AlignValue(const std::string& value)
{
    const std::string lower = Lower(value);
    if (lower == "absbottom")
        return "absBottom";
    if (lower == "absmiddle")
        return "absMiddle";
    if (lower == "texttop")
        return "textTop";
    return value;
}

void AppendEscaped(std::string& out, const std::string& text, bool inAttribute)
{
    // The loop runs by index because U+00A0 is two bytes in UTF-8, C2 A0: both are replaced by one
    // entity and the second is skipped. A lone C2 at the end of the text is copied as it is.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '"' && inAttribute)
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0')
            out += "&nbsp;", ++i;
        else
            out += c;
    }
}

void AppendAttributes(std::string& out, xmlNodePtr element)
{
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        const std::string name = Lower(Name(attribute->name));
        out += ' ';
        out += name;
        // An attribute without a value node is written as its bare name, with no equals sign.
        if (!attribute->children)
            continue;
        std::string value = AttributeValue(element, attribute);
        // A boolean attribute that repeats its own name is shortened to the bare name, in whatever
        // case the value was. checked="CHECKED" becomes checked, but checked="yes" is written as
        // checked=yes.
        if (IsOneOf(name, kBooleanAttributes) && Lower(value) == name)
            continue;
        if (name == "align")
            value = AlignValue(value);
        out += '=';
        if (!NeedsQuotes(value)) {
            out += value;
            continue;
        }
        out += '"';
        AppendEscaped(out, value, true);
        out += '"';
    }
}

// Declared ahead because AppendChildren and AppendNode call each other.
void AppendNode(std::string& out, xmlNodePtr node, bool raw);

void AppendChildren(std::string& out, xmlNodePtr node, bool raw)
{
    for (xmlNodePtr child = node->children; child; child = child->next)
        AppendNode(out, child, raw);
}

void AppendElement(std::string& out, xmlNodePtr element)
{
    const std::string name = Lower(Name(element->name));
    out += '<' + Upper(name);
    AppendAttributes(out, element);
    out += '>';
    if (IsOneOf(name, kVoidElements)) {
        // The parser may nest what follows an element that has no content of its own.
        AppendChildren(out, element, false);
        // Returning here leaves out the end tag, so nested children read as following siblings: an
        // img node holding the text a is written as the IMG tag and then a.
        return;
    }
    // Script and style text is not entity-decoded by a browser, so escaping it would change its
    // meaning. The flag reaches direct children only; an element below decides again by its own
    // name.
    AppendChildren(out, element, name == "script" || name == "style");
    out += "</" + Upper(name) + '>';
}

void AppendNode(std::string& out, xmlNodePtr node, bool raw)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
        AppendElement(out, node);
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: {
        const std::string text = Name(node->content);
        // Tested before the blank check, so whitespace-only text inside script and style is kept.
        if (raw)
            out += text;
        else if (!IsBlank(text))
            AppendEscaped(out, text, false);
        break;
    }
    case XML_COMMENT_NODE:
        out += "<!--" + Name(node->content) + "-->";
        break;
    // Other node types write nothing, a document node among them, so OuterHtml of a whole document
    // is empty.
    default:
        break;
    }
}

/// The link as a browser reads its scheme: entities are already decoded by the parser, and
/// blanks and control characters anywhere are left out.
std::string SchemeForm(const std::string& value)
{
    // A scheme split by a tab, such as ht, tab, tp:, is joined to http: before it is compared. The
    // result serves the check alone; the attribute keeps its original value.
    std::string link;
    for (const char c : value)
        if (static_cast<unsigned char>(c) > 0x20 && c != 0x7F)
            link += c;
    return Lower(link);
}

bool IsAllowedLink(const std::string& value)
{
    const std::string link = SchemeForm(value);
    const size_t colon = link.find(':');
    if (colon == std::string::npos || link.find_first_of("/?#") < colon)
        return true; // relative, or a fragment of the page
    // The prefix must end the link or be followed by a slash or question mark, so a longer word
    // that merely begins with it is refused.
    if (link.compare(0, kAppLink.size(), kAppLink) == 0)
        return link.size() == kAppLink.size() || link[kAppLink.size()] == '/' || link[kAppLink.size()] == '?';
    return IsOneOf(link.substr(0, colon), kAllowedSchemes);
}

bool IsAllowedAttribute(xmlNodePtr element, xmlAttrPtr attribute)
{
    const std::string name = Lower(Name(attribute->name));
    if (!IsOneOf(name, kAllowedAttributes))
        return false;
    return !IsOneOf(name, kLinkAttributes) || IsAllowedLink(AttributeValue(element, attribute));
}

void KeepAllowedAttributes(xmlNodePtr element)
{
    xmlAttrPtr attribute = element->properties;
    while (attribute) {
        // Read first, because xmlRemoveProp frees the attribute together with its next pointer.
        xmlAttrPtr next = attribute->next;
        if (!IsAllowedAttribute(element, attribute))
            xmlRemoveProp(attribute);
        attribute = next;
    }
}

void Remove(xmlNodePtr node)
{
    // xmlFreeNode does not detach a node from its parent and siblings, so it is unlinked first.
    // The handle then frees it with its whole subtree at the end of the scope.
    xmlUnlinkNode(node);
    platform::XmlNodeHandle removed(node);
}

/// Moves the children of the node before it and removes it; returns the first moved child, or
/// the node that followed.
xmlNodePtr Unwrap(xmlNodePtr node)
{
    xmlNodePtr first = node->children ? node->children : node->next;
    while (node->children)
        xmlAddPrevSibling(node, node->children);
    Remove(node);
    return first;
}

void Sanitise(xmlNodePtr node)
{
    xmlNodePtr child = node->children;
    while (child) {
        // Taken before the branches below, since Remove frees the child.
        xmlNodePtr next = child->next;
        const std::string name = Lower(Name(child->name));
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            // kept, escaped when written
        } else if (child->type != XML_ELEMENT_NODE) {
            // Comments go too: a browser may end one earlier than this parser did.
            Remove(child);
        } else if (IsOneOf(name, kAllowedElements)) {
            KeepAllowedAttributes(child);
            // Void elements such as br and img are descended into as well, because the parser may
            // have nested content in them.
            Sanitise(child);
        } else if (IsOneOf(name, kVoidElements) || !IsOneOf(name, kDroppedWithContent)) {
            // What the parser nests in a void element follows it in the page.
            next = Unwrap(child);
        } else {
            // Reached by names in kDroppedWithContent that are not void elements. embed and frame
            // are in both lists, and the branch above takes them first.
            Remove(child);
        }
        child = next;
    }
}

xmlNodePtr FindElement(xmlNodePtr node, const char* name)
{
    // Searches depth first in document order, so the first match in the text wins. A null node
    // gives null.
    for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && Lower(Name(child->name)) == name)
            return child;
        if (xmlNodePtr found = FindElement(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

platform::XmlDocHandle Parse(const std::string& utf8)
{
    if (utf8.empty())
        return nullptr;
    // Has to come before the first parse, as it initialises the parser library.
    platform::InitXmlLibraries();
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                        HTML_PARSE_IGNORE_ENC;
    return platform::XmlDocHandle(htmlReadMemory(utf8.data(), int(utf8.size()), "about:blank", "UTF-8", options));
}

xmlNodePtr Body(xmlDocPtr document)
{
    // The cast works because xmlDoc begins with the same fields as xmlNode, children included, and
    // FindElement reads only that field of its starting node.
    return document ? FindElement(reinterpret_cast<xmlNodePtr>(document), "body") : nullptr;
}

std::string OuterHtml(xmlNodePtr node)
{
    std::string out;
    if (node)
        AppendNode(out, node, false);
    return out;
}

std::string InnerHtml(xmlNodePtr node)
{
    std::string out;
    if (node)
        AppendChildren(out, node, false);
    return out;
}

std::string SanitisedFragment(const std::string& utf8)
{
    // The wrapper provides a body to search for and means that even an empty fragment gives the
    // parser something to read. The handle must outlive body, which points into the document.
    const auto document = Parse("<html><body>" + utf8 + "</body></html>");
    xmlNodePtr body = Body(document.get());
    if (!body)
        return {};
    Sanitise(body);
    // Must follow Sanitise, which changes the tree itself. A b element with an onclick attribute
    // around hi, followed by a script element, comes back as a plain B element around hi.
    return InnerHtml(body);
}

} // namespace html
