#pragma once
#include <array>
#include <string>

/// The last 20 words shown or found, behind Backward and Forward. When full, the oldest entry
/// gives way; an Add after going back drops the entries that were ahead.
class CWordHistory {
public:
    static constexpr int kSize = 20;

    /// An empty word is ignored; the same word twice in a row takes two entries.
    void Add(const std::string& word);
    /// The entry before the current one, or empty (nothing changes) at the oldest.
    std::string Back();
    /// The entry after the current one, or empty (nothing changes) at the newest.
    std::string Forward();

private:
    static int Next(int index) { return index + 1 == kSize ? 0 : index + 1; }
    static int Previous(int index) { return index == 0 ? kSize - 1 : index - 1; }

    int m_first = 0;
    int m_last = 0;
    int m_current = -1;
    std::array<std::string, kSize> m_entries;
};
