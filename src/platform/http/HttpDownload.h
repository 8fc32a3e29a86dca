#pragma once
#include <cstdint>
#include <functional>
#include <string>

/// One HTTP(S) transfer of a URL into a local file. The file appears only when the transfer is
/// complete: the data goes to a temporary file beside it, which is renamed at the end and removed
/// on any failure, so the target is either the whole resource or left as it was.
namespace http {

enum class DownloadResult { Completed, Aborted, Failed };

/// Called on the downloading thread with the bytes received so far and the total (0 when the
/// server sent no length); at least once a second while the transfer runs, even when no data
/// arrives. Returning false abandons the transfer.
using ProgressFunction = std::function<bool(std::uint64_t received, std::uint64_t total)>;

/// Blocks until the transfer ends. HTTP statuses of 400 and above fail; redirects are followed
/// (at most five, http and https only). A description of a failure goes to *error when given.
DownloadResult DownloadToFile(const std::string& url, const std::string& path,
                              const ProgressFunction& progress, std::string* error = nullptr);

} // namespace http
