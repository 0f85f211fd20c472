// Device definitions: any text is either refused at load, with its line, or loads into an editor
// where, after every action a user can take, the panel shows what a burn writes and the fuse
// string of the selection, typed back, gives the same selection.
#include <string>
#include <utility>
#include <vector>

#include "Finding.h"
#include "QuietEditor.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "editor/FuseBits.h"
#include "editor/FuseString.h"
#include "tests/support/ShownIsBurned.h"

namespace otpix::fuzz {
namespace {

// A family whose fuse string shows as many of the definition's fuses as a family can.
editor::FamilyChoice WidestFamily(int nrFuses) {
  if (nrFuses == 16) return {families::Family::KSC640, false, "KSC416"};
  if (nrFuses == 32) return {families::Family::KSC432, false, "KSC432"};
  return {families::Family::KSC526, true, "KSC526"};
}

class EditorRun {
 public:
  explicit EditorRun(devicedata::TDeviceDefinition& definition)
      : definition_(definition), editor_(definition, ui_, timer_, events_) {
    editor_.SelectDevice(WidestFamily(definition.FNrFuses), "FUZZ");
    editor_.ShowDefinition();
    Check("the first parse");
  }

  void ChooseEverything(std::size_t budget) {
    auto& rows = editor_.Model().Panel().rows;
    for (std::size_t k = 0; k < rows.size() && budget > 0; ++k) {
      for (std::size_t i = 0; k < rows.size() && i < rows[k].captions.size() && budget > 0; ++i) {
        if (!rows[k].enabled) break;
        --budget;
        editor_.Model().ChooseInDropDown(static_cast<int>(k), static_cast<int>(i));
        Check("a choice in a drop-down");
        TypeBack();
      }
    }
    editor_.Model().Reset();
    Check("the reset");
  }

 private:
  void Check(const char* after) {
    if (const auto problem = testsupport::ShownIsBurnedProblem(editor_)) {
      Finding(std::string("after ") + after + ": " + *problem);
    }
  }

  // Whether the family's fuse string shows every bit the selection can set.
  bool WindowShowsAllFields() {
    const auto& family = editor_.Model().Family();
    std::string ones(family.FKVR500 ? 48 : 32, '1');
    const auto shown = editor::DecodeFuseString(
        editor::FormatFuseString(ones, definition_.FNrFuses, family), family);
    if (!shown) return false;
    for (const devicedata::TItem& item : definition_.List) {
      for (int b = item.FromFuse; b <= item.ToFuse; ++b) {
        if ((*shown)[shown->size() - 1 - static_cast<std::size_t>(b)] != '1') return false;
      }
    }
    return true;
  }

  // Whether the choice of the item is burned as it is: not greyed out (then nothing is burned)
  // and no fixed bit overrides its field.
  bool BurnedAsChosen(const devicedata::TItem& item) const {
    if (!item.Enabled) return false;
    for (int b = item.FromFuse; b <= item.ToFuse; ++b) {
      if (testsupport::FixedBit(definition_.FExternalFuse, b)) return false;
    }
    return true;
  }

  // The selection as the chip keeps it: each row's title and, where burned as chosen, its choice.
  std::vector<std::pair<std::string, int>> Selection() const {
    std::vector<std::pair<std::string, int>> rows;
    for (const devicedata::TItem& item : definition_.List) {
      rows.emplace_back(item.Title, BurnedAsChosen(item) ? item.Selected : -1);
    }
    return rows;
  }

  // The fuse string of the selection, typed into the box, gives the same selection back.
  void TypeBack() {
    if (!WindowShowsAllFields()) return;
    const std::string fuseString = editor_.Box().Text();
    const auto selection = Selection();
    const std::string bits = editor_.Model().ComposeFuseBits();
    if (!editor_.Box().SetText(fuseString)) Finding("the box refuses its own fuse string");
    static_cast<void>(editor_.Entry().SetSelection());
    timer_.RunOut();
    Check("typing the fuse string back");
    if (Selection() != selection || editor_.Model().ComposeFuseBits() != bits) {
      Finding("the fuse string " + fuseString + " does not read back to its own selection");
    }
  }

  devicedata::TDeviceDefinition& definition_;
  QuietUi ui_;
  PendingTimer timer_;
  editor::EditorEvents events_;
  editor::ConfigurationEditor editor_;
};

}  // namespace
}  // namespace otpix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using otpix::fuzz::Finding;
  otpix::devicedata::TDeviceDefinition definition;
  if (!definition.LoadDefinitionText("FUZZ", {data, size})) {
    if (!definition.FLoadError || definition.FLoadError->problem.empty()) {
      Finding("a definition is refused without saying why");
    }
    return 0;
  }
  if (const auto error = definition.ParseBlock(definition.FMainHeading)) {
    Finding("a definition that loaded fails its first parse: " + error->Text());
  }
  definition.FFirstRead = false;
  otpix::fuzz::EditorRun run(definition);
  run.ChooseEverything(64);
  return 0;
}
