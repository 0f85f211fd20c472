// Every catalogued definition, loaded and parsed the way the device selection and the option
// model do it: the fuses it declares, the window its fields lie in, and fuse strings that read
// back to the bits they were formed from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "devicedata/EmbeddedResources.h"
#include "editor/FuseBits.h"
#include "editor/FuseString.h"
#include "tests/productdata/ProductData.h"

namespace otpix::productdata {
namespace {

using devicedata::TItem;

int FuseCountOf(const editor::FamilyChoice& choice) {
  if (choice.FKVR500) return 48;
  const bool sixteen =
      choice.family == families::Family::KSC412 || choice.family == families::Family::KSC640;
  return sixteen ? 16 : 32;
}

// The fuse bit string with only bit b set.
std::string OneBit(int b, int width) {
  std::string bits(static_cast<std::size_t>(width), '0');
  bits[static_cast<std::size_t>(width - 1 - b)] = '1';
  return bits;
}

std::string Widened(const std::string& bits) {
  return std::string(48 - bits.size(), '0') + bits;
}

// Whether the fuse string of the family shows bit b: it survives formatting and decoding.
bool WindowShows(int b, const editor::FamilyChoice& choice) {
  const int width = choice.FKVR500 ? 48 : 32;
  const std::string bits = OneBit(b, width);
  const auto decoded =
      editor::DecodeFuseString(editor::FormatFuseString(bits, FuseCountOf(choice), choice), choice);
  return decoded == Widened(bits);
}

void ExpectInsideWindow(const ItemList& list, const editor::FamilyChoice& choice) {
  for (const TItem& item : list.items) {
    for (int b = item.FromFuse; b <= item.ToFuse; ++b) {
      EXPECT_TRUE(WindowShows(b, choice)) << "'" << item.Title << "' bit " << b;
    }
  }
  for (std::size_t k = 0; k < list.fixedBits.FromFuse.size(); ++k) {
    for (int b = std::stoi(list.fixedBits.FromFuse[k]); b <= std::stoi(list.fixedBits.ToFuse[k]);
         ++b) {
      EXPECT_TRUE(WindowShows(b, choice)) << "fixed bit " << b;
    }
  }
}

// Formats the fuse bits of the selection, decodes the fuse string and reads every enabled item's
// choice back from the decoded bits: both must be what was selected.
void ExpectRoundTrip(const std::vector<TItem>& items, const ItemList& list,
                     const editor::FamilyChoice& choice) {
  const std::string bits = editor::ComposeFuseBits(items, list.fixedBits, choice.FKVR500);
  const std::string fuseString = editor::FormatFuseString(bits, FuseCountOf(choice), choice);
  const auto decoded = editor::DecodeFuseString(fuseString, choice);
  ASSERT_TRUE(decoded) << "fuse string " << fuseString;
  EXPECT_EQ(*decoded, Widened(bits)) << "fuse string " << fuseString;
  for (const TItem& item : items) {
    if (!item.Enabled) continue;
    const auto found = editor::FindOptionByValue(item, editor::FieldValue(*decoded, item));
    EXPECT_EQ(found, item.Selected) << "'" << item.Title << "' from fuse string " << fuseString;
  }
}

TEST(DefinitionData, EveryCatalogueRowHasAConsistentDefinition) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  ASSERT_FALSE(catalogue.Heading.empty());
  std::set<std::string> checked;
  for (int row = 0; row < static_cast<int>(catalogue.Heading.size()); ++row) {
    const std::string& name = catalogue.FilFile[static_cast<std::size_t>(row)];
    const editor::FamilyChoice choice = FamilyOfRow(catalogue, row);
    // A definition shared by several IDs of one family needs one look.
    if (!checked.insert(choice.deviceName + "/" + name).second) continue;
    SCOPED_TRACE(catalogue.Heading[static_cast<std::size_t>(row)] + " " +
                 catalogue.DevIDs[static_cast<std::size_t>(row)] + " -> " + name);
    devicedata::TDeviceDefinition definition;
    if (!LoadAndParse(definition, name)) continue;
    EXPECT_EQ(definition.FNrFuses, FuseCountOf(choice));
    // Every declared dependant has alternatives in the dependee's block.
    for (const TItem& item : definition.List) {
      for (const std::string& range : item.Dependee) {
        EXPECT_NE(definition.ExtractBlock(item.Heading).find("#" + range), std::string::npos)
            << "'" << item.Title << "' declares " << range;
      }
    }
    for (const ItemList& list : ReachableItemLists(definition)) {
      SCOPED_TRACE(list.how);
      EXPECT_FALSE(list.items.empty());
      ExpectInsideWindow(list, choice);
      ExpectRoundTrip(list.items, list, choice);
      ExpectRoundTrip(AtLastChoice(list.items), list, choice);
    }
  }
}

// Every definition under resources/ is reachable from the catalogue, and each is Windows-1252
// text with CR LF line ends.
TEST(DefinitionData, DefinitionsAreCataloguedAnsiTextWithCrLf) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  const std::set<std::string> catalogued(catalogue.FilFile.begin(), catalogue.FilFile.end());
  int definitions = 0;
  for (const devicedata::EmbeddedResource& resource : devicedata::EmbeddedResourceTable()) {
    const std::string text(resource.bytes.begin(), resource.bytes.end());
    if (text.find("\r\nPackaging\r\n") == std::string::npos) continue;
    ++definitions;
    SCOPED_TRACE(std::string(resource.name));
    EXPECT_TRUE(catalogued.count(std::string(resource.name)));
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at byte " << at;
    }
    // UTF-8 would show "±" as C2 B1 and "’" as E2 80 99.
    EXPECT_EQ(text.find("\xC2\xB1"), std::string::npos);
    EXPECT_EQ(text.find("\xE2\x80"), std::string::npos);
  }
  EXPECT_GT(definitions, 0);
}

bool AllZero(const std::string& bits) {
  return bits.find('1') == std::string::npos;
}

bool AnyCaptionHas(const TItem& item, char c) {
  return std::any_of(
      item.OptionTitles.begin(), item.OptionTitles.end(),
      [c](const std::string& caption) { return caption.find(c) != std::string::npos; });
}

// The option model's rules all have data to act on somewhere in the shipped set.
TEST(DefinitionData, TheSetUsesEveryFeatureOfTheFormat) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  std::set<std::string> found;
  for (const std::string& name :
       std::set<std::string>(catalogue.FilFile.begin(), catalogue.FilFile.end())) {
    devicedata::TDeviceDefinition definition;
    if (!LoadAndParse(definition, name)) continue;
    if (definition.FFilFile.find("\r\nSET ") != std::string::npos) found.insert("SET n;");
    const std::vector<ItemList> lists = ReachableItemLists(definition);
    for (const ItemList& list : lists) {
      if (!list.fixedBits.Data.empty()) found.insert("fixed bits");
      for (const TItem& item : list.items) {
        if (!item.Dependee.empty()) found.insert("dependee declaration");
        if (!item.Dependant.empty() && !item.Enabled) found.insert("greyed-out alternative");
        if (item.ReadOption) found.insert("read item");
        if (std::none_of(item.OptionData.begin(), item.OptionData.end(), AllZero)) {
          found.insert("no all-zero choice");
        }
        for (const std::string& target : item.OptionGoto) {
          const std::string block = definition.ExtractBlock("<" + target);
          if (!target.empty() && block.substr(0, block.find('\r')).find('{') != std::string::npos) {
            found.insert("jump to a block with a parent");
          }
        }
        for (char c : {'=', '*', '&'}) {
          if (AnyCaptionHas(item, c)) found.insert(std::string("caption with ") + c);
        }
      }
      // A dependee value that no alternative names leaves its dependant out of the list.
      if (list.how.rfind("forced", 0) == 0) {
        for (const TItem& dependee : lists.front().items) {
          for (const std::string& range : dependee.Dependee) {
            const int from = std::stoi(range.substr(0, 2));
            const int to = std::stoi(range.substr(3, 2));
            if (!FindItem(list.items, from, to)) found.insert("dependant removed");
          }
        }
      }
    }
  }
  for (const char* feature :
       {"SET n;", "fixed bits", "dependee declaration", "greyed-out alternative", "read item",
        "no all-zero choice", "jump to a block with a parent", "caption with =", "caption with *",
        "caption with &", "dependant removed"}) {
    EXPECT_TRUE(found.count(feature)) << "no definition has: " << feature;
  }
}

}  // namespace
}  // namespace otpix::productdata
