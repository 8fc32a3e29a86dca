/*
 * Records message boxes through an installed handler that returns queued answers in order.
 */
#include "support/MessageBoxRecorder.h"

#include "platform/dialogs/MessageBox.h"

namespace test {

MessageBoxRecorder::MessageBoxRecorder()
{
    msgbox::SetHandler([this](const std::string& text, const std::string& caption, unsigned style) {
        m_boxes.push_back({text, caption, style});
        if (m_answers.empty())
            return msgbox::DefaultResult(style);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

// Leaves an empty handler, not an earlier one, so recorders cannot be nested.
MessageBoxRecorder::~MessageBoxRecorder() { msgbox::SetHandler({}); }

const std::string& MessageBoxRecorder::LastText() const
{
    // Static, so the returned reference stays valid.
    static const std::string none;
    return m_boxes.empty() ? none : m_boxes.back().text;
}

} // namespace test
