/*
 * Completes typed text from a list by a prefix match that ignores case. Strings come in as UTF-8
 * and are decoded to code points, so the lengths and selection positions in Result count
 * characters, not bytes.
 */
#include "shell/controls/Completion.h"

namespace completion {
namespace {

std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. Nothing is validated: a sequence cut off at
        // the end gives one code point from the bytes present.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i)
            cp = cp << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Upper and lower case alternate in this block; the upper case is even except in these two
        // stretches, where it is odd.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs)
            return c % 2 == 1 ? c + 1 : c;
        return c % 2 == 0 ? c + 1 : c;
    }
    return c;
}

bool StartsWithNoCase(const std::u32string& text, const std::u32string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

} // namespace

long Length(const std::string& text)
{
    return static_cast<long>(Decode(text).size());
}

int FindPrefixNoCase(const std::vector<std::string>& items, const std::string& prefix)
{
    const std::u32string wanted = Decode(prefix);
    // The first match in list order wins, not the shortest.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (StartsWithNoCase(Decode(items[i]), wanted))
            return static_cast<int>(i);
    return -1;
}

Result Complete(const std::vector<std::string>& items, const std::string& typed, long selFrom, long selTo)
{
    Result result;
    const long n = Length(typed);
    const int found = typed.empty() ? -1 : FindPrefixNoCase(items, typed);
    result.text = found >= 0 ? items[static_cast<std::size_t>(found)] : typed;
    const bool validSelection = selFrom >= 0;
    // A selection ending before the end of the typed text is kept. Otherwise the added part is
    // selected: "ab" completed to "Abcdef" selects 2 to 6, and without a match both ends are n,
    // which selects nothing.
    if (validSelection && selTo < n) {
        result.from = selFrom;
        result.to = selTo;
    } else {
        result.from = n;
        result.to = Length(result.text);
    }
    return result;
}

} // namespace completion
