#pragma once
#include "StudyFakes.h"

#include "support/ManualClock.h"
#include "study/CStudySession.h"
#include "support/SettingsRootTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// A session on a private copy of the small test data directory (its main database and wav
/// folder), with its own settings root, a clock fixed at 2024-03-15 10:00:00 and recording fakes
/// of the page, the frame and the dialogs. The copy holds one more book, "Short": abate, laconic,
/// abhor, maize, garrulous in that list order; the random sequence numbers of those words give
/// laconic, maize, garrulous, abate, abhor.
class SessionTest : public DataCopyTest {
protected:
    static const std::vector<std::string>& ShortBook();
    static const std::vector<std::string>& ShortBookRandom();

    void SetUp() override;
    void TearDown() override;

    /// Builds the session (opening the database) and hands it the fakes.
    CStudySession& Session();
    /// A fresh copy of the data, fresh settings and fakes, for the next case of a table.
    void Reset();
    /// Destroys the session, as closing the program does.
    void CloseSession() { m_session.reset(); }

    void SetBook(const std::string& book);
    void SetBrowseWord(const std::string& word);
    /// "Learn" seconds and whether the explanation waits for half of them.
    void SetLearn(DWORD seconds, bool delayedExplanation = false);
    void SetPronounce(bool pronounce, bool informError, DWORD repeatTimes = 1, DWORD repeatInterval = 0);
    void SetExcludeNotCurrentBook(bool exclude);
    std::string BrowseWordSetting();
    std::string BookSetting();

    /// Enters the mode on the given book and checks that it took.
    void Enter(StudyMode mode, const std::string& book);

    std::filesystem::path DatabasePath() const { return m_data / "Kestrone.MDB"; }
    /// The first column of the first row, read with plain SQLite ("NULL" for a null, "" for no row).
    std::string Query(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    std::string StudiesOf(const std::string& word) const;
    std::string LastStudiedOf(const std::string& word) const;

    /// Runs `tick` from inside every message box shown, as a modal loop would.
    void TickInsideBoxes();

    /// Ticks the session `count` times and returns it.
    void Tick(int count);

    ManualClock m_clock{ado::DateTime{2024, 3, 15, 10, 0, 0}};
    FakePage m_page;
    FakeFrame m_frame;
    FakeDialogs m_dialogs;
    std::unique_ptr<CStudySession> m_session;
};

} // namespace test
