#pragma once
#include <functional>

#include <wx/timer.h>
#include <wx/toplevel.h>

// Runs a step every few milliseconds, in whatever event loop is running (a nested modal one
// too), until it reports that it is done.
class Poll : public wxTimer {
public:
    explicit Poll(std::function<bool()> step) : m_step(std::move(step)) { Start(10); }
    void Notify() override
    {
        if (m_step()) {
            Stop();
            m_done = true;
        }
    }
    bool Done() const { return m_done; }

private:
    std::function<bool()> m_step;
    bool m_done = false;
};

// The open modal dialog of a type, if there is one.
template <class Dialog> Dialog* FindModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Whether a window of the type exists at all (a dialog that ended but is not yet destroyed too).
template <class Window> bool Exists()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<Window*>(window))
            return true;
    return false;
}
