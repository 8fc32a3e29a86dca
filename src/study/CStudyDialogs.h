#pragma once
#include "study/IStudyDialogs.h"

#include <functional>
#include <memory>

class wxWindow;
class CWordFilterDlg;

/// The study session's dialogs as the program shows them: the book selection, the review
/// selection, the word filter and the question about a missing sound. The word filter dialog is
/// built once, at its first use, without a parent, and keeps its values for as long as this
/// object lives.
class CStudyDialogs : public IStudyDialogs {
public:
    /// `owner` gives the window the dialogs belong to (the main frame), asked at each use.
    explicit CStudyDialogs(std::function<wxWindow*()> owner);
    ~CStudyDialogs() override;
    CStudyDialogs(const CStudyDialogs&) = delete;
    CStudyDialogs& operator=(const CStudyDialogs&) = delete;

    std::optional<std::string> SelectBook(const std::shared_ptr<ado::Connection>& connection,
                                          const std::string& currentBook) override;
    std::optional<ReviewChoice> SelectReviewWords(const std::shared_ptr<ado::Connection>& connection,
                                                  const std::string& currentBook, bool reminder) override;
    FilterEnding RunWordFilter() override;
    CWordFilter BuildWordFilter() override;
    bool AskDownloadPronunciation() override;

private:
    struct Destroyer {
        void operator()(CWordFilterDlg* dialog) const;
    };

    wxWindow* Owner() const;
    CWordFilterDlg& Filter();

    std::function<wxWindow*()> m_owner;
    std::unique_ptr<CWordFilterDlg, Destroyer> m_filter;
};
