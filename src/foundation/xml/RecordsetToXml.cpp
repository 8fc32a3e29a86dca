/*
 * Turns record sets, lookup matches, master/detail pairs and relations into elements under a new
 * root. Each conversion hands FillNewRoot a lambda that appends the rows, and
 * AppendFieldsAsElement makes one element from one record. COM errors are caught at two levels: a
 * row-walking helper ends only its own walk, so the conversion still returns true, while an error
 * thrown directly in a lambda makes FillNewRoot return false.
 */
#include "foundation/xml/RecordsetToXml.h"

#include "foundation/ado/CAdoLookupTable.h"
#include "foundation/ado/CAdoRelation.h"
#include "foundation/ado/CAdoTablePair.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/xml/CXmlDocument.h"
#include "platform/recordset/ComError.h"

using ado::ComError;

namespace {

constexpr const char* kRootTag = "xml";
constexpr const char* kRowTag = "row";
constexpr const char* kChildTag = "childrow";

// A number 0 is still a value and gets its attribute; only Null, Empty and zero-length text are
// left out.
bool HasValue(const ado::Variant& value)
{
    return !value.IsNullOrEmpty() && !(value.IsText() && value.Text().empty());
}

xmlNodePtr ReplaceXmlRoot(CXmlDocument& data)
{
    // The old root must go first, because AddElement refuses a second document element.
    data.RemoveDocumentElement();
    return data.AddElement(data.GetDocumentNode(), kRootTag);
}

/// Gives the document a new, empty root and fills it; a COM error is shown and fails the whole.
template <class Fill>
bool FillNewRoot(CXmlDocument& data, Fill fill)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        fill(root);
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

} // namespace

xmlNodePtr AppendFieldsAsElement(const ado::FieldsPtr& fields, CXmlDocument& data, xmlNodePtr parent,
                                 const std::string& tag)
{
    xmlNodePtr element = data.AddElement(parent, tag);
    // Without fields the bare element is still returned, so child rows can be attached to it.
    if (!element || !fields)
        return element;
    const size_t count = fields->Count();
    for (size_t i = 0; i < count; ++i) {
        const ado::Field field = fields->Item(i);
        const ado::Variant value = field.Value();
        if (HasValue(value))
            data.AddAttribute(element, field.Name(), value);
    }
    return element;
}

void AppendRecordsetRows(const ado::RecordsetPtr& recordset, CXmlDocument& data, xmlNodePtr parent,
                         const std::string& tag, bool restorePosition)
{
    try {
        if (!recordset)
            throw NullObjectError();
        // Both flags together mean there are no records. In ADO, MoveFirst on such a set is an
        // error, so an empty set returns here without a box.
        if (recordset->IsBOF() && recordset->IsEOF())
            return;
        // Null stands for "nothing to restore". The bookmark has to be read before MoveFirst,
        // since the walk ends at EOF.
        ado::Variant bookmark = ado::Variant::Null();
        if (restorePosition)
            bookmark = recordset->Bookmark();
        // Fetched once and read again after each MoveNext, so the collection has to follow the
        // current row.
        const ado::FieldsPtr fields = recordset->GetFields();
        for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext())
            AppendFieldsAsElement(fields, data, parent, tag);
        // Skipped when the walk throws; the set then stays where the error left it.
        if (restorePosition && !bookmark.IsNull())
            recordset->SetBookmark(bookmark);
    } catch (const ComError& error) {
        ShowComError(error);
    }
}

bool RecordsetToXml(const ado::RecordsetPtr& recordset, CXmlDocument& data, bool restorePosition)
{
    return FillNewRoot(data, [&](xmlNodePtr root) {
        AppendRecordsetRows(recordset, data, root, kRowTag, restorePosition);
    });
}

bool CurrentRecordToXml(const ado::FieldsPtr& fields, CXmlDocument& data)
{
    return FillNewRoot(data, [&](xmlNodePtr root) {
        AppendFieldsAsElement(fields, data, root, kRowTag);
    });
}

void AppendLookupMatches(CAdoLookupTable& table, CXmlDocument& data, xmlNodePtr parent, const std::string& tag)
{
    try {
        // NextMatch moves the table on as it is read, so the matches are used up; the first null
        // ends the walk.
        while (const ado::FieldsPtr fields = table.NextMatch())
            AppendFieldsAsElement(fields, data, parent, tag);
    } catch (const ComError& error) {
        ShowComError(error);
    }
}

bool LookupTableToXml(CAdoLookupTable& table, CXmlDocument& data)
{
    return FillNewRoot(data, [&](xmlNodePtr root) {
        AppendLookupMatches(table, data, root, kRowTag);
    });
}

bool TablePairToXml(CAdoTablePair& pair, CXmlDocument& data)
{
    return FillNewRoot(data, [&](xmlNodePtr root) {
        xmlNodePtr row = AppendFieldsAsElement(pair.GetMasterFields(), data, root, kRowTag);
        // No helper catches errors here, so a failing detail read ends the whole conversion with
        // false, and the rows already added stay.
        while (const ado::FieldsPtr detail = pair.NextDetailFields())
            AppendFieldsAsElement(detail, data, row, kChildTag);
    });
}

bool RelationToXml(CAdoRelation& relation, CXmlDocument& data)
{
    return FillNewRoot(data, [&](xmlNodePtr root) {
        const ado::RecordsetPtr master = relation.GetMaster().GetRecordset();
        if (!master)
            throw NullObjectError();
        const ado::FieldsPtr fields = master->GetFields();
        // Starts at the row the master stands on, without MoveFirst, and leaves the master at EOF.
        for (; !master->IsEOF(); master->MoveNext()) {
            xmlNodePtr row = AppendFieldsAsElement(fields, data, root, kRowTag);
            // The detail set is asked for again at each master row. A failed detail walk shows its
            // box, and the loop goes on with the next master row.
            AppendRecordsetRows(relation.GetDetailRecordset(), data, row, kChildTag, false);
        }
    });
}
