#pragma once
#include "foundation/ado/CAdoLookupTable.h"
#include "reference/download/COnlineSource.h"

#include <string>

struct CDownloadTask;

/// Importer of the DrEye English-Chinese dictionary pages: one row per word in table "DrEye" of
/// "DrEye.mdb", one column per page kind ("DrEye", "DrEye(I)", "DrEye(A)"). What is stored is
/// cleaned of anything active before it is written.
class CDrEyeSource : public COnlineSource {
public:
    CDrEyeSource();

    bool HasWord(const std::string& word);
    /// True when a row was stored; a page that does not fit fails without a message, a database
    /// error with the error box.
    bool Import(const CDownloadTask& task);
    platform::XmlDocHandle LoadPage(const std::string& path);

    /// The body's markup from the title block up to the first CENTER after it.
    bool ExtractTitleBlock(xmlDocPtr document);
    /// Fails when the title is not the word (in any letter case).
    bool FormatPhonetics();
    void CutToExplanation();
    void FormatWordList();
    bool Store(const CDownloadTask& task);

    const std::string& ExtractedHtml() const { return m_html; }
    void SetWord(const std::string& word) { m_word = word; }
    void SetExtractedHtml(const std::string& html) { m_html = html; }

private:
    CAdoLookupTable m_table;
    std::string m_word;
    std::string m_html;
};
