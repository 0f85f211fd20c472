// Byte-exact requests of the single-exchange tool operations, and what they take from replies.
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One table row: the operation to run against the fixture's tool and the bytes its single request
// must carry from byte 2 on. The test below copies byte 1, the message ID, from the actual
// request, and every byte after fromByte2 must be zero.
struct RequestCase {
  const char* name;
  std::function<toollink::ToolResult(TKelvraHidTool&)> operation;
  Bytes fromByte2;  // command code, length byte, parameters
};

// A data buffer whose byte i holds 0xA0 + i.
TKvrByteArray Counting() {
  TKvrByteArray data{};
  // Values from 0xA0 upward keep data bytes apart from the small lengths and parameters next to
  // them in a request; bytes past 63 keep the zero from value-initialisation.
  for (std::size_t i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>(0xA0 + i);
  return data;
}

// Built once at static initialisation, so every case that passes data sends the same bytes.
const TKvrByteArray counting = Counting();

const std::vector<RequestCase>& RequestCases() {
  using T = TKelvraHidTool;
  // Built on first call and shared by both tests below. Multi-byte values go out big-endian: the
  // SetICType word 0x1234 becomes 0x12,0x34, and Comms_I2C_Custom_Speed(400) sends 0x06,0x1A,0x80,
  // which is 400000. The SetDUTVoltage 5.0 bytes 0xC1,0xF0 are 3103 (0xC1F), the
  // AdjustableVoltageCode of 5.0 checked in ReplyTest, shifted up four bits; the PSU form differs
  // only in its low nibble, 0xF1.
  static const std::vector<RequestCase> cases = {
      {"SetICType it418", [](T& t) { return t.SetICType(TICType::it418); }, {0x01, 2, 0, 3}},
      {"SetICType it420", [](T& t) { return t.SetICType(TICType::it420); }, {0x01, 2, 0, 2}},
      {"SetICType word",
       [](T& t) { return t.SetICType(std::uint16_t{0x1234}); },
       {0x01, 2, 0x12, 0x34}},
      {"SetICType unknown",
       [](T& t) { return t.SetICType(static_cast<TICType>(9)); },
       {0x01, 2, 0, 0}},
      {"SetDUTVoltage 5V", [](T& t) { return t.SetDUTVoltage(TDUTVoltage::dv5V); }, {0x07, 1, 2}},
      {"SetDUTVoltage 5.0", [](T& t) { return t.SetDUTVoltage(5.0); }, {0x07, 2, 0xC1, 0xF0}},
      {"SetDUTVoltage 3.3", [](T& t) { return t.SetDUTVoltage(3.3); }, {0x07, 2, 0x80, 0x00}},
      {"SetPSUVoltage 5.0", [](T& t) { return t.SetPSUVoltage(5.0); }, {0x07, 2, 0xC1, 0xF1}},
      {"SetLSVoltage VDDHI",
       [](T& t) { return t.SetLSVoltage(TVoltageFollow::vfVDDHI); },
       {0x06, 1, 2}},
      {"PowerOnDUT", [](T& t) { return t.PowerOnDUT(); }, {0x02, 0}},
      {"PowerOffDUT", [](T& t) { return t.PowerOffDUT(); }, {0x03, 0}},
      {"PowerOnPSU", [](T& t) { return t.PowerOnPSU(); }, {0x02, 1, 1}},
      {"PowerOffPSU", [](T& t) { return t.PowerOffPSU(); }, {0x03, 1, 1}},
      {"SetCTID", [](T& t) { return t.SetCTID(7); }, {0x08, 1, 7}},
      {"SetupComms",
       [](T& t) { return t.SetupComms(TCommsType::ctI2CPolling, TCommsSpeed::csSlow); },
       {0x05, 2, 9, 3}},
      {"Comms_I2C_Custom_Speed",
       [](T& t) { return t.Comms_I2C_Custom_Speed(400); },
       {0x05, 5, 0x04, 0x04, 0x06, 0x1A, 0x80}},
      {"ConfigI2C",
       [](T& t) {
         // Each enum argument becomes one byte in argument order, with the address 0x44 as given;
         // the length byte 6 counts these six parameter bytes.
         return t.ConfigI2C(TI2CType::RDY_ActiveLow, TPullUpResistors::prConnected, 0x44,
                            TReadyPin::rpPin10, TI2CStopCommand::scUseStop,
                            TI2CPolling::ipPollingByAddress);
       },
       {0x0F, 6, 3, 2, 0x44, 3, 2, 2}},
      {"ConfigI2C with address size",
       [](T& t) {
         // Passing an address size adds a seventh parameter byte and raises the length byte to 7.
         return t.ConfigI2C(TI2CType::SDA_Sync, TPullUpResistors::prNotConnected, 0x20,
                            TReadyPin::rpPin6, TI2CStopCommand::scNoStop, TI2CPolling::ipNoPolling,
                            TI2CAddressSize::as16Bit);
       },
       {0x0F, 7, 4, 1, 0x20, 1, 1, 1, 1}},
      {"Config1WireBus",
       [](T& t) { return t.Config1WireBus(1, 1, 3, 4, 5, 6, 7, 0x0809, 10, 11, 12, 13); },
       {0x1F, 12, 1, 2, 3, 4, 5, 6, 7, 0x08, 0x09, 10, 11, 12, 13}},
      {"WaitForRdy", [](T& t) { return t.WaitForRdy(true); }, {0x30, 1, 1}},
      {"StopBitControl restore",
       [](T& t) { return t.StopBitControl(TStopBitControl::sbRestore); },
       {0x13, 1, 1}},
      {"EnterTM pulses",
       [](T& t) { return t.EnterTM(1, 2, 3, 4, 5, 6, 7, 8); },
       {0x04, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"EnterTM address", [](T& t) { return t.EnterTM(0x5A, 0xA5); }, {0x04, 2, 0x5A, 0xA5}},
      {"CommsRead",
       [](T& t) {
         // The request carries only the count; the out buffer never appears in it.
         TKvrByteArray out{};
         return t.CommsRead(4, out);
       },
       {0x0A, 1, 4}},
      {"I2CRead byte address",
       [](T& t) {
         TKvrByteArray out{};
         // A one-byte address goes out as one byte with length byte 1, and the count 3 follows
         // outside what the length byte counts.
         return t.I2CRead(std::uint8_t{0x10}, 3, out);
       },
       {0x12, 1, 0x10, 3}},
      {"I2CRead word address",
       [](T& t) {
         TKvrByteArray out{};
         // A 16-bit address takes two bytes, so the length byte becomes 2.
         return t.I2CRead(std::uint16_t{0x1234}, 3, out);
       },
       {0x12, 2, 0x12, 0x34, 3}},
      {"I2CRead address bytes",
       [](T& t) {
         TKvrByteArray out{};
         // Here the first argument is how many address bytes are taken from counting: 3 gives
         // 0xA0,0xA1,0xA2 and length byte 3, then the count 5.
         return t.I2CRead(3, counting, 5, out);
       },
       {0x12, 3, 0xA0, 0xA1, 0xA2, 5}},
      {"FuseBurnConnect",
       [](T& t) { return t.FuseBurnConnect(1, 2, 3, 4); },
       {0x0E, 4, 1, 2, 3, 4}},
      {"IORead",
       [](T& t) {
         std::uint8_t state = 0;
         // Only the first argument, 5, is sent; state is an output and is not part of the request.
         return t.IORead(5, state);
       },
       {0x10, 1, 5}},
      {"IOWrite", [](T& t) { return t.IOWrite(5, 2); }, {0x11, 2, 5, 2}},
      {"GetCTFWVersion",
       [](T& t) {
         std::uint32_t v;
         // Queries without parameters send a length byte of 0 and nothing after it.
         return t.GetCTFWVersion(v);
       },
       {0x09, 0}},
      {"AddOnCheck",
       [](T& t) {
         std::uint8_t b;
         return t.AddOnCheck(b);
       },
       {0xC3, 0}},
      {"SetLED lc530Red", [](T& t) { return t.SetLED(TLedColor::lc530Red); }, {0xC1, 1, 2}},
      {"SetLED lc530Green", [](T& t) { return t.SetLED(TLedColor::lc530Green); }, {0xC1, 1, 1}},
      {"SetLED lcAmber", [](T& t) { return t.SetLED(TLedColor::lcAmber); }, {0xC1, 1, 3}},
      {"UT520HwCheck", [](T& t) { return t.UT520HwCheck(); }, {0xC2, 0}},
      {"SoftReset", [](T& t) { return t.SoftReset(); }, {0xFE, 0}},
      {"EnterDFU", [](T& t) { return t.EnterDFU(); }, {0xFF, 0}},
      {"SetHaltCharge", [](T& t) { return t.SetHaltCharge(false); }, {0xD1, 1, 0}},
      {"DetectRFModule",
       [](T& t) {
         bool d;
         return t.DetectRFModule(d);
       },
       {0x16, 0}},
      {"SelectDUT", [](T& t) { return t.SelectDUT(3); }, {0x81, 1, 3}},
      {"SetRelaySelection",
       [](T& t) { return t.SetRelaySelection(0x12, 0x34); },
       {0x82, 2, 0x12, 0x34}},
      {"SetSelectedRelays",
       [](T& t) { return t.SetSelectedRelays(1, 0x12, 0x34); },
       {0x83, 3, 1, 0x12, 0x34}},
      {"GetSelectedRelays",
       [](T& t) {
         std::uint8_t m, l;
         // Only the first argument 2 is sent; both outputs are left for the reply.
         return t.GetSelectedRelays(2, m, l);
       },
       {0x84, 1, 2}},
      {"ReadLongBuffer byte address",
       [](T& t) { return t.ReadLongBuffer(std::uint8_t{0x40}, 0x0102); },
       {0x1E, 6, 2, 1, 0, 0x40, 0x01, 0x02}},
      {"ReadLongBuffer word address",
       [](T& t) { return t.ReadLongBuffer(std::uint16_t{0x4041}, 0x0102); },
       {0x1E, 6, 2, 2, 0x40, 0x41, 0x01, 0x02}},
      {"SetLongStreamingLength",
       [](T& t) { return t.SetLongStreamingLength(0x0150); },
       {0x14, 2, 0x01, 0x50}},
      {"SetLongStreamingLength with set-up",
       [](T& t) { return t.SetLongStreamingLength(0x0150, 33); },
       {0x14, 4, 0x01, 0x50, 0, 33}},
      {"EventMode", [](T& t) { return t.EventMode(true); }, {0x1A, 1, 1}},
      {"EventMode with wait",
       [](T& t) { return t.EventMode(false, 0x0203); },
       {0x1A, 3, 0, 0x02, 0x03}},
      {"EventMode three values",
       [](T& t) { return t.EventMode(9, 0x0102, 0x0304, 0x0506); },
       {0x1A, 7, 9, 1, 2, 3, 4, 5, 6}},
      {"EventMode four values",
       [](T& t) { return t.EventMode(9, 0x0102, 0x0304, 0x0506, 7); },
       {0x1A, 8, 9, 1, 2, 3, 4, 5, 6, 7}},
      {"InStreamingWrite",
       [](T& t) { return t.InStreamingWrite(2, 4, 5, 6, counting); },
       {0x1B, 5, 4, 5, 6, 0xA0, 0xA1}},
      {"WOTF",
       [](T& t) { return t.WOTF(2, 0x99123456, counting); },
       {0x44, 0, 2, 0x12, 0x34, 0x56, 0xA0, 0xA1}},
      {"ROTF",
       [](T& t) {
         TKvrByteArray out{};
         // Like WOTF, ROTF leaves the length byte at 0 and sends the count followed by only the
         // low three address bytes. For WOTF this drops 0x99 from 0x99123456, and its first two
         // data bytes follow.
         return t.ROTF(2, 0x123456, out);
       },
       {0x45, 0, 2, 0x12, 0x34, 0x56}},
      {"SwimEntry", [](T& t) { return t.SwimEntry(); }, {0x50, 0}},
      {"SwimEnterTM", [](T& t) { return t.SwimEnterTM(); }, {0x43, 0}},
      {"ConnectDevice",
       [](T& t) {
         std::uint8_t d;
         return t.ConnectDevice(d);
       },
       {0x53, 0}},
      {"LoadBuffer",
       [](T& t) { return t.LoadBuffer(0x8000, 3, counting); },
       {0x41, 5, 0x80, 0x00, 0xA0, 0xA1, 0xA2}},
      {"SwimProgram", [](T& t) { return t.SwimProgram(0x8010); }, {0x42, 2, 0x80, 0x10}},
      {"GetChecksums",
       [](T& t) {
         std::uint16_t p, e;
         return t.GetChecksums(p, e);
       },
       {0x40, 0}},
      {"SwimExit",
       [](T& t) {
         std::uint16_t p, e;
         return t.SwimExit(p, e);
       },
       {0x51, 0}},
      {"Swim_GetCRC",
       [](T& t) {
         std::uint16_t c;
         return t.Swim_GetCRC(c);
       },
       {0x54, 0}},
      {"LogicType", [](T& t) { return t.LogicType(TLogicType::ltPositive); }, {0x01, 1, 1}},
      {"GetStart",
       [](T& t) {
         bool s;
         return t.GetStart(s);
       },
       {0x02, 0}},
      {"SendBins", [](T& t) { return t.SendBins(1, 2, 3, 4); }, {0x03, 4, 1, 2, 3, 4}},
      {"IsTesterInit",
       [](T& t) {
         bool i;
         return t.IsTesterInit(i);
       },
       {0x09, 0}},
      {"InitTester",
       [](T& t) { return t.InitTester(0x01020304, 5, 6, 0x0708); },
       {0x2F, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"DeInitTester", [](T& t) { return t.DeInitTester(); }, {0x2F, 0}},
      {"TesterStamp",
       [](T& t) { return t.TesterStamp(2026, 12, 13, 8, 30, 59); },
       {0x2E, 7, 0x07, 0xEA, 12, 13, 8, 30, 59}},
      {"PassReply", [](T& t) { return t.PassReply(true); }, {0x30, 1, 1}},
      {"SetDataTime",
       [](T& t) { return t.SetDataTime(2026, 12, 13, 8, 30, 59); },
       {0xCF, 13, 0x07, 0xEA, 12, 13, 8, 30, 59, 1, 8, 1, 10, 0, 4, 0}},
  };
  // Rows worth tracing: ReadLongBuffer sends 2, then the address size (1 or 2), then the address
  // padded to two bytes, then the count 0x0102. InStreamingWrite and LoadBuffer send only as many
  // data bytes as their count argument, so their length bytes of 5 are 3 + 2 and 2 + 3.
  // TesterStamp sends its first argument as two big-endian bytes.
  return cases;
}

// The fixture supplies tool, device and LastRequest; this class only names the suite.
class CommandRequestTest : public ToolLinkTest {};

TEST_F(CommandRequestTest, EveryOperationSendsItsExactRequest) {
  for (const RequestCase& c : RequestCases()) {
    // Written() accumulates across cases, so it is cleared first, and each operation must add
    // exactly one report.
    device->ClearWritten();
    EXPECT_EQ(c.operation(tool), ResultOK) << c.name;
    ASSERT_EQ(device->Written().size(), 1u) << c.name;
    // Requests are 65-byte reports, and byte 0 must stay zero.
    testsupport::Report expected(65, 0);
    // Byte 1 is the running message ID, which changes with every exchange, so it is copied from
    // the request actually sent rather than tabled.
    expected[1] = LastRequest()[1];
    std::copy(c.fromByte2.begin(), c.fromByte2.end(), expected.begin() + 2);
    EXPECT_EQ(LastRequest(), expected) << c.name;
  }
}

TEST_F(CommandRequestTest, EveryOperationReturnsTheToolsRefusalUnchanged) {
  // Each request is refused with its own command code in the high byte and 0x02 in the low byte,
  // for example 0x0702 for the SetDUTVoltage rows.
  device->SetResponder([this](std::span<const std::uint8_t> request) {
    return std::vector<testsupport::Report>{device->ErrorReply(request, request[2] << 8 | 0x02)};
  });
  for (const RequestCase& c : RequestCases()) {
    // fromByte2[0] is the command code the refusal was built from, so each operation must return
    // the tool's code unchanged rather than a code of its own.
    EXPECT_EQ(c.operation(tool), c.fromByte2[0] << 8 | 0x02) << c.name;
  }
}

}  // namespace
}  // namespace otpix::toollink
