/*
 * Answers WebKit's requests for "res" addresses from resources held in memory. Start hooks
 * ServeResource into the default web context; WebKit then calls it with each request, and it
 * finishes that request with either a stream or an error.
 */
#include "foundation/browser/ResourceSchemeHost.h"

#include <string>

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include "foundation/browser/EmbeddedResources.h"

namespace {

// Guards against a second registration. Stop leaves it set, so IsRunning stays true and a later
// Start returns at once.
bool s_registered = false;

void ServeResource(WebKitURISchemeRequest* request, gpointer)
{
    const std::string name = embedded::NameFromUrl(webkit_uri_scheme_request_get_uri(request));
    const embedded::Resource* resource = embedded::Find(name);
    if (!resource) {
        // A name that is not found must still finish the request, or the page would wait for an
        // answer.
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, name.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The bytes are the executable's own and outlive the stream.
    GInputStream* stream = g_memory_input_stream_new_from_data(resource->data, gssize(resource->size), nullptr);
    webkit_uri_scheme_request_finish(request, stream, gint64(resource->size), embedded::MimeType(name).c_str());
    // The request holds its own reference to the stream, so this one is dropped.
    g_object_unref(stream);
}

} // namespace

bool ResourceSchemeHost::Start()
{
    if (s_registered)
        return true;
    WebKitWebContext* context = webkit_web_context_get_default();
    if (!context)
        return false;
    webkit_web_context_register_uri_scheme(context, "res", &ServeResource, nullptr, nullptr);
    s_registered = true;
    return true;
}

void ResourceSchemeHost::Stop() {}

bool ResourceSchemeHost::IsRunning() { return s_registered; }
