#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ado {
class Connection;
class Recordset;
}

namespace books {

/// The rows of the criterion dialog, numbered as its radio buttons are.
enum class CriterionRow { None = -1, WordSource = 0, Difficulty = 1, StudyTimes = 2, LastStudied = 3, WordRange = 4, Diy = 5 };

/// What the criterion dialog's controls hold; an empty text is a list with nothing chosen.
struct CriterionInput {
    CriterionRow row = CriterionRow::None;
    std::string operation;
    std::string value;      ///< the level, the count, or the Word Range text
    std::string bookTable;  ///< Word Source: the chosen book's table or view
    int year = 0, month = 0, day = 0;
    std::string diyText;
};

enum class CriterionCheck { Ok, NoRow, Insufficient };

/// The operations the lists offer, in their order.
const std::vector<std::string>& CompareOperations();
const std::vector<std::string>& SourceOperations();

/// One criterion's text in the user's criteria language (Jet's forms: "text", #y/m/d#), or why
/// there is none. Values the user typed are written as literals that hold them exactly.
CriterionCheck BuildCriterion(const CriterionInput& input, std::string& text);

struct Criterion {
    bool orRelation = false;
    std::string text;
};

/// "(c1) And (c2) Or (c3)": the first row's relation is not used; no rows give "true".
std::string JoinCriteria(const std::vector<Criterion>& criteria);

/// Opens, read-only, the words of "Kestrone" that meet the joined criteria, ordered by Word.
/// The criteria are the user's own: they may only read, as one statement. Throws ado::ComError.
std::shared_ptr<ado::Recordset> OpenCriteriaQuery(const std::shared_ptr<ado::Connection>& connection,
                                                  const std::string& criteria);

/// Adds each word of the query once to the book's table. A failure throws ado::ComError; the
/// words added before it stay.
void FillNewBook(ado::Connection& connection, const std::string& book, ado::Recordset& words,
                 const std::function<void(size_t done, size_t total)>& progress);

} // namespace books
