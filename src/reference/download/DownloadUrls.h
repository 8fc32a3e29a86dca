#pragma once
#include <string>

/// The addresses and local names of the dictionary downloads.
namespace download {

/// UTF-8 bytes percent-encoded, RFC 3986 unreserved characters kept, space as %20.
std::string PercentEncode(const std::string& value);
/// A sound file name a page may name: letters, digits, '_', '.', '-' ending in ".wav", not
/// starting with '.' or '-', no "..".
bool IsSafeSoundName(const std::string& name);
/// The sound site's folder of a sound file: "number" for a digit, then "gg", "bix", else the
/// first character (case-sensitive).
std::string SoundDirectory(const std::string& name);
/// The host with no trailing '/' and the path appended.
std::string JoinUrl(const std::string& host, const std::string& path);

} // namespace download
