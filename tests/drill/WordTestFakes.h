/*
 * In-memory implementations of the three interfaces through which the word test reaches its
 * session, its page and its window. A test fills in the words and the dialog's answer, runs the
 * word test against these objects, then reads the public counters, lists and maps to see what was
 * called. Posted closes, timers and pronounce requests are just counted, so a test that needs
 * their effect has to bring it about itself.
 */
#pragma once
#include "drill/IWordTestHost.h"
#include "drill/IWordTestPage.h"
#include "drill/IWordTestSession.h"

#include <map>
#include <string>
#include <vector>

namespace test {

/// A word list of the given words, at a 1-based position, recording what the word test does.
class FakeWordTestSession : public IWordTestSession {
public:
    StudyMode GetMode() override { return mode; }
    void Lock() override { ++locks; }
    void Unlock() override { ++unlocks; }
    long GetRecordCount() override { return long(words.size()); }
    long GetPosition() override { return position; }
    bool MoveWord(int count) override
    {
        const long target = position + count;
        // A target outside the list is refused and the position stays: with three words at
        // position 3, MoveWord(1) returns false. An empty list refuses each move.
        if (target < 1 || target > long(words.size()))
            return false;
        position = target;
        return true;
    }
    bool NextWord() override
    {
        // failNextAt names the position the step starts from, so 2 makes the step from word 2 to
        // word 3 fail. The default -1 matches no 1-based position.
        if (failNextAt == position || position >= long(words.size()))
            return false;
        ++position;
        return true;
    }
    std::string GetCurrentWord() override
    {
        // An empty list or a position outside it gives an empty string, which the recording
        // methods below then store like a word.
        return position >= 1 && position <= long(words.size()) ? words[size_t(position - 1)] : std::string();
    }
    void Render() override { rendered.push_back(GetCurrentWord()); }
    void RaiseDifficulty() override { raised.push_back(GetCurrentWord()); }
    void MarkNewWord() override { newWords.push_back(GetCurrentWord()); }
    void MarkStudied() override { studied.push_back(GetCurrentWord()); }
    void PronounceOnce() override { pronounced.push_back(GetCurrentWord()); }

    std::vector<std::string> words;
    long position = 1;
    StudyMode mode = modeBrowse;
    long failNextAt = -1;
    int locks = 0;
    int unlocks = 0;
    std::vector<std::string> rendered, raised, newWords, studied, pronounced;
};

/// The page's texts by element id and the scripts run in it.
class FakeWordTestPage : public IWordTestPage {
public:
    bool SetElementText(const std::string& id, const std::string& text) override
    {
        texts[id] = text;
        return true;
    }
    bool RunScript(const std::string& script) override
    {
        scripts.push_back(script);
        return true;
    }
    void PostPronounce() override { ++pronounceRequests; }

    std::map<std::string, std::string> texts;
    std::vector<std::string> scripts;
    int pronounceRequests = 0;
};

/// The window: closes and timers counted, the settings dialog answered as set.
class FakeWordTestHost : public IWordTestHost {
public:
    void PostClose() override { ++closes; }
    void Activate() override { ++activations; }
    void StartTimer() override { ++timers; }
    bool RunSetupDialog(int wordCount, int& from, int& to) override
    {
        // from and to carry values both ways, so the offered range is recorded before the chosen
        // one overwrites it. A cancelled dialog leaves both as they came.
        dialogCount = wordCount;
        dialogFrom = from;
        dialogTo = to;
        if (!dialogOk)
            return false;
        from = chosenFrom;
        to = chosenTo;
        return true;
    }

    int closes = 0;
    int activations = 0;
    int timers = 0;
    bool dialogOk = true;
    int chosenFrom = 1, chosenTo = 1;
    int dialogCount = -1, dialogFrom = -1, dialogTo = -1;
};

} // namespace test
