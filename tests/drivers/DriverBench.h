#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/ManualClock.h"
#include "tests/support/FakeHidController.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace otpix::drivers::test {

// Requests are compared as text: "CC LL: p0 p1 ..." with the command code, the length byte and
// the parameter bytes from byte 4 on, all in upper-case hexadecimal.
using Requests = std::vector<std::string>;

// Builders of the request texts the drivers send.
std::string Request(std::uint8_t command, std::uint8_t lengthByte,
                    std::initializer_list<std::uint8_t> parameters);
std::string Write(std::initializer_list<std::uint8_t> bytes);  // CommsWrite
std::string Read(std::uint8_t size);                           // CommsRead
std::string RegisterRead(std::uint8_t address);                // one-byte I2CRead
std::string Pulse(std::uint8_t burnVoltage, std::uint8_t burnTime, std::uint8_t burnPin,
                  std::uint8_t vddState);  // FuseBurnConnect
std::string StopBitOff();
std::string StopBitRestore();
std::string EnterTM(std::initializer_list<std::uint8_t> eightValues);
// Appends the requests of other to requests.
void Append(Requests& requests, const Requests& other);

// A UT540 with scripted answers behind a real tool command component, for byte-exact tests.
// Every request is answered by the first matching rule (by its request text); without one a
// CommsWrite clocks back the bytes of the previous CommsWrite, as a chip on a full-duplex bus
// answers one command late, and every other request gets an empty reply.
class DriverBench : public ::testing::Test {
 protected:
  DriverBench();

  // Answers the next `times` requests with this text (all of them when times is 0) with data.
  void Answer(const std::string& request, std::vector<std::uint8_t> data, int times = 0);
  // Refuses the next `times` requests with this text with the tool error code.
  void Refuse(const std::string& request, std::uint16_t code, int times = 1);

  // The requests written so far, as text.
  Requests Sent() const;
  void ClearSent() { device->ClearWritten(); }
  // How many written requests have this text.
  std::size_t CountSent(const std::string& request) const;

  base::ManualClock clock;
  testsupport::FakeHidController controller;
  std::shared_ptr<testsupport::FakeHidDevice> device;
  toollink::TKelvraDevList list{controller};
  toollink::TKelvraHidTool tool{clock};

 private:
  struct Rule {
    std::string request;
    std::vector<std::uint8_t> data;
    std::uint16_t errorCode;
    int remaining;  // 0: unlimited
  };
  std::vector<testsupport::Report> Respond(std::span<const std::uint8_t> request);

  std::vector<Rule> rules_;
  std::vector<std::uint8_t> previousWrite_;
};

}  // namespace otpix::drivers::test
