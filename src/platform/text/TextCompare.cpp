/*
 * Compares, folds and trims text byte by byte without regard to the C locale. Comparison and
 * folding share one table, so two texts are equal without case exactly when their folded forms are
 * the same.
 */
#include "platform/text/TextCompare.h"

#include <array>

namespace ado {
namespace {

constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c)
        fold[static_cast<size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return fold;
}();

inline unsigned char Fold(char c)
{
    // Plain char may be signed; without the cast a UTF-8 byte above 127 could become a negative
    // index.
    return kFold[static_cast<unsigned char>(c)];
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Reached when the common length matches: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // For " ab " first is 1 and the last non-blank is 2, so the length is 2. The result points
    // into the caller's text.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(Fold(c));
    return folded;
}

} // namespace ado
