// Saved M-W thesaurus pages of any bytes, imported as a word's own page and as a derived entry:
// every stored field is clean markup, an entry has at most five senses, the entry name is cut
// to its length, a re-import adds no row, and every follow-up download is a derived page whose
// address values are percent-encoded.
#include "CleanedMarkupCheck.h"
#include "DownloadFuzzSupport.h"
#include "reference/download/CMWThesSource.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const fuzz::DownloadWorkspace workspace;
    workspace.FreshDatabase("MWThes");
    fuzz::ImportTwice<CMWThesSource>(
        workspace, std::string(reinterpret_cast<const char*>(data), size), "MWThes", "MWThes.mdb",
        "SELECT (SELECT COUNT(*) FROM MWThesEntry) || '/' || (SELECT COUNT(*) FROM MWThesText)",
        [](const CDownloadTask& task, const std::string& word) {
            if (task.Kind != "MWThes(D)")
                fuzz::Fail("a task of another kind", task.Kind);
            fuzz::CheckDerivedTask(task, "thesaurus", word);
        });
    for (const auto& row : workspace.Rows("MWThes.mdb", "SELECT Entry, EntryWord, Function FROM MWThesEntry")) {
        if (fuzz::CharacterCount(row[0]) > CMWThesSource::kMaxEntry)
            fuzz::Fail("an entry name longer than stored names", row[0]);
        fuzz::CheckCleaned(row[1]);
        fuzz::CheckCleaned(row[2]);
    }
    for (const auto& row : workspace.Rows("MWThes.mdb", "SELECT Definition, Synonyms, Related, Contrasted, Antonyms, "
                                                        "Idioms FROM MWThesText"))
        for (const std::string& field : row)
            fuzz::CheckCleaned(field);
    const auto senses = workspace.Rows("MWThes.mdb", "SELECT COUNT(*) FROM MWThesText GROUP BY Word, Entry "
                                                     "HAVING COUNT(*) > 5");
    if (!senses.empty())
        fuzz::Fail("an entry with more than five senses", senses[0][0]);
    return 0;
}
