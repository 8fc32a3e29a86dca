#pragma once
#include <cstdint>
#include <string>

#include <wx/validate.h>

/// Binds a text control to an unsigned whole number within [min, max]. The control shows the
/// number in decimal. A text that is no unsigned whole number is refused with "Please enter a
/// positive integer."; a number outside the range with "Please enter an integer between %1 and
/// %2." (exclamation icon, through the message-box seam). A refused edit gets the focus back
/// with its text selected, and the bound value keeps what it had.
class UIntRangeValidator : public wxValidator {
public:
    enum class Check { Accepted, NotANumber, OutOfRange };

    UIntRangeValidator(std::uint32_t* value, std::uint32_t min, std::uint32_t max);

    wxObject* Clone() const override { return new UIntRangeValidator(*this); }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    bool Validate(wxWindow* parent) override;

    /// Reads text as an unsigned decimal number (spaces and tabs around it are allowed); value
    /// receives it when it is accepted.
    static Check Parse(const std::string& text, std::uint32_t min, std::uint32_t max, std::uint32_t* value);
    /// The refusal shown for a failed check, with the range's bounds filled in.
    static std::string RefusalText(Check check, std::uint32_t min, std::uint32_t max);

private:
    std::string ControlText() const;

    std::uint32_t* m_value;
    std::uint32_t m_min;
    std::uint32_t m_max;
};
