#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace otpix::sim {

// One event a chip sees while a bank is being burned: a burn pulse from the tool, or a command
// token (a command byte, a register write) encoded by the chip model.
struct BurnStep {
  bool pulse = false;
  std::uint32_t token = 0;

  static constexpr BurnStep Pulse() { return {true, 0}; }
  static constexpr BurnStep Token(std::uint32_t token) { return {false, token}; }
  friend bool operator==(const BurnStep&, const BurnStep&) = default;
};

// The burn of one bank in progress: the value is only burned when every step of the bank's
// sequence arrived in order. Any other event abandons the sequence without burning.
class BurnSequence {
 public:
  static constexpr std::size_t MaxSteps = 8;

  void Start(int bank, std::uint32_t value, std::initializer_list<BurnStep> steps);
  // The three-pulse burn of the older cores: stage commands 0x20, 0xA0, 0xE0, 0x00 (each plus
  // the bank, as tokens offset by tokenBase) with a pulse after each of the first three. Without
  // the arming stage the sequence starts at the first pulse (the 0x20 stage came with the load).
  void StartThreePulseBurn(int bank, std::uint32_t value, std::uint32_t tokenBase, bool withArm);
  // Starts a sequence of pulseCount pulses.
  void StartPulses(int bank, std::uint32_t value, std::size_t pulseCount);
  // Feeds one event; true when it completed the sequence (Bank and Value tell what to burn).
  [[nodiscard]] bool Feed(BurnStep event);
  void Abort() { count_ = 0; }

  [[nodiscard]] int Bank() const { return bank_; }
  [[nodiscard]] std::uint32_t Value() const { return value_; }

 private:
  std::array<BurnStep, MaxSteps> steps_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  int bank_ = 0;
  std::uint32_t value_ = 0;
};

}  // namespace otpix::sim
