#include "workflows/ChosenChip.h"

namespace otpix::workflows {

std::string DefinitionFileOf(const devicedata::TKSCCfgData& catalogue, int row,
                             std::string_view chosenName) {
  const std::string& file = catalogue.FilFile[static_cast<std::size_t>(row)];
  return file == "User" ? std::string(chosenName) : file;
}

}  // namespace otpix::workflows
