/*
 * Redirects the error output of libxml2 and libxslt into a string for the lifetime of one object.
 * The constructor saves the current handlers with their contexts and installs the two callbacks
 * with itself as context; they cast it back and call Append. The destructor restores what was
 * saved, so nested captures must end in the reverse order of their creation.
 */
#include "platform/markup/XmlErrorCapture.h"

#include <libxml/xmlerror.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

namespace platform {
namespace {

void OnStructuredError(void* capture, xmlErrorPtr error)
{
    if (error && error->message)
        static_cast<XmlErrorCapture*>(capture)->Append(error->message);
}

void OnGenericError(void* capture, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Cuts a longer piece to 1023 characters and a terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<XmlErrorCapture*>(capture)->Append(buffer);
}

} // namespace

XmlErrorCapture::XmlErrorCapture()
    : m_previousStructured(xmlStructuredError),
      m_previousStructuredContext(xmlStructuredErrorContext),
      m_previousGeneric(xmlGenericError),
      m_previousGenericContext(xmlGenericErrorContext),
      m_previousXslt(xsltGenericError),
      m_previousXsltContext(xsltGenericErrorContext)
{
    // The initialiser list has already saved the old handlers; reading them after these calls
    // would save this object's own.
    xmlSetStructuredErrorFunc(this, OnStructuredError);
    xmlSetGenericErrorFunc(this, OnGenericError);
    xsltSetGenericErrorFunc(this, OnGenericError);
}

XmlErrorCapture::~XmlErrorCapture()
{
    xmlSetStructuredErrorFunc(m_previousStructuredContext,
                              m_previousStructured);
    xmlSetGenericErrorFunc(m_previousGenericContext, m_previousGeneric);
    xsltSetGenericErrorFunc(m_previousXsltContext, m_previousXslt);
}

std::string XmlErrorCapture::Text() const
{
    std::string text = m_text;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

void XmlErrorCapture::Append(const std::string& message)
{
    // Generic errors arrive in pieces; structured ones end with a line feed.
    m_text += message;
}

} // namespace platform
