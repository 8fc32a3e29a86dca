/*
 * Turns a sheet's list of element labels into switch variables and CSS rules, and carries edits
 * back. The constructor builds the element list from a fixed table and parses the style node's
 * text into m_rules; Select points m_current at one of those rules, and Store changes it there.
 * IsShown reads the sheet directly, while Save writes switches and rules together. Store takes
 * values as they come, so CheckValues has to pass first, and Select has to run before Store for it
 * to have a target.
 */
#include "reference/COutputSettingModel.h"

#include "foundation/xml/CXmlDocument.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// String ids of the refusal messages. CheckValues returns 0 for acceptance, so none of these may
// become 0.
enum : int { kBadSize = 1920, kBadFamily = 1921, kBadKeyword = 1922 };

// A label, or a label with its own variable name after '='.
using Row = std::vector<const char*>;

// "Explanation-English=exp_en" gives "exp_en"; without '=' the name is derived from the label, so
// "Word-UpperCase" gives "word_uppercase". ElementsOf puts "display_" in front of either.
std::string VariableOf(const std::string& entry)
{
    const auto equals = entry.find('=');
    if (equals != std::string::npos)
        return entry.substr(equals + 1);
    std::string name = entry;
    // The cast keeps the argument of tolower non-negative, as the C library requires where char is
    // signed.
    for (char& c : name)
        c = c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The order here is the list order and the index that IsShown and Save use: for Barron, index 2 is
// "Explanation-English" with the variable "display_exp_en". The part before '=' is also the name
// Select looks up in the style block, so rewording a label detaches it from its rule.
Row RowOf(OutputSheet which)
{
    switch (which) {
    case OutputSheet::Barron:
        return {"Word", "Word-UpperCase", "Explanation-English=exp_en", "Explanation-Chinese=exp_cn", "Sample",
                "Sample-Title"};
    case OutputSheet::MWDict:
        return {"MainEntry", "MainEntry-Title", "Pronunciation", "Pronunciation-Title", "Function",
                "Function-Title", "InflectedForms", "InflectedForms-Title", "Etymology", "Etymology-Title",
                "Date", "Date-Title", "Explanation"};
    case OutputSheet::MWThes:
        return {"EntryWord", "EntryWord-Title", "Function", "Function-Title", "Definition", "Definition-Title",
                "Synonyms", "Synonyms-Title", "Antonyms", "Antonyms-Title", "Related", "Related-Title",
                "Contrasted", "Contrasted-Title", "Idioms", "Idioms-Title"};
    case OutputSheet::Frequence:
        return {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Frequence", "Explanation-English",
                "Explanation-English-Title", "Memorization", "Memorization-Title", "Root", "Root-Title", "Sample",
                "Sample-Title"};
    case OutputSheet::MemAid:
        return {"Root-Type", "Root", "Root-English", "Root-English-Title", "Root-Chinese", "Root-Chinese-Title",
                "Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-Chinese-Title",
                "Explanation-English", "Explanation-English-Title", "Memorization", "Memorization-Title",
                "Word-Root", "Word-Root-Title", "Sample", "Sample-Title"};
    case OutputSheet::PaperTests:
        return {"Source", "Question-English=question_en", "Question-Chinese=question_cn",
                "Answer-English=answer_en", "Answer-Chinese=answer_cn", "Choice-English=choice_en",
                "Choice-Chinese=choice_cn", "Explanation-Chinese=explanation_cn"};
    case OutputSheet::Rainbow:
        return {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-English", "Analogy",
                "Analogy-Title", "Antonym", "Antonym-Title", "Memorization", "Memorization-Title", "Synonym",
                "Synonym-Title", "Sample", "Sample-Title"};
    case OutputSheet::Redbook:
        return {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese", "Explanation-English",
                "Explanation-English-Title", "Test-Subject", "Test-Subject-Title", "Memorization",
                "Memorization-Title", "Root", "Root-Title", "Sample", "Sample-Title"};
    case OutputSheet::Taisha:
        return {"Word", "Word-UpperCase", "Pronunciation", "Explanation-Chinese=exp_cn",
                "Explanation-English=exp_en", "Analogy-English=analogy_en", "Analogy-Chinese=analogy_cn",
                "Antonym-English=antonym_en", "Antonym-Chinese=antonym_cn", "Synonym", "Synonym-Title", "Sample",
                "Sample-Title"};
    case OutputSheet::Main:
        return {"Word", "Word-UpperCase", "Phone", "Explanation-Chinese=exp_cn", "New-Word-Symbol=newwordsymbol",
                "Reverse-Symbol=reversesymbol", "Difficulty-Level=difficulty", "Book", "Word-Count=wordcount",
                "Study-Times=times", "Progress"};
    case OutputSheet::Tiny:
        return {"Two-Line-Display=mode", "Word-TinyMode=word", "Word-UpperCase-TinyMode=word_uppercase",
                "Phone-TinyMode=phone", "Explanation-Chinese-TinyMode=exp_cn", "New-Word-Symbol=newwordsymbol",
                "Reverse-Symbol=reversesymbol"};
    }
    // Reached only by a value outside the enumerators; the model then has an empty list.
    return {};
}

// Accepts digits with at most one point anywhere: "12", "1.5", ".5" and "5." pass. The digits flag
// refuses "" and ".", and a sign or a second point ends the check at once.
bool IsNumber(const std::string& text)
{
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

} // namespace

COutputSettingModel::COutputSettingModel(CXmlDocument& sheet, OutputSheet which)
    : m_sheet(sheet), m_elements(ElementsOf(which)), m_rules(sheet.GetNodeText(kStyleNode))
{
}

std::vector<COutputSettingModel::Element> COutputSettingModel::ElementsOf(OutputSheet which)
{
    std::vector<Element> elements;
    for (const char* entry : RowOf(which)) {
        const std::string text(entry);
        // Without '=' find gives npos, and substr(0, npos) is the whole entry, so both forms of
        // entry share this line.
        elements.push_back({text.substr(0, text.find('=')), "display_" + VariableOf(text)});
    }
    return elements;
}

bool COutputSettingModel::IsShown(std::size_t index)
{
    // The range test comes first because it guards the element access; an index past the end
    // counts as hidden.
    return index < m_elements.size()
           && m_sheet.GetAttribute(CXmlDocument::VariableExpression(m_elements[index].variable), "select") == "1";
}

std::optional<COutputSettingModel::Values> COutputSettingModel::Select(const std::string& label)
{
    // Assigned even when nothing is found, so that a following Store cannot write into the rule
    // selected before. The pointer refers into m_rules and is usable only while that rule set
    // stays in place.
    m_current = label.empty() ? nullptr : m_rules.FindRule(label);
    if (!m_current)
        return std::nullopt;
    const CStyleRule& r = *m_current;
    return Values{r.color, r.backgroundColor, r.fontFamily, r.fontSize, r.fontStyle, r.fontWeight};
}

void COutputSettingModel::Store(const Values& values)
{
    if (!m_current)
        return;
    // Only the copy in m_rules changes here. An unset colour is stored as unset, which clears one
    // the rule had.
    m_current->color = values.front;
    m_current->backgroundColor = values.back;
    m_current->fontFamily = values.family;
    m_current->fontSize = values.size;
    m_current->fontStyle = values.style;
    m_current->fontWeight = values.weight;
}

bool COutputSettingModel::IsValidSize(const std::string& size)
{
    static const char* const keywords[] = {"xx-small", "x-small", "small",  "medium", "large",
                                           "x-large",  "xx-large", "smaller", "larger"};
    // Empty passes here, as it does for families and keywords, where all_of holds on an empty
    // range. A rule can therefore leave any font value out.
    if (size.empty())
        return true;
    for (const char* keyword : keywords)
        if (size == keyword)
            return true;
    // Each unit is tried as a suffix and the rest must be a number: "12px" matches "px" and leaves
    // "12". The size must be longer than the unit, so "px" alone fails, and the final empty unit
    // lets a bare "12" through. The comparison is case-sensitive: "12PX" is refused.
    for (const char* unit : {"px", "pt", "em", "ex", "%", ""}) {
        const std::string u(unit);
        if (size.size() > u.size() && size.compare(size.size() - u.size(), u.size(), u) == 0
            && IsNumber(size.substr(0, size.size() - u.size())))
            return true;
    }
    return false;
}

// Bytes of non-ASCII characters count as letters: font faces are often named in Chinese, and no
// byte of such a character can end a CSS value or an HTML element.
bool COutputSettingModel::IsValidFamily(const std::string& family)
{
    // Quotes, ';', ':', braces and angle brackets fall outside this set, so a family can hold
    // neither a quoted name nor a second declaration.
    return std::all_of(family.begin(), family.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalnum(u) || c == ' ' || c == '-' || c == '_' || c == ',';
    });
}

bool COutputSettingModel::IsValidKeyword(const std::string& value)
{
    // Unlike a family, a keyword may not hold non-ASCII bytes, blanks or commas; "bold" and "700"
    // both pass.
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '-');
    });
}

// The first failure decides the message: with both a bad size and a bad family, the size is
// reported.
int COutputSettingModel::CheckValues(const Values& values)
{
    if (!IsValidSize(values.size))
        return kBadSize;
    if (!IsValidFamily(values.family))
        return kBadFamily;
    if (!IsValidKeyword(values.style) || !IsValidKeyword(values.weight))
        return kBadKeyword;
    return 0;
}

void COutputSettingModel::Save(const std::vector<bool>& shown)
{
    // Stops at the shorter of the two lists, so elements without a matching entry in shown keep
    // their present switch.
    for (std::size_t i = 0; i < m_elements.size() && i < shown.size(); ++i)
        m_sheet.SetAttribute(CXmlDocument::VariableExpression(m_elements[i].variable), "select", shown[i] ? "1" : "0");
    // The whole style text is replaced by the rules written out again. This has to precede the
    // sheet's Save, or the file would miss the edits.
    m_sheet.SetNodeText(kStyleNode, m_rules.ToString());
    m_sheet.Save();
}
