/*
 * Stores and restores where a window stands, keeping each kind's placement under a registry key of
 * its own. The constructor picks the key through KeyName(), and ReadRect() and WriteRect() then
 * convert between a rectangle and two packed numbers.
 */
#include "foundation/settings/CWindowSection.h"

#include "foundation/settings/WindowKind.h"

const char* CWindowSection::KeyName(int kind)
{
    static const char* const names[] = {
        "Kestrone(Tiny)", "Kestrone", "M-W Dict", "M-W Thes", "KS Update",
        "Barron", "RedBook", "Frequence", "Memorization", "GRE Drilling",
        "Word Testing", "Paper-based Test Questions", "Rainbow", "Taisha", "DrEye",
    };
    // The kinds start at -1, so the table index is kind + 1: WK_MAIN_TINY gives 0 and WK_DREYE
    // (13) gives 14, the last name.
    if (kind < WK_MAIN_TINY || kind > WK_DREYE)
        return "";
    return names[kind - WK_MAIN_TINY];
}

CWindowSection::CWindowSection(int kind)
{
    const std::string name = KeyName(kind);
    if (!name.empty())
        OpenKey("Windows\\" + name, {"Position", "Size", "Active"});
}

WindowRect CWindowSection::ReadRect() const
{
    const DWORD position = ReadDWORD(Position);
    const DWORD size = ReadDWORD(Size);
    WindowRect rect;
    // The cast restores the sign: a left of -5 is stored as 0xFFFB and reads back as -5.
    rect.left = static_cast<std::int16_t>(position >> 16);
    rect.top = static_cast<std::int16_t>(position & 0xFFFF);
    rect.right = rect.left + static_cast<int>(size >> 16);
    rect.bottom = rect.top + static_cast<std::int16_t>(size & 0xFFFF);
    return rect;
}

bool CWindowSection::WriteRect(const WindowRect& rect)
{
    const DWORD position = (DWORD(rect.left & 0xFFFF) << 16) | DWORD(rect.top & 0xFFFF);
    const DWORD size = (DWORD(rect.right - rect.left) << 16) + DWORD(rect.bottom - rect.top);
    const bool positionWritten = WriteDWORD(Position, position);
    const bool sizeWritten = WriteDWORD(Size, size);
    return positionWritten && sizeWritten;
}
