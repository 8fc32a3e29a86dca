// Saved M-W dictionary pages of any bytes, imported as a word's own page and as a derived entry:
// every stored field is clean markup, the stored sound name is empty or a plain .wav file name,
// the entry name is cut to its length, a re-import adds no row, and every follow-up download is a
// sound task for a plain .wav name or a derived page whose address values are percent-encoded.
#include "CleanedMarkupCheck.h"
#include "DownloadFuzzSupport.h"
#include "reference/download/CMWDictSource.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const fuzz::DownloadWorkspace workspace;
    workspace.FreshDatabase("MWDict");
    fuzz::ImportTwice<CMWDictSource>(workspace, std::string(reinterpret_cast<const char*>(data), size), "MWDict",
                                     "MWDict.mdb", "SELECT COUNT(*) FROM MWDict",
                                     [](const CDownloadTask& task, const std::string& word) {
                                         if (task.Kind == "MWWav")
                                             fuzz::CheckSoundTask(task, workspace.Dir());
                                         else if (task.Kind == "MWDict(D)")
                                             fuzz::CheckDerivedTask(task, "dictionary", word);
                                         else
                                             fuzz::Fail("a task of another kind", task.Kind);
                                     });
    for (const auto& row : workspace.Rows("MWDict.mdb", "SELECT Entry, Wav, MainEntry, Pronunciation, Function, "
                                                        "InflectedForms, Etymology, Date, Explanation FROM MWDict")) {
        if (fuzz::CharacterCount(row[0]) > CMWDictSource::kMaxEntry)
            fuzz::Fail("an entry name longer than stored names", row[0]);
        if (!fuzz::IsEmptyOrSafeSoundName(row[1]))
            fuzz::Fail("an unsafe sound name stored", row[1]);
        for (size_t i = 2; i < row.size(); ++i)
            fuzz::CheckCleaned(row[i]);
    }
    return 0;
}
