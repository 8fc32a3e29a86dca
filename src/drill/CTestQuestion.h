#pragma once
#include "drill/TestMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

class CAdoCommandTable;
class IWordTestPage;

/// One five-choice question of the word test: the tested word in a random slot and four other
/// words of the same first letter and part of speech, read from the main database.
class CTestQuestion {
public:
    /// Seconds since the epoch; the random draws of one question are seeded with it, so two
    /// questions built within the same second put their answer in the same slot.
    using Clock = std::function<std::int64_t()>;

    /// The three Function values a distractor may have.
    using Functions = std::array<std::string, 3>;

    CTestQuestion();
    ~CTestQuestion();
    CTestQuestion(const CTestQuestion&) = delete;
    CTestQuestion& operator=(const CTestQuestion&) = delete;

    void SetClock(Clock clock) { m_clock = std::move(clock); }

    /// Opens the answer and distractor queries on the data folder's main database (their own
    /// connection); false, after one report, when either cannot be made.
    bool OpenQueries();
    /// Picks the answer slot and fills the other four; false when the word is not in the
    /// database or has too few usable words beside it.
    bool BuildChoices(const std::string& word);
    /// Fills the page for the mode and resets its answer; false for a mode that fills nothing.
    bool ShowInPage(IWordTestPage& page, int mode, long number, long count, bool autoConfirm) const;

    const std::string& Word(int slot) const { return m_words[slot]; }
    const std::string& Explanation(int slot) const { return m_explanations[slot]; }
    int AnswerSlot() const { return m_answerSlot; }

    /// The text before an explanation's first '.', lower-cased and trimmed; empty when there is
    /// no '.'.
    static std::string PartOfSpeechKey(const std::string& explanation);
    /// The Function values that a key stands for; any other key keeps the word's own Function.
    static Functions FunctionsForKey(const std::string& key, const std::string& ownFunction);
    /// Whether a drawn explanation may stand as a wrong choice for a word whose first Function
    /// value is function1.
    static bool AcceptsExplanation(const std::string& explanation, const std::string& function1);
    /// The script that resets the page's answer; every text argument JSON-encoded.
    static std::string ResetAnswerScript(int answerSlot, int mode, const std::string& word, bool autoConfirm);

private:
    bool DrawDistractors(long rows, const std::string& function1, std::minstd_rand& random);

    std::array<std::string, 5> m_words;
    std::array<std::string, 5> m_explanations;
    int m_answerSlot = 0;
    std::unique_ptr<CAdoCommandTable> m_answerQuery;
    std::unique_ptr<CAdoCommandTable> m_distractorQuery;
    Clock m_clock;
};
