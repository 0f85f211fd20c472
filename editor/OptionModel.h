#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/DefinitionSyntax.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/AlternativeText.h"
#include "editor/EditorEvents.h"
#include "editor/EditorUi.h"
#include "editor/FamilyChoice.h"
#include "editor/OptionPanel.h"

namespace otpix::editor {

// The live option model: the item list of the loaded definition, the option panel that shows it
// and the rules that run when a choice changes (dependant alternatives, jumps to sub-blocks).
class OptionModel {
 public:
  OptionModel(devicedata::TDeviceDefinition& definition, EditorUi& ui, EditorEvents& events);

  void SetFamily(FamilyChoice family) { family_ = std::move(family); }
  const FamilyChoice& Family() const { return family_; }
  devicedata::TDeviceDefinition& Definition() { return definition_; }
  const devicedata::TDeviceDefinition& Definition() const { return definition_; }
  OptionPanel& Panel() { return panel_; }
  const OptionPanel& Panel() const { return panel_; }

  // Receives the fuse string at the end of every selection pass (the fuse string box).
  void SetFuseStringSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  // After a parse: builds the rows anew when the item structure changed, shows every item's
  // Selected, follows the main block's jumps of non-zero choices and, when asked, runs a pass.
  void RebuildPanel(bool runSelectionPass);

  // Reads every drop-down into Selected, applies dependants and jumps, then composes the fuse
  // string and hands it to the sink.
  void SelectionPass();

  // The user picked a choice in a drop-down: it shows that choice and a pass runs.
  void ChooseInDropDown(int row, int index);

  // Sets a drop-down to a caption (of two equal captions the later one is shown) and runs a pass,
  // unless it already shows the first choice with that caption. False when no choice has it.
  // Captions are definition text (Windows-1252), as the rows hold them.
  bool SetComboIndex(int row, std::string_view caption);

  // The "Reset Selection" action: every item back at its default choice. Ignored while busy and
  // before a definition is loaded.
  void Reset();

  // Replaces the alternative of the dependant item at range (e.g. "04:05") by the one of block
  // heading whose condition names value; re-parses the block with a forced condition when none
  // does.
  void ApplyAlternative(std::string_view range, int value, std::string_view heading);

  std::string ComposeFuseBits() const;
  std::string FuseString() const;

  bool FDependantChange = false;  // a dependee changed in a pass; read and cleared by the entry
  bool busy = false;              // the main window's click guard (FNoClick)

 private:
  // ParseBlock, showing a grammar error; false when the list stayed as it was.
  bool Parse(std::string_view heading, std::string_view forcedCondition = {});
  // Parses the block a jump choice names ("[SUBn]" gives "<[SUBn]").
  bool ParseJump(std::string_view reference);
  void BuildRows();
  void ShowSelections();
  bool FollowMainBlockJumps();
  bool ApplyChangedChoice(std::size_t k, int choice);
  // Whether a row above k shows another choice than its item's Selected.
  bool RowAboveChanged(std::size_t k) const;
  void ApplyIirHaltRule();
  // One conditional alternative of a block with the conditions it was found by.
  struct Alternative {
    AlternativeText text;
    devicedata::StringList conditions;
  };
  // The alternatives for the dependant at range in the block of heading whose conditions name
  // value, in block order. dependeeRange receives the first condition's range of any of them.
  std::vector<Alternative> AlternativesFor(std::string_view range, int value,
                                           std::string_view heading,
                                           std::string& dependeeRange) const;
  void ReapplyAlternatives();
  // Puts the alternative into the first item at target; changed tells that its dependee has just
  // changed (a SET line then forces the choice). False when no item has that range.
  bool ReplaceAlternative(const Alternative& alternative, const devicedata::BitRange& target,
                          bool changed);

  devicedata::TDeviceDefinition& definition_;
  EditorUi& ui_;
  EditorEvents& events_;
  FamilyChoice family_;
  OptionPanel panel_;
  std::function<void(const std::string&)> sink_;
  bool FDependeeComboSet = false;  // a SET line forced a choice: the pass starts over
};

}  // namespace otpix::editor
