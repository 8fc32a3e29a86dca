#include "drill/CWordTest.h"

#include "drill/IWordTestHost.h"
#include "drill/IWordTestPage.h"
#include "drill/IWordTestSession.h"
#include "foundation/settings/CWordTestSettingSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

namespace {

constexpr int kAmbiguousModeText = 1731;
constexpr int kNothingToTestText = 1732;
constexpr int kSummaryText = 1733;

} // namespace

CWordTest::CWordTest(IWordTestSession& session, IWordTestHost& host, IWordTestPage& page)
    : m_session(session), m_host(host), m_page(page)
{
}

std::optional<CWordTest::Range> CWordTest::DefaultRange(StudyMode mode, long position, long count)
{
    switch (mode) {
    case modeBrowse: return Range{position, count};
    case modeLearn: return Range{1, position};
    case modeReview: return Range{1, count};
    default: return std::nullopt;
    }
}

std::string CWordTest::SummaryText(long taken, long correct)
{
    const long percentage = taken > 0 ? correct * 100 / taken : 0;
    return strings::Format(strings::Load(kSummaryText), taken, correct, percentage);
}

bool CWordTest::Setting(int index) const { return CWordTestSettingSection().ReadDWORD(index) != 0; }

void CWordTest::Start()
{
    m_session.Lock();
    m_locked = true;
    const bool asked = m_testMode == TestMode::Ask;
    if (!SettleRange())
        return;
    const long position = m_session.GetPosition();
    if (position != m_range.from
        && (!m_session.MoveWord(int(m_range.from - position)) || m_session.GetPosition() != m_range.from)) {
        Refuse(kNothingToTestText);
        return;
    }
    m_number = 1;
    m_count = m_range.to - m_range.from + 1;
    if (asked)
        LoadQuestion();
    else
        m_host.StartTimer();
}

// The range and the mode; false when the start was refused or cancelled (the window is then
// closing).
bool CWordTest::SettleRange()
{
    const long count = m_session.GetRecordCount();
    const long position = m_session.GetPosition();
    const std::optional<Range> defaults = DefaultRange(m_session.GetMode(), position, count);
    if (!defaults) {
        Refuse(kAmbiguousModeText);
        return false;
    }
    // An empty list, or no current row in it, gives no range that could ever end.
    if (count < 1 || position < 1) {
        Refuse(kNothingToTestText);
        return false;
    }
    if (!m_question.OpenQueries()) {
        m_host.PostClose();
        return false;
    }
    m_range = *defaults;
    CWordTestSettingSection settings;
    if (m_testMode != TestMode::Ask) {
        settings.WriteDWORD(CWordTestSettingSection::Mode, DWORD(m_testMode));
        return true;
    }
    int from = int(m_range.from), to = int(m_range.to);
    if (!m_host.RunSetupDialog(int(count), from, to)) {
        m_host.PostClose();
        return false;
    }
    m_testMode = static_cast<TestMode>(settings.ReadDWORD(CWordTestSettingSection::Mode));
    m_range = Range{from, to};
    return true;
}

void CWordTest::Refuse(int messageId)
{
    msgbox::Show(strings::Load(messageId), msgbox::OK);
    m_host.PostClose();
}

// Shows the current word's question, skipping words that give none, until one is shown or the
// range is done. A loop, not a recursion: a long run of unusable words cannot exhaust the stack.
void CWordTest::LoadQuestion()
{
    while (!m_finished) {
        if (ShowCurrent())
            return;
        if (!Advance()) {
            Finish();
            return;
        }
    }
}

bool CWordTest::ShowCurrent()
{
    m_questionShown = false;
    if (!m_question.BuildChoices(m_session.GetCurrentWord()))
        return false;
    CWordTestSettingSection settings;
    const int mode = int(settings.ReadDWORD(CWordTestSettingSection::Mode));
    const bool autoConfirm = settings.ReadDWORD(CWordTestSettingSection::AutoConfirm) != 0;
    if (!m_question.ShowInPage(m_page, mode, m_number, m_count, autoConfirm))
        return false;
    m_questionShown = true;
    m_answered = false;
    return true;
}

bool CWordTest::Advance()
{
    const long position = m_session.GetPosition();
    if (position < 1 || position >= m_range.to)
        return false;
    // A list that cannot move on ends the range rather than asking the same word again.
    if (!m_session.NextWord())
        return false;
    const long next = m_session.GetPosition();
    if (next <= position)
        return false;
    m_number = next - m_range.from + 1;
    return true;
}

void CWordTest::OnAnswerConfirm(bool correct)
{
    // One answer per question: a second confirmation of the same question is not counted.
    if (!m_questionShown || m_answered || m_finished)
        return;
    m_answered = true;
    ++m_taken;
    if (!correct) {
        RenderAnswer();
        if (Setting(CWordTestSettingSection::IncreaseWordDifficulty))
            m_session.RaiseDifficulty();
        if (Setting(CWordTestSettingSection::AddToNewWordBook))
            m_session.MarkNewWord();
        return;
    }
    ++m_correct;
    const StudyMode mode = m_session.GetMode();
    if ((mode == modeLearn || mode == modeReview) && Setting(CWordTestSettingSection::MarkAsReviewed))
        m_session.MarkStudied();
    if (!Setting(CWordTestSettingSection::NoneStopToNextWord)) {
        RenderAnswer();
        return;
    }
    if (Setting(CWordTestSettingSection::Pronounce)
        && CWordTestSettingSection().ReadDWORD(CWordTestSettingSection::Mode) != DWORD(TestMode::PronunciationToChinese))
        m_session.PronounceOnce();
    GoToNext();
}

void CWordTest::OnGotoNext()
{
    // The page offers Next only once the question is answered.
    if (!m_answered || m_finished)
        return;
    GoToNext();
}

void CWordTest::GoToNext()
{
    if (Advance())
        LoadQuestion();
    else
        Finish();
}

void CWordTest::RenderAnswer()
{
    m_session.Render();
    m_host.Activate();
}

void CWordTest::Finish()
{
    m_finished = true;
    m_questionShown = false;
    msgbox::Show(SummaryText(m_taken, m_correct), msgbox::OK | msgbox::IconInformation);
    m_host.PostClose();
}

void CWordTest::OnClose()
{
    if (!m_locked)
        return;
    m_locked = false;
    m_session.Unlock();
}
