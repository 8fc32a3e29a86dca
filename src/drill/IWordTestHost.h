#pragma once

/// The window a word test runs in.
class IWordTestHost {
public:
    virtual ~IWordTestHost() = default;

    /// Closes the window once the current call has returned.
    virtual void PostClose() = 0;
    /// Brings the window to the front again after the main window showed a word.
    virtual void Activate() = 0;
    /// Loads the first question after a second.
    virtual void StartTimer() = 0;
    /// Runs the settings dialog with the word count and the default range; false when it was
    /// cancelled, else the chosen range is in from and to.
    virtual bool RunSetupDialog(int wordCount, int& from, int& to) = 0;
};
