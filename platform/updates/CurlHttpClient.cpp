#include "platform/updates/CurlHttpClient.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "webupdate/TransferWatch.h"
#include "webupdate/VersionFile.h"

namespace otpix::platform {

using webupdate::TransferLimits;
using webupdate::TransferResult;

class CurlHttpClient::Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Write(const char* data, std::size_t size, std::string& error) = 0;
  // The transfer ended; on failure what was written is dropped.
  virtual bool Finish(bool succeeded, std::string& error) = 0;
};

namespace {

// How often a waiting transfer looks at the clock; Cancel() does not wait for it.
constexpr long kPollSliceMs = 50;
constexpr long kMaxRedirects = 5;

class TextSink final : public CurlHttpClient::Sink {
 public:
  explicit TextSink(std::string& body) : body_(body) { body_.clear(); }
  bool Write(const char* data, std::size_t size, std::string&) override {
    body_.append(data, size);
    return true;
  }
  bool Finish(bool succeeded, std::string&) override {
    if (!succeeded) body_.clear();
    return succeeded;
  }

 private:
  std::string& body_;
};

// Streams into a new file that only this user may read; a failed transfer leaves no file.
class FileSink final : public CurlHttpClient::Sink {
 public:
  explicit FileSink(std::filesystem::path target) : target_(std::move(target)) {}
  ~FileSink() override {
    if (file_ >= 0) close(file_);
  }
  bool Open(std::string& error) {
    file_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_ >= 0) return true;
    error = "Cannot create " + target_.string() + ": " + std::strerror(errno);
    return false;
  }
  bool Write(const char* data, std::size_t size, std::string& error) override {
    while (size > 0) {
      const ssize_t written = write(file_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error = "Cannot write " + target_.string() + ": " + std::strerror(errno);
        return false;
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }
  bool Finish(bool succeeded, std::string& error) override {
    const bool closed = close(file_) == 0;
    file_ = -1;
    if (succeeded && !closed) error = "Cannot write " + target_.string() + ".";
    if (!succeeded || !closed) unlink(target_.c_str());
    return succeeded && closed;
  }

 private:
  std::filesystem::path target_;
  int file_ = -1;
};

}  // namespace

struct CurlHttpClient::TransferState {
  CurlHttpClient::Sink& sink;
  webupdate::Clock& clock;
  const TransferLimits& limits;
  const webupdate::HttpClient::Progress* progress;
  CURL* easy = nullptr;
  webupdate::TransferWatch watch;
  std::uint64_t received = 0;
  std::string error;
};

namespace {

using TransferState = CurlHttpClient::TransferState;

std::size_t WriteBody(char* data, std::size_t, std::size_t size, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  if (state.limits.maxBytes != 0 && state.received + size > state.limits.maxBytes) {
    state.error =
        "The download is larger than " + std::to_string(state.limits.maxBytes) + " bytes.";
    return 0;
  }
  if (!state.sink.Write(data, size, state.error)) return 0;
  state.received += size;
  // Judged on every arrival too: a trickle may arrive within one wait of the transfer loop.
  const std::chrono::steady_clock::time_point now = state.clock.Now();
  state.watch.Received(state.received, now);
  if (std::string fault = state.watch.Fault(now); !fault.empty()) {
    state.error = std::move(fault);
    return 0;
  }
  if (state.progress != nullptr && *state.progress) {
    curl_off_t length = -1;
    curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    (*state.progress)(state.received, length > 0 ? static_cast<std::uint64_t>(length) : 0);
  }
  return size;
}

// Adds the test authorities to the store that already holds the system's.
CURLcode AddAuthorities(CURL*, void* context, void* file) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
  const auto* path = static_cast<const std::filesystem::path*>(file);
  return X509_STORE_load_file(store, path->c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

void InitialiseCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  static_cast<void>(initialised);
}

// The result of the one transfer on the multi handle.
CURLcode Outcome(CURLM* multi) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) return message->data.result;
  }
  return CURLE_RECV_ERROR;
}

}  // namespace

CurlHttpClient::CurlHttpClient(webupdate::Clock& clock, std::filesystem::path extraAuthorities)
    : clock_(clock), extraAuthorities_(std::move(extraAuthorities)) {
  InitialiseCurlOnce();
}

TransferResult CurlHttpClient::GetText(const std::string& url, const TransferLimits& limits,
                                       std::string& body, std::string& error) {
  TextSink sink(body);
  return Transfer(url, limits, sink, nullptr, error);
}

TransferResult CurlHttpClient::Download(const std::string& url, const TransferLimits& limits,
                                        const std::filesystem::path& target,
                                        const Progress& progress, std::string& error) {
  FileSink sink(target);
  if (!sink.Open(error)) return TransferResult::kFailed;
  return Transfer(url, limits, sink, &progress, error);
}

void CurlHttpClient::Cancel() {
  cancelled_ = true;
  const std::lock_guard lock(mutex_);
  if (running_ != nullptr) curl_multi_wakeup(running_);
}

TransferResult CurlHttpClient::Transfer(const std::string& url, const TransferLimits& limits,
                                        Sink& sink, const Progress* progress, std::string& error) {
  TransferResult result = TransferResult::kFailed;
  if (cancelled_) {
    result = TransferResult::kCancelled;
  } else if (!webupdate::IsHttpsAddress(url)) {
    error = "Only https: addresses are used, not " + url;
  } else {
    result = Run(url, limits, sink, progress, error);
  }
  std::string finishError;
  if (!sink.Finish(result == TransferResult::kDone, finishError) &&
      result == TransferResult::kDone) {
    error = finishError;
    result = TransferResult::kFailed;
  }
  return result;
}

TransferResult CurlHttpClient::Run(const std::string& url, const TransferLimits& limits, Sink& sink,
                                   const Progress* progress, std::string& error) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                    &curl_multi_cleanup);
  if (!easy || !multi) {
    error = "Cannot start a transfer: out of memory.";
    return TransferResult::kFailed;
  }
  TransferState state{sink, clock_, limits, progress, easy.get(), {limits, clock_.Now()}, 0, {}};
  char curlError[CURL_ERROR_SIZE] = {};
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
  if (limits.maxBytes != 0) {
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  }
  if (!extraAuthorities_.empty()) {
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &AddAuthorities);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &extraAuthorities_);
  }
  curl_multi_add_handle(multi.get(), handle);
  {
    const std::lock_guard lock(mutex_);
    running_ = multi.get();
  }
  const TransferResult result = Wait(multi.get(), state, error);
  {
    const std::lock_guard lock(mutex_);
    running_ = nullptr;
  }
  const CURLcode code = Outcome(multi.get());
  curl_multi_remove_handle(multi.get(), handle);
  if (result != TransferResult::kDone) return result;

  if (code != CURLE_OK) {
    error = !state.error.empty()   ? state.error
            : curlError[0] != '\0' ? std::string(curlError)
                                   : std::string(curl_easy_strerror(code));
    if (code == CURLE_UNSUPPORTED_PROTOCOL) error += " (only https: is followed)";
    if (code == CURLE_FILESIZE_EXCEEDED) {
      error = "The download is larger than " + std::to_string(limits.maxBytes) + " bytes.";
    }
    return TransferResult::kFailed;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (status != 200) {
    error = "The server answered " + std::to_string(status) + " for " + url;
    return TransferResult::kFailed;
  }
  if (length >= 0 && static_cast<std::uint64_t>(length) != state.received) {
    error = "The server announced " + std::to_string(length) + " bytes and sent " +
            std::to_string(state.received) + ".";
    return TransferResult::kFailed;
  }
  return TransferResult::kDone;
}

TransferResult CurlHttpClient::Wait(CURLM* multi, TransferState& state, std::string& error) {
  while (true) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      error = "The transfer broke down.";
      return TransferResult::kFailed;
    }
    if (cancelled_) return TransferResult::kCancelled;
    if (running == 0) return TransferResult::kDone;
    if (std::string fault = state.watch.Fault(clock_.Now()); !fault.empty()) {
      error = std::move(fault);
      return TransferResult::kFailed;
    }
    curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
    if (cancelled_) return TransferResult::kCancelled;
  }
}

}  // namespace otpix::platform
