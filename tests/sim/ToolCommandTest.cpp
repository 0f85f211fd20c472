// The simulated tool answers every command with the documented reply layout and refuses what a
// tool refuses with the documented codes.
#include <functional>

#include "tests/sim/CoreSequences.h"
#include "tests/sim/SimBenchFixture.h"

namespace otpix::sim::testing {
namespace {

// Announces an it445 chip on I2C at this address, as the drivers set a tool up.
toollink::ToolResult SetUpI2c(TKelvraHidTool& tool, std::uint8_t address = 0x44) {
  // The braced list evaluates its elements left to right before FirstFailure receives them, so all
  // five commands reach the tool in this order even when an earlier one is refused.
  return FirstFailure(
      {tool.SetICType(TICType::it445), tool.SetDUTVoltage(TDUTVoltage::dv3_3V),
       tool.SetLSVoltage(TVoltageFollow::vfVDDHI),
       tool.SetupComms(TCommsType::ctI2C, TCommsSpeed::csFast),
       tool.ConfigI2C(TI2CType::noRDY, TPullUpResistors::prConnected, address, TReadyPin::rpPin10,
                      TI2CStopCommand::scUseStop, TI2CPolling::ipPollingByAddress)});
}

// One table row. name becomes the test-name suffix and the printed parameter, setup is handed to
// Build, run drives the tool with the fixture's data buffer, and expected is the result run must
// return, which is 0 in every answered case.
struct CommandCase {
  const char* name;
  const char* setup;
  std::function<toollink::ToolResult(TKelvraHidTool&, TKvrByteArray&)> run;
  std::uint16_t expected;
};

// Googletest uses this overload to print the parameter in failure messages; without it the whole
// struct, including the std::function, would be printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

// Combines the bench fixture with a CommandCase parameter, so each row of the tables below runs as
// its own test on a freshly constructed fixture.
class ToolCommandTest : public SimBenchFixture,
                        public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ToolCommandTest, AnswersWithTheDocumentedResult) {
  // Build runs before the command, so each case starts from the bench its setup string describes.
  Build(GetParam().setup);
  EXPECT_EQ(GetParam().run(Tool(), data_), GetParam().expected);
}

// Runs the set-up, then the command under test when the set-up succeeded.
toollink::ToolResult After(toollink::ToolResult setUp,
                           const std::function<toollink::ToolResult()>& command) {
  // The set-up result is computed before After is entered. When the set-up fails, the command
  // never runs and the returned value matches no expected code in either table, so a broken set-up
  // fails the case instead of passing as a refusal.
  return setUp.Ok() ? command() : toollink::ToolResult{0xDEAD};
}

using T = TKelvraHidTool;
using D = TKvrByteArray;

// Commands the tool must accept. Each case expects 0; where a command depends on earlier state, it
// reaches that state through After, so the command runs only after a working prerequisite.
const CommandCase kAnswered[] = {
    {"SetICType", "UT540", [](T& t, D&) { return t.SetICType(TICType::it500); }, 0},
    {"SetDUTVoltageFixed", "UT540", [](T& t, D&) { return t.SetDUTVoltage(TDUTVoltage::dv5V); }, 0},
    {"SetDUTVoltageAdjustable", "UT540", [](T& t, D&) { return t.SetDUTVoltage(3.3); }, 0},
    {"SetPSUVoltage", "UT540", [](T& t, D&) { return t.SetPSUVoltage(5.0); }, 0},
    {"PowerOnAndOffPSU", "UT540",
     [](T& t, D&) { return After(t.PowerOnPSU(), [&] { return t.PowerOffPSU(); }); }, 0},
    {"PowerOnDUT", "UT540:KSC536",
     [](T& t, D&) { return After(SetUpI2c(t), [&] { return t.PowerOnDUT(); }); }, 0},
    {"PowerOffDUTWhenOff", "UT540", [](T& t, D&) { return t.PowerOffDUT(); }, 0},
    {"SetCTID", "UT540", [](T& t, D&) { return t.SetCTID(15); }, 0},
    {"CustomI2cSpeed", "UT540",
     [](T& t, D&) {
       // The custom speed is only tried once the IC type has been accepted.
       return After(t.SetICType(TICType::it500), [&] { return t.Comms_I2C_Custom_Speed(400); });
     },
     0},
    {"ConfigI2CWithAddressSize", "UT540",
     [](T& t, D&) {
       // Reconfigures the bus that SetUpI2c already set up, this time through the overload that
       // takes an address size argument.
       return After(SetUpI2c(t), [&] {
         return t.ConfigI2C(TI2CType::RDY_ActiveLow, TPullUpResistors::prConnected, 0x64,
                            TReadyPin::rpPin10, TI2CStopCommand::scUseStop,
                            TI2CPolling::ipNoPolling, TI2CAddressSize::as16Bit);
       });
     },
     0},
    {"Config1WireBus", "UT540",
     [](T& t, D&) {
       // The comms type is set to the 1-Wire bus first; BusSetUpWithoutBus sends the same twelve
       // arguments without this step and expects 0x1F01.
       return After(
           FirstFailure({t.SetICType(TICType::it500),
                         t.SetupComms(TCommsType::ct1WIRE_Bus, TCommsSpeed::csFast)}),
           [&] { return t.Config1WireBus(11, 1, 0x43, 36, 10, 2, 2, 500, 10, 0x40, 0x50, 2); });
     },
     0},
    {"WaitForRdy", "UT540", [](T& t, D&) { return t.WaitForRdy(true); }, 0},
    {"StopBitControl", "UT540", [](T& t, D&) { return t.StopBitControl(TStopBitControl::sbOff); },
     0},
    {"EnterTM", "UT540:KSC536",
     [](T& t, D&) { return After(SetUpI2c(t), [&] { return t.EnterTM(0, 2, 0, 0, 0, 0, 0, 0); }); },
     0},
    {"I2CRead", "UT540:KSC536",
     [](T& t, D& d) {
       // The DUT is powered only after the full I2C set-up, in list order; the std::uint8_t
       // address selects the one-address-byte overload of I2CRead.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.I2CRead(std::uint8_t{0x08}, 3, d); });
     },
     0},
    {"I2CReadTwoAddressBytes", "UT540:KSC536",
     [](T& t, D& d) {
       // The same read with a std::uint16_t address, which selects the two-address-byte overload.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.I2CRead(std::uint16_t{0x0008}, 2, d); });
     },
     0},
    {"CommsWriteLong", "UT540:KSC536",
     [](T& t, D& d) {
       // The explicit std::uint8_t selects the CommsWrite overload that takes that type, with the
       // fixture's data buffer as d.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.CommsWrite(std::uint8_t{40}, d); });
     },
     0},
    {"FuseBurnConnect", "UT540:KSC536",
     [](T& t, D&) {
       // Uses the same burn arguments as BurnWhileDutOff, which differs only in leaving the DUT
       // unpowered and expects 0x0E05.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.FuseBurnConnect(13, 55, 3, 2); });
     },
     0},
    {"WriteLongBuffer", "UT540:KSC536",
     [](T& t, D& d) {
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.WriteLongBuffer(1, 0x20, 70, d); });
     },
     0},
    {"ReadLongBuffer", "UT540", [](T& t, D&) { return t.ReadLongBuffer(std::uint8_t{2}, 16); }, 0},
    {"AddOnCheck", "UT540",
     [](T& t, D&) {
       std::uint8_t board = 9;
       return t.AddOnCheck(board);
     },
     0},
    {"SetLED", "UT530", [](T& t, D&) { return t.SetLED(TLedColor::lcAmber); }, 0},
    {"UT520HwCheck", "UT520", [](T& t, D&) { return t.UT520HwCheck(); }, 0},
    {"SoftReset", "UT540", [](T& t, D&) { return t.SoftReset(); }, 0},
    {"EnterDFU", "UT540", [](T& t, D&) { return t.EnterDFU(); }, 0},
    {"SetHaltCharge", "UT540", [](T& t, D&) { return t.SetHaltCharge(true); }, 0},
    {"DetectRFModule", "UT540",
     [](T& t, D&) {
       bool found = true;
       return t.DetectRFModule(found);
     },
     0},
    {"SelectDUT", "UT540", [](T& t, D&) { return t.SelectDUT(4); }, 0},
    {"SetRelaySelection", "UT540", [](T& t, D&) { return t.SetRelaySelection(1, 2); }, 0},
    {"EventMode", "UT540",
     [](T& t, D&) {
       // Both EventMode overloads are sent, and both must be accepted.
       return FirstFailure({t.EventMode(true, 100), t.EventMode(1, 2, 3, 4, 5)});
     },
     0},
    {"InStreamingWrite", "UT540", [](T& t, D& d) { return t.InStreamingWrite(4, 1, 0, 0x20, d); },
     0},
    {"SetLongStreamingLength", "UT540", [](T& t, D&) { return t.SetLongStreamingLength(70, 33); },
     0},
    {"SwimSession", "UT540",
     [](T& t, D& d) {
       std::uint8_t device = 0;
       std::uint16_t program = 0, eeprom = 0;
       // The session runs in list order from SwimEntry to SwimExit; SwimWithoutEntry shows that
       // ConnectDevice is refused with 0x5301 when SwimEntry is skipped.
       return FirstFailure({t.SwimEntry(), t.SwimEnterTM(), t.ConnectDevice(device),
                            t.LoadBuffer(0x8000, 4, d), t.SwimProgram(0x8000),
                            t.SwimExit(program, eeprom)});
     },
     0},
    {"TesterCommands", "UT540",
     [](T& t, D&) {
       // Tester set-up, stamping and tear-down share one list, so DeInitTester is sent last, after
       // InitTester.
       return FirstFailure({t.InitTester(0x105, 1, 0, 0x0105), t.TesterStamp(2026, 12, 13, 8, 0, 0),
                            t.SetDataTime(2026, 12, 13, 8, 0, 0), t.PassReply(false),
                            t.DeInitTester()});
     },
     0},
    {"DriverFramedStreamingControl", "UT540",
     [](T& t, D&) {
       // Sends a hand-built frame instead of calling a named method; only bytes 2 and 3 are set,
       // and the rest stay zero from the {} initialisation.
       TKvrByteArray send{}, receive{};
       send[2] = 0xD3;
       send[3] = 4;
       return t.SendReceive(send, receive);
     },
     0},
};
// Test names come from the case names, which googletest requires to be unique and made only of
// letters, digits and underscores; a duplicate or a name with other characters breaks the
// instantiation.
INSTANTIATE_TEST_SUITE_P(Answered, ToolCommandTest, ::testing::ValuesIn(kAnswered),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands the tool must refuse. Each set-up is built to succeed, so only the last command is
// wrong and its code is the one compared.
const CommandCase kRefused[] = {
    {"UnknownCommand", "UT540",
     [](T& t, D&) {
       TKvrByteArray send{}, receive{};
       // Only byte 2 is set, to a value the case name marks as an unknown command, and the
       // expected result is 0x00FF.
       send[2] = 0x77;
       return t.SendReceive(send, receive);
     },
     0x00FF},
    {"IcTypeNotSupported", "UT540", [](T& t, D&) { return t.SetICType(std::uint16_t{9}); }, 0x0101},
    {"IcTypeChangeWhilePowered", "UT540:KSC536",
     [](T& t, D&) {
       // The answered SetICType case shows the same change accepted on an unpowered bench; here it
       // comes after PowerOnDUT.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.SetICType(TICType::it500); });
     },
     0x0102},
    {"PowerOnWithoutVoltage", "UT540", [](T& t, D&) { return t.PowerOnDUT(); }, 0x0201},
    {"PowerOnWithoutLevelShifter", "UT540",
     [](T& t, D&) {
       // Only a voltage is set, so the expected code moves from 0x0201 for no voltage to 0x0202
       // for the missing level shifter.
       return After(t.SetDUTVoltage(TDUTVoltage::dv5V), [&] { return t.PowerOnDUT(); });
     },
     0x0202},
    {"PowerOnTwice", "UT540:KSC536",
     [](T& t, D&) {
       // The first PowerOnDUT must succeed inside the set-up; only the result of the second one is
       // compared.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}), [&] { return t.PowerOnDUT(); });
     },
     0x0203},
    {"EnterTestModeWhilePowered", "UT540:KSC536",
     [](T& t, D&) {
       // The answered EnterTM case sends these same arguments before power-on; after PowerOnDUT
       // the same call is expected to fail.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.EnterTM(0, 2, 0, 0, 0, 0, 0, 0); });
     },
     0x0403},
    {"EnterTestModeWithoutIcType", "UT540",
     [](T& t, D&) { return t.EnterTM(0, 2, 0, 0, 0, 0, 0, 0); }, 0x0404},
    {"I2cEntryUnanswered", "UT540:KSC546",
     [](T& t, D&) { return After(SetUpI2c(t, 0x45), [&] { return t.EnterTM(0x36, 0x80); }); },
     0x0405},
    {"CommsTypeForOtherIcType", "UT540",
     [](T& t, D&) {
       // it445 is accepted first, and then a comms type that the case name marks as belonging to
       // another IC type is refused.
       return After(t.SetICType(TICType::it445),
                    [&] { return t.SetupComms(TCommsType::ct412, TCommsSpeed::csFast); });
     },
     0x0501},
    {"CommsWithoutIcType", "UT540",
     [](T& t, D&) { return t.SetupComms(TCommsType::ctI2C, TCommsSpeed::csFast); }, 0x0503},
    {"LevelShifterInvalid", "UT540",
     [](T& t, D&) { return t.SetLSVoltage(static_cast<TVoltageFollow>(7)); }, 0x0601},
    {"DutVoltageOutOfRange", "UT540", [](T& t, D&) { return t.SetDUTVoltage(6.5); }, 0x0701},
    {"ToolIdOutOfRange", "UT540", [](T& t, D&) { return t.SetCTID(16); }, 0x0801},
    {"CommsReadBeforeCommsType", "UT540:KSC536", [](T& t, D& d) { return t.CommsRead(1, d); },
     0x0A01},
    {"CommsReadTooLong", "UT540:KSC536",
     [](T& t, D& d) {
       // Uses the same powered I2C set-up as the answered reads, so only the length of 62
       // separates this case from the answered 3-byte read.
       return After(FirstFailure({SetUpI2c(t), t.PowerOnDUT()}),
                    [&] { return t.CommsRead(62, d); });
     },
     0x0A02},
    {"CommsReadNobodyAtAddress", "UT540:KSC536",
     [](T& t, D& d) {
       // The I2C address is moved from the default 0x44 to 0x50 on the KSC536 bench, and the case
       // name marks it as an address where no chip answers.
       return After(FirstFailure({SetUpI2c(t, 0x50), t.PowerOnDUT()}),
                    [&] { return t.CommsRead(1, d); });
     },
     0x0A03},
    {"CommsWriteBeforeCommsType", "UT540:KSC536",
     [](T& t, D& d) { return t.CommsWrite(std::uint8_t{2}, d); }, 0x0B01},
    {"CommsWriteToKvr412OutsideTestMode", "UT520:KSC412",
     [](T& t, D& d) {
       // The set-up on the UT520 with a KSC412 leaves out EnterTM, so the write is sent outside
       // test mode.
       return After(FirstFailure({t.SetICType(TICType::it412),
                                  t.SetupComms(TCommsType::ct412, TCommsSpeed::csMedium)}),
                    [&] { return t.CommsWrite(std::uint8_t{1}, d); });
     },
     0x0B04},
    {"StreamingWithoutPower", "UT540:KSC536",
     [](T& t, D& d) { return After(SetUpI2c(t), [&] { return t.StartStreaming(8, d); }); }, 0x0C05},
    {"StreamingNotSupported", "UT520:KSC412",
     [](T& t, D& d) {
       // The whole power-up for the it412 succeeds, including PowerOnDUT, so the code compared is
       // the one for streaming not supported, not StreamingWithoutPower's 0x0C05.
       return After(
           FirstFailure({t.SetICType(TICType::it412), t.SetDUTVoltage(TDUTVoltage::dv5V),
                         t.SetLSVoltage(TVoltageFollow::vfVDD),
                         t.SetupComms(TCommsType::ct412, TCommsSpeed::csMedium), t.PowerOnDUT()}),
           [&] { return t.StartStreaming(8, d); });
     },
     0x0C04},
    {"StopWhenNotStreaming", "UT540", [](T& t, D&) { return t.StopStreaming(); }, 0x0D01},
    {"BurnVoltageInvalid", "UT540", [](T& t, D&) { return t.FuseBurnConnect(0, 40, 1, 1); },
     0x0E01},
    {"BurnTimeInvalid", "UT540", [](T& t, D&) { return t.FuseBurnConnect(2, 0, 1, 1); }, 0x0E02},
    {"BurnPinInvalid", "UT540", [](T& t, D&) { return t.FuseBurnConnect(2, 40, 4, 1); }, 0x0E03},
    {"VddStateInvalid", "UT540", [](T& t, D&) { return t.FuseBurnConnect(2, 40, 1, 3); }, 0x0E04},
    {"BurnWhileDutOff", "UT540:KSC536",
     [](T& t, D&) { return After(SetUpI2c(t), [&] { return t.FuseBurnConnect(13, 55, 3, 2); }); },
     0x0E05},
    {"ConfigI2cOnSpi", "UT540",
     [](T& t, D&) {
       // An SPI comms set-up is accepted first, so ConfigI2C is refused because of the bus type
       // and not because no bus was set.
       return After(FirstFailure({t.SetICType(TICType::it418),
                                  t.SetupComms(TCommsType::ctSPI, TCommsSpeed::csFast)}),
                    [&] {
                      return t.ConfigI2C(TI2CType::noRDY, TPullUpResistors::prConnected, 0x44,
                                         TReadyPin::rpPin10, TI2CStopCommand::scUseStop,
                                         TI2CPolling::ipNoPolling);
                    });
     },
     0x0F01},
    {"I2cAddressInvalid", "UT540", [](T& t, D&) { return SetUpI2c(t, 0x80); }, 0x0F04},
    {"IoReadUnknownLine", "UT540",
     [](T& t, D&) {
       std::uint8_t state = 0;
       return t.IORead(9, state);
     },
     0x1001},
    {"IoWriteInvalidState", "UT540", [](T& t, D&) { return t.IOWrite(2, 3); }, 0x1103},
    {"I2cReadWithoutI2c", "UT540", [](T& t, D& d) { return t.I2CRead(std::uint8_t{0x0F}, 1, d); },
     0x1201},
    {"I2cReadNobodyAtAddress", "UT540:KSC536",
     [](T& t, D& d) {
       // Matches the answered I2CRead set-up except for address 0x45 in place of the default 0x44.
       return After(FirstFailure({SetUpI2c(t, 0x45), t.PowerOnDUT()}),
                    [&] { return t.I2CRead(std::uint8_t{0x0F}, 1, d); });
     },
     0x1203},
    {"BusSetUpWithoutBus", "UT540",
     [](T& t, D&) { return t.Config1WireBus(11, 1, 0x43, 36, 10, 2, 2, 500, 10, 0x40, 0x50, 2); },
     0x1F01},
    {"SwimWithoutEntry", "UT540",
     [](T& t, D&) {
       std::uint8_t device = 0;
       // No SwimEntry comes before ConnectDevice, unlike in SwimSession.
       return t.ConnectDevice(device);
     },
     0x5301},
    {"DutOutOfRange", "UT540", [](T& t, D&) { return t.SelectDUT(5); }, 0x8101},
    {"SetRelayBankOutOfRange", "UT540", [](T& t, D&) { return t.SetSelectedRelays(4, 0, 0); },
     0x8301},
    {"GetRelayBankOutOfRange", "UT540",
     [](T& t, D&) {
       std::uint8_t msb = 0, lsb = 0;
       // Bank 4 is refused, while bank 2 is read back successfully in
       // KeepsWhatWasSetForReadingBack.
       return t.GetSelectedRelays(4, msb, lsb);
     },
     0x8401},
};
// The Answered and Refused prefixes keep the full test names of the two tables distinct.
INSTANTIATE_TEST_SUITE_P(Refused, ToolCommandTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

using ToolReplyTest = SimBenchFixture;

TEST_F(ToolReplyTest, RepliesCarryTheToolIdAndFirmwareVersion) {
  // The test expects the text after @ to come back as the firmware version: 0105 here is expected
  // as 0x0105.
  Build("UT540@0105");
  ASSERT_EQ(Tool().SetCTID(7), 0);
  std::uint32_t version = 0;
  std::uint8_t build = 0, release = 9;
  // GetCTFWVersion is sent after SetCTID(7), and LastDevID is then expected to report 7.
  ASSERT_EQ(Tool().GetCTFWVersion(version, build, release), 0);
  EXPECT_EQ(version, 0x0105u);
  EXPECT_EQ(Tool().LastDevID(), 7);
}

TEST_F(ToolReplyTest, KeepsWhatWasSetForReadingBack) {
  Build("UT540");
  std::uint8_t msb = 0, lsb = 0, line = 0;
  ASSERT_EQ(Tool().SetSelectedRelays(2, 0x12, 0x34), 0);
  ASSERT_EQ(Tool().GetSelectedRelays(2, msb, lsb), 0);
  // The bytes 0x12 and 0x34 written to bank 2 are read back and combined as 0x12 << 8 | 0x34 =
  // 0x1234.
  EXPECT_EQ((msb << 8) | lsb, 0x1234);
  ASSERT_EQ(Tool().IOWrite(5, 2), 0);
  ASSERT_EQ(Tool().IORead(5, line), 0);
  EXPECT_EQ(line, 2);
  data_[0] = 0xAB;
  data_[1] = 0xCD;
  TKvrByteArray readBack{};
  // Two bytes are written at 0x012345 and three are read back from there; the third is expected to
  // be 0 because only two were written.
  ASSERT_EQ(Tool().WOTF(2, 0x012345, data_), 0);
  ASSERT_EQ(Tool().ROTF(3, 0x012345, readBack), 0);
  EXPECT_EQ(readBack[0], 0xAB);
  EXPECT_EQ(readBack[1], 0xCD);
  EXPECT_EQ(readBack[2], 0x00);
  bool initialised = false;
  ASSERT_EQ(Tool().InitTester(0x105, 1, 0, 0x0105), 0);
  ASSERT_EQ(Tool().IsTesterInit(initialised), 0);
  EXPECT_TRUE(initialised);
}

TEST_F(ToolReplyTest, SwimChecksumsCoverTheLoadedBytes) {
  Build("UT540");
  data_[0] = 0x10;
  data_[1] = 0x20;
  // eeprom starts at 1, so the expected 0 shows that GetChecksums wrote it.
  std::uint16_t program = 0, eeprom = 1;
  ASSERT_EQ(Tool().SwimEntry(), 0);
  ASSERT_EQ(Tool().LoadBuffer(0x8000, 2, data_), 0);
  ASSERT_EQ(Tool().GetChecksums(program, eeprom), 0);
  // The two loaded bytes, 0x10 and 0x20, add up to the expected program checksum of 0x30.
  EXPECT_EQ(program, 0x30);
  EXPECT_EQ(eeprom, 0);
}

TEST_F(ToolReplyTest, LedAndPowerFollowTheCommands) {
  Build("UT530:KSC536");
  ASSERT_EQ(SetUpI2c(Tool()), 0);
  ASSERT_EQ(Tool().SetLED(TLedColor::lc530Red), 0);
  ASSERT_EQ(Tool().PowerOnDUT(), 0);
  // Checks the firmware state and the chip model, not only the return codes; PowerOffDUT must also
  // reach the chip.
  EXPECT_EQ(Firmware().State().ledColour, 2);
  EXPECT_TRUE(Firmware().State().dutPowered);
  EXPECT_TRUE(Firmware().Chip()->Powered());
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  EXPECT_FALSE(Firmware().Chip()->Powered());
}

}  // namespace
}  // namespace otpix::sim::testing
