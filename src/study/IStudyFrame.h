#pragma once

/// What the study session needs of the main window: the study timer and the messages it posts.
/// The main frame fills it in.
class IStudyFrame {
public:
    /// The study timer's id and period.
    static constexpr int kStudyTimerId = 100;
    static constexpr int kStudyTimerPeriodMs = 1000;

    virtual ~IStudyFrame() = default;

    /// (Re)starts the study timer; its ticks come back through CStudySession::OnTick.
    virtual void SetStudyTimer() = 0;
    virtual void KillStudyTimer() = 0;
    /// Posts the current-word message after every word shown, so that the reference windows follow.
    virtual void PostCurrentWordChanged() = 0;
    /// Posts a menu command, by its documented number (the word test, the download window).
    virtual void PostCommand(int commandId) = 0;
    /// Whether the frame has something that runs a command posted to it (the word test window
    /// may be missing).
    virtual bool HasCommand(int /*commandId*/) const { return true; }
};
