/*
 * Helpers that map catalogue rows to family choices and collect every item list a definition can
 * show. LoadAndParse must run first: ReachableItemLists starts from FMainHeading and reparses the
 * same definition many times. Each parse replaces the definition's List and FExternalFuse, so each
 * result is copied into an ItemList right after its parse. Failures go through GoogleTest, leaving
 * callers only a false or empty result.
 */
#include "tests/productdata/ProductData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace otpix::productdata {
namespace {

using families::Family;

struct HeadingFamily {
  std::string_view heading;
  Family family;
  bool fkvr500;
};

// Each catalogue heading with the family flag the device selection sets for it.
constexpr HeadingFamily kHeadingFamilies[] = {
    {"KSC412", Family::KSC412, false},   {"KSC414", Family::KSC640, false},
    {"KSC416", Family::KSC640, false},   {"KSC418", Family::KSC640, false},
    {"KSC420R", Family::KSC420R, false}, {"KSC420S", Family::KSC420S, false},
    {"KSC420D", Family::KSC420D, false}, {"KSC420C", Family::KSC420C, false},
    {"420SAA", Family::KSC420AA, false}, {"KSC424", Family::KSC424, false},
    {"KSC910", Family::KSC910, false},   {"KSC410", Family::KSC410, false},
    {"KSC430", Family::KSC432, false},   {"KSC432", Family::KSC432, false},
    {"KSC440", Family::KSC440, false},   {"KSC442", Family::KSC442, false},
    {"KSC520", Family::KSC520, false},   {"KSC540", Family::KSC540, false},
    {"KSC534", Family::KSC536, true},    {"KSC536", Family::KSC536, true},
    {"KSC544", Family::KSC536, true},    {"KSC550", Family::KSC536, true},
    {"KSC546", Family::KSC546, true},    {"KSC556", Family::KSC556, true},
    {"KSC552", Family::KSC552, true},    {"KSC560", Family::KSC560, true},
    {"KSC514", Family::KSC514, true},    {"KSC510", Family::KSC510, true},
    {"KSC526", Family::KSC526, true},    {"KSC528", Family::KSC526, true},
    {"KSC530", Family::KSC530, true},    {"KSC532", Family::KSC532, true},
    {"KSC820", Family::KSC820, true},    {"KSC930", Family::KSC930, true},
    {"KSC620", Family::KSC620, true},    {"KSC630", Family::KSC630, true},
};

// Two-digit fields, e.g. FromFuse 4 and ToFuse 5 give "04:05", the left side of a forced
// condition.
std::string RangeText(const devicedata::TItem& item) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", item.FromFuse, item.ToFuse);
  return text;
}

ItemList Snapshot(std::string how, const devicedata::TDeviceDefinition& definition) {
  return {std::move(how), definition.List, definition.FExternalFuse};
}

// GoogleTest streams the message only on failure, so error->Text() is read only when ParseBlock
// returned an error.
bool Parse(devicedata::TDeviceDefinition& definition, std::string_view heading,
           std::string_view forced = {}) {
  const auto error = definition.ParseBlock(heading, forced);
  EXPECT_FALSE(error) << error->Text();
  return !error;
}

}  // namespace

// Several headings share a family, e.g. KSC414 and KSC416 both give KSC640. A heading missing from
// the table fails the test and yields a default FamilyChoice.
editor::FamilyChoice FamilyOfRow(const devicedata::TKSCCfgData& catalogue, int row) {
  const std::string& heading = catalogue.Heading[static_cast<std::size_t>(row)];
  for (const HeadingFamily& entry : kHeadingFamilies) {
    if (entry.heading != heading) continue;
    // The selection names a KSC424 with version 0809 "KSC424L", which has its own window.
    const bool long424 =
        heading == "KSC424" && catalogue.DevIDs[static_cast<std::size_t>(row)] == "0809";
    return {entry.family, entry.fkvr500, long424 ? "KSC424L" : heading};
  }
  ADD_FAILURE() << "no family for catalogue heading " << heading;
  return {};
}

devicedata::TKSCCfgData LoadBuiltInCatalogue() {
  devicedata::TKSCCfgData catalogue;
  EXPECT_TRUE(catalogue.LoadCatalogue());
  return catalogue;
}

bool LoadAndParse(devicedata::TDeviceDefinition& definition, std::string_view name) {
  if (!definition.LoadDefinition(name)) {
    ADD_FAILURE() << "definition " << name << " does not load";
    return false;
  }
  const bool parsed = Parse(definition, definition.FMainHeading);
  // Cleared only after the main parse, so every later parse of this definition runs with it false.
  definition.FFirstRead = false;
  return parsed;
}

std::vector<ItemList> ReachableItemLists(devicedata::TDeviceDefinition& definition) {
  std::vector<ItemList> lists;
  // Each block is reached the way a user reaches it: the main block, then the jumps leading to it.
  std::vector<std::vector<std::string>> paths{{definition.FMainHeading}};
  std::set<std::string> reached{definition.FMainHeading};
  for (std::size_t next = 0; next < paths.size(); ++next) {
    // Copied, not referenced: the push_back below may reallocate paths.
    const std::vector<std::string> path = paths[next];
    bool parsed = true;
    // Replays the jumps in order from the main block; && stops at the first failing heading, and a
    // failed path opens no further jumps.
    for (const std::string& heading : path) parsed = parsed && Parse(definition, heading);
    if (!parsed) continue;
    lists.push_back(Snapshot("via " + path.back(), definition));
    for (const devicedata::TItem& item : definition.List) {
      for (const std::string& target : item.OptionGoto) {
        // The reached set queues each "<"-prefixed target once, however many choices jump to it,
        // which also ends the loop on cyclic jumps.
        if (target.empty() || !reached.insert("<" + target).second) continue;
        paths.push_back(path);
        paths.back().push_back("<" + target);
      }
    }
  }
  if (lists.empty()) return lists;
  // Copied because the push_back calls below may reallocate lists; front() is the main block's
  // list, the first path parsed.
  const std::vector<devicedata::TItem> mainItems = lists.front().items;
  for (const devicedata::TItem& item : mainItems) {
    if (item.Dependee.empty()) continue;
    for (const std::string& bits : item.OptionData) {
      // E.g. an item on fuses 4..5 with option bits "10" forces "04:05=10".
      const std::string condition = RangeText(item) + "=" + bits;
      if (Parse(definition, definition.FMainHeading, condition)) {
        lists.push_back(Snapshot("forced " + condition, definition));
      }
    }
  }
  return lists;
}

std::vector<devicedata::TItem> AtLastChoice(std::vector<devicedata::TItem> items) {
  // An item with no options gets -1.
  for (devicedata::TItem& item : items)
    item.Selected = static_cast<int>(item.OptionData.size()) - 1;
  return items;
}

// Both ends must match; the pointer is valid only while items is unchanged.
const devicedata::TItem* FindItem(const std::vector<devicedata::TItem>& items, int from, int to) {
  for (const devicedata::TItem& item : items) {
    if (item.FromFuse == from && item.ToFuse == to) return &item;
  }
  return nullptr;
}

}  // namespace otpix::productdata
