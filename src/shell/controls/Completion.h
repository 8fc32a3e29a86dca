#pragma once
#include <string>
#include <vector>

/// Completion of a typed text from a list of words. Texts are UTF-8; positions count characters.
namespace completion {

struct Result {
    std::string text;
    long from = 0; ///< selection start
    long to = 0;   ///< selection end
};

/// Index of the first item that begins with prefix, ignoring case; -1 when none does.
int FindPrefixNoCase(const std::vector<std::string>& items, const std::string& prefix);

/// The edit box's text and selection after the user changed it to typed, with the selection
/// [selFrom, selTo] (selFrom < 0: none).
Result Complete(const std::vector<std::string>& items, const std::string& typed, long selFrom, long selTo);

/// Number of characters in a UTF-8 text.
long Length(const std::string& text);

} // namespace completion
