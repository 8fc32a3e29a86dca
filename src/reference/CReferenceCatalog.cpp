/*
 * Holds the fixed table that describes the reference windows and builds what each needs to look up
 * a word. Find picks an entry by window kind, and CreateSource turns its source kind, database and
 * table names into a lookup object, reading the filter settings for the sample questions and the
 * roots on the way. CleanStoredMarkup works on loaded data instead, using the entry's column list.
 * The table and the fixed SQL texts are function-local statics, so references to them stay valid
 * after the call.
 */
#include "reference/CReferenceCatalog.h"

#include "foundation/settings/CMemAidFilterSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/WindowKind.h"
#include "foundation/xml/CXmlDocument.h"
#include "platform/commands/CommandIds.h"
#include "platform/markup/HtmlMarkup.h"
#include "platform/markup/XmlHandles.h"
#include "reference/CEntryTextLookupSource.h"
#include "reference/CQueryLookupSource.h"
#include "reference/CRootLookupSource.h"
#include "reference/CTableLookupSource.h"

namespace {

using Kind = CReferenceCatalog::SourceKind;

// The window.external methods of the pages' double-clicks.
enum : int {
    // Each value appears in one entry below as its doubleClickDispId.
    kDblClickTaisha = 12346,
    kDblClickRedbook = 12347,
    kDblClickBarron = 12348,
    kDblClickFrequence = 12349,
    kDblClickMWDict = 12350,
    kDblClickMWThes = 12351,
    kDblClickPaperTests = 12352,
    kDblClickRainbow = 12353,
    kDblClickMemorization = 12355,
    kDblClickDrEye = 12379,
};

} // namespace

const std::vector<CReferenceCatalog::Entry>& CReferenceCatalog::All()
{
    // Built on the first call and not changed afterwards, which is why Find may hand out pointers
    // into it. The fields are filled by position, so a new member of Entry must be added in the
    // same place in each row. The Root and Query rows name no table because their SQL names the
    // tables itself.
    static const std::vector<Entry> entries = {
        {WK_MWDICT, cmd::ID_MWDICT, 61210, cmd::ID_DISPLAY_MWDICT, kDblClickMWDict, Kind::Table, "MWDict.mdb", "MWDict",
         nullptr,
         {"MainEntry", "Pronunciation", "Function", "InflectedForms", "Etymology", "Date", "Explanation"}},
        {WK_MWTHES, cmd::ID_MWTHES, 61212, cmd::ID_DISPLAY_MWTHES, kDblClickMWThes, Kind::EntryText, "MWThes.mdb",
         "MWThesEntry", "MWThesText",
         {"EntryWord", "Function", "Definition", "Synonyms", "Related", "Contrasted", "Antonyms", "Idioms"}},
        {WK_BARRON, cmd::ID_BARRON, 61220, cmd::ID_DISPLAY_BARRON, kDblClickBarron, Kind::Table, "Barron.mdb", "Barron",
         nullptr, {}},
        {WK_REDBOOK, cmd::ID_REDBOOK, 61222, cmd::ID_DISPLAY_REDBOOK, kDblClickRedbook, Kind::Table, "RedBook.mdb",
         "RedBook", nullptr, {}},
        {WK_FREQUENCE, cmd::ID_FREQUENCE, 61224, cmd::ID_DISPLAY_FREQUENCE, kDblClickFrequence, Kind::Table,
         "Frequence.mdb", "Frequence", nullptr, {}},
        {WK_MEMAID, cmd::ID_MEMAID, 61225, cmd::ID_DISPLAY_MEMAID, kDblClickMemorization, Kind::Root, "MemAid.mdb",
         nullptr, nullptr, {}},
        {WK_PAPERTESTS, cmd::ID_SAMPLE_QUESTION, 61235, cmd::ID_DISPLAY_SAMPLE_QUESTION, kDblClickPaperTests,
         Kind::Query, "PaperTests.mdb", nullptr, nullptr, {}},
        {WK_RAINBOW, cmd::ID_RAINBOW, 61236, cmd::ID_DISPLAY_RAINBOW, kDblClickRainbow, Kind::Table, "Rainbow.mdb",
         "Rainbow", nullptr, {}},
        {WK_TAISHA, cmd::ID_TAISHA, 61207, cmd::ID_DISPLAY_TAISHA, kDblClickTaisha, Kind::EntryText, "Taisha.mdb",
         "TaishaEntry", "TaishaJijing", {}},
        {WK_DREYE, cmd::ID_DREYE, 61254, 0, kDblClickDrEye, Kind::Table, "DrEye.mdb", "DrEye", nullptr,
         {"Explanation", "InflectedForm", "Antolytic"}},
    };
    return entries;
}

const CReferenceCatalog::Entry* CReferenceCatalog::Find(int kind)
{
    for (const Entry& entry : All())
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

void CReferenceCatalog::CleanStoredMarkup(const Entry& entry, CXmlDocument& data)
{
    // A lambda cannot name itself, so it receives itself as the second argument to recurse. Rows,
    // child rows and anything deeper are handled alike; the attributes of the element first passed
    // in are not touched, only those of its descendants.
    const auto clean = [&](xmlNodePtr element, const auto& self) -> void {
        for (xmlNodePtr child = element->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            for (const std::string& column : entry.markupColumns) {
                const auto name = reinterpret_cast<const xmlChar*>(column.c_str());
                // Null means that the element lacks the column, and it is then left without one
                // rather than given an empty attribute. The handle owns the copy xmlGetProp
                // allocates and releases it after the new value is set.
                if (const platform::XmlCharHandle value{xmlGetProp(child, name)}) {
                    const std::string cleaned = html::SanitisedFragment(reinterpret_cast<const char*>(value.get()));
                    xmlSetProp(child, name, reinterpret_cast<const xmlChar*>(cleaned.c_str()));
                }
            }
            self(child, self);
        }
    };
    // A document without a root element has nothing to clean.
    if (xmlNodePtr root = data.GetDocumentElement())
        clean(root, clean);
}

const std::string& CReferenceCatalog::MemRootSql()
{
    static const std::string sql = "select MemRoot.* from MemRoot, MemWord \t\t\t\t\t\t\t"
                                   "where MemRoot.RootNo=MemWord.RootNo \t\t\t\t\t\t\t"
                                   "and MemWord.Word=?";
    return sql;
}

const std::string& CReferenceCatalog::MemWordSql(unsigned long criteria)
{
    // The second text works through the roots: the inner select finds the RootNo values of the
    // bound word, the outer one takes each MemWord row having one of them. If "a" and "b" share
    // root 7, asking for "a" returns both. Any criteria other than 1, 0 included, selects it.
    static const std::string onlyWord = "select * from MemWord where Word=?";
    static const std::string allWords = "select MemWord.* from MemWord \t\t\t\t\t"
                                        " where RootNo In \t\t\t\t\t\t"
                                        "(select a.RootNo from MemRoot a, MemWord b \t\t\t\t\t\t"
                                        " where a.RootNo=b.RootNo and b.Word=?)";
    return criteria == 1 ? onlyWord : allWords;
}

std::string CReferenceCatalog::PaperTestsSql(const std::string& exclusionClause)
{
    std::string sql = kPaperTestsSql;
    // Exactly the two characters "%s" are replaced, so the template must keep that marker: without
    // it find returns npos and replace throws. An empty clause leaves the word condition alone.
    sql.replace(sql.find("%s"), 2, exclusionClause);
    return sql;
}

std::unique_ptr<CLookupSource> CReferenceCatalog::CreateSource(const Entry& entry)
{
    switch (entry.source) {
    case Kind::Table:
        return std::make_unique<CTableLookupSource>(entry.database, entry.table, kWordIndex);
    case Kind::EntryText:
        return std::make_unique<CEntryTextLookupSource>(entry.database, entry.table, entry.detailTable, kWordIndex,
                                                        kWordIndex);
    case Kind::Query:
        // The exclusion clause becomes part of the SQL at this point, so a changed filter needs a
        // newly created source.
        return std::make_unique<CQueryLookupSource>(
            entry.database, PaperTestsSql(CPaperTestFilterSection().BuildExclusionClause()));
    case Kind::Root: {
        const unsigned long criteria = CMemAidFilterSection().ReadDWORD(CMemAidFilterSection::Criteria);
        return std::make_unique<CRootLookupSource>(entry.database, MemRootSql(), MemWordSql(criteria), "RootNo",
                                                   "RootNo");
    }
    }
    return nullptr;
}
