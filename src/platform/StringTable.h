#pragma once
#include <string>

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

} // namespace strings
