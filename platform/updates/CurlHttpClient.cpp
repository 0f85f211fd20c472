/*
 * Runs HTTPS GET requests through a libcurl multi handle and hands each body to a Sink: TextSink
 * gathers GetText's string, and FileSink streams Download's body into a new file. Transfer refuses
 * to start after Cancel() or for a non-https address; otherwise Run sets up the handle, and Wait
 * drives it in short poll slices while WriteBody enforces the byte cap and the watch's limits.
 * Transfer then calls the sink's Finish with the outcome. Cancel() may come from another thread,
 * so cancelled_ is atomic and running_ is kept under mutex_.
 */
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

using base::Failure;
using base::Status;
using webupdate::TransferLimits;

// A failure from Write aborts the transfer, and its reason becomes the transfer's error.
class CurlHttpClient::Sink {
 public:
  virtual ~Sink() = default;
  virtual Status Write(const char* data, std::size_t size) = 0;
  // The transfer ended; on failure what was written is dropped.
  virtual Status Finish(bool succeeded) = 0;
};

namespace {

// How often a waiting transfer looks at the clock; Cancel() does not wait for it.
constexpr long kPollSliceMs = 50;
constexpr long kMaxRedirects = 5;
constexpr const char* kCancelledText = "The transfer was cancelled.";

class TextSink final : public CurlHttpClient::Sink {
 public:
  explicit TextSink(std::string& body) : body_(body) { body_.clear(); }
  Status Write(const char* data, std::size_t size) override {
    body_.append(data, size);
    return {};
  }
  Status Finish(bool succeeded) override {
    if (!succeeded) body_.clear();
    return {};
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
  Status Open() {
    // O_EXCL together with O_NOFOLLOW refuses any existing file or symlink at target, so only a
    // file created here is ever written; mode 0600 leaves it readable by the owner alone.
    file_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_ >= 0) return {};
    return Failure{"Cannot create " + target_.string() + ": " + std::strerror(errno)};
  }
  Status Write(const char* data, std::size_t size) override {
    // write may take fewer bytes than offered, so the loop moves on by what it took. EINTR is
    // retried; a zero or an error fails.
    while (size > 0) {
      const ssize_t written = write(file_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        return Failure{"Cannot write " + target_.string() + ": " + std::strerror(errno)};
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return {};
  }
  Status Finish(bool succeeded) override {
    const bool closed = close(file_) == 0;
    file_ = -1;
    // A failed transfer or a failed close removes the file. The close failure is reported only
    // after a good transfer, because Transfer already reports a bad one.
    if (!succeeded || !closed) unlink(target_.c_str());
    if (succeeded && !closed) return Failure{"Cannot write " + target_.string() + "."};
    return {};
  }

 private:
  std::filesystem::path target_;
  int file_ = -1;
};

}  // namespace

// Shared by Run, Wait and WriteBody for a single transfer. error keeps the reason WriteBody
// stopped, and Run prefers it over libcurl's message.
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

// Returning anything other than size makes libcurl abort with a write error, so each refusal
// returns 0 and leaves its reason in state.error. The unnamed argument is the element size, which
// libcurl sets to 1.
std::size_t WriteBody(char* data, std::size_t, std::size_t size, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  // Example: with maxBytes 1000, 900 bytes received and a 200-byte chunk, 1100 exceeds the cap and
  // the chunk never reaches the sink. A maxBytes of 0 means no cap.
  if (state.limits.maxBytes != 0 && state.received + size > state.limits.maxBytes) {
    state.error =
        "The download is larger than " + std::to_string(state.limits.maxBytes) + " bytes.";
    return 0;
  }
  if (const Status written = state.sink.Write(data, size); !written.Ok()) {
    state.error = written.Reason();
    return 0;
  }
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
  // A PEM file that cannot be loaded fails the handshake, instead of letting it go on with the
  // system's authorities alone.
  return X509_STORE_load_file(store, path->c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

void InitialiseCurlOnce() {
  // The static's initialiser runs once per process, even when clients are built on several threads
  // at the same time.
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

base::Result<std::string> CurlHttpClient::GetText(const std::string& url,
                                                  const TransferLimits& limits) {
  std::string body;
  TextSink sink(body);
  if (const Status fetched = Transfer(url, limits, sink, nullptr); !fetched.Ok()) {
    return Failure{fetched.Reason()};
  }
  return body;
}

Status CurlHttpClient::Download(const std::string& url, const TransferLimits& limits,
                                const std::filesystem::path& target, const Progress& progress) {
  FileSink sink(target);
  if (const Status opened = sink.Open(); !opened.Ok()) return opened;
  return Transfer(url, limits, sink, &progress);
}

void CurlHttpClient::Cancel() {
  // The flag is raised before the lock is taken, so a Run that installs running_ later still sees
  // it in Wait. The wakeup ends a poll that is already under way.
  cancelled_ = true;
  const std::lock_guard lock(mutex_);
  if (running_ != nullptr) curl_multi_wakeup(running_);
}

Status CurlHttpClient::Transfer(const std::string& url, const TransferLimits& limits, Sink& sink,
                                const Progress* progress) {
  // A cancelled client starts nothing, and an address that is not https: is refused before libcurl
  // sees it.
  const Status transferred = cancelled_ ? Failure{kCancelledText}
                             : !webupdate::IsHttpsAddress(url)
                                 ? Failure{"Only https: addresses are used, not " + url}
                                 : Run(url, limits, sink, progress);
  const Status finished = sink.Finish(transferred.Ok());
  // The transfer's own failure wins; a failure from Finish shows only when the transfer itself
  // succeeded.
  return transferred.Ok() ? finished : transferred;
}

Status CurlHttpClient::Run(const std::string& url, const TransferLimits& limits, Sink& sink,
                           const Progress* progress) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                    &curl_multi_cleanup);
  if (!easy || !multi) return Failure{"Cannot start a transfer: out of memory."};
  TransferState state{sink, clock_, limits, progress, easy.get(), {limits, clock_.Now()}, 0, {}};
  char curlError[CURL_ERROR_SIZE] = {};
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // https is the only protocol allowed, both for the first request and for each of at most
  // kMaxRedirects redirects.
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
    // Lets libcurl refuse, before it arrives, a body whose announced size is over the cap;
    // WriteBody still counts the bytes of bodies with no announced size.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  }
  if (!extraAuthorities_.empty()) {
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &AddAuthorities);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &extraAuthorities_);
  }
  curl_multi_add_handle(multi.get(), handle);
  {
    // running_ is set only while Wait runs and is cleared before the handles are freed, so Cancel
    // never wakes a multi handle that has been freed.
    const std::lock_guard lock(mutex_);
    running_ = multi.get();
  }
  const Status waited = Wait(multi.get(), state);
  {
    const std::lock_guard lock(mutex_);
    running_ = nullptr;
  }
  const CURLcode code = Outcome(multi.get());
  curl_multi_remove_handle(multi.get(), handle);
  if (!waited.Ok()) return waited;

  if (code != CURLE_OK) {
    // Order of preference: WriteBody's reason, then libcurl's error buffer, then the generic text
    // for the code.
    std::string error = !state.error.empty()   ? state.error
                        : curlError[0] != '\0' ? std::string(curlError)
                                               : std::string(curl_easy_strerror(code));
    if (code == CURLE_UNSUPPORTED_PROTOCOL) error += " (only https: is followed)";
    if (code == CURLE_FILESIZE_EXCEEDED) {
      error = "The download is larger than " + std::to_string(limits.maxBytes) + " bytes.";
    }
    return Failure{error};
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (status != 200)
    return Failure{"The server answered " + std::to_string(status) + " for " + url};
  // For example, 1000 bytes announced and 800 received fails; when no length was announced (-1),
  // nothing is compared.
  if (length >= 0 && static_cast<std::uint64_t>(length) != state.received) {
    return Failure{"The server announced " + std::to_string(length) + " bytes and sent " +
                   std::to_string(state.received) + "."};
  }
  return {};
}

// Alternates curl_multi_perform with polls of at most kPollSliceMs, so the watch is checked about
// every 50 ms even when no data arrives. cancelled_ is checked after each perform and after each
// poll, because a wakeup ends the poll early.
Status CurlHttpClient::Wait(CURLM* multi, TransferState& state) {
  while (true) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      return Failure{"The transfer broke down."};
    }
    if (cancelled_) return Failure{kCancelledText};
    if (running == 0) return {};
    if (std::string fault = state.watch.Fault(clock_.Now()); !fault.empty()) {
      return Failure{std::move(fault)};
    }
    curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
    if (cancelled_) return Failure{kCancelledText};
  }
}

}  // namespace otpix::platform
