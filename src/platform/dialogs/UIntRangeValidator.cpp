/*
 * Checks and moves a number between a text control and a bound variable. wxDialog's default
 * handling runs Validate first, which parses into a throwaway and reports a refusal, and then
 * TransferFromWindow, which parses again and stores the number. Both use Parse with the same
 * bounds, so they agree on what is accepted.
 */
#include "platform/dialogs/UIntRangeValidator.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include <limits>

#include <wx/textctrl.h>

namespace {

constexpr int kNotANumber = 61719;
constexpr int kOutOfRange = 61714;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern
    // cannot loop forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

UIntRangeValidator::UIntRangeValidator(std::uint32_t* value, std::uint32_t min, std::uint32_t max)
    : m_value(value), m_min(min), m_max(max)
{
}

UIntRangeValidator::Check UIntRangeValidator::Parse(const std::string& text, std::uint32_t min,
                                                    std::uint32_t max, std::uint32_t* value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // Blank text is refused as no number rather than read as 0.
    if (begin == end)
        return Check::NotANumber;
    // Saturates past 32 bits: a long run of digits is still a number, only out of range.
    std::uint64_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        // Signs, decimal points and inner blanks all fail here, so "-5" and "1 2" are NotANumber,
        // not OutOfRange.
        if (text[i] < '0' || text[i] > '9')
            return Check::NotANumber;
        // The cap is 4294967296, one above the largest 32-bit value, so it exceeds any max. For
        // "99999999999" the tenth digit reaches the cap and the eleventh stays there; the 64-bit
        // product cannot overflow.
        number = std::min<std::uint64_t>(number * 10 + std::uint64_t(text[i] - '0'),
                                         std::uint64_t(std::numeric_limits<std::uint32_t>::max()) + 1);
    }
    if (number < min || number > max)
        return Check::OutOfRange;
    *value = std::uint32_t(number);
    return Check::Accepted;
}

std::string UIntRangeValidator::RefusalText(Check check, std::uint32_t min, std::uint32_t max)
{
    if (check == Check::NotANumber)
        return strings::Load(kNotANumber);
    if (check == Check::Accepted)
        return {};
    // Works on a copy, so the placeholders in the string table stay for the next call.
    std::string text = strings::Load(kOutOfRange);
    ReplaceAll(text, "%1", std::to_string(min));
    ReplaceAll(text, "%2", std::to_string(max));
    return text;
}

std::string UIntRangeValidator::ControlText() const
{
    auto* edit = wxDynamicCast(GetWindow(), wxTextCtrl);
    // A window that is not a text control reads as empty, which Parse refuses.
    return edit ? edit->GetValue().ToStdString(wxConvUTF8) : std::string();
}

bool UIntRangeValidator::TransferToWindow()
{
    auto* edit = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!edit)
        return false;
    // ChangeValue, unlike SetValue, sends no text-changed event, so filling the control does not
    // look like typing.
    edit->ChangeValue(std::to_string(*m_value));
    return true;
}

bool UIntRangeValidator::TransferFromWindow()
{
    return Parse(ControlText(), m_min, m_max, m_value) == Check::Accepted;
}

bool UIntRangeValidator::Validate(wxWindow*)
{
    // Parse needs somewhere to write; the bound value must not change during validation.
    std::uint32_t unused = 0;
    const Check check = Parse(ControlText(), m_min, m_max, &unused);
    if (check == Check::Accepted)
        return true;
    msgbox::Show(RefusalText(check, m_min, m_max), msgbox::OK | msgbox::IconWarning);
    if (auto* edit = wxDynamicCast(GetWindow(), wxTextCtrl)) {
        edit->SetFocus();
        edit->SelectAll();
    }
    return false;
}
