/*
 * Builds the addresses and local paths of the dictionary downloads from plain strings, keeping no
 * state and touching neither disk nor network. SoundTask joins the results of JoinUrl and
 * SoundDirectory into a task, and EntryPageUrl passes the word, entry and list value through
 * PercentEncode so that a '&' in them cannot split the query. JoinUrl strips every trailing '/' of
 * the host, so the path must bring its own leading one.
 */
#include "reference/download/DownloadUrls.h"

#include <cctype>

namespace download {

std::string PercentEncode(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // The 0x80 bound keeps out letters that a locale may add. A multi-byte character is
        // encoded byte by byte: "é" is C3 A9 and becomes "%C3%A9".
        if (std::isalnum(byte) && byte < 0x80) {
            encoded += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

bool IsSafeSoundName(const std::string& name)
{
    const std::string suffix = ".wav";
    // A bare ".wav" is refused too, and the suffix must be in lower case.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // Single dots pass the character test below, so a pair has to be caught here.
    if (name.find("..") != std::string::npos)
        return false;
    const auto first = static_cast<unsigned char>(name.front());
    if (!(std::isalnum(first) && first < 0x80) && name.front() != '_')
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!(std::isalnum(byte) && byte < 0x80) && c != '_' && c != '.' && c != '-')
            return false;
    }
    return true;
}

std::string SoundDirectory(const std::string& name)
{
    if (name.empty())
        return name;
    if (name[0] >= '0' && name[0] <= '9')
        return "number";
    // The longer prefixes are tested before the single character: "ggab.wav" gives "gg", while
    // "gab.wav" gives "g".
    if (name.compare(0, 2, "gg") == 0)
        return "gg";
    if (name.compare(0, 3, "bix") == 0)
        return "bix";
    return name.substr(0, 1);
}

std::string JoinUrl(const std::string& host, const std::string& path)
{
    std::string url = host;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url + path;
}

// Every page gets this same name, and CUrlDownloader::Start takes a file already there as done
// unless it is forced.
std::string ScratchPage(const std::string& dataDirectory) { return dataDirectory + "/YouCanDeleteMeIfYouSeeMe.htm"; }

CDownloadTask SoundTask(const std::string& site, const std::string& dataDirectory, const std::string& word,
                        const std::string& name)
{
    // The name goes unencoded into both the address and the local path; IsSafeSoundName is the
    // test that keeps '/' and ".." out of it.
    return {"MWWav", word, name, "M-W pronunciation .wav file",
            JoinUrl(site, "/sound/" + SoundDirectory(name) + "/" + name), dataDirectory + "/wav/" + name};
}

std::string EntryPageUrl(const std::string& site, const std::string& script, const std::string& book,
                         const std::string& word, const std::string& entry, const std::string& list)
{
    const std::string w = PercentEncode(word);
    return JoinUrl(site, "/cgi-bin/" + script + "?hdwd=" + w + "&listword=" + w + "&book=" + book
                             + "&jump=" + PercentEncode(entry) + "&list=" + PercentEncode(list));
}

} // namespace download
