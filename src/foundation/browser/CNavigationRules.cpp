/*
 * Sorts a URL into a NavigationAction by comparing prefixes, and pulls out the anchor, word or
 * command it carries. Classify tests for app links first, on the URL as it came, and hands them to
 * AppCommand; the remaining rules work on a decoded, lower-cased copy. Nothing here keeps state,
 * so a decision depends on the URL alone.
 */
#include "foundation/browser/CNavigationRules.h"

#include "foundation/browser/JsonString.h"
#include "platform/text/HexDigits.h"
#include "platform/text/TextCompare.h"

namespace {

const std::string kAnchor = "about:blank#";
const std::string kApp = "kestrone:app";
const std::string kBlank = "about:blank";
const std::string kDictionary = "dictionary?book=dictionary&va=";
const std::string kThesaurus = "thesaurus?book=thesaurus&va=";

// The offset must not exceed text.size(), or compare throws; a text shorter than the prefix merely
// compares unequal.
bool StartsWith(const std::string& text, std::size_t at, const std::string& part)
{
    return text.compare(at, part.size(), part) == 0;
}

// Only characters that a scheme allows may stand before the colon, so "dictionary?book=a:b" stops
// at the "?" and counts as relative.
bool HasScheme(const std::string& url)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (url.empty() || !letter(url[0]))
        return false;
    for (char c : url) {
        if (c == ':')
            return true;
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

NavigationDecision Decision(NavigationAction action, std::string text = {})
{
    NavigationDecision decision;
    decision.action = action;
    decision.text = std::move(text);
    return decision;
}

} // namespace

std::string CNavigationRules::PercentDecode(const std::string& text)
{
    const std::string decoded = hex::DecodePercentEscapes(text);
    return json::IsValidUtf8(decoded) ? decoded : text;
}

NavigationDecision CNavigationRules::Classify(const std::string& rawUrl)
{
    // WebKit does not resolve a written page's relative links against about:blank and hands
    // them over as written.
    const std::string full = rawUrl.empty() || HasScheme(rawUrl) ? rawUrl : kBlank + rawUrl;
    if (StartsWith(ado::FoldCase(full), 0, kApp))
        return AppCommand(full);
    const std::string url = ado::FoldCase(PercentDecode(full));
    // A written link "#Top" has become "about:blank#Top" by now and gives the anchor "top".
    if (StartsWith(url, 0, kAnchor))
        return Decision(NavigationAction::ScrollToAnchor, url.substr(kAnchor.size()));
    if (StartsWith(url, 0, kBlank)) {
        const std::size_t rest = kBlank.size();
        if (StartsWith(url, rest, kDictionary))
            return Decision(NavigationAction::SearchLinkWord, url.substr(rest + kDictionary.size()));
        if (StartsWith(url, rest, kThesaurus))
            return Decision(NavigationAction::SearchLinkWord, url.substr(rest + kThesaurus.size()));
        // What is left here is a relative link that no rule knows: "page.htm" arrives as
        // "about:blankpage.htm" and is cancelled. Bare about:blank has nothing after it and goes
        // on to load.
        if (url.size() > rest)
            return Decision(NavigationAction::Cancel);
    }
    return Decision(NavigationAction::Proceed);
}

// Expects a URL that begins with kApp in any case. "kestrone:app/Open?A&b%26c" gives the command
// "open" and the parameters "a" and "b&c".
NavigationDecision CNavigationRules::AppCommand(const std::string& url)
{
    // Split first, decode each part after: an encoded "&" or "?" stays inside its part.
    auto part = [&](std::size_t from, std::size_t to) {
        return ado::FoldCase(PercentDecode(url.substr(from, to - from)));
    };
    const std::size_t start = kApp.size();
    std::size_t slash = url.find('/', start);
    if (slash == std::string::npos)
        slash = start;
    std::size_t mark = url.find('?', start);
    if (mark == std::string::npos)
        mark = url.size();

    NavigationDecision decision = Decision(NavigationAction::AppCommand);
    // The command stays empty when nothing lies between the slash and the "?", or when the first
    // slash comes after the "?", as in "kestrone:app?a/b".
    if (mark > slash + 1)
        decision.text = part(slash + 1, mark);
    if (mark >= url.size())
        return decision;

    // Parameters beyond the fifth are dropped: there is room for five.
    std::size_t from = mark + 1;
    // Empty parts count: "?a&&b" gives three parameters with an empty one in the middle, and a
    // bare "?" gives one empty parameter. The start index is at most url.size(), which substr
    // still accepts.
    while (decision.parameters.size() < kMaxParameters) {
        const std::size_t amp = url.find('&', from);
        const std::size_t end = amp == std::string::npos ? url.size() : amp;
        decision.parameters.push_back(part(from, end));
        if (amp == std::string::npos)
            break;
        from = amp + 1;
    }
    return decision;
}
