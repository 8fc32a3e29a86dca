#pragma once
#include "platform/recordset/Fields.h"
#include "platform/recordset/Recordset.h"

#include <string>

/// What the New Drilling Section dialog gives back: the subject, the two counts as typed, and the
/// section to review (-1 for a new section).
struct DrillingChoice {
    int subject = -1;
    std::string minutes;
    std::string questions;
    long drillNumber = -1;
};

/// The window a drilling run shows itself in: its dialogs, its page and its close.
class IDrillHost {
public:
    virtual ~IDrillHost() = default;

    /// Runs the New Drilling Section dialog, starting from choice.subject; false when cancelled.
    virtual bool RunNewDrillingDialog(DrillingChoice& choice) = 0;
    /// Loads the style sheet of that file name from the data folder; false when it failed.
    virtual bool LoadStyleSheet(const std::string& fileName) = 0;
    /// Loads the page resource; with onlyIfOther, a page that is shown or loading already stays.
    virtual void ShowPage(const std::string& page, bool onlyIfOther) = 0;
    /// Renders the record into the page's element "Subject" with the loaded style sheet.
    virtual bool RenderQuestion(const ado::FieldsPtr& fields) = 0;
    virtual void SetElementText(const std::string& id, const std::string& text) = 0;
    virtual void RunScript(const std::string& script) = 0;
    /// The Drilling Result dialog on the questions; the 1-based question chosen, or -1.
    virtual long RunResultDialog(const ado::RecordsetPtr& questions) = 0;
    /// The Correct Explanation dialog on the questions' current record.
    virtual void RunCorrectExplanation(const ado::RecordsetPtr& questions) = 0;
    /// Closes the window once the current call has returned.
    virtual void PostClose() = 0;
};
