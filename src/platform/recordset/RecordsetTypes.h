#pragma once

namespace ado {

/// The ADO values the record sets take, with ADO's numbers.
enum class LockType { ReadOnly = 1, Optimistic = 3 };
enum class CursorLocation { Server = 2, Client = 3 };
enum class ObjectState { Closed = 0, Open = 1 };
enum class BookmarkStart { Current = 0, First = 1, Last = 2 };
enum class SearchDirection { Backward = -1, Forward = 1 };
enum class SeekOption { FirstEQ = 1, BeforeEQ = 16 };
enum class AffectRecords { Current = 1, Group = 2 };
enum class EditMode { None = 0, InProgress = 1, Add = 2 };

/// AbsolutePosition when there is no position to give.
inline constexpr long kPositionUnknown = -1;
inline constexpr long kPositionBOF = -2;
inline constexpr long kPositionEOF = -3;

} // namespace ado
