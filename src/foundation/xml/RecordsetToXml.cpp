#include "foundation/xml/RecordsetToXml.h"

#include "foundation/ado/CAdoLookupTable.h"
#include "foundation/ado/CAdoRelation.h"
#include "foundation/ado/CAdoTablePair.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/xml/CXmlDocument.h"
#include "platform/ComError.h"

using ado::ComError;

namespace {

constexpr const char* kRootTag = "xml";
constexpr const char* kRowTag = "row";
constexpr const char* kChildTag = "childrow";

bool HasValue(const ado::Variant& value)
{
    return !value.IsNullOrEmpty() && !(value.IsText() && value.Text().empty());
}

xmlNodePtr ReplaceXmlRoot(CXmlDocument& data)
{
    data.RemoveDocumentElement();
    return data.AddElement(data.GetDocumentNode(), kRootTag);
}

} // namespace

xmlNodePtr AppendFieldsAsElement(const ado::FieldsPtr& fields, CXmlDocument& data, xmlNodePtr parent,
                                 const std::string& tag)
{
    xmlNodePtr element = data.AddElement(parent, tag);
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
        if (recordset->IsBOF() && recordset->IsEOF())
            return;
        ado::Variant bookmark = ado::Variant::Null();
        if (restorePosition)
            bookmark = recordset->Bookmark();
        const ado::FieldsPtr fields = recordset->GetFields();
        for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext())
            AppendFieldsAsElement(fields, data, parent, tag);
        if (restorePosition && !bookmark.IsNull())
            recordset->SetBookmark(bookmark);
    } catch (const ComError& error) {
        ShowComError(error);
    }
}

bool RecordsetToXml(const ado::RecordsetPtr& recordset, CXmlDocument& data, bool restorePosition)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        AppendRecordsetRows(recordset, data, root, kRowTag, restorePosition);
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool CurrentRecordToXml(const ado::FieldsPtr& fields, CXmlDocument& data)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        AppendFieldsAsElement(fields, data, root, kRowTag);
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

void AppendLookupMatches(CAdoLookupTable& table, CXmlDocument& data, xmlNodePtr parent, const std::string& tag)
{
    try {
        while (const ado::FieldsPtr fields = table.NextMatch())
            AppendFieldsAsElement(fields, data, parent, tag);
    } catch (const ComError& error) {
        ShowComError(error);
    }
}

bool LookupTableToXml(CAdoLookupTable& table, CXmlDocument& data)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        AppendLookupMatches(table, data, root, kRowTag);
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool TablePairToXml(CAdoTablePair& pair, CXmlDocument& data)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        xmlNodePtr row = AppendFieldsAsElement(pair.GetMasterFields(), data, root, kRowTag);
        while (const ado::FieldsPtr detail = pair.NextDetailFields())
            AppendFieldsAsElement(detail, data, row, kChildTag);
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool RelationToXml(CAdoRelation& relation, CXmlDocument& data)
{
    try {
        xmlNodePtr root = ReplaceXmlRoot(data);
        if (!root)
            return false;
        const ado::RecordsetPtr master = relation.GetMaster().GetRecordset();
        if (!master)
            throw NullObjectError();
        const ado::FieldsPtr fields = master->GetFields();
        for (; !master->IsEOF(); master->MoveNext()) {
            xmlNodePtr row = AppendFieldsAsElement(fields, data, root, kRowTag);
            AppendRecordsetRows(relation.GetDetailRecordset(), data, row, kChildTag, false);
        }
        return true;
    } catch (const ComError& error) {
        ShowComError(error);
        return false;
    }
}
