/*
 * Parses a filter such as "Name LIKE 'a*' AND ID > 5" into a tree and tests rows against it. Lexer
 * cuts the text into tokens, Parser turns them into nodes by recursive descent, one method for
 * each level of precedence, and Evaluate walks the tree for a row. Literals are converted to their
 * column's kind while parsing, so that matching only compares. Compare, All, Any and Not build the
 * same trees without text. Nodes are not changed once built, so criteria share them freely.
 */
#include "platform/recordset/Criteria.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"

#include <charconv>
#include <vector>

namespace ado {

// One node of the tree. And and Or have two children, Not has one and the others none. The null
// tests use column only; op and value count only for Compare.
struct Criteria::Node {
    enum class Type { And, Or, Not, Compare, IsNull, IsNotNull } type = Type::Compare;
    std::vector<std::shared_ptr<const Node>> children;
    size_t column = 0;
    CompareOp op = CompareOp::Equal;
    Variant value;
};

namespace {

using NodePtr = std::shared_ptr<const Criteria::Node>;
using Node = Criteria::Node;

// Returns the error instead of throwing it, so that the throw stands at the caller and the
// compiler sees that the path ends there.
ComError Invalid()
{
    return ComError::FromAdo(AdoError::InvalidArgument, kSourceRecordset);
}

// The text is held without its quotes, hashes or brackets; the type alone tells 'NULL' in quotes
// from the word NULL. A default token means the end.
struct Token {
    enum class Type { End, Word, Bracketed, Text, Hash, Number, Operator, Open, Close } type = Type::End;
    std::string text;
};

// Keeps only a view, so the criteria text must live as long as the lexer.
class Lexer {
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    Token Next()
    {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= m_text.size())
            return {};
        const char c = m_text[m_pos];
        if (c == '(' || c == ')') {
            ++m_pos;
            return {c == '(' ? Token::Type::Open : Token::Type::Close, std::string(1, c)};
        }
        if (c == '\'')
            return Quoted();
        if (c == '#')
            return Delimited('#', Token::Type::Hash);
        if (c == '[')
            return Delimited(']', Token::Type::Bracketed);
        if (c == '<' || c == '>' || c == '=')
            return Operator();
        // Tested before words because digits and '.' are word characters too. A column name that
        // starts with a digit is therefore read as a number unless it stands in brackets.
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')
            return NumberToken();
        if (IsWordChar(c))
            return Word();
        throw Invalid();
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsWordChar(char c)
    {
        // The dot keeps a qualified name such as PaperTests.ID in one word. Bytes from 0x80 up
        // belong to UTF-8 letters, so names outside ASCII need no brackets.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || static_cast<unsigned char>(c) >= 0x80;
    }

    Token Quoted()
    {
        std::string text;
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] == '\'') {
                // A doubled quote stands for one: 'O''Brien' gives O'Brien. A single quote ends
                // the text.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\'') {
                    text += '\'';
                    ++m_pos;
                    continue;
                }
                ++m_pos;
                return {Token::Type::Text, text};
            }
            text += m_text[m_pos];
        }
        throw Invalid();
    }

    Token Delimited(char close, Token::Type type)
    {
        // The first closing character ends the token, with no way to escape it, so a name
        // containing ']' cannot be written in brackets.
        const size_t end = m_text.find(close, m_pos + 1);
        if (end == std::string_view::npos)
            throw Invalid();
        Token token{type, std::string(m_text.substr(m_pos + 1, end - m_pos - 1))};
        m_pos = end + 1;
        return token;
    }

    Token Operator()
    {
        std::string op(1, m_text[m_pos++]);
        // Takes a second character for <=, >=, <>. It also joins "==", which ParseOperator then
        // refuses as unknown.
        if (m_pos < m_text.size() && (m_text[m_pos] == '=' || (op == "<" && m_text[m_pos] == '>')))
            op += m_text[m_pos++];
        return {Token::Type::Operator, op};
    }

    Token NumberToken()
    {
        const size_t start = m_pos++;
        // A sign belongs to the number only right after an e: "1e-5" is one token, while "5-3"
        // ends at 5. Letters are taken along, so "12abc" stays one token that ParseNumber rejects
        // as a whole.
        while (m_pos < m_text.size() && (IsWordChar(m_text[m_pos]) ||
                                         ((m_text[m_pos] == '-' || m_text[m_pos] == '+') &&
                                          (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))))
            ++m_pos;
        return {Token::Type::Number, std::string(m_text.substr(start, m_pos - start))};
    }

    Token Word()
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && IsWordChar(m_text[m_pos]))
            ++m_pos;
        return {Token::Type::Word, std::string(m_text.substr(start, m_pos - start))};
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

std::optional<Variant> ParseNumber(std::string_view text)
{
    // std::from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long integer = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), integer);
    // The integer counts only if it uses up the whole text. "1.5" stops at the dot and is read as
    // real below, as is a whole number too large for long long.
    if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size())
        return Variant(integer);
    double real = 0;
    auto d = std::from_chars(text.data(), text.data() + text.size(), real);
    if (!text.empty() && d.ec == std::errc() && d.ptr == text.data() + text.size())
        return Variant(real);
    return std::nullopt;
}

// A literal value as the column it is compared with reads it.
Variant ForColumn(const Variant& value, VariantKind kind)
{
    // A number or date meant for a text column becomes text, so that 5 is compared as "5". Null
    // and Empty stay as they are.
    if (!value.IsText())
        return kind == VariantKind::Text && !value.IsNullOrEmpty() ? Variant(value.ToString()) : value;
    switch (kind) {
    case VariantKind::Date:
        // Text that does not fit the column stays text and causes no error here, unlike a #
        // literal, which HashValue refuses.
        if (const auto date = DateTime::ParseLiteral(value.Text()))
            return Variant(*date);
        break;
    case VariantKind::Integer:
    case VariantKind::Real:
        if (const auto number = ParseNumber(value.Text()))
            return *number;
        break;
    case VariantKind::Empty:
    case VariantKind::Null:
    case VariantKind::Text:
        break;
    }
    return value;
}

// Recursive descent with one token of lookahead: m_token is the next token not yet used, and each
// method leaves it just after what it has read. The column set is held by reference and must
// outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const ColumnSet& columns) : m_lexer(text), m_columns(columns)
    {
        Advance();
    }

    NodePtr ParseAll()
    {
        NodePtr root = ParseOr();
        // Without this check "ID = 1 Name = 'a'" would be accepted and everything after the 1
        // ignored.
        if (m_token.type != Token::Type::End)
            throw Invalid();
        return root;
    }

private:
    void Advance() { m_token = m_lexer.Next(); }
    bool IsKeyword(const char* word) const
    {
        // Only a bare word can be a keyword, so a column called Or can be written as [Or].
        return m_token.type == Token::Type::Word && EqualsNoCase(m_token.text, word);
    }

    NodePtr Join(Node::Type type, NodePtr left, NodePtr right)
    {
        auto node = std::make_shared<Node>();
        node->type = type;
        node->children = {std::move(left), std::move(right)};
        return node;
    }

    // OR binds weakest, as each side is a whole AND chain: "A = 1 OR B = 2 AND C = 3" becomes Or(A
    // = 1, And(B = 2, C = 3)). Equal operators group from the left.
    NodePtr ParseOr()
    {
        NodePtr left = ParseAnd();
        while (IsKeyword("OR")) {
            Advance();
            left = Join(Node::Type::Or, left, ParseAnd());
        }
        return left;
    }

    NodePtr ParseAnd()
    {
        NodePtr left = ParseNot();
        while (IsKeyword("AND")) {
            Advance();
            left = Join(Node::Type::And, left, ParseNot());
        }
        return left;
    }

    // NOT binds tighter than AND: "NOT A = 1 AND B = 2" negates the first comparison only. The
    // recursion allows NOT to be repeated.
    NodePtr ParseNot()
    {
        if (IsKeyword("NOT")) {
            Advance();
            auto node = std::make_shared<Node>();
            node->type = Node::Type::Not;
            node->children = {ParseNot()};
            return node;
        }
        return ParsePrimary();
    }

    NodePtr ParsePrimary()
    {
        if (m_token.type == Token::Type::Open) {
            Advance();
            // Brackets start again at the weakest level, so any expression may stand inside them.
            NodePtr inner = ParseOr();
            if (m_token.type != Token::Type::Close)
                throw Invalid();
            Advance();
            return inner;
        }
        return ParseComparison();
    }

    size_t ParseField()
    {
        if (m_token.type != Token::Type::Word && m_token.type != Token::Type::Bracketed)
            throw Invalid();
        const auto column = m_columns.Find(m_token.text);
        // An unknown column makes the whole criteria invalid; the error is InvalidArgument, not
        // ItemNotFound as from ColumnSet::Require.
        if (!column)
            throw Invalid();
        Advance();
        return *column;
    }

    NodePtr ParseComparison()
    {
        auto node = std::make_shared<Node>();
        node->column = ParseField();
        if (IsKeyword("IS")) {
            Advance();
            node->type = Node::Type::IsNull;
            if (IsKeyword("NOT")) {
                node->type = Node::Type::IsNotNull;
                Advance();
            }
            if (!IsKeyword("NULL"))
                throw Invalid();
            Advance();
            return node;
        }
        node->op = ParseOperator();
        Variant value = ParseValue(m_columns[node->column].kind);
        // "= NULL" and "<> NULL" become null tests, since Evaluate lets no comparison hold for a
        // null. An order or LIKE against NULL has no meaning and is refused.
        if (value.IsNull()) {
            if (node->op != CompareOp::Equal && node->op != CompareOp::NotEqual)
                throw Invalid();
            node->type = node->op == CompareOp::Equal ? Node::Type::IsNull : Node::Type::IsNotNull;
            return node;
        }
        // Evaluate reads the pattern of a LIKE as text, so a number is turned back into text here.
        node->value = node->op == CompareOp::Like ? Variant(value.ToString()) : std::move(value);
        return node;
    }

    CompareOp ParseOperator()
    {
        if (IsKeyword("LIKE")) {
            Advance();
            return CompareOp::Like;
        }
        if (m_token.type != Token::Type::Operator)
            throw Invalid();
        static const struct {
            const char* text;
            CompareOp op;
        } ops[] = {{"=", CompareOp::Equal},      {"<>", CompareOp::NotEqual},     {"<", CompareOp::Less},
                   {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual}};
        for (const auto& o : ops)
            if (m_token.text == o.text) {
                Advance();
                return o.op;
            }
        throw Invalid();
    }

    Variant ParseValue(VariantKind kind)
    {
        // Copied because Advance replaces m_token.
        Token token = m_token;
        Advance();
        switch (token.type) {
        case Token::Type::Text:
            return ForColumn(Variant(token.text), kind);
        case Token::Type::Hash:
            return HashValue(token.text, kind);
        case Token::Type::Number:
            if (const auto number = ParseNumber(token.text))
                return ForColumn(*number, kind);
            throw Invalid();
        case Token::Type::Word:
            // NULL is the only bare word allowed as a value, so text needs quotes and two columns
            // cannot be compared with each other.
            if (EqualsNoCase(token.text, "NULL"))
                return Variant::Null();
            throw Invalid();
        default:
            throw Invalid();
        }
    }

    // Reads what stood between two # signs by the column's kind. In a date or number column it
    // must parse, so #5# is 5 in an integer column; in any other column it is taken as text.
    static Variant HashValue(const std::string& text, VariantKind kind)
    {
        if (kind == VariantKind::Date) {
            if (const auto date = DateTime::ParseLiteral(text))
                return Variant(*date);
            throw Invalid();
        }
        if (kind == VariantKind::Integer || kind == VariantKind::Real) {
            if (const auto number = ParseNumber(text))
                return *number;
            throw Invalid();
        }
        return Variant(text);
    }

    Lexer m_lexer;
    const ColumnSet& m_columns;
    Token m_token;
};

std::string TextOf(const ValueView& value)
{
    return value.kind == VariantKind::Text ? std::string(value.text) : Variant::FromView(value).ToString();
}

bool IsWildcard(char c)
{
    return c == '*' || c == '%';
}

// Matches the whole text against the pattern; * and % stand for any run of characters.
bool Like(std::string_view text, std::string_view pattern)
{
    // starP is the latest wildcard and starT the place in the text where its run ends for now. On
    // a mismatch the run grows by one character and matching resumes after the wildcard. For
    // "abcbd" against "a*bd", the b at 1 fails on the next character, the run grows to "bc", and
    // "bd" matches the rest. Going back to the latest wildcard is enough, so no recursion is
    // needed.
    size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    // Only ASCII letters ignore case; other bytes must be equal.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    while (t < text.size()) {
        if (p < pattern.size() && IsWildcard(pattern[p])) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && fold(pattern[p]) == fold(text[t])) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Wildcards left over match nothing, so "ab" fits "ab*"; any other remaining character means
    // no match.
    while (p < pattern.size() && IsWildcard(pattern[p]))
        ++p;
    return p == pattern.size();
}

// Turns the sign of a comparison result into the answer for op. LIKE has no order and is handled
// by Evaluate before this is reached.
bool Holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal:
        return order == 0;
    case CompareOp::NotEqual:
        return order != 0;
    case CompareOp::Less:
        return order < 0;
    case CompareOp::LessEqual:
        return order <= 0;
    case CompareOp::Greater:
        return order > 0;
    case CompareOp::GreaterEqual:
        return order >= 0;
    case CompareOp::Like:
        break;
    }
    return false;
}

bool IsNullish(const ValueView& v)
{
    return v.kind == VariantKind::Null || v.kind == VariantKind::Empty;
}

// Gives true or false with no third state as in SQL. A comparison with a null value is false, so
// its NOT is true: "NOT ID = 5" also matches rows whose ID is null.
bool Evaluate(const Node& node, const RowValues& row)
{
    switch (node.type) {
    case Node::Type::And:
        return Evaluate(*node.children[0], row) && Evaluate(*node.children[1], row);
    case Node::Type::Or:
        return Evaluate(*node.children[0], row) || Evaluate(*node.children[1], row);
    case Node::Type::Not:
        return !Evaluate(*node.children[0], row);
    case Node::Type::IsNull:
        return IsNullish(row.Value(node.column));
    case Node::Type::IsNotNull:
        return !IsNullish(row.Value(node.column));
    case Node::Type::Compare: {
        const ValueView value = row.Value(node.column);
        if (IsNullish(value))
            return false;
        if (node.op == CompareOp::Like)
            return Like(TextOf(value), node.value.Text());
        return Holds(node.op, CompareValues(value, node.value.View()));
    }
    }
    return false;
}

} // namespace

// The result refers to columns by index and keeps neither the text nor the column set, so it fits
// only rows laid out like those columns.
Criteria Criteria::Parse(std::string_view text, const ColumnSet& columns)
{
    return Criteria(Parser(text, columns).ParseAll());
}

// Gives the same node that parsing would, null handling included. The column index is used
// unchecked and must be within the set.
Criteria Criteria::Compare(size_t column, CompareOp op, const Variant& value, const ColumnSet& columns)
{
    auto node = std::make_shared<Node>();
    node->column = column;
    node->op = op;
    if (value.IsNullOrEmpty()) {
        if (op != CompareOp::Equal && op != CompareOp::NotEqual)
            throw Invalid();
        node->type = op == CompareOp::Equal ? Node::Type::IsNull : Node::Type::IsNotNull;
    } else {
        node->value = op == CompareOp::Like ? Variant(value.ToString()) : ForColumn(value, columns[column].kind);
    }
    return Criteria(node);
}

namespace {

NodePtr JoinAll(Node::Type type, const std::vector<NodePtr>& parts)
{
    // An empty list has no node to stand for it and is refused. A single part is returned as it
    // is; three parts a, b, c become ((a, b), c).
    if (parts.empty())
        throw Invalid();
    NodePtr joined = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) {
        auto node = std::make_shared<Node>();
        node->type = type;
        node->children = {joined, parts[i]};
        joined = node;
    }
    return joined;
}

} // namespace

Criteria Criteria::All(std::vector<Criteria> parts)
{
    std::vector<NodePtr> roots;
    // Takes over the root of each part without copying its tree.
    for (const Criteria& part : parts)
        roots.push_back(part.m_root);
    return Criteria(JoinAll(Node::Type::And, roots));
}

Criteria Criteria::Any(std::vector<Criteria> parts)
{
    std::vector<NodePtr> roots;
    for (const Criteria& part : parts)
        roots.push_back(part.m_root);
    return Criteria(JoinAll(Node::Type::Or, roots));
}

Criteria Criteria::Not(Criteria part)
{
    auto node = std::make_shared<Node>();
    node->type = Node::Type::Not;
    node->children = {part.m_root};
    return Criteria(node);
}

bool Criteria::Matches(const RowValues& row) const
{
    return Evaluate(*m_root, row);
}

// Gives the condition only when it is a single =, >= or >; null tests, joined conditions and the
// other operators yield nothing. The value is a view into the node, so it must not be used after
// the last criteria sharing that node is gone.
std::optional<Criteria::Comparison> Criteria::AsComparison() const
{
    const Node& node = *m_root;
    if (node.type != Node::Type::Compare)
        return std::nullopt;
    if (node.op != CompareOp::Equal && node.op != CompareOp::GreaterEqual && node.op != CompareOp::Greater)
        return std::nullopt;
    return Comparison{node.column, node.op, node.value.View()};
}

// The counterpart of Lexer::Quoted: O'Brien becomes 'O''Brien', which reads back as the same text.
// Wildcards are not escaped, so * and % keep their meaning in a LIKE pattern.
std::string QuoteCriteriaText(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    quoted += '\'';
    return quoted;
}

} // namespace ado
