/*
 * Backs the test helpers: a per-test temp folder removed recursively on destruction, and a reader
 * that returns a whole file's bytes.
 */
#include "CliProcess.h"

#include <fstream>
#include <sstream>

#include "tests/support/TestFiles.h"

namespace otpix::cli::testing {

TempFolder::TempFolder() : path_(otpix::testfiles::NewTempFolder("otpix-cli")) {}

TempFolder::~TempFolder() {
  // The error code form of remove_all does not throw, so a failed cleanup cannot escape the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes exactly as written, with no newline translation.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace otpix::cli::testing
