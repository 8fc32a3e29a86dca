#pragma once
#include "drill/IDrillHost.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/DateTime.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

/// The subject of a section; the questions' Type column holds it plus one.
enum DrillSubject : int {
    subjectNone = -1,
    subjectAntonyms = 0,
    subjectAnalogies = 1,
    subjectSentenceCompletion = 2,
};

/// Timed GRE verbal sections on the question database: asking for a section, drawing unused
/// questions that pass the source filter, recording each answer, storing the section in one
/// transaction, and reviewing it. Each page method is taken only in its own state: while drilling
/// the answer, the end and the quit; while reviewing the moves, the result, the explanation and
/// the exit. No display: the host shows the dialogs and the page.
class CDrilling {
public:
    enum class State { Asking, Drilling, Review, Idle, Closed };
    /// A subject's page resources and the string id of its style sheet's file name.
    struct SubjectPages {
        const char* drill;
        const char* review;
        int styleSheet;
    };
    /// The exclusion clause of the question source filter, SQL made only of the source names.
    using ClauseSource = std::function<std::string()>;

    CDrilling(IDrillHost& host, std::filesystem::path database, ClauseSource clause);
    ~CDrilling();

    void SetSubject(int subject) { m_subject = subject; }
    int GetSubject() const { return m_subject; }
    /// A fixed seed for the draws; otherwise each draw is seeded from the clock.
    void SetSeed(unsigned seed) { m_seed = seed; }
    State GetState() const { return m_state; }
    int GetErrorCount() const { return m_errors; }
    const ado::RecordsetPtr& GetQuestions() const { return m_questions; }
    const std::string& GetDrillPage() const { return m_drillPage; }
    const std::string& GetReviewPage() const { return m_reviewPage; }

    /// Any subject but 0 and 1 takes the sentence pages.
    static const SubjectPages& PagesOf(int subject);
    /// Takes the subject's page names and loads its style sheet.
    bool SelectPages();
    /// Asks for a section; a new one starts drilling, a past one is reviewed. False when the
    /// dialog was cancelled (the window closes) or no section could start (idle).
    bool BeginDrilling();
    /// The ids of n unused questions of the subject that pass the filter, in draw order; empty
    /// (after a box) when there are fewer.
    std::vector<long> RetrieveSubjectIdsForTest(long count);
    /// Shows the 0-based question; false, with nothing changed, outside the section.
    bool ShowSubjectByNumber(long index);

    // The page's methods; false when refused (wrong state or value), with nothing changed.
    /// Only "" (no choice when the time ran out) and "A" to "E" are answers.
    bool OnAnswerConfirm(const std::string& answer, long elapsedMs);
    bool OnDrillingEnd(bool report);
    bool OnQuitDrilling();
    bool OnGotoNextSentence();
    bool OnGotoPreviousSentence();
    bool OnShowDrillingResult();
    bool OnCorrectExplanation();
    bool OnExitDrillingReview();

    /// Stores the section: the Drilling row and every question's drill number, answer, position
    /// and time, all or nothing. False after a box naming the error.
    bool CommitDrilling();
    /// Discards the pending section.
    bool RollbackDrilling();
    /// The window closes: the pending section is discarded.
    void OnClose();

    static bool IsAnswer(const std::string& answer);
    /// The leading decimal number of a typed count, 0 when it has none.
    static long ParseCount(const std::string& text);

private:
    struct PendingSection {
        ado::DateTime time;
        int subject;
        long questions;
        long minutes;
    };

    bool StartSection(const DrillingChoice& choice);
    bool StartReview(long drillNumber);
    void AskAgain();
    void OpenQuestions(const std::vector<long>& ids);
    long Position() const;
    long Count() const;

    IDrillHost& m_host;
    std::filesystem::path m_database;
    ClauseSource m_clause;
    ado::ConnectionPtr m_connection;
    ado::RecordsetPtr m_questions;
    std::optional<PendingSection> m_pending;
    int m_errors = 0;
    std::string m_drillPage;
    std::string m_reviewPage;
    int m_subject = subjectNone;
    State m_state = State::Asking;
    std::optional<unsigned> m_seed;
};
