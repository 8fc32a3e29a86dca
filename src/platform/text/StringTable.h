#pragma once
#include <cstdio>
#include <string>
#include <vector>

/// The program's one string table: every user-visible text by identifier, in English (1033) and
/// Simplified Chinese (2052). The entries live in resources/StringTable.inc.
namespace strings {

enum class Language { English = 1033, Chinese = 2052 };

/// zh* locales get Chinese; everything else English.
Language LanguageFromLocale(const std::string& localeName);
/// Reads LC_ALL, LC_MESSAGES and LANG, in that order.
Language LanguageFromEnvironment();
void SetLanguage(Language language);
Language CurrentLanguage();

/// The text of an entry in the current language (UTF-8); empty when the table has no such entry.
const std::string& Load(int id);
const std::string& Load(int id, Language language);
bool Has(int id);

namespace detail {
inline const char* PrintfArgument(const std::string& text) { return text.c_str(); }
template <typename T>
T PrintfArgument(T value)
{
    return value;
}
} // namespace detail

/// A text with its printf placeholders filled in; std::string arguments go in as their text. The
/// Chinese texts name their arguments by position ("%2$s") where their order differs from the
/// English one, so callers always pass the arguments in the English order. A format that cannot
/// be filled in comes back as it is.
template <typename... Args>
std::string Format(const std::string& format, const Args&... args)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), detail::PrintfArgument(args)...);
    if (size < 0)
        return format;
    std::vector<char> text(size_t(size) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), detail::PrintfArgument(args)...);
    return std::string(text.data(), size_t(size));
}

} // namespace strings
