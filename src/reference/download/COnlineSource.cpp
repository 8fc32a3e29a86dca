/*
 * Holds the steps the importers share, from a saved page to the markup of its entry. ReadEntryPage
 * ties them together: LoadFile fills m_pageText, Parse builds a document from it, FindTable picks
 * the table, and the caller's parse function gets that table's markup. Init has to run first,
 * since Parse gives no document before it. Database errors take their own path: shown at once on
 * the home thread, held on another until ShowHeldErrors.
 */
#include "reference/download/COnlineSource.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/markup/HtmlMarkup.h"
#include "platform/markup/XmlLibrary.h"
#include "platform/text/TextCompare.h"
#include "study/books/BookImport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Changes byte B7 to a dot only when a byte from 01 to 9F follows: B7 41 becomes 2E 41, while B7
// A2 stays, as it can be a double-byte Chinese character. A B7 at the very end has no follower and
// stays too.
void DotsForMiddleDots(std::string& bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if (bytes[i] == '\xB7' && next >= 0x01 && next <= 0x9F)
            bytes[i] = '.';
    }
}

} // namespace

bool COnlineSource::Init()
{
    platform::InitXmlLibraries();
    m_parserReady = true;
    return true;
}

// On failure m_pageText still holds the page loaded before, so a caller must not go on to Parse.
bool COnlineSource::LoadFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    // The text ends at the first zero byte. Without one, find gives npos and the minimum keeps the
    // full size.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    m_pageText = books::DecodeImportLine(bytes);
    // A difference shows that the decoder converted the bytes. Only then are the dots put into the
    // raw bytes and the decoding repeated; in text that is already UTF-8, B7 is part of a longer
    // character and must stay.
    if (m_pageText != bytes) {
        DotsForMiddleDots(bytes);
        m_pageText = books::DecodeImportLine(bytes);
    }
    return true;
}

void COnlineSource::ReportComError(const ado::ComError& error)
{
    if (std::this_thread::get_id() == m_homeThread)
        ShowComError(error);
    else
        m_heldErrors.push_back(error);
}

void COnlineSource::ShowHeldErrors()
{
    // The list is taken over before the first box opens, so an error held meanwhile waits for the
    // next call and does not disturb this loop.
    const std::vector<ado::ComError> errors = std::move(m_heldErrors);
    m_heldErrors.clear();
    for (const ado::ComError& error : errors)
        ShowComError(error);
}

platform::XmlDocHandle COnlineSource::Parse() const
{
    if (!m_parserReady || m_pageText.empty())
        return nullptr;
    return html::Parse(m_pageText);
}

namespace {

std::string Attribute(xmlNodePtr node, const char* name)
{
    // xmlGetProp returns a copy that the caller must free, which is left to the handle. A missing
    // attribute reads as an empty string.
    const platform::XmlCharHandle value(xmlGetProp(node, BAD_CAST name));
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

bool IsElement(xmlNodePtr node, const char* tag)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST tag) == 0;
}

// Visits elements in document order, parents before their children. A false from visit ends only
// the current row of siblings; the levels above call visit again, so a visitor that is finished
// must keep returning false.
template <typename Visit>
void Walk(xmlNodePtr node, Visit&& visit)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (!visit(node))
            return;
        Walk(node->children, visit);
    }
}

xmlNodePtr FindNamed(xmlNodePtr root, const char* tag, const std::string& name)
{
    xmlNodePtr found = nullptr;
    Walk(root->children, [&](xmlNodePtr node) {
        if (!found && IsElement(node, tag) && Attribute(node, "name") == name)
            found = node;
        return found == nullptr;
    });
    return found;
}

std::string NodeText(xmlNodePtr node)
{
    const platform::XmlCharHandle content(xmlNodeGetContent(node));
    return content ? std::string(ado::TrimBlanks(reinterpret_cast<const char*>(content.get()))) : std::string();
}

} // namespace

xmlNodePtr COnlineSource::FindTable(xmlDocPtr document, const std::string& marker, int n)
{
    xmlNodePtr found = nullptr;
    int seen = 0;
    Walk(xmlDocGetRootElement(document), [&](xmlNodePtr node) {
        // Counting starts at 0. An outer table's markup includes its inner tables, so it counts
        // before them: with the marker inside four nested tables, n = 3 picks the innermost. Once
        // found, seen has passed n and no later table can match.
        if (IsElement(node, "table") && html::OuterHtml(node).find(marker) != std::string::npos && seen++ == n)
            found = node;
        return found == nullptr;
    });
    return found;
}

bool COnlineSource::ReadEntryList(xmlNodePtr table, bool (*take)(const std::string&, const std::string&),
                                  const std::string& word, std::vector<std::string>& entries, std::string& list)
{
    entries.clear();
    list.clear();
    xmlNodePtr form = FindNamed(table, "form", "entry");
    if (!form)
        return false;
    if (xmlNodePtr jump = FindNamed(form, "select", "jump")) {
        size_t options = 0;
        Walk(jump->children, [&](xmlNodePtr node) {
            // The limit counts the options looked at, not those taken, so an eleventh is ignored
            // even if the first ten were refused.
            if (IsElement(node, "option") && options++ < 10) {
                const std::string text = NodeText(node);
                if (take(text, word))
                    entries.push_back(text);
            }
            return true;
        });
    }
    // A form without the jump list still succeeds with no entries, but the list value is required,
    // because the follow-up addresses are built with it.
    xmlNodePtr input = FindNamed(form, "input", "list");
    if (!input) {
        entries.clear();
        return false;
    }
    list = Attribute(input, "value");
    return true;
}

// Counts UTF-8 characters, not bytes: each step takes one byte and the continuation bytes behind
// it. With count 2, "aéb" gives "aé", which is 3 bytes.
std::string COnlineSource::FirstCharacters(const std::string& text, size_t count)
{
    size_t at = 0;
    for (size_t n = 0; at < text.size() && n < count; ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

std::string COnlineSource::FirstCharactersOfMarkup(const std::string& markup, size_t count)
{
    std::string cut = FirstCharacters(markup, count);
    if (cut.size() == markup.size())
        return cut;
    // A last "<" without a ">" behind it means that the cut fell inside a tag, so the piece goes:
    // "cat <I>" cut at 6 leaves "cat ". The same is done below for a character reference that lost
    // its semicolon.
    const size_t tag = cut.rfind('<');
    if (tag != std::string::npos && (cut.rfind('>') == std::string::npos || cut.rfind('>') < tag))
        cut.erase(tag);
    const size_t reference = cut.rfind('&');
    if (reference != std::string::npos && (cut.rfind(';') == std::string::npos || cut.rfind(';') < reference))
        cut.erase(reference);
    return cut;
}

std::string COnlineSource::LabelledField(const std::string& text, const std::string& label, size_t& from,
                                         bool& missingBreak)
{
    const size_t at = text.find(label, from);
    if (at == std::string::npos)
        return {};
    const size_t begin = at + label.size();
    const size_t end = text.find("<BR>", begin);
    if (end == std::string::npos) {
        missingBreak = true;
        return {};
    }
    // The position stays on the BR rather than behind it; the dictionary importer counts on this
    // when it steps over the tag.
    from = end;
    return text.substr(begin, end - begin);
}

void COnlineSource::ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // string is not replaced again. The searched string must not be empty, or the loop would not
    // end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool COnlineSource::ReadEntryPage(const std::string& path, const std::string& word, const std::string& item,
                                  bool ownPage, const std::string& marker,
                                  const std::function<bool(const std::string&)>& parse,
                                  bool (*take)(const std::string&, const std::string&), EntryList& list)
{
    list = {};
    if (word.empty() || !LoadFile(path))
        return false;
    const auto document = Parse();
    // The table points into the document, so the document handle has to live until the last use of
    // the table. Index 3 asks for the fourth table that contains the marker.
    xmlNodePtr table = document ? FindTable(document.get(), marker, 3) : nullptr;
    if (!table || !parse(html::OuterHtml(table)))
        return false;
    // A derived page takes its entry name from the task and leaves the list empty, so it does not
    // ask for the other entries again.
    if (!ownPage) {
        list.entryName = item;
        return true;
    }
    if (!ReadEntryList(table, take, word, list.entries, list.list))
        return false;
    list.entryName = list.entries.empty() ? word : list.entries.front();
    return true;
}
