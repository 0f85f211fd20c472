// Every built-in definition in the editor: after every action a user can take, the option panel
// shows exactly what a burn would write, and the selection survives its configuration file and
// its order export.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "editor/ConfigurationEditor.h"
#include "editor/Crc16.h"
#include "editor/FuseString.h"
#include "editor/OrderExport.h"
#include "tests/productdata/ProductData.h"
#include "tests/support/ShownIsBurned.h"
#include "tests/support/TestFiles.h"

namespace otpix::productdata {
namespace {

class SilentUi : public editor::EditorUi {
 public:
  editor::BoxAnswer ShowMessageBox(editor::BoxIcon, std::string_view, editor::BoxButtons) override {
    return editor::BoxAnswer::Ok;
  }
  void AddInfoLine(std::string_view) override {}
};

class PendingTimer : public editor::Timer {
 public:
  void Start(std::chrono::milliseconds, std::function<void()> callback) override {
    pending = std::move(callback);
  }
  void Stop() override { pending = nullptr; }
  // Runs the pending callback, and any it starts, as the time passes.
  void RunOut() {
    while (pending) std::exchange(pending, nullptr)();
  }
  std::function<void()> pending;
};

// One definition in an editor, selected as the device of a catalogue row.
class Bench {
 public:
  Bench(const devicedata::TKSCCfgData& catalogue, int row)
      : editor_(definition_, ui_, timer_, events_) {
    const std::string& name = catalogue.FilFile[static_cast<std::size_t>(row)];
    loaded = LoadAndParse(definition_, name);
    editor_.SelectDevice(FamilyOfRow(catalogue, row),
                         catalogue.Heading[static_cast<std::size_t>(row)]);
    if (loaded) editor_.ShowDefinition();
  }

  editor::ConfigurationEditor& Editor() { return editor_; }
  editor::OptionModel& Model() { return editor_.Model(); }

  // The fuse string the family shows for a fuse bit string of repeated digit.
  std::string FuseStringOf(char digit) {
    const std::string bits(Model().Family().FKVR500 ? 48 : 32, digit);
    return editor::FormatFuseString(bits, definition_.FNrFuses, Model().Family());
  }

  void Type(const std::string& fuseString) {
    if (!editor_.Box().SetText(fuseString)) return;
    static_cast<void>(editor_.Entry().SetSelection());
    timer_.RunOut();
  }
  void RunTimers() { timer_.RunOut(); }

  bool loaded = false;

 private:
  devicedata::TDeviceDefinition definition_;
  SilentUi ui_;
  PendingTimer timer_;
  editor::EditorEvents events_;
  editor::ConfigurationEditor editor_;
};

// The selection, saved as a configuration file and loaded into a fresh editor of the same
// definition, is the same selection; its order export carries a CRC that verifies.
void ExpectRoundTrips(const devicedata::TKSCCfgData& catalogue, int row, Bench& bench) {
  const std::string name = catalogue.FilFile[static_cast<std::size_t>(row)];
  const std::filesystem::path folder = otpix::testfiles::NewTempFolder("otpix-roundtrip");
  const std::string path = (folder / "selection.ksc").string();
  ASSERT_TRUE(bench.Editor().SaveConfiguration(path, "0A01"));
  Bench loaded(catalogue, row);
  EXPECT_TRUE(loaded.Editor().LoadConfiguration(path, "0A01")) << name;
  loaded.RunTimers();
  EXPECT_EQ(loaded.Editor().Box().Text(), bench.Editor().Box().Text()) << name;
  std::filesystem::remove_all(folder);

  const std::string order = editor::FormatOrderExport(
      {"13.12.2026", "08:30:00", "1.0.0.1", "0A01", bench.Editor().Order().PartNumber()});
  const std::size_t mark = order.rfind("CRC#");
  ASSERT_NE(mark, std::string::npos) << name;
  const std::string body = order.substr(0, mark + 4);
  char crc[5];
  std::snprintf(crc, sizeof crc, "%04X",
                static_cast<unsigned>(editor::Crc16CcittFalse(
                    {reinterpret_cast<const unsigned char*>(body.data()), body.size()})));
  EXPECT_EQ(order.substr(mark + 4), crc) << name;
}

TEST(ShownIsBurned, AfterEveryEditorActionOnEveryBuiltInDefinition) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  std::set<std::string> seen;
  for (int row = 0; row < static_cast<int>(catalogue.FilFile.size()); ++row) {
    const std::string& name = catalogue.FilFile[static_cast<std::size_t>(row)];
    if (name == "User" || !seen.insert(name).second) continue;
    Bench bench(catalogue, row);
    if (!bench.loaded) continue;
    std::string step = "shown";
    const auto check = [&] {
      const auto problem = testsupport::ShownIsBurnedProblem(bench.Editor());
      EXPECT_FALSE(problem) << name << " after " << step << ": " << *problem;
      return !problem;
    };
    if (!check()) continue;
    bench.Editor().Modes().SwitchToAdvanced();
    step = "Advanced mode";
    if (!check()) continue;
    // Every choice of every row, in turn; a jump may change the rows that follow.
    bool ok = true;
    for (std::size_t k = 0; ok && k < bench.Model().Panel().rows.size(); ++k) {
      for (std::size_t i = 0; ok && k < bench.Model().Panel().rows.size() &&
                              i < bench.Model().Panel().rows[k].captions.size();
           ++i) {
        if (!bench.Model().Panel().rows[k].enabled) break;
        bench.Model().ChooseInDropDown(static_cast<int>(k), static_cast<int>(i));
        step = "row " + std::to_string(k) + " choice " + std::to_string(i);
        ok = check();
      }
    }
    if (!ok) continue;
    ExpectRoundTrips(catalogue, row, bench);
    for (const char digit : {'1', '0'}) {
      const std::string typed = bench.FuseStringOf(digit);
      bench.Type(typed);
      step = "typing " + typed;
      if (!check()) break;
    }
    bench.Model().Reset();
    step = "reset";
    check();
  }
}

// KSC420C: Toggle greys out "Maximum On Duration", and a jump to the proximity sub-block must not
// bring it back. Whatever the order of the user's steps, the same selection results.
TEST(ShownIsBurned, GreyingOnKsc420cHoldsWhateverTheOrderOfSteps) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  const int row = catalogue.FindCatalogueRow("KSC420C", "0A01");
  ASSERT_GE(row, 0);
  struct Step {
    const char* title;
    const char* caption;
  };
  std::vector<Step> steps{{"Output Mode", "Toggle"},
                          {"Detection Mode", "Touch & Proximity Wake-up"},
                          {"Maximum On Duration", "15 Seconds"}};
  std::sort(steps.begin(), steps.end(),
            [](const Step& a, const Step& b) { return std::string(a.title) < b.title; });
  do {
    Bench bench(catalogue, row);
    ASSERT_TRUE(bench.loaded);
    std::string order;
    for (const Step& step : steps) {
      order += std::string(step.title) + "; ";
      auto& rows = bench.Model().Panel().rows;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].title != step.title || !rows[k].enabled) continue;
        static_cast<void>(bench.Model().SetComboIndex(static_cast<int>(k), step.caption));
      }
    }
    EXPECT_EQ(bench.Editor().Box().Text(), "01001") << order;
    const auto& rows = bench.Model().Panel().rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (rows[k].title == "Maximum On Duration") {
        EXPECT_FALSE(rows[k].enabled) << order;
      }
    }
  } while (std::next_permutation(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
    return std::string(a.title) < b.title;
  }));
}

TEST(ShownIsBurned, AFuseStringWithBitsUnderAGreyedFieldIsNotTakenAsItIs) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  Bench bench(catalogue, catalogue.FindCatalogueRow("KSC420C", "0A01"));
  ASSERT_TRUE(bench.loaded);
  bench.Type("5D5D5");
  EXPECT_EQ(bench.Editor().Box().Text(), "5D5D1");
}

}  // namespace
}  // namespace otpix::productdata
