// What a cleaned fragment may hold: no element, attribute or link that can run.
#include "CleanedMarkupCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Entries must be in lower case, because they are compared with names already lowered. An element
// has to match an entry in full, a link only has to begin with a scheme.
const char* const kForbiddenElements[] = {
    "script", "style", "noscript", "xmp", "textarea", "noembed", "noframes", "title", "template", "plaintext",
    "iframe", "object", "embed",    "svg", "math",    "applet",  "frameset", "frame", "base",     "meta",
    "link",   "param", "button",   "isindex"};
const char* const kForbiddenSchemes[] = {"javascript:", "data:", "file:", "vbscript:"};

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

[[noreturn]] void Fail(const char* what, const std::string& near)
{
    std::fprintf(stderr, "cleaned markup holds %s: %s\n", what, near.c_str());
    // Aborting makes the fuzzer record the input as a crash. Callers also count on this never
    // returning.
    std::abort();
}

void CheckLink(const std::string& name, std::string value)
{
    if (name != "href" && name != "src" && name != "background" && name != "cite")
        return;
    // Browsers ignore tabs and line breaks inside a scheme, so spaces and control characters go
    // first: "java", a tab and "script:x" is tested as "javascript:x".
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }),
                value.end());
    for (const char* scheme : kForbiddenSchemes)
        if (Lower(value).rfind(scheme, 0) == 0)
            Fail("a link that runs", value);
}

/// Reads the attributes of the tag that starts at `at`; returns the position after its ">".
size_t CheckTag(const std::string& markup, size_t at)
{
    size_t i = at + 1;
    // Closing tags take the same path, so "</script>" fails just as "<script>" does.
    if (i < markup.size() && markup[i] == '/')
        ++i;
    const size_t nameStart = i;
    while (i < markup.size() && std::isalnum(static_cast<unsigned char>(markup[i])))
        ++i;
    const std::string element = Lower(markup.substr(nameStart, i - nameStart));
    if (element.empty())
        Fail("a '<' that starts no tag", markup.substr(at, 40));
    for (const char* forbidden : kForbiddenElements)
        if (element == forbidden)
            Fail("a forbidden element", element);
    while (i < markup.size() && markup[i] != '>') {
        if (markup[i] == ' ') {
            ++i;
            continue;
        }
        const size_t attributeStart = i;
        while (i < markup.size() && markup[i] != '=' && markup[i] != ' ' && markup[i] != '>')
            ++i;
        const std::string name = Lower(markup.substr(attributeStart, i - attributeStart));
        // The prefix covers every event handler, such as onclick, and the colon rules out
        // namespaced names such as xlink:href.
        if (name.compare(0, 2, "on") == 0 || name.find(':') != std::string::npos)
            Fail("a forbidden attribute", name);
        // An attribute without a value has nothing more to test; the loop goes on from the space
        // or ">" that ended its name.
        if (i >= markup.size() || markup[i] != '=')
            continue;
        ++i;
        std::string value;
        if (i < markup.size() && markup[i] == '"') {
            const size_t close = markup.find('"', i + 1);
            if (close == std::string::npos)
                Fail("an unclosed value", markup.substr(at, 40));
            value = markup.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < markup.size() && markup[i] != ' ' && markup[i] != '>')
                value += markup[i++];
        }
        // Quoted values may contain ">" as far as the scan is concerned, so this is where a raw
        // angle bracket is caught: title="a>b" fails.
        if (value.find_first_of("<>") != std::string::npos)
            Fail("an unescaped value", value);
        CheckLink(name, value);
    }
    return i;
}

} // namespace

namespace fuzz {

void CheckCleaned(const std::string& markup)
{
    if (markup.find("<!--") != std::string::npos)
        Fail("a comment", markup);
    // An empty element name aborts, so CheckTag returns an index at least two past the "<" and the
    // search moves forward each time. Text without "<" passes at once.
    for (size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', CheckTag(markup, at)))
        ;
}

} // namespace fuzz
