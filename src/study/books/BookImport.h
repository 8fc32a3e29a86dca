#pragma once
#include "platform/recordset/Variant.h"

#include <functional>
#include <string>

namespace ado {
class Connection;
class Recordset;
}

class ImportFileReader;

namespace books {

/// One line of an import file as text: UTF-8 as it stands; otherwise read as GB18030, a byte
/// that is neither giving U+FFFD.
std::string DecodeImportLine(const std::string& bytes);

/// The transcription of an import file in the program's phonetic letters: sixteen single
/// replacements in order (0→W 1→B 2→Q 3→E 4→e 5→A 6→C 7→F 8→T 9→N i→I g→^ u→J =→V ;→` '→5),
/// for a transcription written in the old phonetic font's ASCII letters only. One holding any
/// character beyond ASCII (Unicode IPA) stays as it is.
void ConvertPhone(std::string& phone);

/// A list number as text: leading blanks, an optional sign, then decimal digits up to the first
/// other character; no digits, Null or Empty give 0. Integers as they are.
long ParseListNo(const ado::Variant& value);

/// Called after each line or word with the work done so far and the whole.
using Progress = std::function<void(size_t done, size_t total)>;

/// Removes the lines of the last import from table "Import". Throws ado::ComError.
void ClearImport(ado::Connection& connection);

/// Stores each line of the file in table "Import" as text, in file order, and returns the
/// number of lines. A failure throws ado::ComError; the lines stored before it stay.
size_t StageImport(ado::Connection& connection, ImportFileReader& reader, const Progress& progress);

/// The SQL that reads the staged lines cut into Word, Phone, Explanation and ListNo.
constexpr const char* kImportQuery = "SELECT * FROM \"V_Import\"";

/// Whether the book gets list numbers: the first row's ListNo is a text and not empty.
bool UsesListNumbers(ado::Recordset& rows);

/// For each row of the staged words, in their order: adds a word missing from "Kestrone",
/// completes an empty Phone (converted) or Explanation of the word there (other columns and the
/// study state stay), and adds the word once to the book's table, with its list number when the
/// book has them. A failure throws ado::ComError; the words handled before it stay done.
void FillImportedBook(ado::Connection& connection, const std::string& book, bool withListNo, ado::Recordset& rows,
                      const Progress& progress);

} // namespace books
