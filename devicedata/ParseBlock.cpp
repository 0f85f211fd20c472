#include "devicedata/BlockExtraction.h"
#include "devicedata/BlockParser.h"
#include "devicedata/DeviceDefinition.h"
#include "devicedata/SelectionCarryOver.h"
#include "devicedata/TextConcat.h"

namespace otpix::devicedata {

namespace {

// "aa:bb=value", the value in decimal digits.
std::optional<ForcedCondition> ReadForcedCondition(std::string_view text) {
  const auto parts = SplitCondition(text);
  if (!parts) return std::nullopt;
  const auto value = ReadDecimal(parts->value);
  if (!value) return std::nullopt;
  return ForcedCondition{std::string(parts->range), *value};
}

// The fixed bits of the ancestor blocks, root first. A sub-block's items replace only the
// sub-block's part of the list; the ancestors' fixed bits still belong to the chip and must stay
// in the fuse bits, or a jump would burn a chip without them.
std::optional<LineProblem> CollectAncestorFixedBits(std::string_view text,
                                                    const std::vector<std::string>& ancestors,
                                                    const BlockParseSettings& settings,
                                                    TExternalFuseRecord& fixedBits) {
  for (const auto& ancestor : ancestors) {
    BlockParseOutput scratch;
    if (auto problem =
            ParseBlockItems(FindBlock(text, ancestor), ancestor, -1, settings, scratch)) {
      return problem;
    }
    for (std::size_t i = 0; i < scratch.fixedBits.Data.size(); ++i) {
      fixedBits.FromFuse.push_back(scratch.fixedBits.FromFuse[i]);
      fixedBits.ToFuse.push_back(scratch.fixedBits.ToFuse[i]);
      fixedBits.Data.push_back(scratch.fixedBits.Data[i]);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DefinitionError> TDeviceDefinition::ParseBlock(std::string_view heading,
                                                             std::string_view forcedCondition) {
  const auto refuse = [this](LineProblem problem) {
    return DefinitionError{FName, problem.line, std::move(problem.problem)};
  };
  BlockParseSettings settings{std::nullopt, FNrFuses};
  if (!forcedCondition.empty()) {
    settings.forced = ReadForcedCondition(forcedCondition);
    if (!settings.forced) {
      return refuse(
          {0, Concat("the forced condition '", forcedCondition, "' does not read aa:bb=value")});
    }
  }
  // A reset or a first parse lets no earlier selection survive.
  const bool keepBackup = !FResetParse && !FFirstRead;
  const auto& previous = List.empty() ? FBackupList : List;

  BlockParseOutput out;
  std::vector<std::string> ancestors;
  if (auto problem = FindAncestors(FFilFile, heading, ancestors)) return refuse(*problem);
  if (keepBackup) CarryAncestorItems(previous, ancestors, out.items);
  if (auto problem = CollectAncestorFixedBits(FFilFile, ancestors, settings, out.fixedBits)) {
    return refuse(*problem);
  }
  if (auto problem = ParseBlockWithJumps(FFilFile, heading, settings, out)) return refuse(*problem);

  if (!List.empty()) FBackupList = std::move(List);
  if (!keepBackup) FBackupList.clear();
  List = std::move(out.items);
  FExternalFuse = std::move(out.fixedBits);
  FUpdateRequired = StructureDiffers(List, FBackupList);
  if (!FUpdateRequired || settings.forced) CarrySelections(List, FBackupList);
  return std::nullopt;
}

}  // namespace otpix::devicedata
