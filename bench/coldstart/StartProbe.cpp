/*
 * Measures when a web view first shows a word, and drives further steps after that. Watch starts a
 * timer whose handler asks the page through Value; the first answer that is not empty stops the
 * timer, prints the time and runs the steps. Value waits by dispatching events, so other handlers,
 * the timer's included, can run during the wait. An event loop must therefore be active.
 */
#include "StartProbe.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/webview.h>

namespace coldstart {

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

const char* Argument(int argc, char** argv, const char* name)
{
    // A name that comes last, with no value after it, is not found.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

struct Watcher {
    wxWebView* view;
    int steps;
    std::function<void(int)> step;
    std::string dumpTo;
    wxTimer timer;
    // Set while a question is pending, because the timer can fire again inside Value's wait and
    // would start a nested one.
    bool asking = false;
};

} // namespace

std::string Value(wxWebView* view, const std::string& script)
{
    static std::uintptr_t count = 0;
    void* token = reinterpret_cast<void*>(++count);
    bool done = false;
    std::string value;
    auto handler = [&](wxWebViewEvent& event) {
        if (event.GetClientData() != token)
            return event.Skip();
        done = true;
        // A script error gives an empty string, which Watch takes as not filled yet.
        value = event.IsError() ? "" : event.GetString().ToStdString(wxConvUTF8);
    };
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, handler);
    view->RunScriptAsync(wxString::FromUTF8(script), token);
    while (!done)
        wxEventLoopBase::GetActive()->DispatchTimeout(1);
    // The handler refers to this call's locals, so it must not stay bound after the return.
    view->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, handler);
    return value;
}

void Watch(wxWebView* view, int steps, std::function<void(int)> step, const std::string& dumpTo)
{
    // Lives on the heap because the timer fires after Watch has returned.
    auto* watcher = new Watcher{view, steps, std::move(step), dumpTo, {}, false};
    watcher->timer.Bind(wxEVT_TIMER, [watcher](wxTimerEvent&) {
        if (watcher->asking)
            return;
        watcher->asking = true;
        const std::string word =
            Value(watcher->view, "(function(e){return e ? e.textContent : '';})(document.getElementById('word'))");
        watcher->asking = false;
        if (word.empty())
            return;
        watcher->timer.Stop();
        // Printed before the dump, so that fetching the markup does not delay the time reported.
        std::printf("filled %lld\n", NowNs());
        std::fflush(stdout);
        if (!watcher->dumpTo.empty())
            std::ofstream(watcher->dumpTo) << Value(watcher->view, "document.documentElement.outerHTML");
        for (int i = 0; i < watcher->steps; ++i)
            watcher->step(i);
        std::printf("ready\n");
        std::fflush(stdout);
    });
    watcher->timer.Start(2);
}

int StepsArgument(int argc, char** argv)
{
    const char* value = Argument(argc, argv, "--words");
    return value ? std::atoi(value) : 0;
}

std::string DumpArgument(int argc, char** argv)
{
    const char* value = Argument(argc, argv, "--dump");
    return value ? value : "";
}

} // namespace coldstart
