#pragma once
#include "platform/markup/XmlHandles.h"

#include <string>

/// Saved web pages: a lenient parse, and markup written back in one fixed form that text markers
/// can rely on: upper-case tag names, lower-case attribute names in source order, a value without
/// quotes when it is only letters, digits, '_' and '-' (else in double quotes, & " < > escaped),
/// no end tag for void elements, whitespace-only text left out, U+00A0 as &nbsp;, script and
/// style text as it stands.
namespace html {

/// Parses UTF-8 markup (meta charsets ignored, no network); null when nothing could be parsed.
platform::XmlDocHandle Parse(const std::string& utf8);
/// The body element of a parsed page, or null.
xmlNodePtr Body(xmlDocPtr document);
/// The node and everything in it.
std::string OuterHtml(xmlNodePtr node);
/// The children of the node.
std::string InnerHtml(xmlNodePtr node);

/// A fragment made safe to show in a page that can reach the program, by allow-list: known
/// formatting, table and form elements with known attributes; any other element gives up its tags
/// and keeps its text, except raw-text and foreign ones (script, style, noscript, xmp, textarea,
/// title, template, iframe, object, embed, svg, math and the like), dropped with their content;
/// comments dropped. Links and sources keep http, https, res, kestrone:app, relative and "#"
/// links, and lose any other scheme. Written in the form above.
std::string SanitisedFragment(const std::string& utf8);

} // namespace html
