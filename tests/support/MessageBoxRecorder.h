#pragma once
#include <deque>
#include <string>
#include <vector>

namespace test {

/// Replaces the message-box seam while it lives: records every box and answers from a queue
/// (the box's default button once the queue is empty). No test ever waits on a modal box.
class MessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void Answer(int result) { m_answers.push_back(result); }
    const std::vector<Box>& Boxes() const { return m_boxes; }
    size_t Count() const { return m_boxes.size(); }
    const std::string& LastText() const;
    void Clear() { m_boxes.clear(); }

private:
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
};

} // namespace test
