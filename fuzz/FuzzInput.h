#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace otpix::fuzz {

// Takes the fuzz input apart, byte by byte; an input that has run out reads as zeros.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  bool Empty() const { return next_ >= bytes_.size(); }
  std::uint8_t Byte() { return Empty() ? 0 : bytes_[next_++]; }
  // Up to count bytes, fewer at the end of the input.
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    const std::size_t start = next_ < bytes_.size() ? next_ : bytes_.size();
    const std::size_t taken = count < bytes_.size() - start ? count : bytes_.size() - start;
    next_ = start + taken;
    return bytes_.subspan(start, taken);
  }
  // The rest of the input as text.
  std::string_view Rest() {
    const auto rest = Bytes(bytes_.size());
    return {reinterpret_cast<const char*>(rest.data()), rest.size()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

}  // namespace otpix::fuzz
