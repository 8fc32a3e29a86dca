#pragma once
#include "foundation/ado/CAdoTable.h"
#include "reference/download/CDownloadTask.h"
#include "reference/download/COnlineSource.h"

#include <string>
#include <vector>

/// One sense of a thesaurus entry.
struct CThesaurusSense {
    std::string Definition, Synonyms, Related, Contrasted, Idioms, Antonyms;
};

/// Importer of the M-W thesaurus pages: one row per entry in "MWThesEntry" and one per sense (at
/// most five) in "MWThesText" of "MWThes.mdb"; the page's further entries come out as follow-up
/// downloads.
class CMWThesSource : public COnlineSource {
public:
    static constexpr size_t kMaxEntry = 50;
    static constexpr size_t kMaxSenses = 5;

    CMWThesSource(std::string site, std::string dataDirectory);

    bool HasWord(const std::string& word);
    bool Import(const CDownloadTask& task);
    int GetTaskCount() const { return m_page.entries.empty() ? 0 : int(m_page.entries.size()) - 1; }
    bool GetDownloadTask(int n, CDownloadTask& task) const;

    bool ParseEntry(const std::string& tableHtml);
    const std::vector<CThesaurusSense>& Senses() const { return m_senses; }
    const std::string& EntryWord() const { return m_entryWord; }
    const std::string& Function() const { return m_function; }

private:
    /// Reads the sense from the front of the text, leaving the text at the next sense.
    void ParseSense(std::string& text, int i);
    bool Store();

    CAdoTable m_db;
    std::string m_site;
    std::string m_dataDirectory;
    std::string m_word, m_entryWord, m_function;
    std::vector<CThesaurusSense> m_senses;
    EntryList m_page;
};
