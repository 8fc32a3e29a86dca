#pragma once
#include "platform/recordset/Fields.h"
#include "platform/recordset/Recordset.h"
#include "platform/markup/XmlHandles.h"

#include <string>

class CXmlDocument;
class CAdoLookupTable;
class CAdoTablePair;
class CAdoRelation;

// Record sets become the XML every style sheet reads: a fresh document element "xml" holding one
// "row" element per record, in visiting order, with "childrow" elements for detail records.
// Each field that has a value (not Empty, not Null, not "") becomes an attribute named exactly
// like the field, its text made by CXmlDocument::AddAttribute; elements carry no text.
//
// The public conversions replace the data document's root first and return false only when a
// COM failure ended them (after the error box; the rows built so far stay). A walk of a record
// set that fails shows the box and ends that walk only.

bool RecordsetToXml(const ado::RecordsetPtr& recordset, CXmlDocument& data, bool restorePosition);
bool CurrentRecordToXml(const ado::FieldsPtr& fields, CXmlDocument& data);
bool LookupTableToXml(CAdoLookupTable& table, CXmlDocument& data);
bool TablePairToXml(CAdoTablePair& pair, CXmlDocument& data);
bool RelationToXml(CAdoRelation& relation, CXmlDocument& data);

/// Appends an element for one record; null fields give an empty element. Null when the element
/// could not be made.
xmlNodePtr AppendFieldsAsElement(const ado::FieldsPtr& fields, CXmlDocument& data, xmlNodePtr parent,
                                 const std::string& tag);
/// Appends an element per record from the first; with restorePosition the set goes back to the
/// row it stood on.
void AppendRecordsetRows(const ado::RecordsetPtr& recordset, CXmlDocument& data, xmlNodePtr parent,
                         const std::string& tag, bool restorePosition);
/// Appends an element per match of a table positioned by its seek.
void AppendLookupMatches(CAdoLookupTable& table, CXmlDocument& data, xmlNodePtr parent, const std::string& tag);
