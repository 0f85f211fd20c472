/*
 * Creates a new folder under the system temporary folder by trying random name suffixes until one
 * is actually created.
 */
#include "tests/support/TestFiles.h"

#include <random>
#include <stdexcept>
#include <string>

namespace otpix::testfiles {

std::filesystem::path NewTempFolder(std::string_view prefix) {
  std::random_device random;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // At most 100 random names are tried, and each name that already exists costs one attempt before
  // the throw below.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        temp / (std::string(prefix) + "-" + std::to_string(random()));
    // Only the caller that creates the folder gets it.
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("no temporary folder");
}

}  // namespace otpix::testfiles
