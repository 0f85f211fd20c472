#pragma once

#include <string>
#include <vector>

// The parsed form of a device definition. Every text here is kept as it stands in the
// definition, in the Windows-1252 code page; AnsiText.h converts it for display.
namespace otpix::devicedata {

using StringList = std::vector<std::string>;

// One option field of the chip.
struct TItem {
  std::string Heading;      // heading line of the item's block, e.g. "<[SUB0]"
  std::string Title;        // caption shown in the option panel
  StringList Dependant;     // conditions "xx:yy=bits" of a conditional alternative
  StringList Dependee;      // ranges "xx:yy" of the items whose alternatives depend on this one
  int FromFuse = 0;         // lowest fuse bit of the field
  int ToFuse = 0;           // highest fuse bit of the field
  StringList OptionTitles;  // caption of each choice, in file order
  StringList OptionData;    // bit pattern of each choice, most significant bit first
  StringList OptionGoto;    // sub-block reference "[SUBn]" of each choice, or empty
  int Selected = 0;         // index of the selected choice
  bool ReadOption = false;  // opened by a "*" range line
  bool Enabled = true;      // false when greyed out
};

// The packages of the chip and their bulk-packaging choices.
struct TPackaging {
  StringList PackageType;    // package name per package line, e.g. "TSOT23-6"
  StringList PackageTypeAb;  // abbreviation per package line, e.g. "TS"
  StringList BulkPackaging;  // every bulk-packaging choice of every package, flattened
  StringList Indexing;       // per bulk entry, the decimal index of its package line
};

// The fixed bits of the blocks parsed by the last ParseBlock, as parallel lists.
struct TExternalFuseRecord {
  StringList FromFuse;  // decimal lowest bit
  StringList ToFuse;    // decimal highest bit
  StringList Data;      // bit pattern, most significant bit first
};

}  // namespace otpix::devicedata
