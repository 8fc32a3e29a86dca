/*
 * Initialises the XML and XSLT libraries once per process and puts a filter in front of the loader
 * for documents that style sheets pull in. XsltSecurity runs the same set-up first, so its result
 * is ready whichever function is called first.
 */
#include "platform/markup/XmlLibrary.h"

#include <libexslt/exslt.h>
#include <libxslt/documents.h>
#include <libxslt/xslt.h>

#include <mutex>

namespace platform {
namespace {

constexpr int kUnsafeOptions = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID;

xsltDocLoaderFunc s_libraryLoader = nullptr;

xmlDocPtr LoadSafely(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    // Clears the entity and DTD bits that libxslt asks for, then adds the common options.
    return s_libraryLoader(uri, dict, (options & ~kUnsafeOptions) | kXmlParseOptions, context, type);
}

xsltSecurityPrefsPtr MakeSecurity()
{
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    // Reading local files is not in this list, so imports from disk still work.
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
    return prefs;
}

std::once_flag s_once;
xsltSecurityPrefsPtr s_security = nullptr;

} // namespace

void InitXmlLibraries()
{
    std::call_once(s_once, [] {
        xmlInitParser();
        xsltInit();
        exsltRegisterAll();
        s_security = MakeSecurity();
        xsltSetDefaultSecurityPrefs(s_security);
        // Must be saved before the next call replaces this global, or LoadSafely would call itself
        // without end.
        s_libraryLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(LoadSafely);
    });
}

xsltSecurityPrefsPtr XsltSecurity()
{
    InitXmlLibraries();
    return s_security;
}

} // namespace platform
