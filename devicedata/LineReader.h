#pragma once

#include <string_view>
#include <vector>

#include "devicedata/TextLines.h"

namespace otpix::devicedata {

// Takes the lines of a text one by one and knows the definition line number of the last one.
class LineReader {
 public:
  LineReader(std::string_view text, int firstLine) : lines_(SplitLines(text)), first_(firstLine) {}

  bool AtEnd() const { return next_ >= lines_.size(); }
  std::string_view Take() { return lines_[next_++]; }
  int LineNumber() const { return first_ + static_cast<int>(next_) - 1; }

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  int first_ = 0;
};

}  // namespace otpix::devicedata
