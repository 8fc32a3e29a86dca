#pragma once
#include <string>

class CViewRenderer;

/// What a reference window knows about its dictionary: the database, its tables or query, and
/// how the rows of one word become a page. Every lookup seeks or runs afresh and renders itself:
/// the entry through the window's style sheet, or the blank page when the word is absent.
class CLookupSource {
public:
    virtual ~CLookupSource() = default;
    /// True when a page was rendered (or a failure of the source's own steps was reported, the
    /// page left as it was); false when the blank page replaced it.
    virtual bool Lookup(const std::string& word, CViewRenderer& renderer) = 0;
};
