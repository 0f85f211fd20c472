#pragma once

#include <string>
#include <vector>

// Zip archives made in the tests, also the kinds no maker should send: links, names that lead out
// of their folder, names twice.
namespace otpix::webupdate::fakes {

struct ZipItem {
  enum class Kind { kFile, kFolder, kLink };
  std::string name;
  std::string content;  // a link's target for kLink
  Kind kind = Kind::kFile;
};

std::string ZipBytes(const std::vector<ZipItem>& items);

// The MD5 digest of the bytes as 32 upper-case hexadecimal digits.
std::string Md5Of(const std::string& bytes);

}  // namespace otpix::webupdate::fakes
