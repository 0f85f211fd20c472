#pragma once

#include <optional>
#include <string>

#include "devicedata/DefinitionTypes.h"
#include "editor/EditorUi.h"
#include "editor/FamilyChoice.h"

namespace otpix::editor {

// The part number for ordering factory-programmed chips and the package and bulk drop-downs it
// is formed from: DisplayName + " " + fuse string + " " + package + " " + bulk.
class OrderNumber {
 public:
  // packaging: the definition's package lists, read as they stand at every package change.
  OrderNumber(EditorUi& ui, const devicedata::TPackaging& packaging)
      : ui_(ui), packaging_(packaging) {}

  // A new device: its family and the name shown to the user. The package and bulk choices are
  // cleared.
  void SetDevice(const FamilyChoice& family, std::string displayName);

  // The package drop-down changed (empty: nothing selected): the bulk drop-down is filled with
  // that package's entries and its first entry chosen.
  void PackageChanged(std::optional<int> package);
  // The bulk drop-down changed: "T" for "Tube", "R" for any other entry, empty for none.
  void BulkChanged(std::optional<int> bulk);

  // The fuse string box's text changed: the part number is formed when the text has the
  // family's width, and otherwise left as it was.
  void FuseStringChanged(const std::string& fuseString);

  const std::string& PartNumber() const { return partNumber_; }
  // The package the drop-down shows; none when nothing is selected.
  std::optional<int> PackageIndex() const { return packageIndex_; }
  const devicedata::StringList& BulkItems() const { return bulkItems_; }
  std::optional<int> BulkIndex() const { return bulkIndex_; }
  const std::string& PackageType() const { return FPackageType; }
  const std::string& BulkPackage() const { return FBulkPackage; }

 private:
  void SelectBulk(std::optional<int> bulk);
  void Update();
  void WarnAboutI2cResetIndication(const std::string& fuseString);

  EditorUi& ui_;
  FamilyChoice family_;
  std::string displayName_;
  const devicedata::TPackaging& packaging_;
  std::string fuseString_;
  std::string FPackageType;
  std::string FBulkPackage;
  std::optional<int> packageIndex_;
  devicedata::StringList bulkItems_;
  std::optional<int> bulkIndex_;
  std::string partNumber_;
};

// The "?" button beside the part number: the ordering instructions in an information box.
void ShowOrderingInstructions(EditorUi& ui);

}  // namespace otpix::editor
