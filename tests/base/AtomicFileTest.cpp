/*
 * Checks WriteFileAtomically and ReadRegularFile in a fresh temporary folder: a replaced file
 * keeps its permission bits, a symbolic link is written through to its target, and pipes, folders,
 * links to them and dangling links are refused with a reason and left as they were. EntryCount
 * counts the folder's entries, so a temporary file left behind by a write shows as one too many.
 * Reads are bounded by a byte limit and must not block on a pipe without a writer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/AtomicFile.h"
#include "tests/support/TestFiles.h"

namespace otpix::base {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class AtomicFileTest : public testing::Test {
 protected:
  AtomicFileTest() { folder_ = otpix::testfiles::NewTempFolder("otpix-base"); }
  ~AtomicFileTest() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  static std::string Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Counts only entries directly in the folder.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesAFileAndKeepsItsPermissions) {
  const std::string path = PathOf("chip.ksc");
  ASSERT_TRUE(WriteFileAtomically(path, "first").Ok());
  // The mode set between the writes must survive the replacement; st_mode & 07777 keeps the
  // permission, setuid, setgid and sticky bits only.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "second").Ok());
  EXPECT_EQ(Content(path), "second");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, WritesThroughASymbolicLinkToItsRegularFile) {
  const std::string target = PathOf("target.ksc");
  const std::string link = PathOf("link.ksc");
  Write(target, "old");
  fs::create_symlink(target, link);
  // The link stays a link and the target gets the bytes; two entries show no file replaced the
  // link.
  ASSERT_TRUE(WriteFileAtomically(link, "new").Ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Content(target), "new");
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(AtomicFileTest, RefusesTargetsThatAreNoRegularFileAndLeavesThemAlone) {
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
  fs::create_directory(PathOf("folder"));
  fs::create_symlink(PathOf("pipe"), PathOf("to-pipe"));
  fs::create_symlink(PathOf("nothing"), PathOf("dangling"));
  // Each case pairs a name with a part its reason must contain; the link to the pipe is refused
  // like the pipe itself.
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"pipe", "not a regular file"},
               {"folder", "folder"},
               {"to-pipe", "not a regular file"},
               {"dangling", "link to nothing"}};
  for (const auto& c : cases) {
    const Status written = WriteFileAtomically(PathOf(c.name), "bytes");
    EXPECT_FALSE(written.Ok()) << c.name;
    EXPECT_THAT(written.Reason(), HasSubstr(c.reason)) << c.name;
  }
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe")));
  EXPECT_TRUE(fs::is_directory(PathOf("folder")));
  // The write must not have made the dangling link's target.
  EXPECT_FALSE(fs::exists(PathOf("nothing")));
  EXPECT_EQ(EntryCount(), 4u);  // no temporary file left behind
}

TEST_F(AtomicFileTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverBlocks) {
  Write(PathOf("small"), "12345");
  // Six bytes, one over the limit of 5 used below, while the small file of exactly 5 is accepted.
  Write(PathOf("large"), "123456");
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);  // no writer: a blocking read would hang
  fs::create_directory(PathOf("folder"));
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{PathOf("large"), "larger than 5 bytes"},
               {PathOf("pipe"), "not a regular file"},
               {PathOf("folder"), "folder"},
               {"/dev/zero", "not a regular file"},
               {PathOf("missing"), "No such file"}};
  for (const auto& c : cases) {
    const Result<std::string> read = ReadRegularFile(c.path, 5);
    EXPECT_FALSE(read.Ok()) << c.path;
    EXPECT_THAT(read.Reason(), HasSubstr(c.reason)) << c.path;
  }
  const Result<std::string> small = ReadRegularFile(PathOf("small"), 5);
  ASSERT_TRUE(small.Ok()) << small.Reason();
  EXPECT_EQ(small.Value(), "12345");
}

}  // namespace
}  // namespace otpix::base
