#pragma once
#include "drill/CTestQuestion.h"
#include "drill/TestMode.h"
#include "study/StudyMode.h"

#include <optional>
#include <string>

class IWordTestHost;
class IWordTestPage;
class IWordTestSession;

/// The run of one word test over a range of the study session's current word list: the start
/// (lock, range, settings), one question at a time, the outcome of each answer as the word test
/// settings ask, the summary, and the unlock when the window closes.
class CWordTest {
public:
    struct Range {
        long from = 0;
        long to = 0;
    };

    CWordTest(IWordTestSession& session, IWordTestHost& host, IWordTestPage& page);

    void SetTestMode(TestMode mode) { m_testMode = mode; }
    TestMode GetTestMode() const { return m_testMode; }
    CTestQuestion& Question() { return m_question; }
    const CTestQuestion& GetQuestion() const { return m_question; }

    /// The default range of a mode at the list's position, or none for a mode without one.
    static std::optional<Range> DefaultRange(StudyMode mode, long position, long count);
    static std::string SummaryText(long taken, long correct);

    /// Locks the session, settles mode and range (asking the settings dialog when no mode was
    /// given), moves the list to the range's start and loads the first question, at once after
    /// the dialog, else on the timer. A refused start closes the window.
    void Start();
    /// The start timer's tick.
    void OnTimer() { LoadQuestion(); }
    void OnAnswerConfirm(bool correct);
    void OnGotoNext();
    /// The window closes: unlocks the session (once).
    void OnClose();

    long GetFrom() const { return m_range.from; }
    long GetTo() const { return m_range.to; }
    long GetNumber() const { return m_number; }
    long GetCount() const { return m_count; }
    long GetTaken() const { return m_taken; }
    long GetCorrect() const { return m_correct; }
    bool IsFinished() const { return m_finished; }

private:
    bool SettleRange();
    void LoadQuestion();
    bool ShowCurrent();
    /// The next word of the range; false when the range has ended (or the list cannot move).
    bool Advance();
    void GoToNext();
    void Finish();
    void Refuse(int messageId);
    void RenderAnswer();
    bool Setting(int index) const;

    IWordTestSession& m_session;
    IWordTestHost& m_host;
    IWordTestPage& m_page;
    CTestQuestion m_question;
    TestMode m_testMode = TestMode::Ask;
    Range m_range;
    long m_number = 0;
    long m_count = 0;
    long m_taken = 0;
    long m_correct = 0;
    bool m_locked = false;
    bool m_finished = false;
    bool m_questionShown = false;
    bool m_answered = false;
};
