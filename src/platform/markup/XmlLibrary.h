#pragma once
#include <libxml/parser.h>
#include <libxslt/security.h>

/// Process-wide set-up of libxml2, libxslt and EXSLT.
namespace platform {

/// The options every document is parsed with: blanks kept, no network, no DTD loading and no
/// entity substitution.
constexpr int kXmlParseOptions = XML_PARSE_NONET;

/// Sets the libraries up once: style sheets may not write files, create folders or reach the
/// network, and every document they pull in (xsl:import, xsl:include, document()) is parsed with
/// kXmlParseOptions. Later calls do nothing.
void InitXmlLibraries();

/// The security preferences that every transformation runs under.
xsltSecurityPrefsPtr XsltSecurity();

} // namespace platform
