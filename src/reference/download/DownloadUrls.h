#pragma once
#include "reference/download/CDownloadTask.h"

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
/// The file of the data directory that a fetched page waits in for its importer.
std::string ScratchPage(const std::string& dataDirectory);
/// The download of an M-W sound file of the word into the data directory's "wav" folder.
CDownloadTask SoundTask(const std::string& site, const std::string& dataDirectory, const std::string& word,
                        const std::string& name);
/// The address of a further entry of a word's M-W page: the site's script of the book ("dictionary"
/// of "Dictionary", "thesaurus" of "Thesaurus") with the word, the entry and the page's list value.
std::string EntryPageUrl(const std::string& site, const std::string& script, const std::string& book,
                         const std::string& word, const std::string& entry, const std::string& list);

} // namespace download
