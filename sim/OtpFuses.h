#pragma once

#include <array>
#include <cstdint>

namespace otpix::sim {

// How a chip's freshly burned fuses hold up under a margin read.
enum class WeakFuses {
  None,           // every burned bit reads 1 in both reads
  UntilNextBurn,  // new bits fail the margin read until their bank is burned once more
  Always,         // new bits never pass the margin read
};

// The one-time-programmable fuses of a chip as banks of eight bits, bank n holding bits 8n to
// 8n+7. Burning only ever sets bits; nothing clears them.
class OtpFuses {
 public:
  static constexpr int MaxBanks = 6;

  OtpFuses(int bankCount, std::uint64_t initial);

  [[nodiscard]] int BankCount() const { return bankCount_; }
  // The fuses as the normal read sees them.
  [[nodiscard]] std::uint64_t Value() const { return fuses_; }

  void Burn(int bank, std::uint8_t value);
  // Bits burned while this object did not look, e.g. by another program on the same chip.
  void AddBurned(std::uint64_t bits) { fuses_ |= bits; }
  [[nodiscard]] std::uint8_t NormalRead(int bank);
  [[nodiscard]] std::uint8_t MarginRead(int bank);

  void SetWeak(WeakFuses weak) { weak_ = weak; }
  // A flaky chip flips bit 0 of every second read of a bank.
  void SetFlaky(bool flaky) { flaky_ = flaky; }

 private:
  [[nodiscard]] std::uint8_t Read(int bank, std::uint64_t bits);

  int bankCount_;
  std::uint64_t fuses_;
  std::uint64_t weakBits_ = 0;
  WeakFuses weak_ = WeakFuses::None;
  bool flaky_ = false;
  std::array<unsigned, MaxBanks> reads_{};
};

}  // namespace otpix::sim
