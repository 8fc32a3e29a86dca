#pragma once
#include "study/StudyMode.h"

#include <string>

/// What a word test does with the study session: it holds the session's lock while it runs,
/// walks the current word list without rendering and feeds the answers back into the words.
class IWordTestSession {
public:
    virtual ~IWordTestSession() = default;

    virtual StudyMode GetMode() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    /// The current word list's record count and the 1-based position of its current row
    /// (below 1 when there is none).
    virtual long GetRecordCount() = 0;
    virtual long GetPosition() = 0;
    /// Moves the list without rendering; false when it did not move.
    virtual bool MoveWord(int count) = 0;
    virtual bool NextWord() = 0;
    virtual std::string GetCurrentWord() = 0;
    /// Shows the current word in the main window.
    virtual void Render() = 0;
    virtual void RaiseDifficulty() = 0;
    virtual void MarkNewWord() = 0;
    virtual void MarkStudied() = 0;
    /// Plays the current word once, with no error dialog.
    virtual void PronounceOnce() = 0;
};
