/*
 * Brings the lines of a word list file into a book in two stages. StageImport decodes each line to
 * UTF-8 and appends it to "Import"; it does not empty the table, so ClearImport must run first if
 * old lines are not to stay. FillImportedBook then takes rows with separate word, phone,
 * explanation and list number fields and adds each to "Kestrone" and to the book's own table.
 * UsesListNumbers looks at the same kind of rows to tell whether they carry list numbers.
 */
#include "study/books/BookImport.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/Transaction.h"
#include "study/books/BookManagement.h"
#include "study/books/ImportFileReader.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include <array>
#include <climits>
#include <memory>
#include <utility>

namespace books {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

bool IsValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        // The smallest code point that needs this length. It exposes overlong forms: E0 80 80 has
        // well-formed bytes but yields 0, below 0x800, and is refused.
        unsigned min = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c < 0xE0)
            length = 2, min = 0x80;
        else if (c >= 0xE0 && c < 0xF0)
            length = 3, min = 0x800;
        else if (c >= 0xF0 && c < 0xF5)
            length = 4, min = 0x10000;
        else
            return false;
        if (i + length > text.size())
            return false;
        // The shift keeps only the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. E4 BD A0 starts with 4, becomes 0x13D and ends as 0x4F60.
        unsigned code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

std::string FromGb18030(const std::string& bytes)
{
    std::unique_ptr<void, IconvCloser> converter(iconv_open("UTF-8", "GB18030"));
    // iconv_open reports failure as -1, which unique_ptr takes for a real handle. It is released
    // first so that iconv_close is not called on it. Each input byte then becomes one '?'.
    if (converter.get() == reinterpret_cast<void*>(-1)) {
        converter.release();
        return std::string(bytes.size(), '?');
    }
    std::string out;
    std::string input = bytes;
    char* in = input.data();
    size_t inLeft = input.size();
    std::array<char, 1024> buffer{};
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        // iconv moves the input and output pointers itself. E2BIG only means the buffer is full:
        // its contents are already appended, and the next round goes on from where the input
        // stopped.
        const size_t rc = iconv(static_cast<iconv_t>(converter.get()), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte that starts no character, or a character cut at the end of the line.
            out += kReplacement;
            // Only one byte is skipped, so decoding resumes at the very next one. This also
            // shrinks inLeft on every error, without which the loop would not end.
            ++in;
            --inLeft;
        }
    }
    return out;
}

} // namespace

std::string DecodeImportLine(const std::string& bytes)
{
    // UTF-8 is tried first because its rules are strict, while plain ASCII reads the same either
    // way. The choice is made per line, so one malformed byte sends its whole line through
    // GB18030.
    return IsValidUtf8(bytes) ? bytes : FromGb18030(bytes);
}

void ConvertPhone(std::string& phone)
{
    static const std::array<std::pair<char, char>, 16> kSteps = {{{'0', 'W'}, {'1', 'B'}, {'2', 'Q'}, {'3', 'E'},
                                                                  {'4', 'e'}, {'5', 'A'}, {'6', 'C'}, {'7', 'F'},
                                                                  {'8', 'T'}, {'9', 'N'}, {'i', 'I'}, {'g', '^'},
                                                                  {'u', 'J'}, {'=', 'V'}, {';', '`'}, {'\'', '5'}}};
    // The old phonetic font's letters are ASCII; a transcription with any other character is
    // already written in Unicode phonetic letters, where an apostrophe is a stress mark.
    if (std::any_of(phone.begin(), phone.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return;
    // Each step runs over the whole string before the next, so the order counts. The apostrophe
    // becomes '5' last, after '5' has become 'A': "5'" gives "A5". For the same reason a text must
    // be converted only once; a second run would turn that '5' into 'A'.
    for (const auto& [from, to] : kSteps)
        for (char& c : phone)
            if (c == from)
                c = to;
}

// Text is read as far as it looks like a number: " 12a" gives 12, "-7" gives -7, and text without
// leading digits gives 0. Values that are neither integer nor text also give 0.
long ParseListNo(const ado::Variant& value)
{
    if (value.IsInteger())
        return long(value.ToInt());
    if (!value.IsText())
        return 0;
    const std::string& text = value.Text();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long number = 0;
    // Capping at each digit keeps a long run of digits from overflowing. The cap is one above
    // INT_MAX so that INT_MIN can still be reached; the last line brings 99999999999 down to
    // 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = std::min<long long>(number * 10 + (text[i] - '0'), 1LL + INT_MAX);
    number = negative ? -number : number;
    return long(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, number)));
}

void ClearImport(ado::Connection& connection)
{
    connection.Execute("DELETE FROM \"Import\"");
}

size_t StageImport(ado::Connection& connection, ImportFileReader& reader, const Progress& progress)
{
    // One transaction spans all lines, instead of one per insert.
    ado::Transaction lines(connection);
    ado::Statement insert = connection.Prepare("INSERT INTO \"Import\" (\"Content\") VALUES (?1)");
    size_t count = 0;
    std::string line;
    try {
        while (reader.ReadLine(line)) {
            insert.Bind(1, ado::Variant(DecodeImportLine(line)));
            insert.Step();
            ++count;
            if (progress)
                progress(reader.Position(), reader.Size());
        }
    } catch (const ado::ComError&) {
        lines.Commit();
        throw;
    }
    lines.Commit();
    return count;
}

bool UsesListNumbers(ado::Recordset& rows)
{
    if (rows.RecordCount() < 1)
        return false;
    // Only the first row decides, and the recordset is left on it. A list number held as an
    // integer does not count, only non-empty text.
    rows.MoveFirst();
    const ado::Variant listNo = rows.GetField("ListNo").Value();
    return listNo.IsText() && !listNo.Text().empty();
}

namespace {

struct ImportWord {
    ado::Variant word;
    ado::Variant phone;
    ado::Variant explanation;
    ado::Variant listNo;
};

ImportWord ReadWord(ado::Recordset& rows)
{
    ImportWord word{rows.GetField("Word").Value(), rows.GetField("Phone").Value(), rows.GetField("Explanation").Value(),
                    rows.GetField("ListNo").Value()};
    if (word.phone.IsText()) {
        std::string phone = word.phone.Text();
        ConvertPhone(phone);
        word.phone = ado::Variant(phone);
    }
    // Empty values are turned into Null here, so AddWord binds NULL for them.
    if (word.phone.IsEmpty())
        word.phone = ado::Variant::Null();
    if (word.explanation.IsEmpty())
        word.explanation = ado::Variant::Null();
    return word;
}

void AddWord(ado::Connection& connection, const std::string& insertIntoBook, bool withListNo, const ImportWord& word)
{
    // The transaction covers one word: its "Kestrone" row, its texts and its place in the book are
    // committed together.
    ado::Transaction step(connection);
    connection.Execute("INSERT INTO \"Kestrone\" (\"Word\") SELECT ?1 WHERE NOT EXISTS "
                       "(SELECT 1 FROM \"Kestrone\" WHERE \"Word\" = ?1)",
                       {word.word});
    // Text already in "Kestrone" wins: a column is written only if it holds no text or an empty
    // one. The column name goes into the SQL because a parameter can stand only for a value.
    for (const char* column : {"Phone", "Explanation"}) {
        const std::string c = ado::QuoteIdentifier(column);
        connection.Execute("UPDATE \"Kestrone\" SET " + c + " = ?2 WHERE \"Word\" = ?1 AND (typeof(" + c +
                               ") <> 'text' OR " + c + " = '')",
                           {word.word, std::string(column) == "Phone" ? word.phone : word.explanation});
    }
    if (withListNo)
        connection.Execute(insertIntoBook, {word.word, ado::Variant(ParseListNo(word.listNo))});
    else
        connection.Execute(insertIntoBook, {word.word});
    step.Commit();
}

} // namespace

void FillImportedBook(ado::Connection& connection, const std::string& book, bool withListNo, ado::Recordset& rows,
                      const Progress& progress)
{
    // A row that would break a uniqueness rule of the book's table is skipped without an error, so
    // the earlier entry keeps its list number. The same flag picks the statement here and the
    // parameters in AddWord, which must match in number.
    const std::string insertIntoBook = "INSERT OR IGNORE INTO " + ado::QuoteIdentifier(book) +
                                       (withListNo ? " (\"Word\", \"ListNo\") VALUES (?1, ?2)" : " (\"Word\") VALUES (?1)");
    AddEachRow(connection, rows, [&](size_t index, size_t total) {
        AddWord(connection, insertIntoBook, withListNo, ReadWord(rows));
        // Reported after the word is added, hence index + 1.
        if (progress)
            progress(index + 1, total);
    });
}

} // namespace books
