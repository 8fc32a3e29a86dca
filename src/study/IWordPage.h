#pragma once

class CWordBookRecordset;
class CWordRecord;

/// What the study session needs of the page that shows the current word. The word page fills it
/// in; the session never touches the screen otherwise.
class IWordPage {
public:
    virtual ~IWordPage() = default;

    /// Shows the word, in place when the page allows it; forced renders a whole new page.
    /// False when nothing could be shown.
    virtual bool RenderCurrentWord(CWordBookRecordset& list, CWordRecord& word, bool forced) = 0;
    virtual void ShowBlank() = 0;
    /// One star per second left.
    virtual bool ShowCountdown(int seconds) = 0;
    virtual void ShowExplanation(bool show) = 0;
    /// The difficulty chosen in the page (0 to 5); false when the page has none.
    virtual bool GetDifficultySelect(int& index) = 0;
    virtual void SetDifficultySelect(int index) = 0;
};
