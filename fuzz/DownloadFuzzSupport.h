#pragma once
#include "reference/download/CDownloadTask.h"

#include <filesystem>
#include <string>
#include <vector>

/// What the page importer targets share: a data directory of their own that the settings name,
/// databases made fresh from their schema for every input, and the checks on what an import gives.
namespace fuzz {

extern const char kSite[];

[[noreturn]] void Fail(const char* what, const std::string& near);

class DownloadWorkspace {
public:
    /// A folder under $TMPDIR with the settings pointing at it; every message box aborts.
    DownloadWorkspace();
    const std::string& Dir() const { return m_dir; }
    /// Removes the database and creates it from data/schema/<name>.sql.
    void FreshDatabase(const std::string& name) const;
    /// Writes the input as the saved page and returns its path.
    std::string WritePage(const std::string& bytes) const;
    /// Every row of the query, each column as text ("" for null).
    std::vector<std::vector<std::string>> Rows(const std::string& database, const std::string& sql) const;

private:
    std::string m_dir;
};

/// A sound task: the name is a plain .wav file name, fetched from its sound folder and saved in
/// the data directory's wav folder.
void CheckSoundTask(const CDownloadTask& task, const std::string& dataDirectory);
/// A derived entry task: its address is "<site>/cgi-bin/<script>?" and key=value pairs whose values
/// are percent-encoded (unreserved characters and %XX only), the word and the entry among them as
/// given.
void CheckDerivedTask(const CDownloadTask& task, const std::string& script, const std::string& word);
/// Whether the name is empty or a plain .wav file name.
bool IsEmptyOrSafeSoundName(const std::string& name);
/// The number of characters of a UTF-8 text.
size_t CharacterCount(const std::string& text);

/// Imports the saved page twice with a fresh importer each time, for the word's own page (`kind`,
/// word "abandon") and for a derived entry (`kind` + "(D)", a word and an entry that need
/// encoding). Every follow-up task the importer gives is handed to `checkTask`; the second import
/// of the same page must leave the count of `countSql` as the first one did.
template <class Source, class CheckTask>
void ImportTwice(const DownloadWorkspace& workspace, const std::string& page, const std::string& kind,
                 const std::string& database, const std::string& countSql, CheckTask checkTask)
{
    struct Case {
        std::string kind, word, item;
    };
    const Case cases[] = {{kind, "abandon", ""}, {kind + "(D)", "o'clock na\xC3\xAFve", "x[2] & 100%"}};
    const std::string path = workspace.WritePage(page);
    for (const Case& c : cases) {
        std::string counted;
        for (int round = 0; round < 2; ++round) {
            Source source(kSite, workspace.Dir());
            if (!source.Init())
                Fail("the parser does not start", c.kind);
            const CDownloadTask task{c.kind, c.word, c.item, "", "", path};
            if (!source.Import(task))
                continue;
            CDownloadTask next;
            for (int n = 0; n < source.GetTaskCount(); ++n) {
                if (!source.GetDownloadTask(n, next))
                    Fail("a counted task that is missing", c.kind);
                checkTask(next, c.word);
            }
            if (source.GetDownloadTask(source.GetTaskCount(), next))
                Fail("a task beyond the count", next.Url);
            const std::string count = workspace.Rows(database, countSql).at(0).at(0);
            if (round == 1 && count != counted)
                Fail("a second import of the same page changed the row count", counted + " -> " + count);
            counted = count;
        }
    }
}

} // namespace fuzz
