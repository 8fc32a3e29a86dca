#pragma once
#include "platform/markup/XmlHandles.h"
#include "platform/recordset/ComError.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

/// Base of the dictionary page importers: reads a saved page as 8-bit text and parses it into a
/// document whose body the importers cut apart with text markers.
class COnlineSource {
public:
    COnlineSource() = default;
    virtual ~COnlineSource() = default;
    COnlineSource(const COnlineSource&) = delete;
    COnlineSource& operator=(const COnlineSource&) = delete;

    /// Sets the parser up; parsing fails until this has succeeded.
    virtual bool Init();
    /// The page text: the bytes up to the first zero byte, as UTF-8 when they are UTF-8, else with
    /// each 0xB7 before a byte of 0x01-0x9F made a '.' and read as GB18030. False when the file
    /// cannot be read.
    bool LoadFile(const std::string& path);
    /// Null when the page text is empty or cannot be parsed.
    platform::XmlDocHandle Parse() const;
    const std::string& PageText() const { return m_pageText; }
    /// Shows the database failures kept from imports that ran on another thread; called on the
    /// thread that made the importer.
    void ShowHeldErrors();

    /// The n-th (0-based) TABLE element, in document order, whose markup contains the marker.
    static xmlNodePtr FindTable(xmlDocPtr document, const std::string& marker, int n);
    /// The entry list of a page: the "jump" drop-down of form "entry" inside the table (at most
    /// ten options, those `take` accepts) and the value of its INPUT "list". False when the form
    /// or its "list" is missing; true with no entries when there is no drop-down.
    static bool ReadEntryList(xmlNodePtr table, bool (*take)(const std::string& option, const std::string& word),
                              const std::string& word, std::vector<std::string>& entries, std::string& list);
    /// The first characters of a UTF-8 text, whole characters only.
    static std::string FirstCharacters(const std::string& text, size_t count);
    /// The same for cleaned markup, ending before a tag or character reference that the count cuts
    /// through, so that the text after it in a page cannot become part of a cut tag.
    static std::string FirstCharactersOfMarkup(const std::string& markup, size_t count);
    /// The text after the label up to the next "<BR>", searched from `from`; npos when the label is
    /// missing (the field is then empty and `from` stays). Sets `missingBreak` when there is a
    /// label but no "<BR>" after it.
    static std::string LabelledField(const std::string& text, const std::string& label, size_t& from,
                                     bool& missingBreak);
    /// Every occurrence of `from` replaced by `to`, from left to right; what a replacement put in
    /// is not searched again.
    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

protected:
    /// What an entry page import keeps: the page's further entries, its list value and the name of
    /// the entry it stores.
    struct EntryList {
        std::vector<std::string> entries;
        std::string list;
        std::string entryName;
    };
    /// The steps the M-W pages share: the page's fourth table holding the marker, its entry parsed
    /// by `parse`, then, for the word's own page (`ownPage`), its entry list (the first entry
    /// names it), else the task's item. False at the first step that fails.
    bool ReadEntryPage(const std::string& path, const std::string& word, const std::string& item, bool ownPage,
                       const std::string& marker, const std::function<bool(const std::string&)>& parse,
                       bool (*take)(const std::string&, const std::string&), EntryList& list);

    /// A database failure: the error box at once on the thread that made the importer; on any
    /// other (the downloader's worker, which must open no window) it is kept for ShowHeldErrors.
    void ReportComError(const ado::ComError& error);

    std::string m_pageText;
    bool m_parserReady = false;

private:
    std::thread::id m_homeThread = std::this_thread::get_id();
    std::vector<ado::ComError> m_heldErrors;
};
