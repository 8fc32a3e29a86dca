/*
 * Runs a drilling section as a state machine that the page's calls move along. BeginDrilling asks
 * through the host and leads to StartSection or StartReview; a section that ends with a report is
 * committed and goes to Review, while an abandoned one, a failed commit and a finished review go
 * back to the dialog through AskAgain. The cursor of m_questions is the current question:
 * ShowSubjectByNumber moves it, and the answers, the moves and the explanation work from it.
 * m_pending holds the section's header in memory until CommitDrilling stores it.
 */
#include "drill/CDrilling.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Transaction.h"
#include "platform/text/StringTable.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr int kUnablePrepare = 960;
constexpr int kCommitError = 961;
constexpr int kSentenceSheet = 61233;
constexpr int kAntonymSheet = 61249;
constexpr int kAnalogySheet = 61250;

// Placeholders(3) gives "?,?,?". Zero gives an empty list, which IN () cannot take, so
// StartSection returns before OpenQuestions when no ids were drawn.
std::string Placeholders(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += i ? ",?" : "?";
    return text;
}

// Parameters bind by position: the type comes first because "Type = ?" stands before the IN list
// in the statement.
std::vector<ado::Variant> Values(int type, const std::vector<long>& ids)
{
    std::vector<ado::Variant> values{ado::Variant(type)};
    for (long id : ids)
        values.emplace_back(id);
    return values;
}

} // namespace

// Nothing is opened here; the connection is made on first use. The host is held by reference, so
// it has to outlive this object.
CDrilling::CDrilling(IDrillHost& host, std::filesystem::path database, ClauseSource clause)
    : m_host(host), m_database(std::move(database)), m_clause(std::move(clause))
{
}

CDrilling::~CDrilling() = default;

// The letter test is case-sensitive: "C" passes, "c" and "AB" do not.
bool CDrilling::IsAnswer(const std::string& answer)
{
    return answer.empty() || (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'E');
}

// Parsing stops at the first character that is not part of a number: "12x" gives 12. A sign is
// accepted, so "-3" gives -3 and callers have to test for a positive count.
long CDrilling::ParseCount(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

const CDrilling::SubjectPages& CDrilling::PagesOf(int subject)
{
    // The rows stand in the order of DrillSubject, whose values index them.
    static const SubjectPages kPages[] = {
        {"DrillAntonym.htm", "DrillAntonym_Review.htm", kAntonymSheet},
        {"DrillAnalogy.htm", "DrillAnalogy_Review.htm", kAnalogySheet},
        {"DrillSentence.htm", "DrillSentence_Review.htm", kSentenceSheet},
    };
    // The fallback also keeps subjectNone, which is -1, from indexing the array.
    return kPages[subject == subjectAntonyms || subject == subjectAnalogies ? subject : subjectSentenceCompletion];
}

// The page names are set before the load, so they hold whatever the result of loading the style
// sheet.
bool CDrilling::SelectPages()
{
    const SubjectPages& pages = PagesOf(m_subject);
    m_drillPage = pages.drill;
    m_reviewPage = pages.review;
    return m_host.LoadStyleSheet(strings::Load(pages.styleSheet));
}

bool CDrilling::BeginDrilling()
{
    // While the dialog is up the state is neither Drilling nor Review, so the page's methods are
    // refused.
    m_state = State::Asking;
    DrillingChoice choice;
    choice.subject = m_subject;
    if (!m_host.RunNewDrillingDialog(choice)) {
        m_state = State::Closed;
        m_host.PostClose();
        return false;
    }
    // The dialog may have changed the subject, and a past section brings its own. SelectPages and
    // both start methods read m_subject, so it is taken over first.
    m_subject = choice.subject;
    SelectPages();
    m_state = State::Idle;
    try {
        if (!m_connection)
            m_connection = ado::Connection::Open(m_database);
        // Any drill number but -1 names a stored section, which is reviewed instead of starting a
        // new one.
        return choice.drillNumber != -1 ? StartReview(choice.drillNumber) : StartSection(choice);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        // The error can come after the recordset was created. With it dropped, Position gives -1
        // and Count gives 0.
        m_questions.reset();
        m_pending.reset();
        m_state = State::Idle;
        return false;
    }
}

bool CDrilling::StartReview(long drillNumber)
{
    m_questions = ado::Recordset::Create();
    // The question numbers bring the rows back in the order they had in the section. The Type
    // column is one above the subject: sentences, subject 2, are read as Type 3.
    m_questions->Open("SELECT * FROM PaperTests WHERE Type = ? AND DrillNumber = ? ORDER BY QuestionNumber",
                      m_connection, ado::LockType::Optimistic, ado::SqlOrigin::Program,
                      {ado::Variant(m_subject + 1), ado::Variant(drillNumber)});
    m_host.ShowPage(m_reviewPage, false);
    // OnShowDrillingResult refuses any state but Review, so the state changes before the call.
    m_state = State::Review;
    OnShowDrillingResult();
    return true;
}

bool CDrilling::StartSection(const DrillingChoice& choice)
{
    const long count = ParseCount(choice.questions);
    const long minutes = ParseCount(choice.minutes);
    // The draw comes before the page changes, so a count that cannot be met leaves the page and
    // the questions as they were.
    const std::vector<long> ids = RetrieveSubjectIdsForTest(count);
    if (ids.empty())
        return false;
    m_host.ShowPage(m_drillPage, true);
    OpenQuestions(ids);
    // The subject is kept without the plus one of PaperTests: the Drilling table's Type runs from
    // 0 to 2, and the drilling list reads it that way.
    m_pending = PendingSection{ado::DateTime::Now(), m_subject, count, minutes};
    m_errors = 0;
    m_state = State::Drilling;
    m_host.RunScript("BeginDrill(" + std::to_string(minutes) + ")");
    ShowSubjectByNumber(0);
    return true;
}

// What an abandoned section left on these rows is cleared before the first question shows, so a
// stale answer is never stored with this section nor orders its review.
void CDrilling::OpenQuestions(const std::vector<long>& ids)
{
    const std::string in = " ID IN (" + Placeholders(ids.size()) + ")";
    std::vector<ado::Variant> idValues(ids.begin(), ids.end());
    // The rows are cleared before the recordset is opened, so that it reads the cleared values.
    m_connection->Execute("UPDATE PaperTests SET UserAnswer = NULL, TimeSpent = 0, QuestionNumber = NULL WHERE" + in,
                          idValues);
    m_questions = ado::Recordset::Create();
    // ORDER BY ID sets the section's order; the order of the draw has no effect on it.
    m_questions->Open("SELECT * FROM PaperTests WHERE Type = ? AND" + in + " ORDER BY ID", m_connection,
                      ado::LockType::Optimistic, ado::SqlOrigin::Program, Values(m_subject + 1, ids));
}

std::vector<long> CDrilling::RetrieveSubjectIdsForTest(long count)
{
    try {
        // This method is public and can run before BeginDrilling has opened the connection.
        if (!m_connection)
            m_connection = ado::Connection::Open(m_database);
        auto set = ado::Recordset::Create();
        const std::string clause = m_clause ? m_clause() : std::string();
        // DrillNumber 0 marks an unused question; CommitDrilling overwrites it, which takes the
        // question out of later draws. The clause follows a complete condition, so it has to bring
        // its own AND.
        set->Open("SELECT ID FROM PaperTests WHERE (Type = ? AND DrillNumber = 0) " + clause + " ORDER BY ID",
                  m_connection, ado::LockType::ReadOnly, ado::SqlOrigin::Program, {ado::Variant(m_subject + 1)});
        const long rows = set->RecordCount();
        // Past this test count is at least 1 and rows at least count, so the range 0 to rows - 1
        // below is valid.
        if (count <= 0 || rows < count) {
            msgbox::Show(strings::Format(strings::Load(kUnablePrepare), static_cast<unsigned>(count), rows),
                         msgbox::IconError);
            return {};
        }
        std::vector<long> all;
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
            all.push_back(static_cast<long>(set->GetValue(0).ToInt()));
        std::mt19937 random(m_seed ? *m_seed : static_cast<unsigned>(std::time(nullptr)));
        std::uniform_int_distribution<long> pick(0, rows - 1);
        std::vector<long> picks;
        std::vector<bool> taken(all.size());
        // An index drawn twice is skipped, so no question is picked twice. The loop can end
        // because count is not above the number of rows.
        while (static_cast<long>(picks.size()) < count) {
            const long p = pick(random);
            if (!taken[p]) {
                taken[p] = true;
                picks.push_back(all[p]);
            }
        }
        return picks;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return {};
    }
}

// Positions are 1-based, and -1 stands for no open questions, so callers test for less than 1.
long CDrilling::Position() const { return m_questions && m_questions->IsOpen() ? m_questions->AbsolutePosition() : -1; }

long CDrilling::Count() const { return m_questions && m_questions->IsOpen() ? m_questions->RecordCount() : 0; }

bool CDrilling::ShowSubjectByNumber(long index)
{
    const long count = Count();
    if (index < 0 || index >= count)
        return false;
    return CallShowingComError(
        [&] {
            // The index is an offset from the first row: index 0 is the question shown to the user
            // as number 1.
            m_questions->Move(index, ado::BookmarkStart::First);
            m_host.RenderQuestion(m_questions->GetFields());
            m_host.SetElementText("RecordNumber", std::to_string(index + 1));
            m_host.SetElementText("RecordCount", std::to_string(count));
            m_host.RunScript("ResetAnswer()");
            return true;
        },
        false);
}

// Writes to the row under the cursor, then moves on. True means the answer was stored, also on the
// last question, where nothing further is shown.
bool CDrilling::OnAnswerConfirm(const std::string& answer, long elapsedMs)
{
    if (m_state != State::Drilling || !IsAnswer(answer) || Position() < 1)
        return false;
    const long position = Position();
    const bool stored = CallShowingComError([&] {
        m_questions->GetField("QuestionNumber").SetValue(ado::Variant(position));
        m_questions->GetField("UserAnswer").SetValue(ado::Variant(answer));
        m_questions->GetField("TimeSpent").SetValue(ado::Variant(elapsedMs));
        m_questions->Update();
        const ado::Variant correct = m_questions->GetField("AnswerIndex").Value();
        if (!correct.IsText() || correct.Text() != answer)
            ++m_errors;
    });
    if (!stored)
        return false;
    // The 1-based position is also the 0-based index of the next question: at position 3 of 7,
    // index 3 shows the fourth. After the last one the state stays Drilling until the page ends or
    // quits.
    if (position < Count())
        ShowSubjectByNumber(position);
    return true;
}

bool CDrilling::OnDrillingEnd(bool report)
{
    if (m_state != State::Drilling)
        return false;
    if (!report) {
        RollbackDrilling();
        AskAgain();
        return true;
    }
    // A failed commit still returns true below, since the result tells whether the call was
    // accepted in this state.
    if (!CommitDrilling()) {
        // Nothing of the section was stored: it is not reviewed, the user is asked again.
        RollbackDrilling();
        AskAgain();
        return true;
    }
    // The review goes on with the recordset already open, so it is not read again.
    m_host.ShowPage(m_reviewPage, false);
    m_state = State::Review;
    OnShowDrillingResult();
    return true;
}

// Clears the subject so that the dialog asks for one, then runs the whole cycle again, which can
// also close the window if the user cancels.
void CDrilling::AskAgain()
{
    m_questions.reset();
    m_host.ShowPage(m_drillPage, false);
    m_subject = subjectNone;
    BeginDrilling();
}

bool CDrilling::OnQuitDrilling()
{
    if (m_state != State::Drilling)
        return false;
    RollbackDrilling();
    // The state is set before the close is posted, so page calls arriving in between are refused.
    m_state = State::Closed;
    m_host.PostClose();
    return true;
}

bool CDrilling::OnGotoNextSentence()
{
    if (m_state != State::Review)
        return false;
    // On the last question the position equals the count, which ShowSubjectByNumber refuses.
    return ShowSubjectByNumber(Position());
}

bool CDrilling::OnGotoPreviousSentence()
{
    if (m_state != State::Review)
        return false;
    const long position = Position();
    // Two less, because the position is 1-based and the index 0-based: from question 3, index 1
    // shows question 2. Question 1 has nothing before it.
    return position >= 2 && ShowSubjectByNumber(position - 2);
}

bool CDrilling::OnShowDrillingResult()
{
    if (m_state != State::Review || !m_questions)
        return false;
    const long chosen = m_host.RunResultDialog(m_questions);
    // The dialog gives a 1-based number, so 4 shows index 3. With -1 the current question is shown
    // again.
    ShowSubjectByNumber(chosen == -1 ? Position() - 1 : chosen - 1);
    return true;
}

bool CDrilling::OnCorrectExplanation()
{
    if (m_state != State::Review || Position() < 1)
        return false;
    m_host.RunCorrectExplanation(m_questions);
    return true;
}

bool CDrilling::OnExitDrillingReview()
{
    if (m_state != State::Review)
        return false;
    AskAgain();
    return true;
}

bool CDrilling::CommitDrilling()
{
    if (!m_pending || !m_questions || !m_connection)
        return false;
    // The transaction covers the database but not this counter, which the loop raises, so it is
    // put back by hand on failure.
    const int errorsBefore = m_errors;
    try {
        ado::Transaction transaction(*m_connection);
        // The row goes in first because its id becomes the drill number of the questions. Errors
        // starts at 0 and is updated once the loop has the final count.
        m_connection->Execute(
            "INSERT INTO Drilling (DrillTime, Type, Questions, TimeSpend, Errors) VALUES (?, ?, ?, ?, 0)",
            {ado::Variant(m_pending->time), ado::Variant(m_pending->subject), ado::Variant(m_pending->questions),
             ado::Variant(m_pending->minutes)});
        const long drillNumber = static_cast<long>(m_connection->LastInsertRowid());
        ado::Field drill = m_questions->GetField("DrillNumber");
        ado::Field answer = m_questions->GetField("UserAnswer");
        const long count = Count();
        for (long i = 0; i < count; ++i) {
            m_questions->Move(i, ado::BookmarkStart::First);
            drill.SetValue(ado::Variant(drillNumber));
            // A question never reached has no answer yet. It gets a blank and its place in the
            // section, so that StartReview can sort it: if 5 of 7 were answered, the last two get
            // numbers 6 and 7.
            if (answer.Value().IsNullOrEmpty()) {
                answer.SetValue(ado::Variant(" "));
                m_questions->GetField("QuestionNumber").SetValue(ado::Variant(i + 1));
                m_questions->GetField("TimeSpent").SetValue(ado::Variant(0));
                ++m_errors;
            }
            m_questions->Update();
        }
        m_connection->Execute("UPDATE Drilling SET Errors = ? WHERE DrillNumber = ?",
                              {ado::Variant(m_errors), ado::Variant(drillNumber)});
        transaction.Commit();
        // Dropped only after the commit; on an error it stays until the caller rolls back.
        m_pending.reset();
        return true;
    } catch (const ado::ComError& error) {
        m_errors = errorsBefore;
        msgbox::Show(strings::Load(kCommitError) + error.Description(), msgbox::IconError);
        return false;
    }
}

// Drops just the header in memory. Answers already written stay on their rows, still under drill
// number 0, until OpenQuestions clears them for a later section.
bool CDrilling::RollbackDrilling()
{
    m_pending.reset();
    return true;
}

void CDrilling::OnClose()
{
    RollbackDrilling();
    m_state = State::Closed;
}
