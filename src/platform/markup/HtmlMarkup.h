#pragma once
#include "platform/markup/XmlHandles.h"

#include <string>

/// Saved web pages: a lenient parse, and markup written back in one fixed form that text markers
/// can rely on: upper-case tag names, lower-case attribute names in source order, a value without
/// quotes when it is only letters, digits, '_' and '-' (else in double quotes), no end tag for void
/// elements, whitespace-only text left out, U+00A0 as &nbsp;, script and style text as it stands.
namespace html {

/// Parses UTF-8 markup (meta charsets ignored, no network); null when nothing could be parsed.
platform::XmlDocHandle Parse(const std::string& utf8);
/// The body element of a parsed page, or null.
xmlNodePtr Body(xmlDocPtr document);
/// The node and everything in it.
std::string OuterHtml(xmlNodePtr node);
/// The children of the node.
std::string InnerHtml(xmlNodePtr node);

/// A fragment made safe to show in a page that can reach the program: script, style, frames,
/// objects, embeds, applets and head elements (link, meta, base) removed, every on* attribute removed, and
/// every link or source whose scheme is not http, https or res removed. Written in the form above.
std::string SanitisedFragment(const std::string& utf8);

} // namespace html
