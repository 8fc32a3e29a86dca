#pragma once
#include "foundation/xml/CStyleRule.h"

#include <string>
#include <vector>

/// The CSS class rules of a style sheet's style block, from the rule ".CSSBEGIN" on (or from the
/// first "." when there is none); the text before them is kept as it stands. Malformed text never
/// fails: parsing stops at the first rule without both braces, and a property without its ";"
/// stays unset. Written back, each rule takes one fixed form (CStyleRule::ToString) and the rules
/// are joined by line feeds after the kept text; text between or after the rules is dropped.
class CStyleSheetRules {
public:
    explicit CStyleSheetRules(const std::string& text);
    virtual ~CStyleSheetRules() = default;

    /// The first rule of that name, compared with case; null when there is none.
    CStyleRule* FindRule(const std::string& name);
    std::string ToString() const;

    const std::vector<CStyleRule>& Rules() const { return m_rules; }

private:
    std::vector<CStyleRule> m_rules;
    std::string m_prefix;
};
