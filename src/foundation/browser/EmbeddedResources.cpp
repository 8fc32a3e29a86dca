#include "foundation/browser/EmbeddedResources.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace embedded {
namespace detail {
// Generated at build time from the files under resources/html/.
extern const Resource kResources[];
extern const std::size_t kResourceCount;
} // namespace detail

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

const std::vector<Resource>& All()
{
    static const std::vector<Resource> all(detail::kResources, detail::kResources + detail::kResourceCount);
    return all;
}

const Resource* Find(const std::string& name)
{
    const std::string wanted = Lower(name);
    for (const Resource& resource : All())
        if (Lower(resource.name) == wanted)
            return &resource;
    return nullptr;
}

std::string NameFromUrl(const std::string& url)
{
    const std::string scheme = "res://";
    if (Lower(url.substr(0, scheme.size())) != scheme)
        return {};
    std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    rest = rest.substr(0, rest.find_first_of("?#"));
    rest.erase(0, rest.find_first_not_of('/') == std::string::npos ? rest.size()
                                                                     : rest.find_first_not_of('/'));
    return PercentDecode(rest);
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
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : Lower(name.substr(dot));
    for (const auto& [ext, type] : types)
        if (extension == ext)
            return type;
    return "application/octet-stream";
}

} // namespace embedded
