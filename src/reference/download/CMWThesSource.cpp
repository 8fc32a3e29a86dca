/*
 * Imports a thesaurus page as one row for the entry and one row for each sense read. ReadEntryPage
 * finds the entry table and hands it to ParseEntry, which takes the two labelled fields and lets
 * ParseSense eat the remaining text sense by sense. Store then writes m_entryWord, m_function and
 * m_senses under the entry name that ReadEntryPage left in m_page. The same m_page feeds
 * GetDownloadTask, so follow-ups belong to the latest import.
 */
#include "reference/download/CMWThesSource.h"

#include "platform/markup/HtmlMarkup.h"
#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"
#include "reference/download/DownloadUrls.h"

#include <algorithm>

namespace {

const std::string kEntryWord = "Entry Word:";

// Lets each option of the page's entry list through, whatever the word; the signature is the one
// ReadEntryPage expects.
bool TakeEvery(const std::string&, const std::string&) { return true; }

// The number in bold that opens a sense in the page's markup.
std::string Marker(int n) { return "<B>" + std::to_string(n) + "</B>"; }

} // namespace

CMWThesSource::CMWThesSource(std::string site, std::string dataDirectory)
    : m_db("MWThes.mdb"), m_site(std::move(site)), m_dataDirectory(std::move(dataDirectory))
{
}

bool CMWThesSource::HasWord(const std::string& word)
{
    if (!m_db.GetConnection())
        return false;
    try {
        auto statement = m_db.GetConnection()->Prepare("SELECT 1 FROM \"MWThesEntry\" WHERE \"Word\" = ? LIMIT 1");
        statement.Bind(1, ado::Variant(word));
        const bool found = statement.Step();
        statement.Reset();
        return found;
    } catch (const ado::ComError& error) {
        ReportComError(error);
        return false;
    }
}

bool CMWThesSource::Import(const CDownloadTask& task)
{
    m_word = task.Word;
    if (ReadEntryPage(task.LocalFile, m_word, task.Item, task.Kind == "MWThes", kEntryWord,
                      [this](const std::string& table) { return ParseEntry(table); }, &TakeEvery, m_page)
        && Store())
        return true;
    // Emptying the list makes GetTaskCount give 0, so a failed import starts no follow-ups.
    m_word.clear();
    m_page = {};
    return false;
}

bool CMWThesSource::ParseEntry(const std::string& tableHtml)
{
    // The object serves one page after another, so the results of the last one go first, before a
    // return can leave them standing.
    m_entryWord.clear();
    m_function.clear();
    m_senses.clear();
    const size_t begin = tableHtml.find(kEntryWord);
    if (begin == std::string::npos)
        return false;
    const size_t end = tableHtml.find("</FORM>", begin + kEntryWord.size());
    if (end == std::string::npos)
        return false;
    std::string text = tableHtml.substr(begin, end - begin);
    size_t from = 0;
    bool missingBreak = false;
    m_entryWord = LabelledField(text, kEntryWord, from, missingBreak);
    if (!missingBreak)
        m_function = LabelledField(text, "Function:", from, missingBreak);
    // A field without a closing BR gives up the text but not the import: the result is an entry
    // with empty fields and no senses.
    if (missingBreak) {
        m_entryWord.clear();
        m_function.clear();
        return true;
    }
    m_entryWord = html::SanitisedFragment(m_entryWord);
    m_function = html::SanitisedFragment(m_function);
    const size_t senses = text.find("Text:", from);
    // An entry without this label is accepted and simply has no senses.
    if (senses == std::string::npos)
        return true;
    text.erase(0, senses + 5);
    // Each call adds exactly one sense, so the size is the zero-based number of the next one, and
    // the limit ends the loop whatever is left in the text.
    while (!text.empty() && m_senses.size() < kMaxSenses)
        ParseSense(text, int(m_senses.size()));
    return true;
}

void CMWThesSource::ParseSense(std::string& text, int i)
{
    CThesaurusSense sense;
    const std::string start = Marker(i + 1);
    const std::string next = Marker(i + 2);
    size_t from = text.find(start);
    // Reading starts behind the sense's own number. If the number is absent, as it may be with a
    // single sense, reading starts at the front of the text.
    from = from == std::string::npos ? 0 : from + start.size();
    const std::pair<const char*, std::string*> headers[] = {
        {"<B>Synonyms </B>", &sense.Synonyms},         {"<B>Related Word </B>", &sense.Related},
        {"<B>Contrasted Words </B>", &sense.Contrasted}, {"<B>Antonyms </B>", &sense.Antonyms},
        {"<B>Idioms </B>", &sense.Idioms},
    };
    while (!text.empty()) {
        const size_t br = text.find("<BR>", from);
        const std::string line(ado::TrimBlanks(text.substr(from, br == std::string::npos ? std::string::npos : br - from)));
        // The line with the next number is left in the text for the following call. For i = 0 the
        // number 1 opens the sense and the number 2 ends it.
        if (line.find(next) != std::string::npos) {
            text.erase(0, from);
            break;
        }
        std::string* field = &sense.Definition;
        size_t skip = 0;
        // The headers are matched against the raw line, before cleaning can alter their tags. A
        // line without a header goes to the definition; otherwise the header's length is cut from
        // the front.
        for (const auto& [header, target] : headers)
            if (line.find(header) != std::string::npos) {
                field = target;
                skip = std::string(header).size();
                break;
            }
        *field = html::SanitisedFragment(line.substr(std::min(skip, line.size())));
        // The last line has no BR behind it. Emptying the text then ends this loop and the
        // caller's loop as well.
        text = br == std::string::npos ? std::string() : text.substr(br + 4);
        from = 0;
    }
    m_senses.push_back(sense);
}

bool CMWThesSource::Store()
{
    const ado::ConnectionPtr& db = m_db.GetConnection();
    if (!db)
        return false;
    const std::string entry = FirstCharacters(m_page.entryName, kMaxEntry);
    try {
        const long changed = db->Execute(
            "UPDATE \"MWThesEntry\" SET \"EntryWord\" = ?, \"Function\" = ? WHERE \"Word\" = ? AND \"Entry\" = ?",
            {ado::Variant(m_entryWord), ado::Variant(m_function), ado::Variant(m_word), ado::Variant(entry)});
        // No changed row means that the entry is new. Updating first keeps a repeated import from
        // adding a second row.
        if (changed == 0)
            db->Execute("INSERT INTO \"MWThesEntry\" (\"EntryWord\", \"Function\", \"Word\", \"Entry\") VALUES (?, ?, ?, ?)",
                        {ado::Variant(m_entryWord), ado::Variant(m_function), ado::Variant(m_word), ado::Variant(entry)});
        // The old senses go before the new ones are written. If an entry had four and now has two,
        // numbers 3 and 4 would otherwise remain.
        db->Execute("DELETE FROM \"MWThesText\" WHERE \"Word\" = ? AND \"Entry\" = ?",
                    {ado::Variant(m_word), ado::Variant(m_page.entryName)});
        for (size_t i = 0; i < m_senses.size(); ++i) {
            const CThesaurusSense& sense = m_senses[i];
            // The stored index counts from 1, like the numbers on the page.
            db->Execute("INSERT INTO \"MWThesText\" (\"Word\", \"Entry\", \"Index\", \"Definition\", \"Synonyms\", "
                        "\"Related\", \"Contrasted\", \"Antonyms\", \"Idioms\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {ado::Variant(m_word), ado::Variant(m_page.entryName), ado::Variant(long(i + 1)),
                         ado::Variant(sense.Definition), ado::Variant(sense.Synonyms), ado::Variant(sense.Related),
                         ado::Variant(sense.Contrasted), ado::Variant(sense.Antonyms), ado::Variant(sense.Idioms)});
        }
        return true;
    } catch (const ado::ComError& error) {
        ReportComError(error);
        return false;
    }
}

bool CMWThesSource::GetDownloadTask(int n, CDownloadTask& task) const
{
    // Entry 0 is the page already imported, so task 0 is entry 1. With three entries, tasks 0 and
    // 1 exist.
    const size_t i = size_t(n) + 1;
    if (n < 0 || i >= m_page.entries.size())
        return false;
    const std::string& entry = m_page.entries[i];
    task = {"MWThes(D)", m_word, entry, "(Derived)M-W thesaurus explanation",
            download::EntryPageUrl(m_site, "thesaurus", "Thesaurus", m_word, entry, m_page.list),
            download::ScratchPage(m_dataDirectory)};
    return true;
}
