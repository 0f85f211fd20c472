#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

#include "webupdate/Ports.h"

namespace otpix::platform {

// HTTPS transfers through libcurl (OpenSSL): https: only, also after redirects; certificates and
// host names verified against the system's authorities and, when given, the authorities in one
// more PEM file (for test servers). The limits on a transfer's progress are measured on the clock
// port. Cancel() wakes the transfer at once and ends it and every later transfer of this client,
// so each download gets its own client.
class CurlHttpClient final : public webupdate::HttpClient {
 public:
  CurlHttpClient(webupdate::Clock& clock, std::filesystem::path extraAuthorities = {});

  base::Result<std::string> GetText(const std::string& url,
                                    const webupdate::TransferLimits& limits) override;
  base::Status Download(const std::string& url, const webupdate::TransferLimits& limits,
                        const std::filesystem::path& target, const Progress& progress) override;
  void Cancel() override;

 public:
  // Where the bytes of a transfer go, and what its callbacks share.
  class Sink;
  struct TransferState;

 private:
  base::Status Transfer(const std::string& url, const webupdate::TransferLimits& limits, Sink& sink,
                        const Progress* progress);
  base::Status Run(const std::string& url, const webupdate::TransferLimits& limits, Sink& sink,
                   const Progress* progress);
  base::Status Wait(CURLM* multi, TransferState& state);

  webupdate::Clock& clock_;
  std::filesystem::path extraAuthorities_;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  CURLM* running_ = nullptr;  // guarded by mutex_
};

}  // namespace otpix::platform
