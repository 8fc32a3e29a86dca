/*
 * Shows the current word in the browser control, either by rendering a whole page through the
 * style sheet or by filling the elements of the page already there. Whole pages go out through
 * Target, which remembers the number of a page that carries the marker element; RenderCurrentWord
 * fills in place only while the control still reports that number. Display switches are variables
 * in the style sheet held in memory, so a change to them shows only after a forced render. The
 * mini window works by exchanging those variables, and m_tiny tells rendering and saving which set
 * is in force.
 */
#include "study/CWordPage.h"

#include "foundation/ado/ComErrorBox.h"
#include "foundation/ado/CWordBookRecordset.h"
#include "foundation/ado/CWordRecord.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/JsonString.h"
#include "foundation/xml/CXmlDocument.h"
#include "foundation/xml/IHtmlTarget.h"
#include "platform/markup/HtmlMarkup.h"
#include "study/CStudySession.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const char* const kJavaScript = "JAVASCRIPT";

// The mini window keeps these hidden and restores them from their "_bk" partners.
const char* const kMainOnly[] = {"display_difficulty", "display_book", "display_wordcount", "display_times",
                                 "display_progress"};
// The mini window has its own value of these, kept in their "_tinymode" partners.
const char* const kTinyPairs[] = {"display_mode",          "display_word",     "display_word_uppercase",
                                  "display_phone",         "display_exp_cn",   "display_newwordsymbol",
                                  "display_reversesymbol"};

// Shared by all pages. Being a local static, it is built on first use, so it can be set without
// regard to the order in which other statics are initialised.
CWordPage::DisplayModeChooser& ModeChooser()
{
    static CWordPage::DisplayModeChooser chooser;
    return chooser;
}

std::string ById(const std::string& id) { return "document.getElementById(" + json::Quote(id) + ")"; }

std::string TextOf(const ado::Variant& value) { return value.IsText() ? value.ToString() : std::string(); }

// Walks the tree depth first without recursion: down to the first child, else on to the next
// sibling, else up until an ancestor has one.
bool HasElementWithId(const std::string& html, const char* id)
{
    const platform::XmlDocHandle document = html::Parse(html);
    xmlNodePtr node = document ? xmlDocGetRootElement(document.get()) : nullptr;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            // xmlGetProp hands back a copy that the caller owns, so it is freed before the match
            // can return.
            xmlChar* value = xmlGetProp(node, BAD_CAST "id");
            const bool match = value && xmlStrcmp(value, BAD_CAST id) == 0;
            xmlFree(value);
            if (match)
                return true;
        }
        if (node->children && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        // Climbing stops at the document node, which is not an element; node is then null and the
        // walk ends.
        while (node && !node->next)
            node = node->parent && node->parent->type == XML_ELEMENT_NODE ? node->parent : nullptr;
        if (node)
            node = node->next;
    }
    return false;
}

} // namespace

/// Every whole page the renderer writes passes here, so the page knows whether the one shown
/// carries the marker element.
class CWordPage::Target : public IHtmlTarget {
public:
    explicit Target(CWordPage& page) : m_page(page) {}

    bool WriteHTML(const std::string& html) override
    {
        // Cleared before the write, so a failed write or a page without the marker leads to a full
        // render next time.
        m_page.m_markedPage = 0;
        CHtmlBrowserCtrl* browser = m_page.m_browser;
        if (!browser || !browser->WriteHTML(html))
            return false;
        if (HasElementWithId(html, "kestrone"))
            m_page.m_markedPage = browser->WrittenPage();
        return true;
    }
    bool SetInnerHTML(const std::string& id, const std::string& html) override
    {
        return m_page.m_browser && m_page.m_browser->SetInnerHTML(id, html);
    }

private:
    CWordPage& m_page;
};

CWordPage::CWordPage() : m_target(std::make_unique<Target>(*this)) {}

CWordPage::~CWordPage() = default;

void CWordPage::SetBrowserCtrl(CHtmlBrowserCtrl* browser)
{
    // The remembered page number belongs to the previous control and must not be compared with the
    // new one's. Without a control the renderer loses its target too.
    m_browser = browser;
    m_markedPage = 0;
    SetBrowser(browser ? m_target.get() : nullptr);
}

bool CWordPage::ShowsMarkedPage() const
{
    // Zero means that no marked page is known, so it must not match whatever number the control
    // reports.
    return m_browser && m_markedPage != 0 && m_markedPage == m_browser->WrittenPage();
}

void CWordPage::SetDisplayModeChooser(DisplayModeChooser chooser) { ModeChooser() = std::move(chooser); }

bool CWordPage::RenderCurrentWord(CWordBookRecordset& list, CWordRecord& word, bool forced)
{
    if (!m_browser)
        return false;
    try {
        // Decided before anything is written, since a full render changes the remembered page
        // number.
        const bool inPlace = !forced && ShowsMarkedPage();
        CHtmlBrowserCtrl::ScriptBatch batch(*m_browser);
        if (inPlace) {
            FillInPlace(word);
        } else {
            if (!RenderFields(word.GetFields()))
                return false;
            // Done only after a full render, because a new page starts without this class and
            // without the mini layout. Filling in place keeps the page and so keeps both.
            if (m_session && m_session->IsRandomSequence())
                SetClass("reverse", "reverse");
            if (m_tiny)
                RunTinyModeScript(m_session && m_session->GetAutoNavigation());
        }
        // Needed on both paths: the position, count and book name come from the list, not from the
        // record's fields.
        FillListPosition(list, word);
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

void CWordPage::FillInPlace(CWordRecord& word)
{
    const std::string text = word.GetWord();
    SetText("word", text);
    SetText("word_upper", text);
    SetText("phone", TextOf(word.GetField(WORD_FIELD_PHONE)));
    SetText("explanation", TextOf(word.GetField(WORD_FIELD_EXPLANATION)));
    SetClass("newwordsymbol", word.IsNewWord() ? "new" : "new_gray");
    SetText("times", std::to_string(word.GetStudies()));
    const long listNo = word.GetListNo();
    // A list number of 0 or less shows as blank, 12 shows as "12".
    SetText("listno", listNo > 0 ? std::to_string(listNo) : std::string());
    // The stored difficulty is used as an index into the select, so values outside 0 to
    // WORD_DIFFICULTY_MAX are moved to the nearer end.
    SetDifficultySelect(std::clamp(word.GetDifficulty(), 0, WORD_DIFFICULTY_MAX));
}

void CWordPage::FillListPosition(CWordBookRecordset& list, CWordRecord& word)
{
    m_browser->SetImage("searchsymbol", "", !word.IsOutsideBook());
    SetText("book", list.GetBookName());
    SetText("wordno", std::to_string(list.GetAbsolutePosition()));
    SetText("wordcount", std::to_string(list.GetRecordCount()));
}

void CWordPage::SetText(const std::string& id, const std::string& text)
{
    // Quoting makes the text a script string, and textContent takes it literally, so "<b>" in a
    // record appears as those three characters.
    m_browser->ExecScript(ById(id) + ".textContent=" + json::Quote(text) + ";", kJavaScript);
}

void CWordPage::SetClass(const std::string& id, const std::string& name)
{
    m_browser->SetElementAttribute(id, "className", name);
}

void CWordPage::ShowBlank() { CViewRenderer::ShowBlank(); }

bool CWordPage::ShowCountdown(int seconds)
{
    if (!m_browser)
        return false;
    // 3 gives "***" and 0 clears the stars. The lower bound matters because a negative number cast
    // to size_t would ask for an enormous string.
    return m_browser->SetInnerHTML("status", std::string(static_cast<size_t>(std::max(seconds, 0)), '*'));
}

void CWordPage::ShowExplanation(bool show)
{
    if (m_browser)
        m_browser->ShowElement("explanation", show);
}

bool CWordPage::GetDifficultySelect(int& index)
{
    if (!m_browser)
        return false;
    std::string value;
    // Gives an empty string when the element is missing or isn't a select, which the caller below
    // treats as no answer.
    const std::string script = "(function(e){return e&&e.tagName==='SELECT'?String(e.selectedIndex):'';})("
                               + ById("Difficulty") + ")";
    if (!m_browser->ExecScript(script, kJavaScript, &value) || value.empty())
        return false;
    char* end = nullptr;
    const long selected = std::strtol(value.c_str(), &end, 10);
    // A select with nothing chosen reports -1, which is refused here; index is left untouched
    // whenever false is returned.
    if (*end != '\0' || selected < 0)
        return false;
    index = static_cast<int>(selected);
    return true;
}

void CWordPage::SetDifficultySelect(int index)
{
    if (m_browser)
        m_browser->ExecScript(ById("Difficulty") + ".selectedIndex=" + std::to_string(index) + ";", kJavaScript);
}

void CWordPage::RunTinyModeScript(bool automaticNavigation)
{
    // The script's argument is the reverse of the parameter: automatic navigation passes false.
    if (m_browser)
        m_browser->ExecScript(automaticNavigation ? "EnterTinyWindowMode(false);" : "EnterTinyWindowMode(true);",
                              kJavaScript);
}

std::string CWordPage::GetDisplayVariable(const std::string& name)
{
    return GetStyleSheet().GetAttribute(CXmlDocument::VariableExpression(name), "select");
}

bool CWordPage::SetDisplayVariable(const std::string& name, const std::string& value)
{
    return GetStyleSheet().SetAttribute(CXmlDocument::VariableExpression(name), "select", value);
}

void CWordPage::RenderAgainIfStudying()
{
    if (!m_session || m_session->GetMode() == modeNone)
        return;
    // Forced, because filling in place would not apply changed style sheet switches.
    RenderCurrentWord(m_session->GetWordList(), m_session->GetCurrentRecord(), true);
}

void CWordPage::OnDisplayMode()
{
    if (!ModeChooser())
        return;
    // "0" is one line; another value, or none, is offered as two lines.
    const std::optional<bool> oneLine = ModeChooser()(GetDisplayVariable("display_mode") == "0");
    if (!oneLine)
        return;
    SetDisplayVariable("display_mode", *oneLine ? "0" : "1");
    SaveStyleSheet();
    RenderAgainIfStudying();
}

// A switch whose value cannot be read is left alone: writing its empty value would break the sheet.
bool CWordPage::CopyVariable(const std::string& from, const std::string& to)
{
    const std::string value = GetDisplayVariable(from);
    return !value.empty() && SetDisplayVariable(to, value);
}

void CWordPage::SwapVariables(const std::string& name, const std::string& partner)
{
    // Both values are read before either is written, and a missing one leaves the pair alone.
    // Swapping twice restores the pair, which SaveStyleSheet relies on.
    const std::string first = GetDisplayVariable(name);
    const std::string second = GetDisplayVariable(partner);
    if (first.empty() || second.empty())
        return;
    SetDisplayVariable(name, second);
    SetDisplayVariable(partner, first);
}

void CWordPage::EnterTinyDisplay()
{
    // The backups must be taken before the switches are set to "0". For the same reason this must
    // not run twice in a row: the second pass would back up the zeros and swap the pairs back.
    for (const char* name : kMainOnly)
        CopyVariable(name, std::string(name) + "_bk");
    for (const char* name : kMainOnly)
        SetDisplayVariable(name, "0");
    for (const char* name : kTinyPairs)
        SwapVariables(name, std::string(name) + "_tinymode");
    // Set before rendering, since RenderCurrentWord runs the mini window script only when it is
    // true.
    m_tiny = true;
    RenderAgainIfStudying();
}

bool CWordPage::SaveStyleSheet()
{
    if (!m_tiny)
        return GetStyleSheet().Save();
    // Puts the main values back for the length of the save, then undoes that. With display_book at
    // "0" and its backup at "1", "0" is held, the file gets "1", and memory returns to "0".
    std::vector<std::pair<std::string, std::string>> held;
    for (const char* name : kMainOnly) {
        held.emplace_back(name, GetDisplayVariable(name));
        CopyVariable(std::string(name) + "_bk", name);
    }
    for (const char* name : kTinyPairs)
        SwapVariables(name, std::string(name) + "_tinymode");
    const bool saved = GetStyleSheet().Save();
    for (const char* name : kTinyPairs)
        SwapVariables(name, std::string(name) + "_tinymode");
    for (const auto& [name, value] : held)
        if (!value.empty())
            SetDisplayVariable(name, value);
    return saved;
}

void CWordPage::LeaveTinyDisplay()
{
    for (const char* name : kMainOnly)
        CopyVariable(std::string(name) + "_bk", name);
    for (const char* name : kTinyPairs)
        SwapVariables(name, std::string(name) + "_tinymode");
    // Cleared before rendering so that the new page isn't put into the mini layout again.
    m_tiny = false;
    RenderAgainIfStudying();
    if (m_browser)
        m_browser->ExecScript("ExitTinyWindowMode();", kJavaScript);
    // The variables already hold the main values here, so the sheet can be saved directly.
    GetStyleSheet().Save();
}

// In mini mode the dialog's save leaves the mini switches in the file, so a second save replaces
// them with the main ones before the word is shown again.
bool CWordPage::RunDisplaySetting(IDisplaySettingsDialog& dialog)
{
    if (!ShowDisplaySettings(dialog))
        return false;
    // The dialog saved the sheet as it is in memory.
    if (m_tiny)
        SaveStyleSheet();
    RenderAgainIfStudying();
    return true;
}
