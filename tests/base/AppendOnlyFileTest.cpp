/*
 * Checks AppendOnlyFile on a log.jsonl in a fresh temporary folder, removed with all it holds
 * after each test: threads appending at once leave only whole lines, and Open refuses anything but
 * a regular file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "base/AppendOnlyFile.h"
#include "tests/support/TestFiles.h"

namespace otpix::base {
namespace {

namespace fs = std::filesystem;

class AppendOnlyFileTest : public testing::Test {
 protected:
  AppendOnlyFileTest() {
    folder_ = otpix::testfiles::NewTempFolder("otpix-append");
    path_ = (folder_ / "log.jsonl").string();
  }
  ~AppendOnlyFileTest() override { fs::remove_all(folder_); }

  std::string Content() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  std::string path_;
};

// Lines of several threads go in whole; a line an earlier writer left unfinished is ended first.
TEST_F(AppendOnlyFileTest, KeepsEveryLineWhole) {
  // A line left without its newline; the check below expects it kept as the first line and ended
  // before the appends.
  std::ofstream(path_) << "{\"cut\": tr";
  auto file = AppendOnlyFile::Open(path_);
  ASSERT_TRUE(file) << file.Reason();
  std::vector<std::thread> writers;
  for (int k = 0; k < 4; ++k) {
    writers.emplace_back([&, k] {
      for (int n = 0; n < 50; ++n) {
        // Each thread writes 50 lines of 200 copies of its own letter, 'a' to 'd'; a line with
        // mixed letters or cut short fails below.
        EXPECT_TRUE(file.Value()->Append(std::string(200, static_cast<char>('a' + k))).Ok());
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::istringstream lines(Content());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "{\"cut\": tr");
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line, std::string(200, line.front()));
    ++count;
  }
  // 4 threads times 50 lines.
  EXPECT_EQ(count, 200);
}

// A folder, a device and a path under a missing folder are each refused.
TEST_F(AppendOnlyFileTest, OnlyARegularFileIsTaken) {
  for (const std::string& path :
       {folder_.string(), std::string("/dev/null"), (folder_ / "missing" / "log.jsonl").string()}) {
    EXPECT_FALSE(AppendOnlyFile::Open(path)) << path;
  }
}

}  // namespace
}  // namespace otpix::base
