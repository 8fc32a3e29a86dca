/*
 * Test doubles for the page, the frame, the dialogs and the pronouncer that a study session talks
 * to. They record the calls they get in public fields, so a test can drive the session and then
 * read back what was shown, posted, asked or played. Answers come from fields the test fills
 * beforehand, except that pronunciation requests go on to a real player. The recordings are not
 * cleared by any method here, so a fresh start needs a fresh object.
 */
#pragma once
#include "foundation/ado/CWordBookRecordset.h"
#include "foundation/ado/CWordRecord.h"
#include "foundation/ado/IPronouncer.h"
#include "study/CPronouncer.h"
#include "study/CWordFilter.h"
#include "study/CWordFilterValues.h"
#include "study/IStudyDialogs.h"
#include "study/IStudyFrame.h"
#include "study/IWordPage.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test {

/// Records what the session shows; answers RenderCurrentWord with `renderResult`.
class FakePage : public IWordPage {
public:
    struct Shown {
        std::string word;
        bool forced = false;
        bool outside = false;
    };

    // The call is recorded before the answer is given, so a render told to fail through
    // `renderResult` still appears in `shown`.
    bool RenderCurrentWord(CWordBookRecordset& list, CWordRecord& word, bool forced) override
    {
        shown.push_back({word.GetWord(), forced, word.IsOutsideBook()});
        book = list.GetBookName();
        return renderResult;
    }
    void ShowBlank() override { ++blanks; }
    bool ShowCountdown(int seconds) override
    {
        countdown = seconds;
        return true;
    }
    void ShowExplanation(bool show) override { explanation.push_back(show); }
    // With no selection stored, `index` is left untouched and the answer is false.
    bool GetDifficultySelect(int& index) override
    {
        if (!select)
            return false;
        index = *select;
        return true;
    }
    void SetDifficultySelect(int index) override { select = index; }

    std::string LastWord() const { return shown.empty() ? std::string() : shown.back().word; }
    // The last call decides, and a page that was never told either way counts as visible.
    bool ExplanationVisible() const { return explanation.empty() || explanation.back(); }

    bool renderResult = true;
    std::vector<Shown> shown;
    std::string book;
    int blanks = 0;
    // -1 tells a countdown that was never shown from one that reached 0.
    int countdown = -1;
    std::vector<bool> explanation;
    std::optional<int> select;
};

/// Keeps the study timer's state and what was posted.
class FakeFrame : public IStudyFrame {
public:
    void SetStudyTimer() override
    {
        timerRunning = true;
        // Counts restarts of a running timer too, which `timerRunning` alone cannot show.
        ++timerSets;
    }
    void KillStudyTimer() override { timerRunning = false; }
    void PostCurrentWordChanged() override { ++wordChanged; }
    void PostCommand(int commandId) override { commands.push_back(commandId); }

    bool timerRunning = false;
    int timerSets = 0;
    int wordChanged = 0;
    std::vector<int> commands;
};

/// Answers each dialog from a script; `whileOpen` runs inside every dialog, as the events a
/// modal loop delivers would.
class FakeDialogs : public IStudyDialogs {
public:
    std::optional<std::string> SelectBook(const std::shared_ptr<ado::Connection>&, const std::string& current) override
    {
        bookPresets.push_back(current);
        // Runs before the script is looked at, so `whileOpen` can still queue the answer for this
        // very dialog.
        Open();
        if (books.empty())
            return std::nullopt;
        auto answer = books.front();
        books.pop_front();
        return answer;
    }
    std::optional<ReviewChoice> SelectReviewWords(const std::shared_ptr<ado::Connection>&, const std::string& book,
                                                  bool reminder) override
    {
        reviewCalls.push_back({book, reminder});
        Open();
        if (reviews.empty())
            return std::nullopt;
        auto answer = reviews.front();
        reviews.pop_front();
        return answer;
    }
    FilterEnding RunWordFilter() override
    {
        ++filterRuns;
        Open();
        return filterEnding;
    }
    // Opens nothing: neither `opened` nor `whileOpen` is involved, unlike in RunWordFilter.
    CWordFilter BuildWordFilter() override { return CWordFilter::FromValues(filterValues); }
    bool AskDownloadPronunciation() override
    {
        ++pronunciationQuestions;
        Open();
        return downloadAnswer;
    }

    struct ReviewCall {
        std::string book;
        bool reminder = false;
    };

    // One entry is used up per dialog. A queued nullopt gives the same answer as an empty queue,
    // but can stand between two real choices.
    std::deque<std::optional<std::string>> books;
    std::vector<std::string> bookPresets;
    std::deque<std::optional<ReviewChoice>> reviews;
    std::vector<ReviewCall> reviewCalls;
    FilterEnding filterEnding = FilterEnding::Close;
    CWordFilterValues filterValues;
    int filterRuns = 0;
    bool downloadAnswer = false;
    int pronunciationQuestions = 0;
    std::function<void()> whileOpen;
    int opened = 0;

private:
    // There is no guard against nesting: a callback that leads to another dialog is run again from
    // inside itself and has to limit that on its own.
    void Open()
    {
        ++opened;
        if (whileOpen)
            whileOpen();
    }
};

/// Hands the word record's requests to a real player (sound goes to the test's null device) and
/// keeps the answers.
class InstalledPronouncer : public IPronouncer {
public:
    // Keeps whatever was installed before, for the destructor to put back. Nested objects must
    // therefore go in reverse order of creation, and the player must outlive this object.
    explicit InstalledPronouncer(CPronouncer& player) : m_player(player) { m_previous = Install(this); }
    ~InstalledPronouncer() override { Install(m_previous); }

    int PlayRequest(const std::string& wav, unsigned count, int intervalMs, const std::string& word,
                    const std::filesystem::path& dataDir) override
    {
        // The player is asked first because its answer is part of the record.
        const int answer = m_player.PlayRequest(wav, count, intervalMs, word, dataDir);
        requests.push_back({word, count, answer, intervalMs});
        return answer;
    }

    struct Request {
        std::string word;
        unsigned count = 0;
        int answer = 0;
        int intervalMs = 0;
    };
    std::vector<Request> requests;

private:
    CPronouncer& m_player;
    IPronouncer* m_previous = nullptr;
};

} // namespace test
