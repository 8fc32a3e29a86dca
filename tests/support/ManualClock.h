#pragma once
#include "foundation/ado/IClock.h"

/// A clock that shows the time it was set to, installed while the object lives: lets a test or a
/// benchmark pass calendar days at will.
class ManualClock : public IClock {
public:
    explicit ManualClock(const ado::DateTime& now) : m_now(now) { m_previous = Install(this); }
    ~ManualClock() override { Install(m_previous); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    ado::DateTime Now() const override { return m_now; }
    void Set(const ado::DateTime& now) { m_now = now; }
    void AdvanceSeconds(long long seconds)
    {
        m_now = ado::DateTime::FromSerialSeconds(m_now.SerialSeconds() + seconds);
    }

private:
    ado::DateTime m_now;
    const IClock* m_previous = nullptr;
};
