/*
 * Builds one multiple-choice question from the database and writes it into the test page.
 * OpenQueries must succeed first; BuildChoices then looks up the word, picks the answer's slot and
 * runs the distractor query, and DrawDistractors fills the remaining slots from random rows.
 * ShowInPage reads the slots that a successful BuildChoices left behind. The part of speech links
 * the steps: it is taken from the answer's explanation, narrows the query and then filters each
 * drawn row.
 */
#include "drill/CTestQuestion.h"

#include "drill/IWordTestPage.h"
#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/CAdoCommandTable.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/browser/JsonString.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/text/TextCompare.h"

#include <ctime>

namespace {

// The old database compared text without regard to case; so do these.
constexpr const char* kAnswerSql =
    "SELECT Kestrone.Word, Kestrone.Explanation, Kestrone.Function FROM Kestrone "
    "WHERE Kestrone.Word = ? COLLATE NOCASE";
// The placeholders have no names, so OpenQueries adds the parameters in this order: the word, its
// first letter, then the three Function values.
constexpr const char* kDistractorSql =
    "SELECT Kestrone.Word, Kestrone.Explanation, Kestrone.Function FROM Kestrone "
    "WHERE Kestrone.Word <> ? COLLATE NOCASE AND substr(Kestrone.Word, 1, 1) = ? COLLATE NOCASE "
    "AND Kestrone.Function COLLATE NOCASE IN (?, ?, ?)";

// The markup is part of the value compared with the Function column, so these strings must match
// the stored text apart from case.
constexpr const char* kNoun = "<I>noun</I>";
constexpr const char* kAdjective = "<I>adjective</I>";
constexpr const char* kVerb = "<I>verb</I>";
constexpr const char* kAdverb = "<I>adverb</I>";

// The word's first character, whole even when it takes several UTF-8 bytes.
std::string FirstCharacter(const std::string& word)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop extends the length over them.
    // The bytes C3 A9 give length 2; an empty word gives an empty string.
    size_t length = 1;
    while (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80)
        ++length;
    return word.substr(0, length);
}

// The reverse of FunctionsForKey for the four known parts of speech; a Function value outside them
// matches no key.
bool KeyMatches(const std::string& key, const std::string& function1)
{
    if (function1 == kNoun)
        return key == "n";
    if (function1 == kAdjective)
        return key == "adj" || key == "a";
    if (function1 == kVerb)
        return key == "vt" || key == "v";
    if (function1 == kAdverb)
        return key == "adv";
    return false;
}

} // namespace

CTestQuestion::CTestQuestion() : m_clock([] { return std::int64_t(std::time(nullptr)); }) {}

CTestQuestion::~CTestQuestion() = default;

bool CTestQuestion::OpenQueries()
{
    // Dropping the old queries first means that after a failed reopen BuildChoices returns false
    // instead of using stale ones.
    m_answerQuery.reset();
    m_distractorQuery.reset();
    ado::ConnectionPtr connection;
    try {
        connection = ado::Connection::Open(CApplicationSection::DataFile("Kestrone.mdb"));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    auto answer = std::make_unique<CAdoCommandTable>(connection, kAnswerSql);
    if (!answer->AddParameter("Word", adBSTR, adParamInput, 256))
        return false;
    auto distractor = std::make_unique<CAdoCommandTable>(connection, kDistractorSql);
    for (const char* name : {"Word", "FirstLetter", "Function1", "Function2", "Function3"})
        if (!distractor->AddParameter(name, adBSTR, adParamInput, 256))
            return false;
    // Both members are set together, once all parameters are in place, so one query never exists
    // without the other.
    m_answerQuery = std::move(answer);
    m_distractorQuery = std::move(distractor);
    return true;
}

std::string CTestQuestion::PartOfSpeechKey(const std::string& explanation)
{
    // "Adj. quick" gives "adj"; only the first dot counts, so later abbreviations in the text are
    // ignored.
    const auto dot = explanation.find('.');
    if (dot == std::string::npos)
        return {};
    return ado::FoldCase(ado::TrimBlanks(std::string_view(explanation).substr(0, dot)));
}

CTestQuestion::Functions CTestQuestion::FunctionsForKey(const std::string& key, const std::string& ownFunction)
{
    if (key == "n")
        return {kNoun, kNoun, kNoun};
    if (key == "adj" || key == "a")
        return {kAdjective, kAdjective, kAdjective};
    // The first entry is the one KeyMatches later compares, so the plain verb must lead; the other
    // two only widen the query.
    if (key == "vt" || key == "v")
        return {kVerb, "<I>transitive verb</I>", "<I>intransitive verb</I>"};
    if (key == "adv")
        return {kAdverb, kAdverb, kAdverb};
    return {ownFunction, ownFunction, ownFunction};
}

bool CTestQuestion::AcceptsExplanation(const std::string& explanation, const std::string& function1)
{
    if (explanation.empty() || explanation == "NULL")
        return false;
    // An explanation without a dot names no part of speech to compare, so the query's Function
    // condition alone decides.
    if (explanation.find('.') == std::string::npos)
        return true;
    return KeyMatches(PartOfSpeechKey(explanation), function1);
}

// The slots are overwritten as the work proceeds, so after a false return they may mix old and new
// choices and must not be shown. CWordTest skips the word in that case.
bool CTestQuestion::BuildChoices(const std::string& word)
{
    if (word.empty() || !m_answerQuery || !m_distractorQuery)
        return false;
    m_answerQuery->SetParameter("Word", ado::Variant(word));
    if (!m_answerQuery->Execute() || m_answerQuery->IsEOF())
        return false;
    const std::string answerWord = m_answerQuery->GetValue("Word").ToString();
    const std::string answerExplanation = m_answerQuery->GetValue("Explanation").ToString();
    const Functions functions =
        FunctionsForKey(PartOfSpeechKey(answerExplanation), m_answerQuery->GetValue("Function").ToString());

    // Seeded once per question and passed on to DrawDistractors, so the draws there continue the
    // sequence that chose the answer slot.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(m_clock()));
    m_answerSlot = int(random() % 5);
    m_words[m_answerSlot] = answerWord;
    m_explanations[m_answerSlot] = answerExplanation;

    // Uses the spelling found in the database, which may differ in case from the argument.
    m_distractorQuery->SetParameter("Word", ado::Variant(answerWord));
    m_distractorQuery->SetParameter("FirstLetter", ado::Variant(FirstCharacter(answerWord)));
    m_distractorQuery->SetParameter("Function1", ado::Variant(functions[0]));
    m_distractorQuery->SetParameter("Function2", ado::Variant(functions[1]));
    m_distractorQuery->SetParameter("Function3", ado::Variant(functions[2]));
    if (!m_distractorQuery->Execute())
        return false;
    // A COM error yields -1, which the next check rejects along with any result too small for the
    // four wrong choices.
    const long rows = CallShowingComError([&] { return m_distractorQuery->GetRecordset()->RecordCount(); }, -1L);
    if (rows < 4)
        return false;
    return DrawDistractors(rows, functions[0], random);
}

bool CTestQuestion::DrawDistractors(long rows, const std::string& function1, std::minstd_rand& random)
{
    constexpr int kDraws = 10;
    for (int slot = 0; slot < 5; ++slot) {
        if (slot == m_answerSlot)
            continue;
        bool filled = false;
        for (int draw = 0; draw < kDraws && !filled; ++draw) {
            // The offset counts from the first row and runs from 0 to rows - 1; with 4 rows it is
            // 0 to 3.
            if (!m_distractorQuery->Move(long(random() % rows), adBookmarkFirst))
                return false;
            const std::string explanation = m_distractorQuery->GetValue("Explanation").ToString();
            if (!AcceptsExplanation(explanation, function1))
                continue;
            m_words[slot] = m_distractorQuery->GetValue("Word").ToString();
            m_explanations[slot] = explanation;
            filled = true;
        }
        // Ten rejected draws for one slot abandon the whole question, which bounds the work when
        // few rows have a usable explanation.
        if (!filled)
            return false;
    }
    return true;
}

std::string CTestQuestion::ResetAnswerScript(int answerSlot, int mode, const std::string& word, bool autoConfirm)
{
    // Slots 0 to 4 become the letters A to E, so slot 2 with mode 1, the word abate and no
    // automatic confirmation gives ResetAnswer('C', 1, "abate", 0).
    const char letter = char('A' + answerSlot);
    return "ResetAnswer('" + std::string(1, letter) + "', " + std::to_string(mode) + ", " + json::Quote(word) + ", "
           + (autoConfirm ? "1" : "0") + ")";
}

bool CTestQuestion::ShowInPage(IWordTestPage& page, int mode, long number, long count, bool autoConfirm) const
{
    const auto fillChoices = [&](const std::array<std::string, 5>& texts) {
        for (int i = 0; i < 5; ++i)
            page.SetElementText("Choice" + std::to_string(i + 1), texts[i]);
    };
    switch (static_cast<TestMode>(mode)) {
    case TestMode::EnglishToChinese:
        page.SetElementText("Word", m_words[m_answerSlot]);
        fillChoices(m_explanations);
        break;
    case TestMode::ChineseToEnglish:
        page.SetElementText("Word", m_explanations[m_answerSlot]);
        fillChoices(m_words);
        break;
    case TestMode::PronunciationToChinese:
        // The prompt is blanked so that the previous question's word does not remain while this
        // one is to be heard.
        page.SetElementText("Word", "");
        fillChoices(m_explanations);
        page.PostPronounce();
        break;
    default:
        // Returns before the counters and the script, so an unsupported mode leaves the page as it
        // was.
        return false;
    }
    page.SetElementText("RecordNumber", std::to_string(number));
    page.SetElementText("RecordCount", std::to_string(count));
    // The script runs after all texts are in place, and it gets the word itself even when the
    // prompt shows the explanation.
    return page.RunScript(ResetAnswerScript(m_answerSlot, mode, m_words[m_answerSlot], autoConfirm));
}
