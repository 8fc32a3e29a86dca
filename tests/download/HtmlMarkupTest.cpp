/*
 * Pins down the exact text that the HTML helpers produce. The first tests parse a page and write
 * its body back in one fixed form; the later ones pass fragments through SanitisedFragment() and
 * compare what is left, which comes out in that same form. For hostile markup the result is also
 * scanned for tag names and held against a list of allowed ones, so a wrong expected string alone
 * cannot let an unwanted element through.
 */
#include "platform/markup/HtmlMarkup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string BodyOf(const std::string& page)
{
    // The document keeps ownership of the tree and must live until the text is built, since Body()
    // works on the plain pointer taken from it.
    const auto document = html::Parse(page);
    return html::InnerHtml(html::Body(document.get()));
}

} // namespace

TEST(HtmlMarkup, WritesTheFixedForm)
{
    // Tag names come out in upper case and attribute names in lower case. Quotes stay only where
    // the value needs them: class="ptitle" loses them, while "two words" keeps them for its blank.
    // Line breaks and indentation between table tags disappear, open elements are closed, and
    // EMBED, BR and IMG get no end tag. Text is escaped, but script content is written as it
    // stands, so "a < b" keeps its sign there.
    const struct {
        const char* page;
        const char* body;
    } cases[] = {
        {"<div class=\"ptitle\">abacus</div>", "<DIV class=ptitle>abacus</DIV>"},
        {"<img SRC='IMAGES/DIC/PN/001.GIF' align=absbottom border=\"0\">",
         "<IMG src=\"IMAGES/DIC/PN/001.GIF\" align=absBottom border=0>"},
        {"<a href=\"javascript:SynHref('x')\">x</a><br>", "<A href=\"javascript:SynHref('x')\">x</A><BR>"},
        {"<p title='say \"hi\" &amp; go'>a &lt; b &amp; c&nbsp;d</p>",
         "<P title=\"say &quot;hi&quot; &amp; go\">a &lt; b &amp; c&nbsp;d</P>"},
        {"<table>\n <tr>\n  <td><form>\n<input type=text name=w checked></form></td>\n </tr>\n</table>",
         "<TABLE><TR><TD><FORM><INPUT type=text name=w checked></FORM></TD></TR></TABLE>"},
        {"<center>a</center><!-- note --><script>if (a < b) x();</script>",
         "<CENTER>a</CENTER><!-- note --><SCRIPT>if (a < b) x();</SCRIPT>"},
        {"<div class=\"two words\">o'clock naïve 100%</div>", "<DIV class=\"two words\">o'clock naïve 100%</DIV>"},
        {"<p>unclosed <b>bold", "<P>unclosed <B>bold</B></P>"},
        {"<embed src=x>after<br>", "<EMBED src=x>after<BR>"},
        {"<p title=\"a<b>c\" class=x>t</p>", "<P title=\"a&lt;b&gt;c\" class=x>t</P>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BodyOf(c.page), c.body) << c.page;
}

TEST(HtmlMarkup, NothingToParseGivesNoDocument)
{
    // Empty text yields a null document rather than an empty one. Body() and OuterHtml() accept
    // null and answer with null and an empty string.
    EXPECT_EQ(html::Parse(""), nullptr);
    EXPECT_EQ(html::Body(nullptr), nullptr);
    EXPECT_EQ(html::OuterHtml(nullptr), "");
}

TEST(HtmlMarkup, SanitisedFragmentKeepsContentAndDropsActiveParts)
{
    // Two kinds of removal are shown. SCRIPT, STYLE, IFRAME and the like vanish together with
    // their content, whereas an element that is allowed loses just the offending attribute: the A
    // with a script address stays as a bare A around its text. A kestrone:app address is dropped
    // as a form action although it is accepted as a link target.
    const struct {
        const char* fragment;
        const char* kept;
    } cases[] = {
        {"<DIV class=pexplain>n. 算盘</DIV>", "<DIV class=pexplain>n. 算盘</DIV>"},
        {"a<SCRIPT>steal()</SCRIPT>b", "ab"},
        {"<SPAN onclick=\"go()\" ONMOUSEOVER=x class=Phone>p</SPAN>", "<SPAN class=Phone>p</SPAN>"},
        {"<A href=\"javascript:SynHref('x')\">x</A>", "<A>x</A>"},
        {"<A href=\" JaVaScRiPt:alert(1)\">x</A>", "<A>x</A>"},
        {"<A href=\"http://example.org/a\">x</A>", "<A href=\"http://example.org/a\">x</A>"},
        {"<IMG src=\"IMAGES/DIC/PN/099.GIF\">", "<IMG src=\"IMAGES/DIC/PN/099.GIF\">"},
        {"<IMG src=\"data:image/png;base64,AA\"><IMG src=\"vbscript:x\">", "<IMG><IMG>"},
        {"<IFRAME src=\"http://x\"></IFRAME><OBJECT data=x></OBJECT><EMBED src=x><STYLE>p{}</STYLE>t", "t"},
        {"<LINK rel=stylesheet href=x><META http-equiv=refresh content=0>t", "t"},
        {"<FORM action=\"kestrone:app?Exit\"><INPUT formaction=\"javascript:x\"></FORM>", "<FORM><INPUT></FORM>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html::SanitisedFragment(c.fragment), c.kept) << c.fragment;
}

namespace {

/// The tag names of a cleaned fragment. Every "<" it holds must begin a tag: text and quoted
/// values escape theirs.
std::set<std::string> TagNames(const std::string& markup)
{
    std::set<std::string> names;
    for (size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        // Adds one for an end tag, so "</p>" gives begin 2, end 3 and the name "p". A "<" at the
        // very end of the text is fine too: compare() may start at the string's length and then
        // finds no slash.
        size_t begin = at + 1 + (markup.compare(at + 1, 1, "/") == 0);
        size_t end = begin;
        // The cast is needed because isalnum() is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        while (end < markup.size() && std::isalnum(static_cast<unsigned char>(markup[end])))
            ++end;
        std::string name = markup.substr(begin, end - begin);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // A "<" with no name after it, as in a comment, is recorded by up to 8 characters of raw
        // markup. That can never be in the allowed list, so the test fails and shows what was
        // found.
        names.insert(name.empty() ? markup.substr(at, 8) : name);
    }
    return names;
}

} // namespace

// The fragments are ones that a browser and this parser could read differently, so both the exact
// result and the tag names in it are checked.
TEST(HtmlMarkup, SanitisedFragmentLeavesNothingThatRunsInHostileMarkup)
{
    // In the raw-text cases a browser would end the element at the closing tag inside the title
    // value and then meet a live image, so the element has to go with everything in it. PLAINTEXT
    // has no end, hence the empty result.
    const struct {
        const char* fragment;
        // Addresses are judged after decoding: &#x09; is a tab inside the scheme, &#106; is "j"
        // and %73 is "s", so all three lose their href. The &colon; case keeps its href because
        // the ampersand is written as &amp;, which leaves a browser with literal text and no colon
        // after the word.
        const char* kept;
    } cases[] = {
        // Raw-text elements: their content is text to a browser, markup to this parser.
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>t", "t"},
        {"<xmp><p title=\"</xmp><img src=x onerror=alert(1)>\"></xmp>t", "t"},
        {"<textarea><p title=\"</textarea><img src=x onerror=alert(1)>\"></textarea>t", "t"},
        {"<noembed><p title=\"</noembed><img src=x onerror=alert(1)>\"></noembed>t", "t"},
        {"<noframes><p title=\"</noframes><img src=x onerror=alert(1)>\"></noframes>t", "t"},
        {"<title><p title=\"</title><img src=x onerror=alert(1)>\"></title>t", "t"},
        {"<template><img src=x onerror=alert(1)></template>t", "t"},
        {"<plaintext><img src=x onerror=alert(1)>", ""},
        {"<select><template><style><img src=x onerror=alert(1)></style></template></select>t", "<SELECT></SELECT>t"},
        // Foreign content and its links.
        {"<svg><a xlink:href=\"javascript:alert(1)\"><text>x</text></a></svg>t", "t"},
        {"<math><mtext><table><mglyph><style><img src=x onerror=alert(1)></style></mglyph></table></mtext></math>t",
         "t"},
        // Comments, however they end.
        {"<!-- --!><img src=x onerror=alert(1)> -->t", "<IMG src=x> --&gt;t"},
        {"<!--><img src=x onerror=alert(1)>-->t", "t"},
        // Schemes in disguise.
        {"<a href=\"JaVaScRiPt:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"jav&#x09;ascript:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"java\nscript:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"\x01\x0B javascript:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"javascript&colon;alert(1)\">x</a>", "<A href=\"javascript&amp;colon;alert(1)\">x</A>"},
        {"<a href=\"java%73cript:alert(1)\">x</a>", "<A>x</A>"},
        {"<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "<A>x</A>"},
        {"<a href=\"VBScript:msgbox(1)\">x</a><img src=\"file:///etc/passwd\">", "<A>x</A><IMG>"},
        {"<a href=\"kestrone:apple/x\">x</a><a href=\"kestrone:other\">y</a>", "<A>x</A><A>y</A>"},
        {"<table background=\"javascript:alert(1)\"><tr><td>x</td></tr></table>", "<TABLE><TR><TD>x</TD></TR></TABLE>"},
        {"<input type=image src=\"javascript:alert(1)\">", "<INPUT type=image>"},
        // Attributes and elements that are not on the list.
        {"<img src=x onerror=alert(1) srcset=\"javascript:x 1x\">", "<IMG src=x>"},
        {"<div ONMOUSEOVER=\"alert(1)\" class=p style=\"color:red\">x</div>",
         "<DIV class=p style=\"color:red\">x</DIV>"},
        {"<a href=\"http://example.org/\" target=_blank ping=\"http://example.org/p\">x</a>",
         "<A href=\"http://example.org/\">x</A>"},
        {"<form action=\"javascript:alert(1)\"><button formaction=\"javascript:alert(1)\">b</button></form>",
         "<FORM>b</FORM>"},
        {"<base href=\"javascript:alert(1)//\"><meta http-equiv=refresh content=\"0;url=javascript:alert(1)\">t", "t"},
        {"<object data=\"javascript:alert(1)\"><param name=src value=x>o</object><applet code=x>a</applet>t", "t"},
        {"<blink onclick=alert(1)>x</blink><isindex action=\"javascript:alert(1)\">", "x"},
        {"<frameset onload=alert(1)><frame src=\"javascript:alert(1)\"></frameset>t", "t"},
        {"<body onload=alert(1)>t", "t"},
        {"<style>@import 'http://example.org/x.css';</style><link rel=import href=x>t", "t"},
        // Nothing but text.
        {"<p title='a&lt;/p&gt;&lt;img src=x onerror=alert(1)&gt;'>x</p>",
         "<P title=\"a&lt;/p&gt;&lt;img src=x onerror=alert(1)&gt;\">x</P>"},
    };
    // In lower case because TagNames() lowers what it finds. A new case whose result holds another
    // element needs its name added here as well.
    const std::set<std::string> allowed = {"a",     "p",  "img", "table", "tr",   "td",   "div", "input",
                                           "form",  "select", "b"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const std::string kept = html::SanitisedFragment(c.fragment);
        EXPECT_EQ(kept, c.kept);
        // Does not depend on the expected strings: end tags, and any "<" left unescaped in text or
        // in a quoted value, are looked at too.
        for (const std::string& name : TagNames(kept))
            EXPECT_TRUE(allowed.count(name)) << name;
    }
}

TEST(HtmlMarkup, SanitisedFragmentKeepsTheLinksPagesNeed)
{
    // Each link is compared with itself, so it must already be in the written form, with &amp; for
    // an ampersand. Schemes match in either case, as HTTPS and Kestrone show. "kestrone:app"
    // passes alone or followed by "/" or "?", whereas "kestrone:apple/x" is dropped in the test
    // above. In "a.htm#x:y" the colon comes after the "#" and so marks no scheme.
    const char* const links[] = {
        "http://example.org/a?b=1&amp;c=2",
        "HTTPS://example.org/",
        "res://Kestrone/audio.gif",
        "Kestrone:App/Pronounce?abandon001.wav",
        "kestrone:app?x",
        "kestrone:app",
        "dictionary?book=dictionary&amp;va=abase",
        "thesaurus?book=thesaurus&amp;va=lie%20low",
        "#Meaning2",
        "../img/a.gif",
        "a.htm#x:y",
    };
    for (const char* link : links) {
        // Built with an upper-case tag and a quoted value, the form the writer uses, so that an
        // untouched link compares equal character by character.
        const std::string anchor = std::string("<A href=\"") + link + "\">x</A>";
        EXPECT_EQ(html::SanitisedFragment(anchor), anchor);
    }
}
