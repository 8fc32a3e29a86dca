#pragma once
#include "foundation/browser/CHtmlBrowserCtrl.h"

/// The result page's browser: a "kestrone:app/gotoquestion?N" link chooses question N (1-based;
/// 0 when the number is missing or not a number) and closes the dialog the browser is in.
class CQuestionBrowser : public CHtmlBrowserCtrl {
public:
    using CHtmlBrowserCtrl::CHtmlBrowserCtrl;

    /// -1 until a link chose a question.
    long GetChosenNumber() const { return m_chosen; }
    bool OnAppCmd(const std::string& command, const std::vector<std::string>& parameters) override;

private:
    long m_chosen = -1;
};
