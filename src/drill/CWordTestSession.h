/*
 * Adapts a CStudySession to the IWordTestSession interface, so that CWordTest can run against the
 * interface alone. It keeps only a reference and adds no state of its own.
 */
#pragma once
#include "drill/IWordTestSession.h"

class CStudySession;

/// The main window's study session as the word test drives it.
class CWordTestSession : public IWordTestSession {
public:
    explicit CWordTestSession(CStudySession& session) : m_session(session) {}

    StudyMode GetMode() override;
    void Lock() override;
    void Unlock() override;
    long GetRecordCount() override;
    long GetPosition() override;
    bool MoveWord(int count) override;
    bool NextWord() override;
    std::string GetCurrentWord() override;
    void Render() override;
    void RaiseDifficulty() override;
    void MarkNewWord() override;
    void MarkStudied() override;
    void PronounceOnce() override;

private:
    // Not owned; the session must outlive this object.
    CStudySession& m_session;
};
