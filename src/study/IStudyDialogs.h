#pragma once
#include <memory>
#include <optional>
#include <string>

namespace ado {
class Connection;
}
class CWordFilter;

/// The modal dialogs the study session runs. The program's dialogs fill it in; each call
/// returns when its dialog has closed.
class IStudyDialogs {
public:
    struct ReviewChoice {
        std::string criterion; ///< the condition picking the chosen words; may be empty
        bool byTesting = false; ///< review them in the word test
    };
    enum class FilterEnding { Apply, Remove, Close };

    virtual ~IStudyDialogs() = default;

    /// The word book chosen, preset with `currentBook`; none when cancelled.
    virtual std::optional<std::string> SelectBook(const std::shared_ptr<ado::Connection>& connection,
                                                  const std::string& currentBook) = 0;
    /// The review selection, in its reminder form when `reminder` is set; none when cancelled.
    virtual std::optional<ReviewChoice> SelectReviewWords(const std::shared_ptr<ado::Connection>& connection,
                                                          const std::string& currentBook, bool reminder) = 0;
    /// The word filter dialog, which keeps its values between runs.
    virtual FilterEnding RunWordFilter() = 0;
    /// The filter of the values the dialog holds. Throws ado::ComError when they do not parse.
    virtual CWordFilter BuildWordFilter() = 0;
    /// Asks whether to fetch the sound of a word that has none; true for yes.
    virtual bool AskDownloadPronunciation() = 0;
};
