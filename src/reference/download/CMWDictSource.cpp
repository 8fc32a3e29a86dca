/*
 * Imports a dictionary page as one row per entry and names the downloads that should follow.
 * ReadEntryPage finds the entry table and passes it to ParseEntry, then Store writes the parsed
 * fields. The sounds and the entry list stay in m_sounds and m_page, from which GetTaskCount and
 * GetDownloadTask work, so these describe the latest import and must be asked before the next one.
 * HasWord and Store both set the values that GetWav and GetFunction return.
 */
#include "reference/download/CMWDictSource.h"

#include "platform/markup/HtmlMarkup.h"
#include "platform/recordset/ComError.h"
#include "reference/download/DownloadUrls.h"

#include <algorithm>

namespace {

const std::string kMainEntry = "Main Entry:";
const std::string kAudioLink = "<A href=\"javascript:popWin('/cgi-bin/audio.pl?";

// Accepts the word itself or the word with a bracket directly behind it, in the same letter case.
// For "lead", the options "lead" and "lead[1]" pass, while "leader" and "lead time" do not.
bool TakeHomograph(const std::string& option, const std::string& word)
{
    return option == word
           || (option.size() > word.size() && option.compare(0, word.size(), word) == 0 && option[word.size()] == '[');
}

} // namespace

CMWDictSource::CMWDictSource(std::string site, std::string dataDirectory)
    : m_db("MWDict.mdb"), m_site(std::move(site)), m_dataDirectory(std::move(dataDirectory))
{
}

bool CMWDictSource::HasWord(const std::string& word)
{
    // Emptied first, so that a word without a row, or a database error, does not leave the values
    // of the word asked before.
    m_rowWav.clear();
    m_rowFunction.clear();
    if (!m_db.GetConnection())
        return false;
    try {
        auto statement = m_db.GetConnection()->Prepare(
            "SELECT \"Wav\", \"Function\" FROM \"MWDict\" WHERE \"Word\" = ? ORDER BY rowid LIMIT 1");
        statement.Bind(1, ado::Variant(word));
        if (!statement.Step())
            return false;
        const auto wav = statement.Column(0);
        const auto function = statement.Column(1);
        // A column that holds no text, such as a null, leaves its string empty.
        if (wav.kind == ado::VariantKind::Text)
            m_rowWav = std::string(wav.text);
        if (function.kind == ado::VariantKind::Text)
            m_rowFunction = std::string(function.text);
        statement.Reset();
        return true;
    } catch (const ado::ComError& error) {
        ReportComError(error);
        return false;
    }
}

void CMWDictSource::ClearFields()
{
    for (std::string* field : {&m_mainEntry, &m_pronunciation, &m_function, &m_inflectedForms, &m_etymology, &m_date,
                               &m_explanation})
        field->clear();
    m_sounds.clear();
}

bool CMWDictSource::Import(const CDownloadTask& task)
{
    m_word = task.Word;
    if (ReadEntryPage(task.LocalFile, m_word, task.Item, task.Kind == "MWDict", kMainEntry,
                      [this](const std::string& table) { return ParseEntry(table); }, &TakeHomograph, m_page)
        && Store(task.Kind))
        return true;
    // After a failure the word, list and sounds are dropped, so GetTaskCount gives 0 and no
    // follow-up is started from a half-read page.
    m_word.clear();
    m_page = {};
    m_sounds.clear();
    return false;
}

bool CMWDictSource::ParseEntry(const std::string& tableHtml)
{
    ClearFields();
    const size_t begin = tableHtml.find(kMainEntry);
    if (begin == std::string::npos)
        return false;
    // The endings are tried from the most specific to the loosest. The first kind that occurs
    // wins, even if a looser one stands earlier in the text.
    size_t end = tableHtml.find("</FORM></TD></TR>", begin);
    if (end == std::string::npos)
        end = tableHtml.find("</FORM>", begin);
    if (end == std::string::npos)
        end = tableHtml.find("</TD></TR></TABLE>", begin);
    if (end == std::string::npos)
        return false;
    std::string text = tableHtml.substr(begin, end - begin);
    // Links are rewritten while the markup still has the literal form of kAudioLink, before the
    // fields are cut out and cleaned.
    RewriteAudioLinks(text);
    size_t from = 0;
    bool missingBreak = false;
    const std::pair<const char*, std::string*> labels[] = {
        {"Main Entry:", &m_mainEntry}, {"Pronunciation:", &m_pronunciation},
        {"Function:", &m_function},    {"Inflected Form(s):", &m_inflectedForms},
        {"Etymology:", &m_etymology},  {"Date:", &m_date},
    };
    // Each search starts at the BR that closed the last field found, so the table must keep the
    // order of the labels on the page. An absent label gives an empty field and leaves the
    // position alone, so the later labels can still be found.
    for (const auto& [label, field] : labels) {
        *field = LabelledField(text, label, from, missingBreak);
        if (missingBreak) {
            // A label without a BR behind it empties the whole entry, sounds included. The result
            // is still true, so Import goes on to Store with empty fields.
            ClearFields();
            return true;
        }
    }
    // Here from stands at the BR behind the last label found. Adding 4 steps over that tag, and
    // what remains is the explanation.
    m_explanation = html::SanitisedFragment(text.substr(std::min(text.size(), from + 4)));
    for (std::string* field : {&m_mainEntry, &m_pronunciation, &m_function, &m_inflectedForms, &m_etymology, &m_date})
        *field = html::SanitisedFragment(*field);
    return true;
}

void CMWDictSource::RewriteAudioLinks(std::string& text)
{
    m_sounds.clear();
    size_t searchFrom = 0;
    for (size_t links = 0; links < kMaxLinks; ++links) {
        const size_t begin = text.find(kAudioLink, searchFrom);
        if (begin == std::string::npos)
            return;
        size_t close = text.find("</A>", begin);
        // The 4 takes in the closing tag itself. A link that is never closed runs to the end of
        // the text.
        close = close == std::string::npos ? text.size() : close + 4;
        const std::string anchor = text.substr(begin, close - begin);
        // "audio.pl?" has 9 characters and is part of kAudioLink, so it is found in the anchor.
        // From "audio.pl?cat01.wav=cat" the name becomes "cat01.wav".
        const size_t nameBegin = anchor.find("audio.pl?") + 9;
        const size_t wav = anchor.find("wav", nameBegin);
        const std::string name = anchor.substr(nameBegin, wav == std::string::npos ? std::string::npos
                                                                                   : wav + 3 - nameBegin);
        std::string replacement;
        // The name is put into the new link as it is and later passed to SoundTask, so it has to
        // pass this check first.
        if (download::IsSafeSoundName(name)) {
            replacement = "<A href=\"Kestrone:App/Pronounce?" + name
                          + "\"><IMG border=0 src=\"res://Kestrone.exe/audio.gif\"></A>";
            m_sounds.push_back(name);
        } else {
            // The link's own text, without the link.
            const size_t textBegin = anchor.find('>');
            const size_t textEnd = anchor.rfind("</A>");
            if (textBegin != std::string::npos && textEnd != std::string::npos && textEnd > textBegin)
                replacement = anchor.substr(textBegin + 1, textEnd - textBegin - 1);
        }
        // Identical links further on are replaced in the same pass, so a repeated sound enters
        // m_sounds once. The search then resumes behind the replacement.
        ReplaceAll(text, anchor, replacement);
        searchFrom = begin + replacement.size();
    }
}

bool CMWDictSource::Store(const std::string& kind)
{
    if (!m_db.GetConnection())
        return false;
    const ado::ConnectionPtr& db = m_db.GetConnection();
    const std::string entry = FirstCharacters(m_page.entryName, kMaxEntry);
    // A row has room for one sound, the first on the page, which is also the one GetDownloadTask
    // offers.
    const std::string wav = m_sounds.empty() ? std::string() : m_sounds.front();
    try {
        long index = 0;
        long count = 0;
        {
            auto rows = db->Prepare("SELECT \"Entry\", \"Index\" FROM \"MWDict\" WHERE \"Word\" = ? ORDER BY rowid");
            rows.Bind(1, ado::Variant(m_word));
            // The loop runs on after a match because count must cover the word's rows for a new
            // index. An index of 0 means that no row has this entry name yet; a matching row whose
            // index is not an integer counts as 1.
            while (rows.Step()) {
                const auto stored = rows.Column(0);
                if (stored.kind == ado::VariantKind::Text && stored.text == entry && index == 0)
                    index = rows.Column(1).kind == ado::VariantKind::Integer ? long(rows.Column(1).integer) : 1;
                ++count;
            }
        }
        // The order is that of the placeholders in the UPDATE. The INSERT names its columns in the
        // same order and adds the index last, so a change here must be made in both statements.
        const std::vector<ado::Variant> values = {
            ado::Variant(m_mainEntry),      ado::Variant(m_pronunciation), ado::Variant(wav),
            ado::Variant(FirstCharactersOfMarkup(m_function, kMaxFunction)), ado::Variant(m_inflectedForms),
            ado::Variant(m_etymology),      ado::Variant(m_date),          ado::Variant(m_explanation),
            ado::Variant(m_word),           ado::Variant(entry)};
        if (index != 0) {
            db->Execute("UPDATE \"MWDict\" SET \"MainEntry\" = ?, \"Pronunciation\" = ?, \"Wav\" = ?, \"Function\" = ?, "
                        "\"InflectedForms\" = ?, \"Etymology\" = ?, \"Date\" = ?, \"Explanation\" = ? "
                        "WHERE \"Word\" = ? AND \"Entry\" = ?",
                        values);
        } else {
            std::vector<ado::Variant> insert = values;
            // A derived entry goes behind the rows already stored: with two rows present it gets
            // index 3. The entry of the word's own page gets 1.
            insert.push_back(ado::Variant(kind == "MWDict(D)" ? count + 1 : 1L));
            db->Execute("INSERT INTO \"MWDict\" (\"MainEntry\", \"Pronunciation\", \"Wav\", \"Function\", "
                        "\"InflectedForms\", \"Etymology\", \"Date\", \"Explanation\", \"Word\", \"Entry\", \"Index\") "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        insert);
        }
        m_rowWav = wav;
        m_rowFunction = FirstCharactersOfMarkup(m_function, kMaxFunction);
        return true;
    } catch (const ado::ComError& error) {
        ReportComError(error);
        return false;
    }
}

int CMWDictSource::GetTaskCount() const
{
    // The first entry is the page just imported, so it needs no download. Three entries and a
    // sound give 2 + 1 = 3 tasks.
    const int sound = m_sounds.empty() ? 0 : 1;
    return m_page.entries.empty() ? sound : int(m_page.entries.size()) - 1 + sound;
}

bool CMWDictSource::GetDownloadTask(int n, CDownloadTask& task) const
{
    if (n == 0 && !m_sounds.empty()) {
        task = download::SoundTask(m_site, m_dataDirectory, m_word, m_sounds.front());
        return true;
    }
    // With a sound, task 0 is the sound and task 1 is entry 1. Without one, task 0 is already
    // entry 1. Entry 0 is skipped in both cases.
    const size_t i = size_t(m_sounds.empty() ? n + 1 : n);
    if (m_page.entries.empty() || i >= m_page.entries.size())
        return false;
    const std::string& entry = m_page.entries[i];
    task = {"MWDict(D)", m_word, entry, "(Derived)M-W dictionary explanation",
            download::EntryPageUrl(m_site, "dictionary", "Dictionary", m_word, entry, m_page.list),
            download::ScratchPage(m_dataDirectory)};
    return true;
}
