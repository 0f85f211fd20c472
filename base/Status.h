#pragma once

#include <string>
#include <utility>
#include <variant>

// One way to say whether an operation worked: Status when there is nothing to hand back,
// Result<T> when there is. A failure carries the reason as a text the caller puts into its own
// message. Both are [[nodiscard]], so no failure is dropped without the code saying so.
namespace otpix::base {

struct Failure {
  std::string reason;
};

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  Status(Failure failure) : reason_(std::move(failure.reason)), failed_(true) {}

  [[nodiscard]] bool Ok() const { return !failed_; }
  // Empty on success.
  [[nodiscard]] const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
  bool failed_ = false;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  [[nodiscard]] bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  // Only on success.
  [[nodiscard]] const T& Value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& Value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& Value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const T& operator*() const& { return Value(); }
  [[nodiscard]] const T* operator->() const { return &Value(); }
  // Empty on success.
  [[nodiscard]] const std::string& Reason() const {
    static const std::string none;
    return Ok() ? none : std::get<1>(state_).reason;
  }
  // The failure alone, to hand on to a caller with another result type.
  [[nodiscard]] Failure Error() const { return {Reason()}; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace otpix::base
