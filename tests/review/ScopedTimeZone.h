/*
 * Swaps the TZ variable of the process and puts the earlier value, or its absence, back on
 * destruction. tzset follows each change so that the C library's local time functions use the new
 * zone.
 */
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

// Sets the local time zone for the object's lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Copied at once, because setenv may invalidate the pointer getenv returned.
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
            m_hadPrevious = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadPrevious)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_previous;
    bool m_hadPrevious = false;
};
