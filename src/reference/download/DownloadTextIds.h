#pragma once

/// String-table entries of the download texts.
namespace download_text {
constexpr int kStart = 1600;
constexpr int kProgress = 1601;
constexpr int kProgressNoLength = 1602;
constexpr int kStopping = 1603;
constexpr int kCompleted = 1604;
constexpr int kStopped = 1605;
constexpr int kFailed = 1606;
} // namespace download_text
