#pragma once

#include <string>
#include <string_view>

namespace otpix::workflows {

// How a workflow the user started ended. Front ends decide exit statuses and what follows from
// the kind alone, never from the texts the workflow showed; the reason repeats the text that
// said why (empty when none did).
struct [[nodiscard]] Outcome {
  enum class Kind {
    Done,     // the workflow did what it was asked
    Failed,   // the tool, the chip or a file let it down
    Refused,  // the program does not start it here: busy, no chip selected, chip or tool
              // unsupported
    Aborted,  // the user answered No
  };

  Kind kind = Kind::Done;
  std::string reason;

  static Outcome Done(std::string_view reason = {}) { return {Kind::Done, std::string(reason)}; }
  static Outcome Failed(std::string_view reason) { return {Kind::Failed, std::string(reason)}; }
  static Outcome Refused(std::string_view reason) { return {Kind::Refused, std::string(reason)}; }
  static Outcome Aborted(std::string_view reason) { return {Kind::Aborted, std::string(reason)}; }

  [[nodiscard]] bool IsDone() const { return kind == Kind::Done; }
};

// "done", "failed", "refused" or "aborted".
[[nodiscard]] std::string_view KindName(Outcome::Kind kind);

}  // namespace otpix::workflows
