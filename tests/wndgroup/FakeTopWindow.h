/*
 * Lets group and snapping tests run without real windows, by keeping a window's rectangle and
 * cursor as plain values and making rectangles readable in failure messages.
 */
#pragma once
#include "shell/ITopWindow.h"

#include <ostream>
#include <string>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, const WindowRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace test {

/// A rectangle standing in for a top-level window; moves are logged by name, in order.
class FakeTopWindow : public ITopWindow {
public:
    FakeTopWindow(std::string name, WindowRect rect, std::vector<std::string>* log = nullptr)
        : m_rect(rect), m_name(std::move(name)), m_log(log)
    {
    }

    WindowRect GetRect() const override { return m_rect; }
    void SetPos(int left, int top) override
    {
        // The new edges are computed from the old rectangle before the assignment takes place, so
        // width and height are kept.
        m_rect = {left, top, left + m_rect.right - m_rect.left, top + m_rect.bottom - m_rect.top};
        if (m_log)
            m_log->push_back(m_name);
    }
    WindowPoint GetCursorClientPos() const override { return m_cursor; }

    WindowRect m_rect;
    WindowPoint m_cursor;

private:
    std::string m_name;
    // Not owned, so it must outlive the window; null means that moves are not logged.
    std::vector<std::string>* m_log;
};

} // namespace test
