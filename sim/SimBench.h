#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "sim/SetupString.h"
#include "sim/SimHidController.h"
#include "sim/StateFile.h"

namespace otpix::sim {

// A simulated bench built from a setup string: the HID controller with one device per tool,
// each tool with its chip. With a state file, a chip takes the fuses the file keeps for it when
// its tool is checked out (that is, once the program holds the tool's lock, so no run that
// shares the file can burn it unseen), and every change of a chip's fuses is merged into the file
// at once; the file's other chips stay, also those another run sharing the file has burned
// meanwhile.
class SimBench {
 public:
  // The bench, or none with error set when the setup string or the state file is invalid.
  // The clock and dispatcher must outlive the bench; an empty path means no state file.
  [[nodiscard]] static std::unique_ptr<SimBench> Create(std::string_view setup, base::Clock& clock,
                                                        base::Dispatcher& dispatcher,
                                                        const std::filesystem::path& stateFile,
                                                        std::string& error);

  [[nodiscard]] SimHidController& Controller() { return controller_; }
  // The device of the n-th tool of the setup string.
  [[nodiscard]] const std::shared_ptr<SimHidDevice>& Device(std::size_t n) const {
    return controller_.Devices().at(n);
  }

  // Writes the state file now; succeeds without a file.
  base::Status SaveState();
  // The error of the last automatic save, empty when it succeeded.
  [[nodiscard]] const std::string& LastSaveError() const { return lastSaveError_; }

 private:
  SimBench(base::Clock& clock, base::Dispatcher& dispatcher);
  // Reads the file again and gives the device's chip the fuses it keeps; false when the file
  // cannot be read now or keeps fuses the chip does not have.
  [[nodiscard]] bool TakeKeptFuses(SimHidDevice& device) const;

  SimHidController controller_;
  std::filesystem::path stateFile_;
  std::string lastSaveError_;
};

}  // namespace otpix::sim
