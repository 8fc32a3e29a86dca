#pragma once
#include "foundation/xml/CStyleSheetRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CXmlDocument;

/// The style sheets whose elements the display settings list.
enum class OutputSheet { Barron, MWDict, MWThes, Frequence, MemAid, PaperTests, Rainbow, Redbook, Taisha, Main, Tiny };

/// What the display settings dialog edits in one loaded style sheet: a switch per listed element
/// (the xsl:variable "display_<name>", "1" shown, anything else hidden) and the colours and font
/// of the CSS rule named after the element's label. The rules are a copy of the style block;
/// nothing reaches the sheet before Save, so a dialog that is cancelled leaves it as it was.
class COutputSettingModel {
public:
    struct Element {
        std::string label;
        /// The switch's variable name, "display_..." included.
        std::string variable;
    };
    /// The six values of a rule as the dialog shows them; an unset colour has no value.
    struct Values {
        std::optional<ColorRef> front;
        std::optional<ColorRef> back;
        std::string family;
        std::string size;
        std::string style;
        std::string weight;
    };

    static constexpr const char* kStyleNode = "//html/head/style";

    COutputSettingModel(CXmlDocument& sheet, OutputSheet which);

    /// The elements of a sheet, in list order.
    static std::vector<Element> ElementsOf(OutputSheet which);

    const std::vector<Element>& Elements() const { return m_elements; }
    /// Whether the element's switch reads exactly "1".
    bool IsShown(std::size_t index);

    /// Makes the rule named exactly like the label current and gives its values; none (and no
    /// current rule) when the style block has no such rule.
    std::optional<Values> Select(const std::string& label);
    bool HasCurrentRule() const { return m_current != nullptr; }
    /// Stores the values into the current rule; nothing without one.
    void Store(const Values& values);

    /// The string id of the message for a typed font value that must not reach a style sheet; 0
    /// when every value is acceptable. Sizes are a number with an optional unit or a CSS size
    /// keyword; families hold letters, digits, blanks, "-", "_" and commas.
    static int CheckValues(const Values& values);
    static bool IsValidSize(const std::string& size);
    static bool IsValidFamily(const std::string& family);
    /// Style and weight come from fixed lists; a stored value outside them is refused too.
    static bool IsValidKeyword(const std::string& value);

    /// Writes every switch (shown[i] for element i) and the rules, then saves the sheet's file.
    void Save(const std::vector<bool>& shown);

private:
    CXmlDocument& m_sheet;
    std::vector<Element> m_elements;
    CStyleSheetRules m_rules;
    CStyleRule* m_current = nullptr;
};
