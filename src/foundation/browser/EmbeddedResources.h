#pragma once
#include <cstddef>
#include <string>
#include <vector>

/// The pages and images built into the executable (every file under resources/html/).
namespace embedded {

struct Resource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

/// Every built-in resource, in name order.
const std::vector<Resource>& All();
/// The resource of that name, compared without regard to case; nullptr when there is none.
const Resource* Find(const std::string& name);
/// The resource name of a "res://HOST/NAME" address: the host is ignored, leading slashes are
/// stripped, a query or fragment is cut off and %XX is decoded. Empty for other addresses.
std::string NameFromUrl(const std::string& url);
/// The MIME type for the name's extension ("application/octet-stream" when unknown).
std::string MimeType(const std::string& name);

} // namespace embedded
