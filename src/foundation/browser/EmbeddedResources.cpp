/*
 * Looks up pages and images in a table generated at build time. A "res" address is reduced to a
 * name by NameFromUrl, Find searches the table for that name, and MimeType derives the content
 * type from the name alone, whether or not such a resource exists.
 */
#include "foundation/browser/EmbeddedResources.h"

#include "platform/text/HexDigits.h"
#include "platform/text/TextCompare.h"

#include <cstring>

namespace embedded {
namespace detail {
// Generated at build time from the files under resources/html/.
extern const Resource kResources[];
// The array is declared without a bound, so its length has to come from this separate count.
extern const std::size_t kResourceCount;
} // namespace detail

const std::vector<Resource>& All()
{
    static const std::vector<Resource> all(detail::kResources, detail::kResources + detail::kResourceCount);
    return all;
}

// The pointer refers to the static list in All, which does not change after it is built, so it
// stays valid while the program runs.
const Resource* Find(const std::string& name)
{
    for (const Resource& resource : All())
        if (ado::EqualsNoCase(resource.name, name))
            return &resource;
    return nullptr;
}

std::string NameFromUrl(const std::string& url)
{
    const std::string scheme = "res://";
    if (!ado::EqualsNoCase(url.substr(0, scheme.size()), scheme))
        return {};
    std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    // Cut before decoding, so that an encoded "?" or "#" remains part of the name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    rest.erase(0, rest.find_first_not_of('/') == std::string::npos ? rest.size()
                                                                     : rest.find_first_not_of('/'));
    return hex::DecodePercentEscapes(rest);
}

std::string MimeType(const std::string& name)
{
    static const std::pair<const char*, const char*> types[] = {
        {".htm", "text/html"},        {".html", "text/html"},      {".gif", "image/gif"},
        {".png", "image/png"},        {".jpg", "image/jpeg"},      {".jpeg", "image/jpeg"},
        {".css", "text/css"},         {".js", "text/javascript"},  {".xml", "text/xml"},
        {".xsl", "text/xml"},         {".bmp", "image/bmp"},       {".ico", "image/x-icon"},
        {".svg", "image/svg+xml"},    {".txt", "text/plain"},
    };
    // The last dot counts: "a.min.JS" is looked up as ".js". A name without a dot has an empty
    // extension, which matches no entry.
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : ado::FoldCase(name.substr(dot));
    for (const auto& [ext, type] : types)
        if (extension == ext)
            return type;
    return "application/octet-stream";
}

} // namespace embedded
