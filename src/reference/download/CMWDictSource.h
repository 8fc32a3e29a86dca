#pragma once
#include "foundation/ado/CAdoTable.h"
#include "reference/download/CDownloadTask.h"
#include "reference/download/COnlineSource.h"

#include <string>
#include <vector>

/// Importer of the M-W dictionary pages: one row per entry of a word in table "MWDict" of
/// "MWDict.mdb". The page's sound links become the program's pronounce links; the page's further
/// entries and its sound file come out as follow-up downloads.
class CMWDictSource : public COnlineSource {
public:
    static constexpr size_t kMaxEntry = 50;
    static constexpr size_t kMaxFunction = 60;
    static constexpr size_t kMaxLinks = 10;

    /// The sound and derived pages are fetched from `site`; the data directory receives them.
    CMWDictSource(std::string site, std::string dataDirectory);

    /// Whether the word has a row; GetWav and GetFunction then read its first row.
    bool HasWord(const std::string& word);
    bool Import(const CDownloadTask& task);
    int GetTaskCount() const;
    bool GetDownloadTask(int n, CDownloadTask& task) const;
    const std::string& GetWav() const { return m_rowWav; }
    const std::string& GetFunction() const { return m_rowFunction; }

    /// The entry block of the entry table's markup, with its links rewritten; false when it has
    /// none.
    bool ParseEntry(const std::string& tableHtml);
    /// Rewrites up to ten sound links; a sound name that is not a plain .wav file name leaves its
    /// link text as plain text and no sound.
    void RewriteAudioLinks(std::string& text);
    bool Store(const std::string& kind);

    const std::vector<std::string>& Sounds() const { return m_sounds; }
    const std::string& Explanation() const { return m_explanation; }

private:
    void ClearFields();

    CAdoTable m_db;
    std::string m_site;
    std::string m_dataDirectory;
    std::string m_word;
    std::string m_mainEntry, m_pronunciation, m_function, m_inflectedForms, m_etymology, m_date, m_explanation;
    EntryList m_page;
    std::vector<std::string> m_sounds;
    std::string m_rowWav, m_rowFunction;
};
