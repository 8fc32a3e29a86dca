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
const char* const kUnsafeElements[] = {"script", "style", "iframe", "frame", "frameset", "object",
                                       "embed",  "applet", "link",  "meta",  "base"};
const char* const kLinkAttributes[] = {"href", "src", "action", "formaction", "background", "lowsrc",
                                       "dynsrc", "data", "codebase", "cite", "longdesc", "usemap"};
const char* const kBooleanAttributes[] = {"checked", "selected", "disabled", "readonly", "multiple", "nowrap",
                                         "noshade", "compact", "defer", "ismap", "declare", "noresize"};
const char* const kAllowedSchemes[] = {"http", "https", "res"};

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
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool NeedsQuotes(const std::string& value)
{
    return value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::string AttributeValue(xmlNodePtr element, xmlAttrPtr attribute)
{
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
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '"' && inAttribute)
            out += "&quot;";
        else if (c == '<' && !inAttribute)
            out += "&lt;";
        else if (c == '>' && !inAttribute)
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
        if (!attribute->children)
            continue;
        std::string value = AttributeValue(element, attribute);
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
        return;
    }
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
        if (raw)
            out += text;
        else if (!IsBlank(text))
            AppendEscaped(out, text, false);
        break;
    }
    case XML_COMMENT_NODE:
        out += "<!--" + Name(node->content) + "-->";
        break;
    default:
        break;
    }
}

bool IsAllowedLink(const std::string& value)
{
    std::string link;
    for (const char c : value)
        if (static_cast<unsigned char>(c) > 0x20)
            link += c;
    const size_t colon = link.find(':');
    if (colon == std::string::npos || link.find_first_of("/?#") < colon)
        return true; // relative
    return IsOneOf(Lower(link.substr(0, colon)), kAllowedSchemes);
}

bool IsUnsafeAttribute(xmlNodePtr element, xmlAttrPtr attribute)
{
    const std::string name = Lower(Name(attribute->name));
    if (name.size() > 2 && name.compare(0, 2, "on") == 0)
        return true;
    return IsOneOf(name, kLinkAttributes) && !IsAllowedLink(AttributeValue(element, attribute));
}

void RemoveUnsafeAttributes(xmlNodePtr element)
{
    xmlAttrPtr attribute = element->properties;
    while (attribute) {
        xmlAttrPtr next = attribute->next;
        if (IsUnsafeAttribute(element, attribute))
            xmlRemoveProp(attribute);
        attribute = next;
    }
}

void Sanitise(xmlNodePtr node)
{
    xmlNodePtr child = node->children;
    while (child) {
        xmlNodePtr next = child->next;
        if (child->type == XML_ELEMENT_NODE && IsOneOf(Lower(Name(child->name)), kUnsafeElements)) {
            if (IsOneOf(Lower(Name(child->name)), kVoidElements) && child->children) {
                next = child->children;
                while (child->children)
                    xmlAddPrevSibling(child, child->children);
            }
            xmlUnlinkNode(child);
            platform::XmlNodeHandle removed(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            RemoveUnsafeAttributes(child);
            Sanitise(child);
        } else if (child->type == XML_PI_NODE) {
            xmlUnlinkNode(child);
            platform::XmlNodeHandle removed(child);
        }
        child = next;
    }
}

xmlNodePtr FindElement(xmlNodePtr node, const char* name)
{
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
    platform::InitXmlLibraries();
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                        HTML_PARSE_IGNORE_ENC;
    return platform::XmlDocHandle(htmlReadMemory(utf8.data(), int(utf8.size()), "about:blank", "UTF-8", options));
}

xmlNodePtr Body(xmlDocPtr document)
{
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
    const auto document = Parse("<html><body>" + utf8 + "</body></html>");
    xmlNodePtr body = Body(document.get());
    if (!body)
        return {};
    Sanitise(body);
    return InnerHtml(body);
}

} // namespace html
