/*
 * Runs a study session on the word database: it opens a word list for the current mode, moves
 * through it and shows, marks and pronounces the current word. SetMode chooses the list; moves and
 * searches then set m_current and go through Render to AfterRender, which resets the countdown and
 * marks the word as studied where the mode asks for it. OnTick counts down and moves on to the
 * next word. Operations such as SetMode and SearchWord hold a Busy, so that ticks arriving inside
 * their dialogs are ignored. Once m_locked is set, the mode stays fixed and no word is marked.
 */
#include "study/CStudySession.h"

#include "foundation/ado/ComErrorBox.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CSelectReviewWordsSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/text/TextCompare.h"
#include "platform/recordset/ComError.h"
#include "platform/commands/CommandIds.h"
#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/Criteria.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "study/CWordFilter.h"
#include "study/IStudyDialogs.h"
#include "study/IStudyFrame.h"
#include "study/IWordPage.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kFinishedReviewing = 61252;
constexpr int kWordNotFound = 61255;
constexpr int kNotInCurrentBook = 61280;

constexpr const char* kDatabaseFile = "Kestrone.MDB";
constexpr const char* kLearnCondition = "Studies = 0";
constexpr const char* kAllBook = "All";

// Values too large for an int are capped: 3000000000 becomes 2147483647, where a plain cast could
// turn negative.
int ToInt(DWORD value) { return value > DWORD(INT_MAX) ? INT_MAX : int(value); }

std::string CurrentBook() { return CCurrentSection().ReadString(CCurrentSection::CurrentBook); }
// Asked of the settings at each use, not held in the session, so the result may differ between two
// ticks of one countdown.
int LearnSeconds() { return ToInt(CTimeIntervalSection().ReadLearnSeconds()); }
bool DelayedExplanation() { return CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::DelayedExplanation) != 0; }

const char* OperatorText(ado::CompareOp op)
{
    switch (op) {
    case ado::CompareOp::Equal:
        return "=";
    case ado::CompareOp::NotEqual:
        return "<>";
    case ado::CompareOp::Less:
        return "<";
    case ado::CompareOp::LessEqual:
        return "<=";
    case ado::CompareOp::Greater:
        return ">";
    case ado::CompareOp::GreaterEqual:
        return ">=";
    case ado::CompareOp::Like:
        break;
    }
    return "=";
}

// Writes a value as a criterion does: numbers bare, dates between # signs, anything else as quoted
// text.
std::string LiteralText(const ado::Variant& value)
{
    switch (value.Kind()) {
    case ado::VariantKind::Integer:
        return value.ToString();
    case ado::VariantKind::Date:
        return "#" + value.ToString() + "#";
    default:
        return ado::QuoteCriteriaText(value.ToString());
    }
}

// What the list reports as its filter; the filter itself reaches the list as values.
std::string FilterText(const CWordFilter& filter)
{
    std::string text;
    // Conditions are joined by OR in an `either` clause and by AND otherwise; the clauses
    // themselves are joined by AND. Two clauses may give ((A = 1) OR (A = 2)) AND ((B > 3)).
    for (const CWordFilter::Clause& clause : filter.Clauses()) {
        std::string part;
        for (const CWordFilter::Condition& condition : clause.conditions) {
            if (!part.empty())
                part += clause.either ? " OR " : " AND ";
            part += std::string("(") + CWordFilter::ColumnName(clause.group) + " " + OperatorText(condition.op) +
                    " " + LiteralText(condition.value) + ")";
        }
        if (!text.empty())
            text += " AND ";
        text += "(" + part + ")";
    }
    return text;
}

} // namespace

// Marks the session as occupied for the length of a scope. It is a count and not a flag because
// operations nest, as NextWord, Render and AfterRender do, and the end of an inner one must not
// release the outer one. The destructor also covers early returns and exceptions. The session must
// outlive it.
class CStudySession::Busy {
public:
    explicit Busy(CStudySession& session) : m_session(session) { ++m_session.m_busy; }
    ~Busy() { --m_session.m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    CStudySession& m_session;
};

CStudySession::CStudySession()
{
    OpenDatabase();
}

CStudySession::~CStudySession()
{
    // The current rows' edits go to the file before the connection closes under them.
    m_current = CWordRecord();
    m_list.Close();
    m_table.Close();
    if (m_connection && m_connection->IsOpen()) {
        // An exception must not leave the destructor, so a failure to close is dropped.
        try {
            m_connection->Close();
        } catch (const ado::ComError&) {
        }
    }
}

void CStudySession::OpenDatabase()
{
    try {
        m_connection = ado::Connection::Open(CApplicationSection::DataFile(kDatabaseFile));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        // The session goes on without a connection: the list receives the null pointer and the
        // table is not opened.
        m_connection.reset();
    }
    m_list.SetConnection(m_connection);
    if (m_connection)
        m_table.Open(m_connection);
}

// --- modes -----------------------------------------------------------------------------------

StudyMode CStudySession::SetMode(StudyMode mode, bool reminder, bool render)
{
    Busy busy(*this);
    // A locked session answers with the mode in force, which may differ from the one asked for.
    if (m_locked)
        return m_mode;
    // Without a current book the user is asked for one, and declining leads to modeNone. The
    // argument false keeps SelectBook from calling SetMode again, since this call goes on to enter
    // the mode itself.
    if (CurrentBook().empty() && !SelectBook(false))
        mode = modeNone;
    switch (mode) {
    case modeBrowse:
        return EnterBrowse(render);
    case modeLearn:
        return EnterLearn(render);
    case modeReview:
        return EnterReview(reminder, render);
    case modeNone:
        break;
    }
    return EnterNone();
}

StudyMode CStudySession::EnterBrowse(bool render)
{
    if (!OpenList(CurrentBook(), ""))
        return m_mode;
    // Has to be set before SearchWord, which would enter browse mode again, and so come back here
    // without end, if it still saw modeNone.
    m_mode = modeBrowse;
    // With no remembered word nothing is sought, so there is no failed search to report.
    const std::string remembered = CCurrentSection().ReadString(CCurrentSection::CurrentWordInBrowseMode);
    if (remembered.empty() || !SearchWord(remembered, true, render))
        ShowFirstWord(render);
    return m_mode;
}

StudyMode CStudySession::EnterLearn(bool render)
{
    if (!OpenList(CurrentBook(), kLearnCondition))
        return m_mode;
    // Set before the word is shown, because AfterRender looks at the mode to decide whether to
    // mark the word as studied.
    m_mode = modeLearn;
    ShowFirstWord(render);
    return m_mode;
}

StudyMode CStudySession::EnterReview(bool reminder, bool render)
{
    const std::string book = CurrentBook();
    std::optional<IStudyDialogs::ReviewChoice> choice;
    if (m_dialogs)
        choice = m_dialogs->SelectReviewWords(m_connection, book, reminder);
    // An empty criterion would put no condition on the list and bring in words that are not due,
    // so it is treated like a cancelled dialog.
    if (!choice || choice->criterion.empty())
        return EnterNone();

    // Read after the dialog has ended, because its OK is what stores this choice.
    const bool currentBookOnly = CSelectReviewWordsSection().ReadDWORD(CSelectReviewWordsSection::ExcludeNotCurrentBook) != 0;
    if (!OpenList(currentBookOnly ? book : kAllBook, choice->criterion))
        return m_mode;
    m_mode = modeReview;
    // A filter left from the earlier mode could hide some of the chosen words.
    ClearFilter();
    // For a test the first word becomes current without being rendered, so AfterRender neither
    // marks it as studied nor starts its countdown. The test command is posted to the frame, not
    // run from here.
    if (choice->byTesting) {
        if (m_frame)
            m_frame->PostCommand(cmd::ID_TEST);
        ShowFirstWord(false);
    } else {
        ShowFirstWord(render);
    }
    return m_mode;
}

// A list that cannot be opened leaves the one that is open (and the mode) as they were.
bool CStudySession::OpenList(const std::string& book, const std::string& condition)
{
    const bool opened = m_list.Open(book, condition);
    // Once set, the flag stays until SelectBook clears it. SelectBook needs it because SetMode
    // returns the old mode after a failed opening, which looks the same as success.
    m_listOpenFailed = m_listOpenFailed || !opened;
    return opened;
}

// The timer is not stopped here; OnTick returns at once while the mode is modeNone.
StudyMode CStudySession::EnterNone()
{
    m_list.Close();
    m_current = CWordRecord();
    Render(false);
    m_mode = modeNone;
    return m_mode;
}

bool CStudySession::SelectBook(bool reenterMode)
{
    Busy busy(*this);
    if (m_locked || !m_dialogs)
        return false;
    const std::string current = CurrentBook();
    const std::optional<std::string> chosen = m_dialogs->SelectBook(m_connection, current);
    // Choosing the book that is already current counts as no change and returns false, like a
    // cancel.
    if (!chosen || *chosen == current)
        return false;
    // Stored before SetMode, which takes the book from the settings.
    CCurrentSection().WriteString(CCurrentSection::CurrentBook, *chosen);
    if (!reenterMode)
        return true;
    m_listOpenFailed = false;
    SetMode(m_mode, false, true);
    if (m_listOpenFailed) {
        // The chosen book could not be opened (already reported): the open book stays current.
        CCurrentSection().WriteString(CCurrentSection::CurrentBook, current);
        return false;
    }
    return true;
}

// Lets a move work from modeNone by entering browse mode first. False means that the mode could
// not be entered.
bool CStudySession::EnterBrowseFromNone()
{
    return m_mode != modeNone || SetMode(modeBrowse, false, true) == modeBrowse;
}

// --- moving and searching ----------------------------------------------------------------------

bool CStudySession::SearchWord(const std::string& typed, bool pushHistory, bool render)
{
    Busy busy(*this);
    const std::string word(ado::TrimBlanks(typed));
    if (m_mode == modeNone) {
        SetAutoNavigation(false);
        if (SetMode(modeBrowse, false, true) == modeNone)
            return false;
    }
    // The open list is asked first, so that a word in it is taken from its place there. The table
    // serves for words the list does not hold, for example because of the mode's condition.
    if (m_list.LocateWord(word)) {
        m_current = m_list.GetCurrentRecord();
    } else if (m_table.FindWord(word)) {
        m_current = m_table.GetCurrentRecord();
    } else {
        // Nothing has been changed at this point: m_current, the page and the history still belong
        // to the earlier word.
        ShowBox(strings::Load(kWordNotFound), msgbox::OK);
        return false;
    }
    if (render)
        Render(true);
    // Backward and Forward pass false, so that walking through the history does not add to it.
    if (pushHistory)
        m_history.Add(m_current.GetWord());
    return true;
}

void CStudySession::ShowFirstWord(bool render)
{
    Busy busy(*this);
    if (!m_list.Move(MOVE_TO_FIRST_RECORD)) {
        // The list has no first record, so the old word must go too; otherwise later commands
        // would still act on it.
        m_current = CWordRecord();
        ShowBlankPage();
        return;
    }
    ShowWord(m_list.GetCurrentRecord(), render);
}

bool CStudySession::NextWord(bool render)
{
    Busy busy(*this);
    return MoveBy(1, render);
}

void CStudySession::PreviousWord(bool render)
{
    Busy busy(*this);
    MoveBy(-1, render);
}

void CStudySession::MoveWord(int count, bool render)
{
    Busy busy(*this);
    MoveBy(count, render);
}

bool CStudySession::MoveBy(long count, bool render)
{
    if (!EnterBrowseFromNone())
        return false;
    // When the list cannot move that far, the current word, the page and the history stay as they
    // are. OnCountdownEnd takes the false as the end of the list.
    if (!m_list.Move(count))
        return false;
    ShowWord(m_list.GetCurrentRecord(), render);
    return true;
}

void CStudySession::ShowWord(const CWordRecord& word, bool render)
{
    m_current = word;
    if (render)
        Render(true);
    m_history.Add(m_current.GetWord());
}

void CStudySession::Backward()
{
    Busy busy(*this);
    const std::string word = m_history.Back();
    // An empty string from the history means there is no word to go back to.
    if (!word.empty())
        SearchWord(word, false, true);
}

void CStudySession::Forward()
{
    Busy busy(*this);
    const std::string word = m_history.Forward();
    if (!word.empty())
        SearchWord(word, false, true);
}

bool CStudySession::HasCurrentWord()
{
    // A default CWordRecord stands for "no word", and its empty text is what tells it apart.
    return !m_current.GetWord().empty();
}

// --- showing ---------------------------------------------------------------------------------

void CStudySession::Render(bool show)
{
    Busy busy(*this);
    if (!m_page)
        return;
    if (!show) {
        m_page->ShowBlank();
        return;
    }
    // Stopped before drawing, so the old word's countdown does not run on. AfterRender starts the
    // timer again, but only if the page reports that it has drawn the word; otherwise the word is
    // not marked as studied either.
    StopTimer();
    if (m_page->RenderCurrentWord(m_list, m_current, false))
        AfterRender();
}

// Does what belongs to a word that has really been shown. The timer comes after the pronunciation,
// so time spent there or in its question is not taken from the countdown.
void CStudySession::AfterRender()
{
    Busy busy(*this);
    m_countdown = LearnSeconds();
    if (m_page) {
        m_page->ShowCountdown(m_countdown);
        // Hidden for the first half only: with 10 seconds, OnTick shows it when the countdown
        // reaches 5.
        if (DelayedExplanation())
            m_page->ShowExplanation(false);
    }
    {
        CPronounceSection pronounce;
        if (pronounce.ReadDWORD(CPronounceSection::Pronounce))
            Pronounce(ToInt(pronounce.ReadRepeatTimes()), ToInt(pronounce.ReadRepeatIntervalMs()));
    }
    // A word from outside the book is not remembered, because EnterBrowse looks for the remembered
    // word on opening the book's list.
    if (!m_current.IsOutsideBook() && m_mode == modeBrowse)
        CCurrentSection().WriteStringDeferred(CCurrentSection::CurrentWordInBrowseMode, m_current.GetWord());
    // Browsing does not count as study, and neither does showing a word while the session is
    // locked.
    if ((m_mode == modeLearn || m_mode == modeReview) && !m_locked)
        m_current.MarkStudied();
    // Tested this late because Pronounce may have turned automatic navigation off.
    if (m_countdown > 0 && m_autoNavigation)
        SetTimer();
    if (m_frame)
        m_frame->PostCurrentWordChanged();
}

// Redraws the same word without AfterRender, so it is not pronounced or marked as studied a second
// time and its countdown runs on.
void CStudySession::RenderForced()
{
    if (m_page && HasCurrentWord())
        m_page->RenderCurrentWord(m_list, m_current, true);
}

void CStudySession::ShowBlankPage()
{
    if (m_page)
        m_page->ShowBlank();
}

// --- automatic navigation --------------------------------------------------------------------

void CStudySession::SetAutoNavigation(bool on)
{
    // The flag is kept even when no timer can start; AfterRender then starts one at the next word
    // shown with a countdown above 0.
    m_autoNavigation = on;
    // With no seconds per word there is nothing to count down.
    if (on && LearnSeconds() > 0)
        SetTimer();
    else if (!on)
        KillTimer();
}

// Leaves m_autoNavigation as it is, which is how AfterRender knows to start the timer again.
void CStudySession::StopTimer()
{
    if (m_autoNavigation)
        KillTimer();
}

void CStudySession::SetTimer()
{
    if (m_frame)
        m_frame->SetStudyTimer();
}

void CStudySession::KillTimer()
{
    if (m_frame)
        m_frame->KillStudyTimer();
}

void CStudySession::OnTick()
{
    // A tick delivered by the event loop of one of our own dialogs or boxes: hold the countdown.
    if (m_busy > 0 || m_mode == modeNone)
        return;
    Busy busy(*this);
    --m_countdown;
    if (m_page) {
        // The half is an integer: with 9 seconds the explanation appears when 4 are left.
        if (m_countdown == LearnSeconds() / 2)
            m_page->ShowExplanation(true);
        m_page->ShowCountdown(m_countdown);
    }
    // The value can fall below 0: if the last word was shown with 0 seconds per word and the
    // setting was raised before navigation was turned on, the first tick gives -1.
    if (m_countdown <= 0)
        OnCountdownEnd();
}

void CStudySession::OnCountdownEnd()
{
    Busy busy(*this);
    // Showing the next word starts the timer again through AfterRender. At the end of a browse or
    // learn list it stays stopped.
    KillTimer();
    if (NextWord(true) || m_mode != modeReview)
        return;
    // The reminder form offers the words that are still due. It ends in modeNone when nothing is
    // due or the user declines, and just then the question about learning new words follows.
    if (SetMode(modeReview, true, true) != modeNone)
        return;
    const int answer = ShowBox(strings::Load(kFinishedReviewing), msgbox::YesNo | msgbox::IconQuestion);
    SetMode(answer == msgbox::IdYes ? modeLearn : modeNone, false, true);
}

void CStudySession::OnExplanationDelayChanged()
{
    if (!m_page)
        return;
    // Uses the same half mark as OnTick: with 10 seconds the explanation is hidden while 6 or more
    // are left.
    const bool hidden = DelayedExplanation() && m_countdown > LearnSeconds() / 2;
    m_page->ShowExplanation(!hidden);
}

// --- the current word ------------------------------------------------------------------------

void CStudySession::Pronounce(int repeatCount, int intervalMs)
{
    Busy busy(*this);
    // Negative arguments count as 0. A result of -1 is the failure that may lead to the offer of a
    // download.
    if (m_current.Pronounce(std::max(0, repeatCount), std::max(0, intervalMs)) != -1)
        return;
    if (!CPronounceSection().ReadDWORD(CPronounceSection::InformPronError) || !m_dialogs)
        return;
    if (!m_dialogs->AskDownloadPronunciation())
        return;
    // Keeps the session from moving on to another word once the download is asked for. When
    // AfterRender is the caller, it then leaves the timer off.
    if (m_autoNavigation)
        SetAutoNavigation(false);
    if (m_frame)
        m_frame->PostCommand(cmd::ID_DOWNLOAD);
}

void CStudySession::DifficultyLevelChanged()
{
    Busy busy(*this);
    int index = 0;
    if (!m_page || !HasCurrentWord() || !m_page->GetDifficultySelect(index))
        return;
    // The list shows what the word holds when its new level could not be saved.
    if (!m_current.SetDifficulty(index))
        m_page->SetDifficultySelect(m_current.GetDifficulty());
}

bool CStudySession::ChangeDifficulty(bool up)
{
    Busy busy(*this);
    if (m_mode == modeNone || !HasCurrentWord())
        return false;
    const int difficulty = m_current.GetDifficulty() + (up ? 1 : -1);
    // A step past either end is refused, not clamped, so false means that the level has not
    // changed.
    if (difficulty < 0 || difficulty > WORD_DIFFICULTY_MAX)
        return false;
    if (!m_current.SetDifficulty(difficulty))
        return false;
    // Follows the successful change, so the page does not show a level the word did not take.
    if (m_page)
        m_page->SetDifficultySelect(difficulty);
    return true;
}

bool CStudySession::SetNewWord(bool isNew)
{
    Busy busy(*this);
    const bool written = m_current.SetNewWord(isNew);
    // A forced redraw shows the new state without counting as another study of the word.
    if (written)
        RenderForced();
    return written;
}

bool CStudySession::IsRandomSequence() const
{
    return m_list.IsRandomOrder();
}

void CStudySession::SetRandomSequence(bool on)
{
    Busy busy(*this);
    m_list.SetRandomOrder(on);
    // The current word is kept and drawn again; no move takes place.
    if (m_mode != modeNone)
        RenderForced();
}

// --- filter and deletion ---------------------------------------------------------------------

void CStudySession::Filter()
{
    Busy busy(*this);
    if (m_locked || !m_dialogs)
        return;
    switch (m_dialogs->RunWordFilter()) {
    case IStudyDialogs::FilterEnding::Apply: {
        // A filter acts on the open list, so browse mode is entered first to open one.
        if (m_mode == modeNone)
            SetMode(modeBrowse, false, true);
        CWordFilter filter;
        // If the filter cannot be built, the list keeps the filter it had.
        try {
            filter = m_dialogs->BuildWordFilter();
        } catch (const ado::ComError& error) {
            ShowComError(error);
            return;
        }
        // Captures its own copy of the filter, so it does not depend on the local variable if it
        // is called after this function returns.
        const auto criteria = [filter](const ado::ColumnSet& columns) { return filter.ToCriteria(columns); };
        if (m_list.SetFilter(criteria, FilterText(filter)))
            ShowFirstWord(true);
        break;
    }
    case IStudyDialogs::FilterEnding::Remove: {
        if (!m_list.IsFiltered())
            return;
        // Taken before the filter goes, so that the same word can be looked up in the longer list.
        const std::string word = m_current.GetWord();
        ClearFilter();
        // A filter that matched nothing left no word to find again.
        if (word.empty())
            ShowFirstWord(true);
        else
            SearchWord(word, false, true);
        break;
    }
    case IStudyDialogs::FilterEnding::Close:
        break;
    }
}

void CStudySession::ClearFilter()
{
    m_list.SetFilter(std::string());
}

bool CStudySession::IsFiltered()
{
    return m_list.IsFiltered();
}

bool CStudySession::DeleteCurrentWord()
{
    Busy busy(*this);
    if (!HasCurrentWord())
        return false;
    // Automatic navigation is off while the word is deleted and boxes are shown; the last step
    // puts it back as it was. The word rendered in between therefore starts no timer, but that
    // final call does.
    const bool wasOn = m_autoNavigation;
    SetAutoNavigation(false);
    bool deleted = false;
    // The list deletes its own current record, which is not the word on the page when that word
    // came from m_table.
    if (m_current.IsOutsideBook()) {
        ShowBox(strings::Format(strings::Load(kNotInCurrentBook), m_current.GetWord()), msgbox::OK);
    } else if (m_list.DeleteCurrentWord()) {
        deleted = true;
        // The record the list stands on after the deletion becomes the current word. When none is
        // left, an empty record and a blank page take its place.
        if (m_list.GetRecordCount() > 0) {
            m_current = m_list.GetCurrentRecord();
            Render(true);
        } else {
            m_current = CWordRecord();
            ShowBlankPage();
        }
    }
    SetAutoNavigation(wasOn);
    return deleted;
}

// Fixes the session in its mode. Browse mode is entered before m_locked is set, because SetMode
// refuses any change afterwards, and its word is not rendered. From then on SelectBook and Filter
// return without effect too.
void CStudySession::Lock()
{
    Busy busy(*this);
    SetAutoNavigation(false);
    if (m_mode == modeNone)
        SetMode(modeBrowse, true, false);
    m_locked = true;
}

// The callers hold a Busy, so ticks delivered while the box is open do not run the countdown.
int CStudySession::ShowBox(const std::string& text, unsigned style)
{
    return msgbox::Show(text, style);
}
