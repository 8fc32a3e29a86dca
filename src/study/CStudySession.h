#pragma once
#include "foundation/ado/CWordBookRecordset.h"
#include "foundation/ado/CWordRecord.h"
#include "platform/recordset/Connection.h"
#include "study/CWordHistory.h"
#include "study/CWordTable.h"
#include "study/StudyMode.h"

#include <string>

class IStudyDialogs;
class IStudyFrame;
class IWordPage;

/// The engine behind the main word window: the connection to the main database, the current
/// word list (one book opened with the criteria of the mode), the current word, the browse
/// history and the whole-database word table. It decides what every study command does and
/// shows the result through the page; it talks to the user only through dialogs and message
/// boxes.
///
/// User-interface thread only. The page, the frame and the dialogs are not owned and may be
/// null: then nothing is shown, no timer runs and every dialog counts as cancelled.
/// Study-timer ticks that arrive while one of the session's own operations runs (that is, from
/// the event loop of a dialog or box it opened) are ignored: the countdown holds.
class CStudySession {
public:
    /// Opens "Kestrone.MDB" in the data folder; a failure is reported and the session then lives
    /// on without data.
    CStudySession();
    /// Saves the pending edits of the current word, then closes the database.
    virtual ~CStudySession();
    CStudySession(const CStudySession&) = delete;
    CStudySession& operator=(const CStudySession&) = delete;

    void SetPage(IWordPage* page) { m_page = page; }
    void SetFrame(IStudyFrame* frame) { m_frame = frame; }
    void SetDialogs(IStudyDialogs* dialogs) { m_dialogs = dialogs; }

    StudyMode GetMode() const { return m_mode; }
    /// The one gate for mode changes; returns the mode in force afterwards.
    StudyMode SetMode(StudyMode mode, bool reminder, bool render);
    /// True when the current book changed. With reenterMode, a chosen book that cannot be opened
    /// leaves the open book current, in the settings too, and gives false.
    bool SelectBook(bool reenterMode);
    /// Looks in the current book, then in the whole word table; true when a word is now current.
    bool SearchWord(const std::string& word, bool pushHistory, bool render);
    void ShowFirstWord(bool render);
    bool NextWord(bool render);
    void PreviousWord(bool render);
    void MoveWord(int count, bool render);
    void Backward();
    void Forward();
    void Render(bool show);
    void AfterRender();

    void SetAutoNavigation(bool on);
    bool GetAutoNavigation() const { return m_autoNavigation; }
    void StopTimer();
    void OnTick();
    void OnCountdownEnd();
    void OnExplanationDelayChanged();
    /// Seconds left before automatic navigation moves on.
    int GetCountdown() const { return m_countdown; }

    void Pronounce(int repeatCount, int intervalMs);
    void DifficultyLevelChanged();
    bool ChangeDifficulty(bool up);
    bool SetNewWord(bool isNew);
    bool IsRandomSequence() const;
    void SetRandomSequence(bool on);
    void Filter();
    void ClearFilter();
    bool IsFiltered();
    bool DeleteCurrentWord();

    /// Held by the word test while it runs: no mode changes, no book choice, no filter and no
    /// study marks of the session's own.
    void Lock();
    void Unlock() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

    CWordBookRecordset& GetWordList() { return m_list; }
    CWordRecord& GetCurrentRecord() { return m_current; }
    const ado::ConnectionPtr& GetConnection() const { return m_connection; }

private:
    /// Marks an operation in progress, during which timer ticks are ignored.
    class Busy;

    void OpenDatabase();
    bool HasCurrentWord();
    bool EnterBrowseFromNone();
    StudyMode EnterBrowse(bool render);
    StudyMode EnterLearn(bool render);
    StudyMode EnterReview(bool reminder, bool render);
    StudyMode EnterNone();
    bool OpenList(const std::string& book, const std::string& condition);
    bool MoveBy(long count, bool render);
    void ShowWord(const CWordRecord& word, bool render);
    void RenderForced();
    void ShowBlankPage();
    void SetTimer();
    void KillTimer();
    int ShowBox(const std::string& text, unsigned style);

    IWordPage* m_page = nullptr;
    IStudyFrame* m_frame = nullptr;
    IStudyDialogs* m_dialogs = nullptr;
    ado::ConnectionPtr m_connection;
    CWordRecord m_current;
    CWordBookRecordset m_list;
    CWordHistory m_history;
    CWordTable m_table;
    StudyMode m_mode = modeNone;
    bool m_autoNavigation = true;
    int m_countdown = 0;
    bool m_locked = false;
    int m_busy = 0;
    bool m_listOpenFailed = false;
};
