// Each core's simulated chip answers the program's sequences: test-mode entry, version word,
// normal and margin reads, and burns that behave like one-time-programmable fuses.
#include "sim/RamProgram.h"
#include "tests/sim/CoreSequences.h"
#include "tests/sim/SimBenchFixture.h"

namespace otpix::sim::testing {
namespace {

struct ChipCase {
  const char* chip;
  const char* options;  // appended to the tool's setup
  std::uint8_t address;
  std::uint16_t deviceId;
  std::uint64_t initialFuses;
};

void PrintTo(const ChipCase& c, std::ostream* os) {
  *os << c.chip << c.options;
}

std::uint64_t Mask(int banks) {
  return banks == 8 ? ~0ull : (1ull << (8 * banks)) - 1;
}

class ChipTest : public SimBenchFixture, public ::testing::WithParamInterface<ChipCase> {
 protected:
  void SetUp() override {
    Build(std::string("UT540:") + GetParam().chip + GetParam().options);
    chip_ = SequencesFor(GetParam().chip, Tool(), GetParam().address);
    ASSERT_EQ(chip_->Connect(), 0);
  }

  std::uint64_t ReadBack(bool margin) {
    std::uint64_t fuses = 0;
    EXPECT_EQ(chip_->Read(margin, fuses), 0);
    return fuses;
  }

  // Switches the chip off and enters test mode again, as the program does after a burn.
  void Reconnect() {
    ASSERT_EQ(Tool().PowerOffDUT(), 0);
    ASSERT_EQ(chip_->Connect(), 0);
  }

  std::unique_ptr<CoreSequences> chip_;
};

TEST_P(ChipTest, ReportsItsDeviceIdAndInitialFuses) {
  std::uint16_t id = 0xFFFF;
  ASSERT_EQ(chip_->Version(id), 0);
  EXPECT_EQ(id, GetParam().deviceId);
  EXPECT_EQ(ReadBack(false), GetParam().initialFuses);
  EXPECT_EQ(ReadBack(true), GetParam().initialFuses);
}

TEST_P(ChipTest, BurningOnlyAddsBitsAndBothReadsAgree) {
  const std::uint64_t burned = 0xA55A3CC30FF0ull & Mask(chip_->Banks());
  const std::uint64_t expected = GetParam().initialFuses | burned;
  ASSERT_EQ(chip_->Burn(burned), 0);
  Reconnect();
  EXPECT_EQ(ReadBack(false), expected);
  EXPECT_EQ(ReadBack(true), expected);
  // Burning zeros clears nothing.
  ASSERT_EQ(chip_->Burn(0), 0);
  Reconnect();
  EXPECT_EQ(ReadBack(false), expected);
}

TEST_P(ChipTest, AnIncompleteSequenceBurnsNothingInItsBank) {
  const std::uint64_t everyBit = Mask(chip_->Banks());
  ASSERT_EQ(chip_->Burn(everyBit, 0), 0);
  Reconnect();
  const std::uint64_t bank0 = chip_->Banks() == 2 ? 0xFFFF : 0xFF;  // KVR412 burns both at once
  EXPECT_EQ(ReadBack(false), (everyBit & ~bank0) | (GetParam().initialFuses & bank0));
}

TEST_P(ChipTest, PowerCycleKeepsTheFusesAndLeavesTestMode) {
  const std::uint64_t burned = 0x00000000C3A5ull & Mask(chip_->Banks());
  ASSERT_EQ(chip_->Burn(burned), 0);
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  ASSERT_EQ(Tool().PowerOnDUT(), 0);
  std::uint64_t withoutEntry = 0;
  const toollink::ToolResult result = chip_->Read(false, withoutEntry);
  EXPECT_TRUE(result != 0 || withoutEntry != (GetParam().initialFuses | burned));
  Reconnect();
  EXPECT_EQ(ReadBack(false), GetParam().initialFuses | burned);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCore, ChipTest,
    ::testing::Values(
        ChipCase{"KSC520", "", 0, 0x0E05, 0},  // KVR418, two-byte version
        ChipCase{"KSC540", ",id=21,fuses=80000001", 0, 0x0021, 0x80000001},  // one-byte version
        ChipCase{"KSC420R", ",fuses=00010000", 0, 0x0105, 0x00010000},       // KVR420
        ChipCase{"KSC412", ",fuses=0100", 0, 0x0000, 0x0100},                // KVR412
        ChipCase{"KSC442", "", 0x40, 0x1C01, 0},                             // KVR445
        ChipCase{"KSC544", ",id=1F09,addr=46,fuses=000003000000", 0x46, 0x1F09, 0x000003000000},
        // Variants carry the bits that name them from the factory on.
        ChipCase{"KSC536", "", 0x44, 0x1F07, 0x000004000000},
        ChipCase{"KSC420D", ",id=0314,fuses=1", 0, 0x0314, 0x00002001},
        ChipCase{"KSC930DB", "", 0x44, 0x3105, 0x000000800000},
        ChipCase{"KSC546", "", 0x44, 0x2405, 0},                                   // it500 entry
        ChipCase{"KSC510", "", 0x47, 0x3D01, 0},                                   // KVR502
        ChipCase{"KSC620", ",fuses=800000000001", 0x64, 0x3501, 0x800000000001}),  // KVR504
    [](const auto& info) { return std::string(info.param.chip); });

using ChipConditionTest = SimBenchFixture;

TEST_F(ChipConditionTest, AnI2cChipAnswersOnlyAtItsAddress) {
  Build("UT540:KSC536,addr=46");
  EXPECT_EQ(SequencesFor("KSC536", Tool(), 0x44)->Connect(), 0x1203);
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  EXPECT_EQ(SequencesFor("KSC536", Tool(), 0x46)->Connect(), 0);
}

TEST_F(ChipConditionTest, Kvr504EntersTestModeOnlyWithTheExactRamProgram) {
  const std::vector<std::uint8_t>& program = RamProgramBlock();
  ASSERT_EQ(program.size(), 0x400u);
  std::vector<std::uint8_t> altered = program;
  altered[0x123] ^= 0x01;
  const std::vector<std::uint8_t> shortened(program.begin(), program.end() - 1);
  Build("UT540:KSC630");
  std::uint16_t id = 0;
  for (const auto& wrong : {altered, shortened}) {
    auto chip = RamProgramSequences(Tool(), 0x64, wrong);
    ASSERT_EQ(chip->Connect(), 0);  // the download itself goes through
    ASSERT_EQ(chip->Version(id), 0);
    EXPECT_EQ(id, 0);  // but the chip never runs it: no test mode, no version word
  }
  auto chip = RamProgramSequences(Tool(), 0x64, program);
  ASSERT_EQ(chip->Connect(), 0);
  ASSERT_EQ(chip->Version(id), 0);
  EXPECT_EQ(id, 0x3601);
}

TEST_F(ChipConditionTest, It500SiliconIgnoresEntryPulses) {
  Build("UT540:KSC556");
  EXPECT_EQ(SequencesFor("KSC536", Tool(), 0x44)->Connect(), 4);  // the pulse entry of it445
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  EXPECT_EQ(SequencesFor("KSC556", Tool(), 0x44)->Connect(), 0);
}

TEST_F(ChipConditionTest, Kvr500ChipsBurnOnlyWithTheirOwnPreparation) {
  Build("UT540:KSC544");  // no factory bits
  auto kvr500 = SequencesFor("KSC544", Tool(), 0x44);
  auto kvr504Plan = SequencesFor("KSC620", Tool(), 0x44);  // 0x07/0xFF and three pulses
  ASSERT_EQ(kvr500->Connect(), 0);
  ASSERT_EQ(kvr504Plan->Burn(0xFF), 0);
  std::uint64_t fuses = 1;
  ASSERT_EQ(kvr500->Read(false, fuses), 0);
  EXPECT_EQ(fuses, 0u);
}

}  // namespace
}  // namespace otpix::sim::testing
