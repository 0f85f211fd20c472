#pragma once

#include <cstdint>
#include <utility>

#include "drivers/DriverTypes.h"

namespace otpix::drivers {

// A device component whose comms type is the family's own choice between I2C (the default)
// and the single-wire protocol: I2C sets the core to ctI2C, the single-wire choice to ct420.
template <class Base, class Choice, Choice I2CChoice>
class TWithCommsChoice : public Base {
 public:
  // Every family offers exactly two choices: I2C and the single-wire protocol.
  static constexpr Choice kI2CChoice = I2CChoice;
  static constexpr Choice kSingleWireChoice = static_cast<Choice>(1 - static_cast<int>(I2CChoice));

  Choice CommsType() const { return FCommsChoice; }
  void SetCommsType(Choice value) {
    FCommsChoice = value;
    ApplyCommsChoice();
  }

 protected:
  template <class... BaseArgs>
  explicit TWithCommsChoice(BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), FCommsChoice(I2CChoice) {
    ApplyCommsChoice();
  }

  void ApplySettings() override {
    Base::ApplySettings();
    ApplyCommsChoice();
  }
  bool UsesSingleWire() const { return FCommsChoice != I2CChoice; }

 private:
  void ApplyCommsChoice() {
    this->Fields().FCommsType = UsesSingleWire() ? TCommsType::ct420 : TCommsType::ctI2C;
  }

  Choice FCommsChoice;
};

// A device component whose silicon kind is the family's choice between it445 (the default)
// and it500.
template <class Base, class Choice, Choice It500Choice>
class TWithICTypeChoice : public Base {
 public:
  // Every family offers exactly two choices: it445 and it500 silicon.
  static constexpr Choice kIt500Choice = It500Choice;
  static constexpr Choice kIt445Choice = static_cast<Choice>(1 - static_cast<int>(It500Choice));

  Choice ICType() const { return FICTypeChoice; }
  void SetICType(Choice value) {
    FICTypeChoice = value;
    ApplyICTypeChoice();
  }

 protected:
  template <class... BaseArgs>
  explicit TWithICTypeChoice(BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), FICTypeChoice(kIt445Choice) {
    ApplyICTypeChoice();
  }

  void ApplySettings() override {
    Base::ApplySettings();
    ApplyICTypeChoice();
  }

 private:
  void ApplyICTypeChoice() {
    this->SetCoreICType(FICTypeChoice == It500Choice ? TICType::it500 : TICType::it445);
  }

  Choice FICTypeChoice;
};

}  // namespace otpix::drivers
