#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "webupdate/Ports.h"

// Stand-ins for the network, the archive reader, the digest and the installer start, for tests of
// the update core on a folder of their own.
namespace otpix::webupdate::fakes {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh, empty folder for the running test (tests may run in parallel processes).
inline std::filesystem::path FreshFolder(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       "otpix-updates" /
                                       (name + "-" + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return std::filesystem::canonical(folder);
}

// Serves `bytes`, or fails with `error`; `during` runs while the transfer is in progress.
class FakeHttp final : public HttpClient {
 public:
  bool fails = false;
  std::string bytes = "archive";
  std::string error = "connection reset";
  std::function<void()> during;
  std::vector<std::string> asked;
  int cancels = 0;

  base::Result<std::string> GetText(const std::string& url, const TransferLimits&) override {
    asked.push_back(url);
    if (fails) return base::Failure{error};
    return bytes;
  }
  base::Status Download(const std::string& url, const TransferLimits&,
                        const std::filesystem::path& target, const Progress& progress) override {
    asked.push_back(url);
    if (during) during();
    if (fails) return base::Failure{error};
    WriteFile(target, bytes);
    if (progress) progress(bytes.size(), bytes.size());
    return {};
  }
  void Cancel() override { ++cancels; }
};

// An archive whose listing and contents are given; each file's bytes are its `contents` entry.
// `during` runs while an entry is unpacked; a cancel then ends the unpacking.
class FakeArchive final : public ArchiveReader {
 public:
  std::vector<ArchiveEntry> entries;
  std::map<std::string, std::string> contents;
  std::function<void()> during;

  base::Result<std::vector<ArchiveEntry>> List(const std::filesystem::path&) override {
    return entries;
  }
  base::Status Extract(const std::filesystem::path&, const std::string& name,
                       const std::filesystem::path& target, std::uint64_t,
                       const std::atomic<bool>& cancelled) override {
    if (during) during();
    if (cancelled) return base::Failure{"cancelled while unpacking"};
    WriteFile(target, contents[name]);
    return {};
  }
};

// The "digest" of a file is its bytes in upper case, so a test names digests by content.
class FakeHasher final : public Md5Hasher {
 public:
  std::optional<std::string> FileDigest(const std::filesystem::path& file) override {
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    ++digests;
    return ReadFile(file);
  }
  int digests = 0;
};

class FakeStarter final : public InstallerStarter {
 public:
  bool works = true;
  std::vector<std::filesystem::path> started;
  base::Status Start(const std::filesystem::path& installer) override {
    if (!works) return base::Failure{"no package installer"};
    started.push_back(installer);
    return {};
  }
};

// Digests are 32 hexadecimal digits; these two name installer contents.
inline const std::string kGoodInstaller = "0123456789ABCDEF0123456789ABCDEF";
inline const std::string kOtherInstaller = "FEDCBA9876543210FEDCBA9876543210";

}  // namespace otpix::webupdate::fakes
