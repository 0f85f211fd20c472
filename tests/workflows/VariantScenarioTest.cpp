// A chip's variant comes from the factory: the device selection names a fresh simulated chip of
// every variant that an identity rule tells apart by its own name, and still does after the
// chip was programmed with every option at its last choice (burns only ever add bits, so no
// later burn can write more).
#include <gmock/gmock.h>

#include "ScriptedUi.h"
#include "SimHarness.h"

namespace otpix::workflows::testing {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

struct VariantCase {
  const char* chip;      // the simulated chip
  const char* deviceId;  // its version word
  const char* selected;  // the name the user chooses, which is also the one identified
};

void PrintTo(const VariantCase& c, std::ostream* os) {
  *os << c.chip << " " << c.deviceId;
}

class VariantScenario : public ::testing::TestWithParam<VariantCase> {
 protected:
  void SetUp() override {
    std::string error;
    sim = std::make_unique<SimHarness>(
        std::string("UT540:") + GetParam().chip + ",id=" + GetParam().deviceId, ui, error);
    ASSERT_TRUE(error.empty()) << error;
  }

  // Selects the chip by its own name: no question, no switch.
  void ExpectSelectedAsItself() {
    sim->Settle();
    ui.messages.clear();
    ui.boxes.clear();
    static_cast<void>(sim->model->ChooseDevice(GetParam().selected));
    EXPECT_EQ(sim->model->SelectedDeviceName(), GetParam().selected);
    EXPECT_THAT(ui.BoxTexts(), IsEmpty());
    EXPECT_FALSE(sim->model->FileName().empty());
  }

  ScriptedUi ui;
  std::unique_ptr<SimHarness> sim;
};

TEST_P(VariantScenario, NoBurnChangesTheIdentifiedVariant) {
  ExpectSelectedAsItself();
  editor::OptionModel& options = sim->model->Editor().Model();
  // Choices with jumps or dependants may change the rows that follow: read them anew each time.
  for (std::size_t row = 0; row < options.Panel().rows.size(); ++row) {
    const editor::PanelRow& panelRow = options.Panel().rows[row];
    if (panelRow.enabled && !panelRow.captions.empty())
      options.ChooseInDropDown(static_cast<int>(row),
                               static_cast<int>(panelRow.captions.size()) - 1);
  }
  sim->Settle();
  ui.messages.clear();
  static_cast<void>(sim->model->ProgramButtonClick());
  sim->dispatcher.RunUntilIdle();
  ASSERT_THAT(ui.Lines(), Contains("I:Programming Successful"));
  ExpectSelectedAsItself();
}

INSTANTIATE_TEST_SUITE_P(
    EveryIdentityRule, VariantScenario,
    ::testing::Values(
        VariantCase{"KSC420S", "030B", "KSC420S"}, VariantCase{"KSC420D", "030B", "KSC420D"},
        VariantCase{"KSC420S", "030D", "KSC420S"}, VariantCase{"KSC420D", "030D", "KSC420D"},
        VariantCase{"KSC420S", "030F", "KSC420S"}, VariantCase{"KSC420D", "030F", "KSC420D"},
        VariantCase{"KSC420S", "0801", "KSC420S"}, VariantCase{"KSC420D", "0801", "KSC420D"},
        VariantCase{"KSC420S", "0314", "KSC420S"}, VariantCase{"KSC420D", "0314", "KSC420D"},
        VariantCase{"KSC430", "1903", "KSC430"}, VariantCase{"KSC432", "1903", "KSC432"},
        VariantCase{"KSC544", "1F07", "KSC544"}, VariantCase{"KSC536", "1F07", "KSC536"},
        VariantCase{"KSC550", "1F08", "KSC550"}, VariantCase{"KSC534", "1F09", "KSC534"},
        VariantCase{"KSC556", "2405", "KSC556"}, VariantCase{"KSC930DB", "3105", "KSC930DB"},
        VariantCase{"KSC930DC", "3106", "KSC930DC"}),
    [](const auto& info) { return std::string(info.param.chip) + "_" + info.param.deviceId; });

}  // namespace
}  // namespace otpix::workflows::testing
