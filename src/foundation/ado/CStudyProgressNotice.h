#pragma once
#include "platform/recordset/ComError.h"

/// The report of a study-progress write (a study mark, a difficulty, a new-word mark) that did not
/// reach the word database. A database the program may not write to is told once per run, with
/// what that means for the user; later refusals stay silent so that study goes on. Any other
/// failure shows the COM error box each time.
class CStudyProgressNotice {
public:
    static void Report(const ado::ComError& error);
    /// Starts a new run as far as the notice goes (tests run many in one process).
    static void Rearm();
};
