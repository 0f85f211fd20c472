// Saving and reading whole files on Windows: names in any script, folders and devices refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/AtomicFile.h"
#include "base/windows/Utf16.h"
#include "tests/support/TestFiles.h"

namespace otpix::base {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class WindowsAtomicFileTest : public testing::Test {
 protected:
  // Each test gets its own fresh temporary folder, removed with all it holds afterwards.
  WindowsAtomicFileTest() : folder_(otpix::testfiles::NewTempFolder("otpix-base")) {}
  ~WindowsAtomicFileTest() override { fs::remove_all(folder_); }

  // The UTF-8 name the program uses for a file of the folder.
  std::string PathOf(const std::string& name) const { return folder_.string() + "\\" + name; }
  // Entries directly in the folder; a temporary file left by a write would add one.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(WindowsAtomicFileTest, ReplacesAFileOfAnyNameAndLeavesNothingBeside) {
  // The name mixes scripts beyond ASCII; the check goes through WideFromUtf8 so the file is looked
  // up by its UTF-16 name.
  const std::string path = PathOf("Prüfung-チップ.ksc");
  ASSERT_TRUE(WriteFileAtomically(path, "first").Ok());
  ASSERT_TRUE(WriteFileAtomically(path, "second").Ok());
  EXPECT_TRUE(fs::is_regular_file(WideFromUtf8(path)));
  const Result<std::string> read = ReadRegularFile(path, 100);
  ASSERT_TRUE(read.Ok()) << read.Reason();
  EXPECT_EQ(read.Value(), "second");
  // One entry: the replacement left nothing beside.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WindowsAtomicFileTest, RefusesAFolderAndLeavesItAlone) {
  fs::create_directory(folder_ / "folder");
  const Status written = WriteFileAtomically(PathOf("folder"), "bytes");
  EXPECT_FALSE(written.Ok());
  EXPECT_THAT(written.Reason(), HasSubstr("folder"));
  EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
  EXPECT_EQ(EntryCount(), 1u);  // no temporary file left behind
}

TEST_F(WindowsAtomicFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
  std::ofstream(folder_ / "large", std::ios::binary) << "123456";
  fs::create_directory(folder_ / "folder");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{PathOf("large"), "larger than 5 bytes"},
               {PathOf("folder"), "folder"},
               {"NUL", "not a regular file"},
               {PathOf("missing"), ""}};
  for (const auto& c : cases) {
    const Result<std::string> read = ReadRegularFile(c.path, 5);
    EXPECT_FALSE(read.Ok()) << c.path;
    EXPECT_THAT(read.Reason(), HasSubstr(c.reason)) << c.path;
  }
}

}  // namespace
}  // namespace otpix::base
