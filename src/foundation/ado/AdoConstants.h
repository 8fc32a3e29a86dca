#pragma once

// The numbers the table classes take where their callers pass ADO's constants.

inline constexpr int adUseServer = 2;
inline constexpr int adUseClient = 3;
inline constexpr int adOpenDynamic = 2;
inline constexpr int adOpenStatic = 3;
inline constexpr int adLockReadOnly = 1;
inline constexpr int adLockOptimistic = 3;
inline constexpr int adCmdText = 1;
inline constexpr int adCmdTableDirect = 512;
inline constexpr int adStateOpen = 1;
inline constexpr long adBookmarkCurrent = 0;
inline constexpr long adBookmarkFirst = 1;
inline constexpr long adBookmarkLast = 2;
inline constexpr int adBSTR = 8;
inline constexpr int adParamInput = 1;
