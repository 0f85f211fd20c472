/*
 * Runs a real HTTPS server on the loopback address for tests. The constructor makes a P-256
 * authority and a server certificate signed by it, writes the authority as PEM for clients to
 * trust, binds to a port the system picks and starts a thread in Run. Run accepts one connection
 * at a time. Answer reads the request path, gets a TestReply through ReplyFor (which also counts
 * the request and wakes WaitForRequest) and writes the head and body as the reply's Ending says.
 * Two pipes steer the server thread: a byte on stopPipe_ from the destructor wakes every poll so
 * the thread can end and be joined, and each byte on releasePipe_ from Release lets SendPaced send
 * one more part. Serve and WaitForRequest run on the test's thread and share replies_, requests_
 * and awaited_ with the server thread under mutex_ and requestArrived_.
 */
#include "tests/webupdate/HttpsTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace otpix::webupdate::fakes {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Turns any failed setup step into a runtime_error with the server's prefix, so a test stops with
// a message instead of running on half-built state.
void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(std::string("HTTPS test server: ") + what);
}

// Each call makes a new key on curve P-256; the unique_ptr frees it with EVP_PKEY_free.
Key NewKey() {
  Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  Require(key != nullptr, "no key");
  return key;
}

// Builds one extension from its config text, such as "critical,CA:TRUE", in a context that links
// issuer and subject, then appends it. The "hash" subject key identifier needs the public key to
// be set before this runs, and MakeCertificate does set it first.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Require(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "no extension");
  X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by the issuer (itself when none is given).
Certificate MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer,
                            EVP_PKEY* issuerKey, long serial) {
  Certificate certificate(X509_new(), &X509_free);
  X509* made = certificate.get();
  // Version numbers count from zero, so 2 is X.509 v3, the version that allows the extensions
  // added below.
  X509_set_version(made, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(made), serial);
  // Valid from one hour ago until one day ahead, so a small clock difference cannot make the
  // certificate "not yet valid" during a run.
  X509_gmtime_adj(X509_getm_notBefore(made), -3600);
  X509_gmtime_adj(X509_getm_notAfter(made), 24 * 3600);
  X509_set_pubkey(made, key);
  X509_NAME* name = X509_get_subject_name(made);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // With no issuer, the certificate names itself as issuer, which makes it self-signed.
  X509_set_issuer_name(made, issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer != nullptr ? issuer : made;
  // The self-signed authority gets CA:TRUE and keyCertSign so clients can use it as a trust
  // anchor. The server certificate gets CA:FALSE, an IP subject alternative name matching the host
  // in Base(), and serverAuth, so hostname checks against that address pass.
  if (issuer == nullptr) {
    AddExtension(made, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(made, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(made, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(made, signer, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(made, signer, NID_ext_key_usage, "serverAuth");
  }
  AddExtension(made, signer, NID_subject_key_identifier, "hash");
  // Signs with the issuer's key, or with the certificate's own key when it is self-signed.
  Require(X509_sign(made, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0,
          "no signature");
  return certificate;
}

// Sends the bytes in pieces of at most 16384 (1 << 14), which also keeps each length within int.
// Returns false at the first failed write, for example when the client has gone away. SIGPIPE is
// ignored, so that failure comes back here as an error and does not end the program.
bool WriteAll(SSL* ssl, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int written =
        SSL_write(ssl, bytes.data() + done,
                  static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 14)));
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Reads until the blank line that ends the headers, or until at least 16384 bytes have arrived,
// then returns the second space-separated token: "GET /a/b HTTP/1.1" gives "/a/b". It returns
// empty on a failed read or when there are fewer than two spaces; any request body is never read.
std::string RequestedPath(SSL* ssl) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const int got = SSL_read(ssl, buffer, sizeof buffer);
    if (got <= 0) return {};
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t start = request.find(' ');
  const std::size_t end = request.find(' ', start + 1);
  // When no space exists, start + 1 wraps to 0 and the second find also fails, so this check
  // rejects both cases.
  if (start == std::string::npos || end == std::string::npos) return {};
  return request.substr(start + 1, end - start - 1);
}

}  // namespace

// Members are built in declaration order: the authority key, its self-signed certificate (serial
// 1), then the server key and the certificate signed by the authority (serial 2). The server
// certificate reads the fields above it, so this order must stay.
struct HttpsTestServer::Tls {
  Key authorityKey = NewKey();
  Certificate authority =
      MakeCertificate(authorityKey.get(), "Otpix Test Authority", nullptr, nullptr, 1);
  Key serverKey = NewKey();
  Certificate server =
      MakeCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(), 2);
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{SSL_CTX_new(TLS_server_method()),
                                                            &SSL_CTX_free};
};

HttpsTestServer::HttpsTestServer(const std::filesystem::path& folder)
    : authorityFile_(folder / "test-authority.pem"), tls_(std::make_unique<Tls>()) {
  // A client that goes away mid-reply must not end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  // The context serves the server certificate and key to every connection. The authority only has
  // to reach clients through the file written next.
  Require(SSL_CTX_use_certificate(tls_->context.get(), tls_->server.get()) == 1 &&
              SSL_CTX_use_PrivateKey(tls_->context.get(), tls_->serverKey.get()) == 1,
          "no server certificate");
  FILE* file = std::fopen(authorityFile_.c_str(), "w");
  Require(file != nullptr && PEM_write_X509(file, tls_->authority.get()) == 1, "no authority file");
  std::fclose(file);

  // Port 0 from the value-initialized address makes bind pick a free port; getsockname then reads
  // back the chosen port for port_.
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  Require(listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
              listen(listener_, 8) == 0 &&
              getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
              pipe2(stopPipe_, O_CLOEXEC) == 0 && pipe2(releasePipe_, O_CLOEXEC) == 0,
          "cannot listen");
  port_ = ntohs(address.sin_port);
  // Started last, because Run polls the listener and the stop pipe, and both must exist by then.
  thread_ = std::thread([this] { Run(); });
}

// The stop byte is never read, so it stays readable and wakes every later poll on stopPipe_[0] in
// Run, SendPaced and WaitForClose. The join comes before the closes so the thread never polls a
// closed descriptor.
HttpsTestServer::~HttpsTestServer() {
  const char stop = 's';
  static_cast<void>(write(stopPipe_[1], &stop, 1));
  thread_.join();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  close(releasePipe_[0]);
  close(releasePipe_[1]);
}

// Each byte releases one part. A byte written before SendPaced waits stays queued in the pipe, so
// an early Release is not lost.
void HttpsTestServer::Release() {
  const char next = 'n';
  Require(write(releasePipe_[1], &next, 1) == 1, "cannot release");
}

bool HttpsTestServer::SendPaced(SSL* ssl, int connection, const TestReply& reply) {
  // Parts are sentBytes long, and at least 1 so the loop always moves forward. Example: a 10-byte
  // body with sentBytes 4 goes out as 4, 4 and 2 bytes (substr shortens the last part), so it
  // needs two Release calls.
  const std::size_t part = std::max<std::size_t>(reply.sentBytes, 1);
  for (std::size_t sent = 0; sent < reply.body.size(); sent += part) {
    if (sent > 0) {
      pollfd waits[] = {
          {releasePipe_[0], POLLIN, 0}, {connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
      // Any event on the connection (data, hang-up, error) or a stop byte ends the sending.
      // Otherwise the wake came from a release, and its byte is used up here.
      if (poll(waits, 3, -1) < 0 || waits[1].revents != 0 || waits[2].revents != 0) return false;
      char released = 0;
      if (read(releasePipe_[0], &released, 1) != 1) return false;
    }
    if (!WriteAll(ssl, reply.body.substr(sent, part))) return false;
  }
  return true;
}

// Replaces any earlier reply for the path. ReplyFor hands out a copy, so one stored reply answers
// any number of requests.
void HttpsTestServer::Serve(const std::string& path, TestReply reply) {
  const std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

std::string HttpsTestServer::Base() const {
  return "https://127.0.0.1:" + std::to_string(port_);
}

// awaited_ counts this test's calls per path, and the nth call returns once requests_ reaches n. A
// request that came before the call still counts: after two arrivals, the first two calls return
// at once and the third waits, failing after 30 seconds.
void HttpsTestServer::WaitForRequest(const std::string& path) {
  std::unique_lock lock(mutex_);
  const int awaited = ++awaited_[path];
  const bool arrived = requestArrived_.wait_for(lock, std::chrono::seconds(30),
                                                [&] { return requests_[path] >= awaited; });
  Require(arrived, "the request never came");
}

// Counts the request and wakes waiters before the lookup, so a path with no reply still counts. A
// path with no reply gets a 404 with body "not here".
TestReply HttpsTestServer::ReplyFor(const std::string& path) {
  const std::lock_guard lock(mutex_);
  ++requests_[path];
  requestArrived_.notify_all();
  const auto found = replies_.find(path);
  if (found != replies_.end()) return found->second;
  TestReply missing;
  missing.status = 404;
  missing.body = "not here";
  return missing;
}

void HttpsTestServer::Run() {
  while (true) {
    pollfd waits[] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // Only POLLIN on the stop pipe ends the loop. A failed accept just waits for the next
    // connection.
    if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0) return;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

// Discards whatever the client sends until recv reports end of stream or an error, or until the
// stop byte arrives.
void HttpsTestServer::WaitForClose(int connection) {
  char ignored[4096];
  while (true) {
    pollfd waits[] = {{connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 || waits[1].revents != 0) return;
    if (recv(connection, ignored, sizeof ignored, 0) <= 0) return;
  }
}

void HttpsTestServer::Answer(int connection) {
  const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(tls_->context.get()), &SSL_free);
  SSL_set_fd(ssl.get(), connection);
  // A failed handshake or a request with no readable path gets no reply; the connection is just
  // closed by Run.
  if (SSL_accept(ssl.get()) != 1) return;
  const std::string path = RequestedPath(ssl.get());
  if (path.empty()) return;
  const TestReply reply = ReplyFor(path);
  // kBodySize announces the real size. Any other value lies on purpose: announcedLength 100 with a
  // 10-byte body shows the client a body that ends early.
  const std::size_t announced =
      reply.announcedLength == TestReply::kBodySize ? reply.body.size() : reply.announcedLength;
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                     " Reply\r\nContent-Length: " + std::to_string(announced) +
                     "\r\nConnection: close\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  head += "\r\n";
  const bool whole = reply.ending == TestReply::Ending::kComplete;
  const bool paced = reply.ending == TestReply::Ending::kPaced;
  // kComplete sends the whole body with the head. kPaced sends only the head here and leaves the
  // body to SendPaced. kStall and kDrop send the first sentBytes bytes.
  const std::string body = whole ? reply.body : paced ? "" : reply.body.substr(0, reply.sentBytes);
  if (!WriteAll(ssl.get(), head + body)) return;
  if (paced && !SendPaced(ssl.get(), connection, reply)) return;
  switch (reply.ending) {
    case TestReply::Ending::kComplete:
    case TestReply::Ending::kPaced:
      // Closing with unread bytes would reset the connection under the client's last read:
      // the client closes first.
      SSL_shutdown(ssl.get());
      // After close_notify, only the write side closes, so the client still reads everything
      // before it closes the socket.
      shutdown(connection, SHUT_WR);
      WaitForClose(connection);
      break;
    case TestReply::Ending::kStall:
      // Sends nothing more but keeps the connection open until the client gives up or the server
      // stops.
      WaitForClose(connection);
      break;
    case TestReply::Ending::kDrop:
      // Cuts both directions without close_notify; Run closes the descriptor afterwards.
      shutdown(connection, SHUT_RDWR);
      break;
  }
}

}  // namespace otpix::webupdate::fakes
