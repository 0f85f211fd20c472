/*
 * Implements the DriverBench helpers. Request-text builders render requests the same way the bench
 * renders the reports the fake UT540 receives, and a scripted responder stands behind that device.
 * The constructor plugs a UT540 into the fake HID controller and routes every request to Respond.
 * It then activates the device list and hands it to the tool, so the tool can find the device
 * before any test runs.
 */
#include "tests/drivers/DriverBench.h"

#include <algorithm>
#include <cstdio>

#include "families/ToolModel.h"
#include "toollink/ToolIdentity.h"

namespace otpix::drivers::test {

namespace {
constexpr std::uint8_t kCommsWrite = 0x0B;
constexpr std::uint8_t kI2CRead = 0x12;
constexpr std::uint8_t kConfig1WireBus = 0x1F;

// Parameter bytes of a request: the length byte counts them, except where it does not.
std::size_t ParameterCount(std::span<const std::uint8_t> report) {
  const std::size_t length = report[3];
  if (report[2] == kI2CRead || report[2] == kConfig1WireBus) return length + 1;
  return length;
}

std::string Describe(std::span<const std::uint8_t> report) {
  char text[8];
  // Eight bytes hold "XX XX:" or " XX" plus the terminator, and a byte never prints as more than
  // two digits.
  std::snprintf(text, sizeof text, "%02X %02X:", report[2], report[3]);
  std::string result = text;
  const std::size_t count = ParameterCount(report);
  // Stops at the report's end, so a short report prints only the bytes it has.
  for (std::size_t i = 0; i < count && 4 + i < report.size(); ++i) {
    std::snprintf(text, sizeof text, " %02X", report[4 + i]);
    result += text;
  }
  return result;
}
}  // namespace

std::string Request(std::uint8_t command, std::uint8_t lengthByte,
                    std::initializer_list<std::uint8_t> parameters) {
  std::vector<std::uint8_t> report{0, 0, command, lengthByte};
  report.insert(report.end(), parameters);
  // Pads missing parameters with zeros up to the count the length byte implies. For example,
  // Request(0x0C, 18, {}) becomes eighteen " 00" entries.
  report.resize(std::max<std::size_t>(report.size(), 4 + ParameterCount(report)));
  return Describe(report);
}

std::string Write(std::initializer_list<std::uint8_t> bytes) {
  return Request(kCommsWrite, static_cast<std::uint8_t>(bytes.size()), bytes);
}

std::string Read(std::uint8_t size) {
  return Request(0x0A, 1, {size});
}

std::string RegisterRead(std::uint8_t address) {
  return Request(kI2CRead, 1, {address, 1});
}

std::string Pulse(std::uint8_t burnVoltage, std::uint8_t burnTime, std::uint8_t burnPin,
                  std::uint8_t vddState) {
  return Request(0x0E, 4, {burnVoltage, burnTime, burnPin, vddState});
}

std::string StopBitOff() {
  return Request(0x13, 1, {0});
}

std::string StopBitRestore() {
  return Request(0x13, 1, {1});
}

std::string EnterTM(std::initializer_list<std::uint8_t> eightValues) {
  return Request(0x04, 8, eightValues);
}

void Append(Requests& requests, const Requests& other) {
  requests.insert(requests.end(), other.begin(), other.end());
}

DriverBench::DriverBench()
    : device(controller.Plug({toollink::KelvraVendorID,
                              families::ProductIdOf(families::ToolModelFlag::UT540), "Kelvra UT540",
                              "G1"})) {
  device->UseClock(&clock);
  device->SetResponder([this](std::span<const std::uint8_t> request) { return Respond(request); });
  list.Activate();
  tool.SetKelvraDevList(&list);
}

void DriverBench::Answer(const std::string& request, std::vector<std::uint8_t> data, int times) {
  rules_.push_back({request, std::move(data), 0, times});
}

void DriverBench::Refuse(const std::string& request, std::uint16_t code, int times) {
  rules_.push_back({request, {}, code, times});
}

std::vector<testsupport::Report> DriverBench::Respond(std::span<const std::uint8_t> request) {
  const std::string text = Describe(request);
  const auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const Rule& candidate) {
    // Rules with remaining -1 are used up and skipped. The first live rule with matching text
    // wins, so an earlier unlimited rule hides any later one.
    return candidate.request == text && candidate.remaining >= 0;
  });
  std::vector<std::uint8_t> data;
  if (rule != rules_.end()) {
    // A counted rule is retired when its count reaches zero: times 1 serves one request, then
    // remaining is -1. A remaining of 0 is never decremented, so that rule stays unlimited.
    if (rule->remaining > 0 && --rule->remaining == 0) rule->remaining = -1;
    // The early return skips recording the payload, so a refused CommsWrite is never echoed by the
    // next one.
    if (rule->errorCode != 0) return {device->ErrorReply(request, rule->errorCode)};
    data = rule->data;
  } else if (request[2] == kCommsWrite) {
    // Without a rule, a CommsWrite gets the previous CommsWrite's payload, which is empty for the
    // first one.
    data = previousWrite_;
  }
  // Every answered CommsWrite, scripted or not, becomes the echo source for the next one. Its
  // payload is the length byte's count of bytes from byte 4 on.
  if (request[2] == kCommsWrite)
    previousWrite_.assign(request.begin() + 4, request.begin() + 4 + request[3]);
  return {device->Reply(request, data)};
}

Requests DriverBench::Sent() const {
  Requests result;
  for (const auto& report : device->Written()) result.push_back(Describe(report));
  return result;
}

std::size_t DriverBench::CountSent(const std::string& request) const {
  const Requests sent = Sent();
  return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), request));
}

}  // namespace otpix::drivers::test
