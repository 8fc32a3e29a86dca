/*
 * Turns one downloaded dictionary page into one column of the word's row. Import loads the page,
 * cuts out its title block, reshapes the block by the task's kind, cleans it and hands over to
 * Store. The steps share m_word and m_html and rewrite m_html in place, so their order matters.
 * The base class's Init must have run first, because the page does not parse without it.
 */
#include "reference/download/CDrEyeSource.h"

#include "platform/recordset/ComError.h"
#include "platform/markup/HtmlMarkup.h"
#include "platform/text/TextCompare.h"
#include "reference/download/CDownloadTask.h"

#include <cstdio>

namespace {

// These markers are searched for in markup written out by html::OuterHtml, so they must match its
// spelling of tags and attributes, not the spelling in the downloaded file.
const std::string kTitleMarker = "<DIV class=ptitle>";
const std::string kCenterMarker = "<CENTER>";
const std::string kKk = "KK: [";
const std::string kDj = "DJ: [";
const std::string kPhoneOpen = "<SPAN class=\"Phone\">";
const std::string kPhoneClose = "</SPAN>";

// Pairs the number in an image's file name with the letter that takes the image's place in the
// text.
struct PhoneticCode {
    const char* code;
    char letter;
};
const PhoneticCode kPhoneticCodes[] = {
    {"001", 'A'}, {"002", 'a'}, {"003", ':'}, {"007", 'B'}, {"015", 'J'}, {"016", 'C'}, {"017", 'L'},
    {"018", 'E'}, {"019", 'L'}, {"020", 'Q'}, {"021", 'e'}, {"022", 'Z'}, {"023", 'N'}, {"025", 'F'},
    {"026", 'V'}, {"028", 'W'}, {"029", 'T'}, {"033", 'i'}, {"034", 'I'}, {"035", 'J'}, {"036", 'o'},
    {"037", 'p'}, {"038", 'b'}, {"039", 't'}, {"040", 'd'}, {"041", 'k'}, {"042", 'f'}, {"043", 'v'},
    {"044", 's'}, {"045", 'z'}, {"046", 'm'}, {"047", 'n'}, {"048", 'h'}, {"049", 'l'}, {"050", 'r'},
    {"051", 'w'}, {"052", 'j'}, {"053", '5'}, {"054", '`'}, {"055", '^'}, {"057", 'l'}, {"059", 'n'},
};

void DropBefore(std::string& text, size_t at)
{
    // A marker that was not found leaves the text whole, so callers can pass the result of find
    // directly.
    if (at != std::string::npos)
        text.erase(0, at);
}

void WrapPhonetics(std::string& text, const std::string& marker)
{
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return;
    const size_t inside = at + marker.size();
    text.insert(inside, kPhoneOpen);
    // The search starts behind the inserted tag. For "KK: [abc]" the span ends up around abc, with
    // both brackets outside it.
    const size_t close = text.find(']', inside + kPhoneOpen.size());
    if (close != std::string::npos)
        text.insert(close, kPhoneClose);
}

std::string Column(const std::string& kind)
{
    if (kind == "DrEye")
        return "Explanation";
    if (kind == "DrEye(I)")
        return "InflectedForm";
    // Kinds other than the two above end here, "DrEye(A)" among them.
    return "Antolytic";
}

} // namespace

CDrEyeSource::CDrEyeSource() : m_table("DrEye.mdb", "DrEye", "Word") {}

bool CDrEyeSource::HasWord(const std::string& word)
{
    return m_table.Seek(ado::Variant(word), false);
}

platform::XmlDocHandle CDrEyeSource::LoadPage(const std::string& path)
{
    if (!LoadFile(path))
        return nullptr;
    return Parse();
}

bool CDrEyeSource::Import(const CDownloadTask& task)
{
    m_word = task.Word;
    if (m_word.empty())
        return false;
    const auto document = LoadPage(task.LocalFile);
    if (!document || !ExtractTitleBlock(document.get()))
        return false;
    if (task.Kind == "DrEye") {
        if (!FormatPhonetics())
            return false;
    } else if (task.Kind == "DrEye(I)") {
        CutToExplanation();
    } else {
        FormatWordList();
    }
    // Cleaning follows the formatting, which looks for literal tags, and precedes Store, which
    // writes m_html as it stands.
    m_html = html::SanitisedFragment(m_html);
    return Store(task);
}

bool CDrEyeSource::ExtractTitleBlock(xmlDocPtr document)
{
    const std::string body = html::OuterHtml(html::Body(document));
    const size_t begin = body.find(kTitleMarker);
    // A missing title makes end npos as well, so the one test below covers both markers.
    const size_t end = begin == std::string::npos ? begin : body.find(kCenterMarker, begin);
    if (end == std::string::npos) {
        m_html.clear();
        return false;
    }
    m_html = body.substr(begin, end - begin);
    return true;
}

bool CDrEyeSource::FormatPhonetics()
{
    // The block begins with the title marker, so the title runs from the marker's end to the next
    // tag. It has to be read before DropBefore cuts it away.
    const size_t titleEnd = m_html.find('<', kTitleMarker.size());
    const std::string title = m_html.substr(std::min(kTitleMarker.size(), m_html.size()),
                                            titleEnd == std::string::npos ? std::string::npos
                                                                          : titleEnd - kTitleMarker.size());
    if (!ado::EqualsNoCase(title, m_word))
        return false;
    DropBefore(m_html, m_html.find(kKk));
    for (const auto& phonetic : kPhoneticCodes) {
        char tag[80];
        std::snprintf(tag, sizeof tag, "<IMG src=\"IMAGES/DIC/PN/%s.GIF\" align=absBottom border=0>", phonetic.code);
        ReplaceAll(m_html, tag, std::string(1, phonetic.letter));
    }
    WrapPhonetics(m_html, kKk);
    WrapPhonetics(m_html, kDj);
    return true;
}

void CDrEyeSource::CutToExplanation()
{
    DropBefore(m_html, m_html.find("<DIV class=pexplain>"));
}

void CDrEyeSource::FormatWordList()
{
    // The marker is 18 characters long and stands at 0, so a search from 17 passes over it and
    // finds the second title block, if there is one.
    DropBefore(m_html, m_html.find(kTitleMarker, 17));
    const std::string anchor = "<A href=\"javascript:SynHref";
    // The position is not advanced after an erase, because the next link may now begin there.
    // Closing tags are left to the replacements below.
    for (size_t at = m_html.find(anchor); at != std::string::npos; at = m_html.find(anchor, at)) {
        const size_t close = m_html.find('>', at);
        if (close == std::string::npos)
            break;
        m_html.erase(at, close + 1 - at);
    }
    // The pairs run in this order: a link end with a BR behind it must go before the bare link
    // end, or its comma would be lost. "cat n. x" becomes "cat", a BR and "n. x".
    const std::pair<const char*, const char*> replacements[] = {
        {"</A><BR>", ", "}, {"</A>", ""},          {" a.", "<BR>a."},   {" ad.", "<BR>ad."},
        {" v.", "<BR>v."},  {" vt.", "<BR>vt."}, {" vi.", "<BR>vi."}, {" n.", "<BR>n."},
    };
    for (const auto& [from, to] : replacements)
        ReplaceAll(m_html, from, to);
}

bool CDrEyeSource::Store(const CDownloadTask& task)
{
    const ado::RecordsetPtr& rows = m_table.GetRecordset();
    if (!rows)
        return false;
    try {
        rows->Seek(ado::Variant(m_word), ado::SeekOption::FirstEQ);
        // An existing row is reused, so the columns filled by the word's other page kinds keep
        // their content.
        if (rows->IsEOF())
            rows->AddNew();
        rows->GetField("Word").SetValue(ado::Variant(m_word));
        rows->GetField(Column(task.Kind)).SetValue(ado::Variant(m_html));
        rows->Update();
        return true;
    } catch (const ado::ComError& error) {
        ReportComError(error);
        return false;
    }
}
