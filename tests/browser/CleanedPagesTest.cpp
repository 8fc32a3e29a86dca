// Downloaded dictionary markup in the real web view: written as it came, each hostile fragment
// runs script that reaches window.external; cleaned, none does, loaded or clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/IScriptExternal.h"
#include "platform/markup/HtmlMarkup.h"
#include "support/Pump.h"

namespace {

/// Keeps the first argument of every window.external call: the number of the fragment that ran.
class RanExternal : public IScriptExternal {
public:
    // The method identifier is ignored, as the fragment number in the first argument is enough to
    // tell who called. A call without arguments is kept as -1, which no fragment has, so it still
    // upsets both tests. Being a set, the record holds a fragment once even if its handler fires
    // several times.
    bool Invoke(int, const std::vector<ScriptValue>& args) override
    {
        ran.insert(args.empty() ? -1 : args[0].intValue);
        return true;
    }
    std::set<int> ran;
};

/// Each fragment calls window.external with its own number when its script runs. "RUN" stands
/// for that call.
const char* const kFragments[] = {
    "<noscript><p title=\"</noscript><img src=x onerror=RUN>\"></noscript>",
    "<xmp><p title=\"</xmp><img src=x onerror=RUN>\"></xmp>",
    "<textarea><p title=\"</textarea><img src=x onerror=RUN>\"></textarea>",
    "<noembed><p title=\"</noembed><img src=x onerror=RUN>\"></noembed>",
    "<noframes><p title=\"</noframes><img src=x onerror=RUN>\"></noframes>",
    "<title><p title=\"</title><img src=x onerror=RUN>\"></title>",
    "<svg width=40 height=20><a xlink:href=\"javascript:void(RUN)\"><text y=15>svg</text></a></svg>",
    "<a href=\"JaVaScRiPt:void(RUN)\">mixed case</a>",
    "<a href=\"&#106;avascript:void(RUN)\">entity</a>",
    "<img src=x onerror=RUN>",
    "<!-- --!><img src=x onerror=RUN> -->",
    "<div onmouseover=RUN style=\"height:20px\">hover</div>",
};

// Puts the call in place of each RUN. The search goes on from the same position after a
// replacement, which ends because the inserted text holds no RUN itself. With number 9,
// onerror=RUN becomes onerror=window.external.OnDragging(9,0).
std::string WithCall(std::string fragment, int number)
{
    // The call must stay free of spaces and double quotes: some fragments use it as an unquoted
    // attribute value, which a space would end, and others inside a quoted title, which a quote
    // would close too early.
    const std::string call = "window.external.OnDragging(" + std::to_string(number) + ",0)";
    for (size_t at = fragment.find("RUN"); at != std::string::npos; at = fragment.find("RUN", at))
        fragment.replace(at, 3, call);
    return fragment;
}

class CleanedPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(700, 500));
        wxTheApp->SetTopWindow(m_frame);
        m_browser = new CHtmlBrowserCtrl(m_frame, wxID_ANY);
        m_frame->Show();
        // The external is registered for the whole application, not for this browser, and points
        // into the fixture. TearDown has to take it back before the fixture goes.
        CCustomControlSite::SetApplicationExternal(&m_external);
    }

    void TearDown() override
    {
        CCustomControlSite::SetApplicationExternal(nullptr);
        // Destroying a top-level window is put off until the event loop runs, so the pumping
        // afterwards lets the frame and its browser go before the next test starts.
        m_frame->Destroy();
        test::PumpFor(20);
    }

    /// Writes the page, then moves over every element and clicks every link, one at a time, as a
    /// reader might.
    void ShowAndTouch(const std::string& body)
    {
        // The closing paragraph is a marker: once it can be found, the markup before it has been
        // parsed.
        m_browser->WriteHTML("<body>" + body + "<p id='end'>end</p></body>");
        ASSERT_TRUE(test::PumpUntil([&] { return m_browser->ElementExists("end"); }, 5000));
        m_browser->ExecScript("document.querySelectorAll('*').forEach(function (e) {"
                              "  e.dispatchEvent(new MouseEvent('mouseover', {bubbles: true})); });",
                              "JavaScript");
        // Script results come back as text, so the count is turned into a string in the page and
        // into a number here.
        std::string links;
        ASSERT_TRUE(m_browser->ExecScript("String(document.querySelectorAll('a').length)", "JavaScript", &links));
        for (int i = 0; i < std::stoi(links); ++i) {
            m_browser->ExecScript("document.querySelectorAll('a')[" + std::to_string(i) +
                                      "].dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}));",
                                  "JavaScript");
            // A javascript: address runs after the click has been dispatched, so each link gets
            // time of its own before the next one is clicked.
            test::PumpFor(100);
        }
    }

    wxFrame* m_frame = nullptr;
    CHtmlBrowserCtrl* m_browser = nullptr;
    RanExternal m_external;
};

} // namespace

// Proves that the fragments and the recording work. Without it, the cleaned test would also pass
// on a page where no script could run.
TEST_F(CleanedPagesTest, EveryHostileFragmentRunsWhenWrittenAsItCame)
{
    std::string body;
    std::set<int> all;
    for (int i = 0; i < int(std::size(kFragments)); ++i) {
        body += WithCall(kFragments[i], i);
        all.insert(i);
    }
    ShowAndTouch(body);
    EXPECT_TRUE(test::PumpUntil([&] { return m_external.ran == all; }, 5000));
    EXPECT_EQ(m_external.ran, all);
}

TEST_F(CleanedPagesTest, CleanedFragmentsRunNothingAndKeepTheirText)
{
    std::string body;
    // The call goes in before the cleaning, so the cleaner sees the same script text that ran in
    // the test above.
    for (int i = 0; i < int(std::size(kFragments)); ++i)
        body += html::SanitisedFragment(WithCall(kFragments[i], i));
    ShowAndTouch(body + html::SanitisedFragment("<a id='sound' href='Kestrone:App/Pronounce?abandon01.wav'>s</a>"));
    // There is no event to wait for when nothing should happen, so late handlers get a fixed time
    // to show themselves.
    test::PumpFor(1500);
    // The streamed value is evaluated only when the check fails, so the first element is not read
    // from an empty set.
    EXPECT_TRUE(m_external.ran.empty()) << *m_external.ran.begin();
    std::string text;
    ASSERT_TRUE(m_browser->ExecScript("document.body.textContent", "JavaScript", &text));
    for (const char* kept : {"mixed case", "entity", "hover"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    EXPECT_TRUE(m_browser->ElementExists("sound"));
}
