#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum class NavigationAction {
    Proceed,        ///< the browser loads the URL
    ScrollToAnchor, ///< text is the anchor name
    AppCommand,     ///< text is the command, parameters follow
    SearchLinkWord, ///< text is the cross-reference word
    Cancel,
};

struct NavigationDecision {
    NavigationAction action = NavigationAction::Proceed;
    std::string text;
    std::vector<std::string> parameters;
};

/// What a browser control does with a URL it is about to navigate to: in-page anchors, the
/// program's "kestrone:app" commands and the dictionary and thesaurus cross-reference links
/// are handled by the program and never navigate.
class CNavigationRules {
public:
    static constexpr std::size_t kMaxParameters = 5;

    /// The URL is percent-decoded once (when that yields UTF-8) and lower-cased before the rules;
    /// a "kestrone:app" link is cut into its command and parameters first, each decoded after.
    static NavigationDecision Classify(const std::string& url);

    /// %XX sequences decoded once; the text comes back unchanged when the result is not UTF-8.
    static std::string PercentDecode(const std::string& text);

private:
    static NavigationDecision AppCommand(const std::string& url);
};
