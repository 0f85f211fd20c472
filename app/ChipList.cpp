#include "app/ChipList.h"

namespace otpix::app {

// The selection window's shown chip buttons: the name, the device name a click passes on and
// the picture. The family table's chip-button rows take this list's place once they are in.
std::vector<ChipEntry> OfferedChips() {
  std::vector<ChipEntry> chips;
  const auto add = [&chips](const char* name, const char* device, const char* picture) {
    chips.push_back({name, device, std::string("Chip") + picture});
  };
  for (const char* name : {"KSC412", "KSC414", "KSC416", "KSC418"}) add(name, name, name);
  add("KSC420", "KSC420D", "KSC420");
  for (const char* name : {"KSC420C", "KSC424", "KSC910", "KSC410", "KSC526"})
    add(name, name, name);
  add("KSC528", "KSC526", "KSC526");
  for (const char* name : {"KSC530", "KSC510", "KSC532", "KSC430", "KSC440", "KSC442", "KSC534",
                           "KSC544", "KSC550", "KSC820"}) {
    add(name, name, name);
  }
  add("KSC930", "KSC930DB", "KSC930");
  for (const char* name :
       {"KSC432", "KSC536", "KSC552", "KSC514", "KSC560", "KSC540", "KSC520", "KSC556", "KSC620"}) {
    add(name, name, name);
  }
  return chips;
}

}  // namespace otpix::app
