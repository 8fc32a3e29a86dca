#pragma once
#include <string>

/// The word test's page as the question builder fills it: element texts and one script call.
class IWordTestPage {
public:
    virtual ~IWordTestPage() = default;
    /// Sets the element's text (never parsed as markup).
    virtual bool SetElementText(const std::string& id, const std::string& text) = 0;
    /// Runs JavaScript in the page.
    virtual bool RunScript(const std::string& script) = 0;
    /// Asks the main window to pronounce the session's current word once.
    virtual void PostPronounce() = 0;
};
