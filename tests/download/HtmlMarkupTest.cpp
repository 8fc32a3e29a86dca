#include "platform/markup/HtmlMarkup.h"

#include <gtest/gtest.h>

namespace {

std::string BodyOf(const std::string& page)
{
    const auto document = html::Parse(page);
    return html::InnerHtml(html::Body(document.get()));
}

} // namespace

TEST(HtmlMarkup, WritesTheFixedForm)
{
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(BodyOf(c.page), c.body) << c.page;
}

TEST(HtmlMarkup, NothingToParseGivesNoDocument)
{
    EXPECT_EQ(html::Parse(""), nullptr);
    EXPECT_EQ(html::Body(nullptr), nullptr);
    EXPECT_EQ(html::OuterHtml(nullptr), "");
}

TEST(HtmlMarkup, SanitisedFragmentKeepsContentAndDropsActiveParts)
{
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
