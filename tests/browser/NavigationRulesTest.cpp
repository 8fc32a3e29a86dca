/*
 * Checks how an address met by the browser is turned into an action: an application command, a
 * jump to an anchor, a word to look up, a cancelled link or an ordinary load. One table drives the
 * classifier and compares the action, its text and its parameters together. Percent decoding,
 * which the classifier's results depend on, is then tested by itself.
 */
#include <gtest/gtest.h>

#include "foundation/browser/CNavigationRules.h"

namespace {

using A = NavigationAction;

// The meaning of the text goes with the action: command name, anchor or word. It stays empty for
// Cancel and Proceed, and parameters come with commands alone.
struct Case {
    const char* url;
    A action;
    const char* text;
    std::vector<std::string> parameters;
};

// Addresses are split before they are decoded, so an encoded separator stays part of its value:
// Name?a%26b&c gives "a&b" and "c". A question mark with nothing after it gives one empty
// parameter, no question mark gives none, and parameters past the fifth are dropped. Bad codes
// stay as written but are lower-cased like the rest, so %ZZ%4 becomes %zz%4.
const Case kCases[] = {
    // Sound links of dictionary pages: everything arrives lower-cased.
    {"Kestrone:App/Pronounce?Abandon001.WAV", A::AppCommand, "pronounce", {"abandon001.wav"}},
    {"kestrone:app/gotoquestion?3", A::AppCommand, "gotoquestion", {"3"}},
    {"kestrone:app/cmd?a&b", A::AppCommand, "cmd", {"a", "b"}},
    {"kestrone:app/cmd?a&", A::AppCommand, "cmd", {"a", ""}},
    {"kestrone:app/cmd?", A::AppCommand, "cmd", {""}},
    {"kestrone:app/cmd", A::AppCommand, "cmd", {}},
    {"kestrone:app/cmd?&&", A::AppCommand, "cmd", {"", "", ""}},
    {"kestrone:app/cmd?1&2&3&4&5&6&7", A::AppCommand, "cmd", {"1", "2", "3", "4", "5"}},
    {"kestrone:app/?x", A::AppCommand, "", {"x"}},
    {"kestrone:app", A::AppCommand, "", {}},
    {"kestrone:app?x/y", A::AppCommand, "", {"x/y"}},
    {"kestrone:app/a/b?p", A::AppCommand, "a/b", {"p"}},
    // Percent-encoded as WebKit hands it over, decoded once as UTF-8.
    {"kestrone:app/pronounce?na%C3%AFve%2520x", A::AppCommand, "pronounce", {"na\xC3\xAFve%20x"}},
    {"kestrone:app/p?o%27clock%26x", A::AppCommand, "p", {"o'clock&x"}},
    {"kestrone:app/Name?a%26b&c", A::AppCommand, "name", {"a&b", "c"}},
    {"kestrone:app/a%3Fb%2Fc?x%3Fy%3D1", A::AppCommand, "a?b/c", {"x?y=1"}},
    {"kestrone:app/P?Na%C3%AFve&%41%26", A::AppCommand, "p", {"na\xC3\xAFve", "a&"}},
    {"kestrone:app/p?100%", A::AppCommand, "p", {"100%"}},
    {"kestrone:app/p?%ZZ%4", A::AppCommand, "p", {"%zz%4"}},
    {"kestrone:app/p?%FF", A::AppCommand, "p", {"%ff"}},
    // Anchors.
    {"about:blank#Meaning2", A::ScrollToAnchor, "meaning2", {}},
    {"about:blank#", A::ScrollToAnchor, "", {}},
    {"about:blank#a%20b", A::ScrollToAnchor, "a b", {}},
    // Cross-reference links of dictionary and thesaurus pages.
    {"about:blankdictionary?book=Dictionary&va=Abase", A::SearchLinkWord, "abase", {}},
    {"about:blankthesaurus?book=thesaurus&va=", A::SearchLinkWord, "", {}},
    {"about:blankthesaurus?book=thesaurus&va=Lie%20Low", A::SearchLinkWord, "lie low", {}},
    {"about:blankdictionary?book=dictionary&va=o'clock", A::SearchLinkWord, "o'clock", {}},
    {"about:blankdictionary?book=dictionary&vx=abase", A::Cancel, "", {}},
    // Other relative links of a written page go nowhere.
    {"about:blankother.htm", A::Cancel, "", {}},
    {"about:blank?x", A::Cancel, "", {}},
    // The browser may hand over a link of a written page as written, without "about:blank".
    {"dictionary?book=dictionary&va=Abase", A::SearchLinkWord, "abase", {}},
    {"thesaurus?book=thesaurus&va=Lie%20Low", A::SearchLinkWord, "lie low", {}},
    {"#Meaning2", A::ScrollToAnchor, "meaning2", {}},
    {"other.htm", A::Cancel, "", {}},
    {"../x/other.htm?y=1:2", A::Cancel, "", {}},
    // Everything else loads.
    {"about:blank", A::Proceed, "", {}},
    {"ABOUT:BLANK", A::Proceed, "", {}},
    {"res://Kestrone.exe/about.htm", A::Proceed, "", {}},
    {"file:///tmp/x.htm", A::Proceed, "", {}},
    {"https://example.org/kestrone:app", A::Proceed, "", {}},
    {"kestrone:ap", A::Proceed, "", {}},
    {"", A::Proceed, "", {}},
};

} // namespace

// Text and parameters are compared for Cancel and Proceed too, so nothing may be left over in them
// from a partly matched address.
TEST(CNavigationRules, ClassifiesEveryLinkForm)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        const NavigationDecision decision = CNavigationRules::Classify(c.url);
        EXPECT_EQ(decision.action, c.action);
        EXPECT_EQ(decision.text, c.text);
        EXPECT_EQ(decision.parameters, c.parameters);
    }
}

TEST(CNavigationRules, PercentDecodesOnceAndOnlyIntoUtf8)
{
    // One pass only: %2541 becomes %41 and not A. Broken codes stay as they are, and so does x%C3,
    // because a lone C3 byte would not be valid UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"a%20b", "a b"},
        {"%E4%B8%87", "\xE4\xB8\x87"},
        {"%2541", "%41"},
        {"%", "%"},
        {"%4", "%4"},
        {"%g0", "%g0"},
        {"x%C3", "x%C3"},
        {"%00", std::string("\0", 1).c_str()},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        // A C string ends at its first zero byte, so the one-byte result of %00 is built here with
        // an explicit length.
        const std::string expected = std::string(in) == "%00" ? std::string("\0", 1) : out;
        EXPECT_EQ(CNavigationRules::PercentDecode(in), expected);
    }
}
