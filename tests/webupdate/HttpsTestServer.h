#pragma once

#include <openssl/types.h>

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// An HTTPS server on 127.0.0.1 for the update tests: its certificate authority and certificate
// are made when it starts, it listens on a port the system picks, answers one connection at a
// time from a table of replies and stops when it goes out of scope. Clients trust it through the
// authority file, never by switching verification off.
namespace otpix::webupdate::fakes {

struct TestReply {
  enum class Ending {
    kComplete,  // the whole body, then a clean TLS close
    kStall,     // `sentBytes` of the body, then nothing until the client goes away
    kDrop,      // `sentBytes` of the body, then the connection is cut
    kPaced,     // the body in parts of `sentBytes`, each further part once the test calls Release()
  };
  int status = 200;
  std::string body{};
  std::string location{};                   // a redirect's target
  std::size_t announcedLength = kBodySize;  // the Content-Length header
  Ending ending = Ending::kComplete;
  std::size_t sentBytes = 0;

  static constexpr std::size_t kBodySize = ~std::size_t{0};
};

class HttpsTestServer {
 public:
  // Writes the authority's certificate into `folder`.
  explicit HttpsTestServer(const std::filesystem::path& folder);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  void Serve(const std::string& path, TestReply reply);
  // "https://127.0.0.1:<port>"
  std::string Base() const;
  std::string Url(const std::string& path) const { return Base() + path; }
  const std::filesystem::path& AuthorityFile() const { return authorityFile_; }
  // Returns once one more request for the path has arrived than the earlier calls waited for;
  // the server wakes the wait.
  void WaitForRequest(const std::string& path);
  // Lets a paced reply send its next part.
  void Release();

 private:
  struct Tls;
  void Run();
  void Answer(int connection);
  // Returns when the client has closed the connection or the server stops.
  void WaitForClose(int connection);
  // Sends the body part by part; false when the client went away or the server stops.
  bool SendPaced(SSL* ssl, int connection, const TestReply& reply);
  TestReply ReplyFor(const std::string& path);

  std::filesystem::path authorityFile_;
  std::unique_ptr<Tls> tls_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int releasePipe_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable requestArrived_;
  std::map<std::string, TestReply> replies_;
  std::map<std::string, int> requests_;
  std::map<std::string, int> awaited_;
  std::thread thread_;
};

}  // namespace otpix::webupdate::fakes
