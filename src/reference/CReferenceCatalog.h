#pragma once
#include "reference/CLookupSource.h"

class CXmlDocument;

#include <memory>
#include <string>
#include <vector>

/// The ten reference windows: per window kind its title, style sheet, lookup source, display
/// setting command and the one window.external method its page may call.
class CReferenceCatalog {
public:
    enum class SourceKind { Table, EntryText, Query, Root };

    struct Entry {
        int kind;                ///< WindowKind
        int titleId;             ///< string id, also the command that opens the window
        int styleSheetId;        ///< string id of the style sheet's file name
        int displayCommand;      ///< 0: the window has no display settings
        int doubleClickDispId;   ///< the page's double-click method
        SourceKind source;
        const char* database;
        const char* table;       ///< table kinds: the (entry) table
        const char* detailTable; ///< entry text kind: the text table
        /// The columns that hold stored markup (the download window's importers write them);
        /// none for the windows whose data is plain text.
        std::vector<std::string> markupColumns;
    };

    static const std::vector<Entry>& All();
    /// Null for a kind that is no reference window.
    static const Entry* Find(int kind);

    /// The source of a window, with the filters as the settings hold them now.
    static std::unique_ptr<CLookupSource> CreateSource(const Entry& entry);

    static constexpr const char* kWordIndex = "Word";
    /// The sample questions of a word; "%s" takes the question-source exclusion clause.
    static constexpr const char* kPaperTestsSql =
        "SELECT * FROM PaperTests INNER JOIN PaperTestsIndex ON PaperTests.ID = PaperTestsIndex.ID "
        "WHERE (PaperTestsIndex.Word = ?) %s";
    /// The roots of a word, once per MemWord row of the word that names the root.
    static const std::string& MemRootSql();
    /// Under each root: only the word itself (criteria 1), or every word sharing the root.
    static const std::string& MemWordSql(unsigned long criteria);
    /// Cleans the stored markup columns of every row and child row as the importers clean what
    /// they store, so that a page never carries script or links out of the program whatever
    /// the database holds.
    static void CleanStoredMarkup(const Entry& entry, CXmlDocument& data);
    /// The sample question query with the exclusion clause, which is made of the constant source
    /// names only.
    static std::string PaperTestsSql(const std::string& exclusionClause);
};
