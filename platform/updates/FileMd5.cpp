/*
 * Computes a file's MD5 through OpenSSL's EVP interface, reading the file in 64 KiB blocks, and
 * returns two hex digits per digest byte. A failure to open, read or hash the file gives nullopt.
 */
#include "platform/updates/FileMd5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "base/Text.h"

namespace otpix::platform {

std::optional<std::string> FileMd5::FileDigest(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  if (!stream || !context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    return std::nullopt;
  }
  std::array<char, 64 * 1024> block{};
  // The final short read sets failbit and ends the loop, but gcount still counts its bytes, so
  // they are hashed first. Only bad() marks a real read error.
  while (stream) {
    stream.read(block.data(), block.size());
    if (EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(stream.gcount())) !=
        1) {
      return std::nullopt;
    }
  }
  if (stream.bad()) return std::nullopt;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
  std::string text;
  for (unsigned int index = 0; index < length; ++index) text += base::HexDigits(digest[index], 2);
  return text;
}

}  // namespace otpix::platform
