/*
 * Forwards each word test operation to the study session, its word list or its current record. No
 * position is cached here, so each call sees the list as it stands.
 */
#include "drill/CWordTestSession.h"

#include "study/CStudySession.h"

StudyMode CWordTestSession::GetMode() { return m_session.GetMode(); }

void CWordTestSession::Lock() { m_session.Lock(); }

void CWordTestSession::Unlock() { m_session.Unlock(); }

long CWordTestSession::GetRecordCount() { return m_session.GetWordList().GetRecordCount(); }

long CWordTestSession::GetPosition() { return m_session.GetWordList().GetAbsolutePosition(); }

// A move of 0 succeeds; any other counts as done when the position changed, even if it stopped
// short. CWordTest::Start therefore checks the landing position too.
bool CWordTestSession::MoveWord(int count)
{
    const long before = GetPosition();
    m_session.MoveWord(count, false);
    return count == 0 || GetPosition() != before;
}

bool CWordTestSession::NextWord() { return m_session.NextWord(false); }

std::string CWordTestSession::GetCurrentWord() { return m_session.GetCurrentRecord().GetWord(); }

void CWordTestSession::Render() { m_session.Render(true); }

void CWordTestSession::RaiseDifficulty() { m_session.ChangeDifficulty(true); }

void CWordTestSession::MarkNewWord() { m_session.SetNewWord(true); }

void CWordTestSession::MarkStudied() { m_session.GetCurrentRecord().MarkStudied(); }

void CWordTestSession::PronounceOnce() { m_session.GetCurrentRecord().Pronounce(1, 0); }
