/*
 * Picks one of two languages for the program's texts and hands the texts out by id. The
 * environment sets the starting language, SetLanguage replaces it, and the one-argument Load reads
 * it at each call. Lookups go through a single table that does not change once built.
 */
#include "platform/text/StringTable.h"

#include <cstdlib>
#include <unordered_map>

namespace strings {
namespace {

struct Entry {
    std::string english;
    std::string chinese;
};

const std::unordered_map<int, Entry>& Table()
{
    // Built at the first call, so a lookup works even while other static objects are still being
    // initialised.
    static const std::unordered_map<int, Entry> table = {
#define LW_STRING(id, english, chinese) {id, {english, chinese}},
#include "StringTable.inc"
#undef LW_STRING
    };
    return table;
}

Language s_language = LanguageFromEnvironment();

} // namespace

Language LanguageFromLocale(const std::string& localeName)
{
    return localeName.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
}

Language LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to "" counts as unset: with LC_ALL="" and LANG="zh_CN.UTF-8" the result
        // is Chinese.
        if (value && *value)
            return LanguageFromLocale(value);
    }
    return Language::English;
}

void SetLanguage(Language language) { s_language = language; }

Language CurrentLanguage() { return s_language; }

const std::string& Load(int id, Language language)
{
    // Static because callers get a reference, which must outlive the call.
    static const std::string empty;
    const auto& table = Table();
    auto it = table.find(id);
    if (it == table.end())
        return empty;
    return language == Language::Chinese ? it->second.chinese : it->second.english;
}

const std::string& Load(int id) { return Load(id, s_language); }

bool Has(int id) { return Table().count(id) != 0; }

} // namespace strings
