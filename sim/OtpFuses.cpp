/*
 * Keeps a chip's fuse banks packed into one 64-bit word, masked at construction to the bank count;
 * for example, two banks keep bits 0 to 15. Burn ORs a byte in and, for weak chips, marks the
 * newly set bits so that margin reads drop them. Read shifts out one bank and, on flaky chips,
 * flips bit 0 on alternate reads.
 */
#include "sim/OtpFuses.h"

namespace otpix::sim {
namespace {

std::uint64_t BankMask(int bank) {
  return std::uint64_t{0xFF} << (8 * bank);
}

}  // namespace

OtpFuses::OtpFuses(int bankCount, std::uint64_t initial)
    : bankCount_(bankCount),
      fuses_(initial &
             (bankCount >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bankCount)) - 1)) {}

void OtpFuses::Burn(int bank, std::uint8_t value) {
  if (bank < 0 || bank >= bankCount_) return;
  const std::uint64_t bits = std::uint64_t{value} << (8 * bank);
  // Only bits not burned before count as new.
  const std::uint64_t newBits = bits & ~fuses_;
  // Another burn of the bank settles the bits that were weak until now.
  if (weak_ == WeakFuses::UntilNextBurn) weakBits_ &= ~BankMask(bank);
  if (weak_ != WeakFuses::None) weakBits_ |= newBits;
  fuses_ |= bits;
}

std::uint8_t OtpFuses::NormalRead(int bank) {
  return Read(bank, fuses_);
}

std::uint8_t OtpFuses::MarginRead(int bank) {
  return Read(bank, fuses_ & ~weakBits_);
}

std::uint8_t OtpFuses::Read(int bank, std::uint64_t bits) {
  if (bank < 0 || bank >= bankCount_) return 0;
  auto value = static_cast<std::uint8_t>(bits >> (8 * bank));
  // The per-bank counter makes the first read true and the second flipped.
  if (flaky_ && (reads_[bank]++ % 2) == 1) value ^= 0x01;
  return value;
}

}  // namespace otpix::sim
