#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace otpix::base {

// A record file that lines are only ever added to, by several threads and programs at once:
// each line goes in whole, with one write under an exclusive lock of the file, or not at all,
// and is on the disk before Append returns.
class AppendOnlyFile {
 public:
  // Opens the file for appending, creating it when missing. Only a regular file is taken: a
  // folder, a device or a pipe is refused, as is a file that cannot be written.
  [[nodiscard]] static Result<std::unique_ptr<AppendOnlyFile>> Open(const std::string& path);
  ~AppendOnlyFile();
  AppendOnlyFile(const AppendOnlyFile&) = delete;
  AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

  // Adds the line (without its line end) and flushes it to the disk. A line left unfinished by
  // an earlier writer is ended first, so that every line stays whole; a failed write takes back
  // what it added.
  [[nodiscard]] Status Append(std::string_view line);

 private:
  AppendOnlyFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace otpix::base
