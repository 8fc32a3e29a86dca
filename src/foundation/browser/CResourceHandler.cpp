/*
 * Answers the web view's requests for "res" addresses by turning the URL into a resource name and
 * wrapping the built-in bytes in a wxFSFile; an unknown name gives nullptr.
 */
#include "foundation/browser/CResourceHandler.h"

#include <wx/filesys.h>
#include <wx/mstream.h>

#include "foundation/browser/EmbeddedResources.h"

CResourceHandler::CResourceHandler() : wxWebViewHandler("res") {}

wxFSFile* CResourceHandler::GetFile(const wxString& uri)
{
    const std::string name = embedded::NameFromUrl(uri.ToStdString(wxConvUTF8));
    const embedded::Resource* resource = embedded::Find(name);
    if (!resource)
        return nullptr;
    // The stream reads the built-in bytes in place without copying them, and the wxFSFile takes
    // ownership of the stream.
    auto* stream = new wxMemoryInputStream(resource->data, resource->size);
    return new wxFSFile(stream, uri, wxString::FromUTF8(embedded::MimeType(name)), wxString(),
                        wxDateTime::Now());
}
