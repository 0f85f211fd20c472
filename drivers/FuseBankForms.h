/*
 * Adds ReadFuses, VerifyFuses and WriteFuses with one argument per fuse bank to a core, by
 * deriving from it and forwarding to its bank-list operations ReadBanks, VerifyBanks and
 * WriteBanks. Read and verify hand OnBanks pointers to the caller's variables, bank 0 first. Write
 * copies the values into a local array and packs the four burn arguments into TBurnValues. Only 2,
 * 4 and 6 banks are defined, so any other count fails to compile.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "drivers/DriverTypes.h"

namespace otpix::drivers {

// The fuse operations with one argument per bank, as the workflows call them, layered on a
// core's bank-array operations. Specialised for the 2, 4 and 6 banks of the cores.
template <class Core, std::size_t Banks>
class TFuseBankForms;

// Two-bank form; the order of the pointers sets which variable is bank 0.
template <class Core>
class TFuseBankForms<Core, 2> : public Core {
 public:
  ToolResult ReadFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1) {
    // The lambda takes whatever OnBanks passes and forwards it unchanged to ReadBanks.
    return this->OnBanks({&FuseBank0, &FuseBank1},
                         [this](auto banks) { return this->ReadBanks(banks); });
  }
  ToolResult VerifyFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1) {
    return this->OnBanks({&FuseBank0, &FuseBank1},
                         [this](auto banks) { return this->VerifyBanks(banks); });
  }
  ToolResult WriteFuses(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t BurnVoltage,
                        std::uint8_t BurnPin, std::uint8_t VDDState, std::uint8_t BurnTime) {
    const std::uint8_t banks[] = {FuseBank0, FuseBank1};
    // The braced list fills TBurnValues in member order (BurnVoltage, BurnPin, VDDState,
    // BurnTime), so reordering that struct would silently swap the burn arguments.
    return this->WriteBanks(banks, {BurnVoltage, BurnPin, VDDState, BurnTime});
  }

 protected:
  using Core::Core;
};

// Four-bank form, laid out as the two-bank one.
template <class Core>
class TFuseBankForms<Core, 4> : public Core {
 public:
  ToolResult ReadFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1, std::uint8_t& FuseBank2,
                       std::uint8_t& FuseBank3) {
    return this->OnBanks({&FuseBank0, &FuseBank1, &FuseBank2, &FuseBank3},
                         [this](auto banks) { return this->ReadBanks(banks); });
  }
  ToolResult VerifyFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1, std::uint8_t& FuseBank2,
                         std::uint8_t& FuseBank3) {
    return this->OnBanks({&FuseBank0, &FuseBank1, &FuseBank2, &FuseBank3},
                         [this](auto banks) { return this->VerifyBanks(banks); });
  }
  ToolResult WriteFuses(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                        std::uint8_t FuseBank3, std::uint8_t BurnVoltage, std::uint8_t BurnPin,
                        std::uint8_t VDDState, std::uint8_t BurnTime) {
    // The array's length of 4 is the bank count WriteBanks receives.
    const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3};
    return this->WriteBanks(banks, {BurnVoltage, BurnPin, VDDState, BurnTime});
  }

 protected:
  using Core::Core;
};

// Six-bank form, laid out as the two-bank one.
template <class Core>
class TFuseBankForms<Core, 6> : public Core {
 public:
  ToolResult ReadFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1, std::uint8_t& FuseBank2,
                       std::uint8_t& FuseBank3, std::uint8_t& FuseBank4, std::uint8_t& FuseBank5) {
    return this->OnBanks({&FuseBank0, &FuseBank1, &FuseBank2, &FuseBank3, &FuseBank4, &FuseBank5},
                         [this](auto banks) { return this->ReadBanks(banks); });
  }
  ToolResult VerifyFuses(std::uint8_t& FuseBank0, std::uint8_t& FuseBank1, std::uint8_t& FuseBank2,
                         std::uint8_t& FuseBank3, std::uint8_t& FuseBank4,
                         std::uint8_t& FuseBank5) {
    return this->OnBanks({&FuseBank0, &FuseBank1, &FuseBank2, &FuseBank3, &FuseBank4, &FuseBank5},
                         [this](auto banks) { return this->VerifyBanks(banks); });
  }
  ToolResult WriteFuses(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                        std::uint8_t FuseBank3, std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                        std::uint8_t BurnVoltage, std::uint8_t BurnPin, std::uint8_t VDDState,
                        std::uint8_t BurnTime) {
    // Bank values are taken by value and copied, so a write never changes the caller's variables.
    const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3, FuseBank4, FuseBank5};
    return this->WriteBanks(banks, {BurnVoltage, BurnPin, VDDState, BurnTime});
  }

 protected:
  using Core::Core;
};

}  // namespace otpix::drivers
