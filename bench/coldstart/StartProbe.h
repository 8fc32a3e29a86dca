#pragma once
// What the cold-start probes share: they watch a web view until its page's word element holds
// text, print the wall-clock time of that moment, then optionally step through words and wait.
#include <functional>
#include <string>

class wxWebView;

namespace coldstart {

/// Wall-clock nanoseconds since the epoch, comparable with `date +%s%N`.
long long NowNs();

/// Polls the view; once "word" holds text prints "filled <ns since the epoch>" and the page's
/// markup to `dumpTo` when given, then runs `steps` times `step`, prints "ready" and waits.
void Watch(wxWebView* view, int steps, std::function<void(int)> step, const std::string& dumpTo);
/// Runs the script in the view and waits for its value with the loop running.
std::string Value(wxWebView* view, const std::string& script);
/// The --words N and --dump FILE arguments.
int StepsArgument(int argc, char** argv);
std::string DumpArgument(int argc, char** argv);

} // namespace coldstart
