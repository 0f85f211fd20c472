/*
 * Keeps the ordering part number in step with the device, the package and bulk drop-downs and the
 * fuse string box. SetDevice clears every package and bulk choice, PackageChanged refills the bulk
 * list from the definition's packaging lists, and BulkChanged sets the one-letter bulk code. Each
 * change ends in Update, which forms the part number only when the fuse string has the family's
 * width, and which checks the I2C reset-indication bits for families that ask for it.
 */
#include "editor/OrderNumber.h"

#include "editor/FamilyChoice.h"
#include "editor/TextHelpers.h"

namespace otpix::editor {
namespace {

// True only for an index that is set and inside list; an empty optional or a negative index gives
// false.
bool Contains(const devicedata::StringList& list, std::optional<int> index) {
  return index && *index >= 0 && static_cast<std::size_t>(*index) < list.size();
}

}  // namespace

void OrderNumber::SetDevice(const FamilyChoice& family, std::string displayName) {
  family_ = family;
  displayName_ = std::move(displayName);
  FPackageType.clear();
  packageIndex_.reset();
  FBulkPackage.clear();
  bulkItems_.clear();
  bulkIndex_.reset();
}

void OrderNumber::PackageChanged(std::optional<int> package) {
  FBulkPackage.clear();
  bulkItems_.clear();
  bulkIndex_.reset();
  if (!Contains(packaging_.PackageTypeAb, package)) {
    FPackageType.clear();
    packageIndex_.reset();
  } else {
    packageIndex_ = package;
    FPackageType = packaging_.PackageTypeAb[static_cast<std::size_t>(*package)];
    const std::string index = std::to_string(*package);
    for (std::size_t i = 0; i < packaging_.BulkPackaging.size(); ++i) {
      // Indexing runs parallel to BulkPackaging and holds package indices as decimal text; e.g.
      // package 2 keeps every bulk entry whose Indexing is "2", and bulk entries beyond Indexing's
      // end are left out.
      if (i < packaging_.Indexing.size() && packaging_.Indexing[i] == index) {
        bulkItems_.push_back(packaging_.BulkPackaging[i]);
      }
    }
    // With no bulk entry for the package, FBulkPackage stays empty and the part number ends in a
    // space.
    if (!bulkItems_.empty()) SelectBulk(0);
  }
  Update();
}

void OrderNumber::BulkChanged(std::optional<int> bulk) {
  SelectBulk(bulk);
  Update();
}

void OrderNumber::SelectBulk(std::optional<int> bulk) {
  bulkIndex_ = Contains(bulkItems_, bulk) ? bulk : std::nullopt;
  if (!bulkIndex_) {
    FBulkPackage.clear();
  } else {
    const bool tube = bulkItems_[static_cast<std::size_t>(*bulkIndex_)] == "Tube";
    FBulkPackage.assign(1, tube ? 'T' : 'R');
  }
}

void OrderNumber::FuseStringChanged(const std::string& fuseString) {
  fuseString_ = fuseString;
  Update();
}

void OrderNumber::Update() {
  // A fuse string of the wrong width, such as one still being typed, leaves the previous part
  // number in place.
  if (static_cast<int>(fuseString_.size()) != FuseStringLayoutOf(family_).width) return;
  partNumber_.assign(displayName_).append(" ").append(fuseString_);
  partNumber_.append(" ").append(FPackageType).append(" ").append(FBulkPackage);
  if (families::FamilyRowOf(family_.family).warnsI2cResetIndication)
    WarnAboutI2cResetIndication(fuseString_);
}

// Bits 23..16 are the third and fourth digits: "I2C with reset indication" (bits 1 and 2 of that
// byte) needs every other bit of the byte clear.
void OrderNumber::WarnAboutI2cResetIndication(const std::string& fuseString) {
  const unsigned value = HexToInt(fuseString.substr(2, 2)).value_or(0);
  // Warns only when bits 1 and 2 are both set and some other bit is too: 0x06 passes quietly,
  // while 0x0E, which also sets bit 3, warns.
  if ((value & 0x06u) != 0x06u || (value & 0xF9u) == 0) return;
  static_cast<void>(ui_.ShowMessageBox(
      BoxIcon::Warning,
      "Please note that for the selected option, 'I2C with reset indication', to function "
      "properly the following settings should be selected :\n\r\rMovement Output Type = Normal "
      "(PFM)\n\rReseed Time After No Movement = 2s",
      BoxButtons::Ok));  // an OK box: the answer carries nothing
}

void ShowOrderingInstructions(EditorUi& ui) {
  static_cast<void>(ui.ShowMessageBox(
      BoxIcon::Information,
      "Ordering Instructions\n\nStep 1: Make your selection of options for the selected "
      "device.\n\nStep 2: If you are sure your selection is correct, select your preferred "
      "Package Type and Bulk packaging.\n\nStep 3: Click the button 'Export Order Details' and "
      "save the file to your computer's hard drive.\n\nStep 4: Send the exported file to Kelvra.",
      BoxButtons::Ok));  // an OK box: the answer carries nothing
}

}  // namespace otpix::editor
