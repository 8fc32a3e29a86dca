#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ado {

/// A local date and time to the whole second, as the databases store it: ISO text
/// "YYYY-MM-DD HH:MM:SS". The serial number counts seconds from 1899-12-30 00:00:00, the day zero
/// of OLE dates, so that OleDate() gives the day numbers the rest of the program computes with.
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// "YYYY-MM-DD", optionally followed by " HH:MM[:SS[.fff]]" (or 'T' for the blank).
    static std::optional<DateTime> ParseIso(std::string_view text);
    /// The literal forms of criteria and queries: "m/d/yyyy", "yyyy/m/d" or "yyyy-m-d", each
    /// optionally followed by "h:mm[:ss]" and "AM"/"PM"; also everything ParseIso reads.
    static std::optional<DateTime> ParseLiteral(std::string_view text);
    static DateTime FromSerialSeconds(std::int64_t seconds);
    static DateTime FromOleDate(double days);
    /// The local time now, to the whole second.
    static DateTime Now();

    bool IsValid() const;
    std::int64_t SerialSeconds() const;
    double OleDate() const;
    std::string ToIso() const;
};

inline bool operator==(const DateTime& a, const DateTime& b) { return a.SerialSeconds() == b.SerialSeconds(); }
inline bool operator!=(const DateTime& a, const DateTime& b) { return !(a == b); }
inline bool operator<(const DateTime& a, const DateTime& b) { return a.SerialSeconds() < b.SerialSeconds(); }

} // namespace ado
