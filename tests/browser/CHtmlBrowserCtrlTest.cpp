/*
 * Exercises the browser control against a real WebKit view: written pages and edits, program
 * links, calls from pages to the program, built-in resources, and the line between the program's
 * own pages and foreign ones. Edits and navigations are issued without waiting, whereas asking for
 * a script value waits until the earlier edits have run, so Eval also serves as the point of
 * synchronisation. What a page sends back arrives through the event loop, and the tests pump it
 * until a recorder has grown. Where nothing should arrive, they pump for a fixed time and check
 * that the recorder stayed as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/IScriptExternal.h"
#include "foundation/browser/ResourceSchemeHost.h"
#include "platform/commands/PrivateMessages.h"
#include "support/Pump.h"

namespace {

const bool s_registered = [] {
    test::OnGuiStart([] { ResourceSchemeHost::Start(); });
    test::OnGuiStop([] { ResourceSchemeHost::Stop(); });
    return true;
}();

/// A browser that keeps the commands its links hand over.
class CommandBrowser : public CHtmlBrowserCtrl {
public:
    using CHtmlBrowserCtrl::CHtmlBrowserCtrl;
    bool OnAppCmd(const std::string& command, const std::vector<std::string>& parameters) override
    {
        // Commands are kept in order of arrival, already split into name and parameters by the
        // base class.
        commands.push_back({command, parameters});
        return true;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> commands;
};

/// The receiving end of window.external: keeps every call.
class RecordingExternal : public IScriptExternal {
public:
    bool Invoke(int dispId, const std::vector<ScriptValue>& args) override
    {
        calls.push_back({dispId, args});
        return true;
    }
    std::vector<std::pair<int, std::vector<ScriptValue>>> calls;
};

class BrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "browser", wxDefaultPosition, wxSize(600, 400));
        // Words from cross-reference links are posted to the main window, and the tests bind their
        // handlers on this frame, so it has to be the top window.
        wxTheApp->SetTopWindow(m_frame);
        m_browser = new CommandBrowser(m_frame, 102);
        m_frame->Show();
        ASSERT_NE(m_browser->GetWebView(), nullptr);
    }

    void TearDown() override
    {
        // The recorder set by a test is a local variable and no longer exists at this point. The
        // pointer must be cleared before the event loop runs again, or a late page call could
        // reach it.
        CCustomControlSite::SetApplicationExternal(nullptr);
        m_frame->Destroy();
        test::PumpFor(20);
    }

    /// The value of a script expression, once the page's earlier edits have run.
    std::string Eval(const std::string& expression)
    {
        std::string value;
        // A failed script fails the test but does not stop it; the caller then gets an empty
        // string.
        EXPECT_TRUE(m_browser->ExecScript(expression, "JAVASCRIPT", &value)) << expression;
        return value;
    }

    void Click(const std::string& id)
    {
        // Asks for no value, so it returns without waiting for the page. Callers have to pump
        // before they look for the effect.
        m_browser->ExecScript("document.getElementById('" + id + "').click();", "JavaScript");
    }
    /// A click of the mouse itself, which WebKit takes as the user's (a new window needs one).
    void RealClick(const std::string& id)
    {
        // The page answers with a point just inside the element as "x,y". For "11,40", stoi stops
        // at the comma and gives 11, and the rest after the comma gives 40. These are view
        // coordinates, turned into screen coordinates for the simulated mouse.
        const std::string box = Eval("(function(r){return Math.round(r.left + 3) + ',' + Math.round(r.top + r.height / 2);})("
                                     "document.getElementById('" + id + "').getBoundingClientRect())");
        const wxPoint at = m_browser->ClientToScreen(wxPoint(std::stoi(box), std::stoi(box.substr(box.find(',') + 1))));
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        // Lets the view take note of the pointer's new position before the button goes down.
        test::PumpFor(50);
        mouse.MouseClick();
    }

    wxFrame* m_frame = nullptr;
    CommandBrowser* m_browser = nullptr;
};

} // namespace

TEST_F(BrowserTest, WrittenPageTakesEditsInOrder)
{
    // Issued before the first page has even loaded: they wait for it and keep their order.
    EXPECT_TRUE(m_browser->WriteHTML(
        "<html><body><div id='Word'>old</div><img id='pic' width='7' height='9'>"
        "<span id='x'>x</span><a name='anchor'>a</a></body></html>"));
    // Quotes, a closing script tag and U+2028 would each upset a script that carried the text
    // unescaped. The stray end tag is then dropped by the HTML parser and the bare ampersand reads
    // back as &amp;, which is what the check below expects.
    EXPECT_TRUE(m_browser->SetInnerHTML("Word", "<b>\"naïve\" & o'clock</b></script>\u2028"));
    EXPECT_TRUE(m_browser->ShowElement("x", false));
    // A script property name, not an attribute name; it must end up as the element's class. The
    // data-n edit below covers a true attribute and a numeric value.
    EXPECT_TRUE(m_browser->SetElementAttribute("x", "className", "big"));
    EXPECT_TRUE(m_browser->SetElementAttribute("x", "data-n", 42));
    EXPECT_TRUE(m_browser->SetImage("pic", "", false));
    // True although the page has no such element: the result does not say whether the edit found
    // its target.
    EXPECT_TRUE(m_browser->SetInnerHTML("nothing", "ignored"));

    // The values of these four are dropped. Eval itself checks that strings with quotes, angle
    // brackets and ampersands come through without an error.
    Eval("String(document.getElementById('Word').innerHTML.length)");
    Eval("'a\"b'");
    Eval("'a<b>c'");
    Eval("'a&b'");
    EXPECT_EQ(Eval("document.getElementById('Word').innerHTML"),
              "<b>\"naïve\" &amp; o'clock</b>\u2028");
    EXPECT_EQ(Eval("document.getElementById('x').style.visibility"), "hidden");
    EXPECT_EQ(Eval("document.getElementById('x').className"), "big");
    EXPECT_EQ(Eval("document.getElementById('x').getAttribute('data-n')"), "42");
    EXPECT_EQ(Eval("String(document.getElementById('pic').hasAttribute('width'))"), "false");
    // A written page keeps the blank address; other tests use this to show that a page was not
    // left.
    EXPECT_EQ(Eval("location.href"), "about:blank");
    EXPECT_TRUE(m_browser->ElementExists("Word"));
    // Element ids are matched with their case, unlike the anchor names of links.
    EXPECT_FALSE(m_browser->ElementExists("word"));
    EXPECT_FALSE(m_browser->ScrollToAnchor(""));

    m_browser->ShowElement("x", true);
    m_browser->SetImage("pic", "res://Kestrone.exe/pixel.gif", true);
    EXPECT_EQ(Eval("document.getElementById('x').style.visibility"), "inherit");
    EXPECT_EQ(Eval("document.getElementById('pic').width + 'x' + document.getElementById('pic').height"), "0x0");

    // A second page replaces the first one completely.
    m_browser->WriteHTML("<p id='second'>2</p>");
    EXPECT_FALSE(m_browser->ElementExists("Word"));
    EXPECT_TRUE(m_browser->ElementExists("second"));
}

TEST_F(BrowserTest, ProgramLinksReachOnAppCmdLowerCasedAndNeverNavigate)
{
    struct Case {
        const char* href;
        const char* command;
        std::vector<std::string> parameters;
    };
    // The command is what stands between "app/" and the question mark. Parameters are split at "&"
    // first and percent-decoded afterwards, so "a%26b&c" gives "a&b" and "c", not three parts. A
    // trailing "&" adds an empty parameter, no question mark gives none, and both command and
    // parameters arrive in lower case.
    const Case cases[] = {
        {"Kestrone:App/Pronounce?Abandon.WAV", "pronounce", {"abandon.wav"}},
        {"kestrone:app/gotoquestion?3", "gotoquestion", {"3"}},
        {"kestrone:app/x?a&b&", "x", {"a", "b", ""}},
        {"kestrone:app/x?na%C3%AFve%20Word", "x", {"na\xC3\xAFve word"}},
        {"kestrone:app/Name?a%26b&c", "name", {"a&b", "c"}},
        {"kestrone:app/noparameters", "noparameters", {}},
    };
    std::string page = "<body><p id='marker'>here</p>";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        page += "<a id='l" + std::to_string(i) + "' href='" + cases[i].href + "'>link</a>";
    m_browser->WriteHTML(page + "</body>");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].href);
        // The wait is for growth beyond this count, so the command of the previous link cannot
        // satisfy it.
        const std::size_t before = m_browser->commands.size();
        Click("l" + std::to_string(i));
        ASSERT_TRUE(test::PumpUntil([&] { return m_browser->commands.size() > before; }, 3000));
        EXPECT_EQ(m_browser->commands.back().first, cases[i].command);
        EXPECT_EQ(m_browser->commands.back().second, cases[i].parameters);
    }
    // The page written at the start is still there after the clicks, so none of the links led away
    // from it.
    EXPECT_TRUE(m_browser->ElementExists("marker"));
    EXPECT_EQ(Eval("location.href"), "about:blank");
}

TEST_F(BrowserTest, AnchorLinkOfAWrittenPageScrollsToTheLowerCasedName)
{
    // The link says "Target" and the anchor "target", so the jump works only if the name is
    // lower-cased. The tall block above makes the scroll measurable, and the one below leaves room
    // to bring the anchor up.
    m_browser->WriteHTML("<body><a id='go' href='#Target'>go</a><a id='nowhere' href='#missing'>x</a>"
                         "<div style='height:3000px'></div><a name='target'>here</a>"
                         "<div style='height:3000px'></div></body>");
    EXPECT_EQ(Eval("String(window.scrollY)"), "0");
    Click("nowhere");
    // Nothing is expected to happen, so there is no condition to wait for, only time to let pass.
    test::PumpFor(100);
    EXPECT_EQ(Eval("String(window.scrollY)"), "0");
    Click("go");
    EXPECT_TRUE(test::PumpUntil([&] { return Eval("String(window.scrollY > 2000)") == "true"; }, 3000));
    // No fragment is added to the address: the page is scrolled without a navigation.
    EXPECT_EQ(Eval("location.href"), "about:blank");
    EXPECT_TRUE(m_browser->ElementExists("go"));
}

TEST_F(BrowserTest, CrossReferenceLinksPostTheirWordToTheMainWindow)
{
    std::vector<wxString> words;
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent& event) { words.push_back(event.GetString()); });
    // The word is taken from "va" and lower-cased, so "Abase" arrives as "abase". An empty "va"
    // still posts a word, the empty one.
    m_browser->WriteHTML("<body><a id='d' href='dictionary?book=dictionary&amp;va=Abase'>abase</a>"
                         "<a id='t' href='thesaurus?book=thesaurus&amp;va='>empty</a>"
                         "<a id='o' href='other.htm'>other</a></body>");
    Click("d");
    ASSERT_TRUE(test::PumpUntil([&] { return words.size() == 1; }, 3000));
    EXPECT_EQ(words[0], "abase");
    // Clicked before the link with the empty word. When that one has arrived, this link has been
    // dealt with too, and the count of exactly 2 shows that it posted nothing.
    Click("o");
    Click("t");
    ASSERT_TRUE(test::PumpUntil([&] { return words.size() == 2; }, 3000));
    EXPECT_EQ(words[1], "");
    EXPECT_TRUE(m_browser->ElementExists("o"));
    EXPECT_EQ(m_browser->commands.size(), 0u);
}

TEST_F(BrowserTest, PagesReachWindowExternalWithTypedArgumentsOnlyFromTheProgramsOwnPages)
{
    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    // The third call passes the string '5' where a number belongs and must be dropped without
    // stopping the call after it. So three of the four calls arrive.
    m_browser->WriteHTML("<script>window.external.OnDragging(5, -2);"
                         "window.external.OnAnswerConfirm('B \"x\"', 1200);"
                         "window.external.OnDragging('5', -2);"
                         "window.external.OnDrillingEnd(true);</script>");
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() >= 3; }, 3000));
    // Leaves time for a fourth call to turn up before the exact count is checked.
    test::PumpFor(50);
    ASSERT_EQ(external.calls.size(), 3u);
    // Method names reach the receiver as numbers: OnDragging as 12369, OnAnswerConfirm as 12356
    // and OnDrillingEnd as 12357.
    EXPECT_EQ(external.calls[0].first, 12369);
    EXPECT_EQ(external.calls[0].second[0].intValue, 5);
    EXPECT_EQ(external.calls[0].second[1].intValue, -2);
    EXPECT_EQ(external.calls[1].first, 12356);
    EXPECT_EQ(external.calls[1].second[0].stringValue, "B \"x\"");
    EXPECT_EQ(external.calls[2].first, 12357);
    EXPECT_TRUE(external.calls[2].second[0].boolValue);

    // A view narrowed to some methods refuses the others.
    m_browser->GetSite().SetAllowedMethods({12375});
    // Resume comes first and is refused; Pause, which is 12375, comes after it. Once Pause has
    // arrived, Resume has had its chance.
    m_browser->ExecScript("window.external.Resume(); window.external.Pause();", "JAVASCRIPT");
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() == 4; }, 3000));
    EXPECT_EQ(external.calls[3].first, 12375);
    m_browser->GetSite().AllowAllMethods();

    // The same calls from a page of another origin are refused.
    m_browser->Navigate("data:text/html,<p id='other'>other</p>");
    EXPECT_TRUE(m_browser->ElementExists("other"));
    // The function exists in the foreign page as well, so its absence is not what keeps the calls
    // out; they are turned down on the way to the receiver.
    EXPECT_EQ(Eval("typeof window.external.Pause"), "function");
    // Tries both the wrapper object and the message channel beneath it, since a page can post to
    // the channel directly.
    m_browser->ExecScript("window.external.Pause(); window.webkit.messageHandlers.ksHost.postMessage("
                          "JSON.stringify({m:'Pause',a:[]}));",
                          "JAVASCRIPT");
    test::PumpFor(200);
    EXPECT_EQ(external.calls.size(), 4u);
}

TEST_F(BrowserTest, ResourceSchemeServesBuiltInPagesAndImages)
{
    ASSERT_TRUE(ResourceSchemeHost::IsRunning());
    m_browser->Navigate("res://Kestrone.exe/TEST.HTM");
    EXPECT_EQ(Eval("document.getElementById('greeting').textContent"), "Served from the executable");
    // The picture loads separately from the page, so its size is read only after it is complete. A
    // natural size of 2x3 also proves that it was decoded, since a broken picture reports 0x0.
    ASSERT_TRUE(test::PumpUntil([&] { return Eval("String(document.getElementById('picture').complete)") == "true"; }, 3000));
    EXPECT_EQ(Eval("document.getElementById('picture').naturalWidth + 'x' + document.getElementById('picture').naturalHeight"), "2x3");

    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    m_browser->ExecScript("window.external.OnGotoWordNext();", "JAVASCRIPT");
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() == 1; }, 3000));
    EXPECT_EQ(external.calls[0].first, 12371);
}

TEST_F(BrowserTest, SelectedTextAndBatchedEdits)
{
    m_browser->WriteHTML("<body><p id='a'>one</p><p id='b'>two</p><p id='c'>naïve \"three\"</p></body>");
    // An empty selection has to overwrite what the string held before, and the call still reports
    // success.
    std::string text = "stale";
    EXPECT_TRUE(m_browser->GetSelectedText(text));
    EXPECT_EQ(text, "");
    m_browser->ExecScript("getSelection().selectAllChildren(document.getElementById('c'));", "JavaScript");
    EXPECT_TRUE(m_browser->GetSelectedText(text));
    EXPECT_EQ(text, "naïve \"three\"");

    {
        // One edit of the batch fails (no such element); the others still land.
        CHtmlBrowserCtrl::ScriptBatch batch(*m_browser);
        m_browser->SetInnerHTML("a", "1");
        m_browser->SetInnerHTML("missing", "x");
        m_browser->SetInnerHTML("b", "2");
        // A value read mid-batch sees the edits gathered before it.
        std::string value;
        // Asking for a value sends the edits gathered so far, because the answer has to reflect
        // them. The batch stays open, and the edit of "c" that follows is sent when it ends.
        EXPECT_TRUE(m_browser->ExecScript("document.getElementById('a').textContent", "JAVASCRIPT", &value));
        EXPECT_EQ(value, "1");
        m_browser->SetInnerHTML("c", "3");
    }
    EXPECT_EQ(Eval("['a','b','c'].map(function(i){return document.getElementById(i).textContent;}).join('')"), "123");
    // The script would be valid in JavaScript; it is refused because of the language named.
    EXPECT_FALSE(m_browser->ExecScript("x = 1", "VBScript"));
}

TEST_F(BrowserTest, BlankPagesLoadedByAddressGetWindowExternalAndTheLinkHook)
{
    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    std::vector<wxString> words;
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent& event) { words.push_back(event.GetString()); });
    // The first pass uses the page the control opens with, the second the blank page loaded at the
    // end of the loop. Neither comes from WriteHTML, so the hooks have to be installed by the load
    // itself.
    for (const char* step : {"first page", "loaded again"}) {
        SCOPED_TRACE(step);
        const std::size_t before = external.calls.size();
        EXPECT_EQ(Eval("typeof window.external.Pause"), "function");
        m_browser->ExecScript("window.external.Pause();", "JAVASCRIPT");
        EXPECT_TRUE(test::PumpUntil([&] { return external.calls.size() == before + 1; }, 3000));
        // The link is added after the page has loaded, so a hook attached only to the links
        // present at load time would miss it.
        m_browser->ExecScript("document.body.innerHTML = \"<a id='d' href='dictionary?book=dictionary&va=Abase'>a</a>\";",
                              "JAVASCRIPT");
        Click("d");
        EXPECT_TRUE(test::PumpUntil([&] { return !words.empty(); }, 3000));
        words.clear();
        EXPECT_TRUE(m_browser->ElementExists("d"));
        m_browser->Navigate("about:blank");
    }
}

TEST_F(BrowserTest, AddressesTheRulesKeepOnThePageLeaveItWorking)
{
    m_browser->WriteHTML("<body><p id='p'>x</p><div style='height:3000px'></div><a name='end'>e</a>"
                         "<div style='height:3000px'></div></body>");
    EXPECT_TRUE(m_browser->ElementExists("p"));
    // None of these starts a load, so the page stays editable at once. The first scrolls to the
    // anchor "end", the second runs a program command, and the third is what a relative link looks
    // like on a blank page and does nothing.
    for (const char* url : {"about:blank#End", "kestrone:app/Cmd?A", "about:blankother.htm"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(m_browser->Navigate(url));
        EXPECT_FALSE(m_browser->IsLoading());
        m_browser->SetInnerHTML("p", url);
        EXPECT_EQ(Eval("document.getElementById('p').textContent"), url);
    }
    // The scroll done by the first address is still in effect after the other two, which a reload
    // would have undone.
    EXPECT_EQ(Eval("String(window.scrollY > 2000)"), "true");
    ASSERT_EQ(m_browser->commands.size(), 1u);
    EXPECT_EQ(m_browser->commands[0].first, "cmd");
    EXPECT_EQ(m_browser->commands[0].second, std::vector<std::string>{"a"});
}

TEST_F(BrowserTest, FramesOfOtherOriginsInAProgramPageAreRefused)
{
    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    // Four attempts to get through: the wrapper object, a posted string, a posted object, and a
    // posted link address. Each has its own try block so that an exception in one does not keep
    // the next from running. The text uses only single quotes because it is placed inside a
    // double-quoted src attribute.
    const std::string frameScript =
        "<script>try{window.external.Pause();}catch(e){}"
        "try{window.webkit.messageHandlers.ksHost.postMessage(JSON.stringify({m:'Pause',a:[]}));}catch(e){}"
        "try{window.webkit.messageHandlers.ksHost.postMessage({m:'Pause',a:[]});}catch(e){}"
        "try{window.webkit.messageHandlers.ksHost.postMessage(JSON.stringify("
        "{n:'about:blankdictionary?book=dictionary&va=evil'}));}catch(e){}"
        "document.title='ran';</script>";
    std::vector<wxString> words;
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent& event) { words.push_back(event.GetString()); });
    m_browser->WriteHTML("<body><iframe id='f' src=\"data:text/html," + frameScript + "\"></iframe></body>");
    // A frame's initial blank document can be read by its parent, while a data: page cannot. The
    // null therefore shows that the foreign page has replaced it.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Eval("String(document.getElementById('f').contentDocument === null)") == "true"; }, 3000));
    test::PumpFor(500);
    EXPECT_EQ(external.calls.size(), 0u);
    EXPECT_TRUE(words.empty());
    // The page's own calls still work, and so do those of its frames of the same origin.
    m_browser->ExecScript("window.external.Resume();", "JAVASCRIPT");
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() == 1; }, 3000));
    EXPECT_EQ(external.calls[0].first, 12376);
    // A frame without an address takes the origin of its parent. The call is made right after the
    // frame is added, so window.external must be there at once, without waiting for a load.
    m_browser->ExecScript("var g = document.createElement('iframe'); document.body.appendChild(g);"
                          "g.contentWindow.external.OnPronounce();",
                          "JAVASCRIPT");
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() == 2; }, 3000));
    EXPECT_EQ(external.calls[1].first, 12372);
}

TEST_F(BrowserTest, EditsIssuedBeforeANavigationDoNotLandInTheNewPage)
{
    // In the first pass the edits are queued because the control's first page has not loaded yet;
    // the second starts from the page written at the end of the first.
    for (const char* when : {"during the first load", "after a page was written"}) {
        SCOPED_TRACE(when);
        m_browser->WriteHTML("<p id='old'>old</p>");
        // The old page has no "greeting" but the new one does. If this edit were held back too
        // long, it would replace the text served from the executable.
        m_browser->SetInnerHTML("greeting", "from the old page");
        m_browser->Navigate("res://Kestrone.exe/TEST.HTM");
        // Issued after the navigation, so it belongs to the new page and has to wait for that page
        // to load.
        m_browser->SetElementAttribute("greeting", "data-new", "1");
        EXPECT_EQ(Eval("document.getElementById('greeting').textContent"), "Served from the executable");
        EXPECT_EQ(Eval("document.getElementById('greeting').getAttribute('data-new')"), "1");
        EXPECT_FALSE(m_browser->ElementExists("old"));
        EXPECT_EQ(Eval("location.href"), "res://Kestrone.exe/TEST.HTM");
        m_browser->WriteHTML("<p id='written'>w</p>");
        EXPECT_TRUE(m_browser->ElementExists("written"));
    }
}

namespace {

/// Keeps the addresses the control hands to the user's browser instead of opening them.
class LauncherRecorder {
public:
    LauncherRecorder()
    {
        // The launcher is static and captures this object, so the destructor has to reset it
        // before the recorder goes away.
        CHtmlBrowserCtrl::SetBrowserLauncher([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    ~LauncherRecorder() { CHtmlBrowserCtrl::SetBrowserLauncher({}); }
    std::vector<std::string> urls;
};

} // namespace

TEST_F(BrowserTest, WebAddressesInAProgramPageOpenInTheUsersBrowser)
{
    LauncherRecorder launcher;
    std::vector<wxString> words;
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent& event) { words.push_back(event.GetString()); });
    m_browser->WriteHTML("<body><p id='p'>stay</p><a id='w' href='https://example.org/Word?q=a%20b'>web</a>"
                         "<a id='n' target='_blank' href='http://127.0.0.1:9/new'>new window</a>"
                         "<a id='d' href='dictionary?book=dictionary&amp;va=abase'>abase</a></body>");
    // The number identifies the page as written. It staying the same after each click shows that
    // the page was neither replaced nor written again.
    const std::uint64_t page = m_browser->WrittenPage();
    const struct {
        const char* link;
        const char* opened;
    } cases[] = {{"w", "https://example.org/Word?q=a%20b"}, {"n", "http://127.0.0.1:9/new"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::size_t before = launcher.urls.size();
        // The second link opens a new window, which WebKit allows only for a real user action, so
        // a scripted click would not do.
        RealClick(c.link);
        ASSERT_TRUE(test::PumpUntil([&] { return launcher.urls.size() > before; }, 3000));
        EXPECT_EQ(launcher.urls.back(), c.opened);
        test::PumpFor(100);
        EXPECT_EQ(Eval("location.href"), "about:blank");
        EXPECT_EQ(Eval("document.getElementById('p').textContent"), "stay");
        EXPECT_EQ(m_browser->WrittenPage(), page);
    }
    // Relative links on the same page still go to the dictionary handler after the web links have
    // been used, and the launcher count stays at 2.
    Click("d");
    ASSERT_TRUE(test::PumpUntil([&] { return words.size() == 1; }, 3000));
    EXPECT_EQ(words[0], "abase");
    EXPECT_EQ(launcher.urls.size(), 2u);
}

TEST_F(BrowserTest, AProgramPageWrittenAfterAWebPageIsAProgramPageAgain)
{
    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    // The web page keeps calling; none of its calls may ever be answered.
    m_browser->Navigate("data:text/html,<p id='web'>web</p><script>setInterval(function(){"
                        "try{window.external.Pause();}catch(e){}},20);</script>");
    EXPECT_TRUE(m_browser->ElementExists("web"));
    test::PumpFor(100);
    m_browser->WriteHTML("<body><p id='own'>own</p></body>");
    m_browser->SetInnerHTML("own", "edited");
    EXPECT_EQ(Eval("document.getElementById('own').textContent"), "edited");
    EXPECT_EQ(Eval("location.href"), "about:blank");
    // Long enough for several more ticks of the old page's timer, had it survived the change.
    test::PumpFor(200);
    EXPECT_EQ(external.calls.size(), 0u);
    m_browser->ExecScript("window.external.Resume();", "JAVASCRIPT");
    ASSERT_TRUE(test::PumpUntil([&] { return !external.calls.empty(); }, 3000));
    test::PumpFor(100);
    ASSERT_EQ(external.calls.size(), 1u);
    // 12376 is Resume, the program page's own call. A leftover call from the web page would have
    // shown up as 12375.
    EXPECT_EQ(external.calls[0].first, 12376);
}

TEST_F(BrowserTest, TheWrittenPageIsForgottenByAnyLoadTheControlDidNotMake)
{
    const struct {
        const char* what;
        const char* script;
    } loads[] = {{"a reload", "location.reload();"},
                 {"a link", "location.href = 'res://Kestrone.exe/TEST.HTM';"},
                 {"the web process ending", nullptr}};
    // A null script stands for the case that no page script can cause: the web process is ended
    // through WebKit directly.
    for (const auto& load : loads) {
        SCOPED_TRACE(load.what);
        m_browser->WriteHTML("<p id='p'>written</p>");
        const std::uint64_t page = m_browser->WrittenPage();
        EXPECT_NE(page, 0u);
        EXPECT_EQ(Eval("document.getElementById('p').textContent"), "written");
        if (load.script)
            m_browser->ExecScript(load.script, "JAVASCRIPT");
        else
            webkit_web_view_terminate_web_process(static_cast<WebKitWebView*>(m_browser->GetWebView()->GetNativeBackend()));
        // Zero means that no written page is shown. The control notices the loss through the event
        // loop, so the change has to be waited for.
        ASSERT_TRUE(test::PumpUntil([&] { return m_browser->WrittenPage() == 0; }, 3000));
        // The control writes its next page into a working view.
        m_browser->WriteHTML("<p id='again'>again</p>");
        // Numbers grow from one written page to the next, so a number remembered from before the
        // loss cannot match the new page.
        EXPECT_GT(m_browser->WrittenPage(), page);
        EXPECT_EQ(Eval("document.getElementById('again').textContent"), "again");
    }
}

TEST_F(BrowserTest, PageCallsDuringAValueWaitRunAfterIt)
{
    RecordingExternal external;
    CCustomControlSite::SetApplicationExternal(&external);
    m_browser->WriteHTML("<p>calls</p>");
    // Waiting for an answer here gets the page's load out of the way before the timing below
    // matters.
    EXPECT_EQ(Eval("'ready'"), "ready");
    // The call is posted before the page starts its long answer, so it arrives during the wait.
    EXPECT_EQ(Eval("window.external.Pause(); window.external.Resume();"
                   "var t = Date.now(); while (Date.now() - t < 150) {} 'answered'"),
              "answered");
    // Calls that arrive during the wait are held back and delivered later in their order.
    // Otherwise the receiver would run in the middle of whatever code had asked for the value.
    EXPECT_TRUE(external.calls.empty()) << "a page call ran inside the wait";
    ASSERT_TRUE(test::PumpUntil([&] { return external.calls.size() == 2; }, 3000));
    EXPECT_EQ(external.calls[0].first, 12375);
    EXPECT_EQ(external.calls[1].first, 12376);
}
