#pragma once
#include <libxml/xmlerror.h>

#include <string>

namespace platform {

/// While it lives, the messages of libxml2 and libxslt on this thread are collected here instead
/// of being printed. Scopes nest: the previous handlers come back on destruction.
class XmlErrorCapture {
public:
    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture&) = delete;
    XmlErrorCapture& operator=(const XmlErrorCapture&) = delete;

    /// The messages so far, one per line, without the trailing line feed.
    std::string Text() const;
    void Append(const std::string& message);

private:
    std::string m_text;
    xmlStructuredErrorFunc m_previousStructured;
    void* m_previousStructuredContext;
    xmlGenericErrorFunc m_previousGeneric;
    void* m_previousGenericContext;
    xmlGenericErrorFunc m_previousXslt;
    void* m_previousXsltContext;
};

} // namespace platform
