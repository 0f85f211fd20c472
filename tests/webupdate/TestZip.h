#pragma once

#include <cstdint>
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

// Names are UTF-8, and marked as such in the archive as the usual zip tools do.
std::string ZipBytes(const std::vector<ZipItem>& items);

// A zip holding one uncompressed file whose listing declares only `declared` of its bytes.
std::string ZipUnderstatingItsSize(const std::string& name, const std::string& content,
                                   std::uint32_t declared);

// Bytes that no compression shrinks, the same on every run.
std::string IncompressibleBytes(std::size_t size);

// The MD5 digest of the bytes as 32 upper-case hexadecimal digits.
std::string Md5Of(const std::string& bytes);

}  // namespace otpix::webupdate::fakes
