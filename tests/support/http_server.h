// A small HTTP/1.1 server on 127.0.0.1 for the currency tests, written on raw
// sockets so that it can also misbehave on purpose (cut a body short, trickle
// it, never answer). Each connection gets one reply and is then closed.
//
//   borvale::testing::HttpServer server;                 // ephemeral port
//   server.setReply(HttpServer::fixtureReply("imf-rms-five-current.tsv"));
//   BVCurrencyFetcher fetcher(server.url());             // http://127.0.0.1:PORT/rms_five.aspx
//   ...
//   server.requestCount();                               // 1
//
// A handler may choose the reply per request:
//   server.setHandler([](const HttpRequest& r) { return HttpReply::status(404); });
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace borvale::testing {

struct HttpRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string header(std::string_view name) const;  // case-insensitive; "" when absent
};

// How the server answers one request.
enum class HttpFault {
  none,
  closeMidBody,      // sends half the body, then closes (with Content-Length of the whole, unless turned off)
  shortLength,       // sends Content-Length of half the body, then the whole body
  trickle,           // sends the body one byte per trickleInterval
  headersThenClose,  // sends the status line and headers (Content-Length as usual), then closes
  neverAnswer,       // reads the request and stays silent until the server stops
};

struct HttpReply {
  int status = 200;
  std::string reason;  // "" picks a standard phrase
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};  // before anything is sent
  bool sendContentLength = true;       // false: the body ends when the connection closes
  HttpFault fault = HttpFault::none;
  std::chrono::milliseconds trickleInterval{1000};

  static HttpReply text(std::string body, int status = 200);
  static HttpReply statusOnly(int status);
  static HttpReply redirect(std::string location, int status = 302);
  // The fixture from ../shared/fixtures with its line ends turned into CRLF,
  // as the real server sends it.
  static HttpReply fixtureReply(std::string_view fixtureName);
};

class HttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  HttpServer();  // listens on 127.0.0.1 at once; answers 404 until a reply is set
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void setReply(HttpReply reply);  // the same reply to every request
  void setHandler(Handler handler);

  int port() const noexcept { return port_; }
  std::string url(std::string_view target = "/rms_five.aspx") const;
  int requestCount() const noexcept { return requests_.load(); }
  std::vector<HttpRequest> requests() const;

  // Wakes every waiting connection, closes them and joins all threads.
  void stop();

 private:
  void acceptLoop();
  void serve(int fd);
  bool waitStop(std::chrono::milliseconds timeout) const;  // true when stopping
  bool sendAll(int fd, std::string_view data) const;

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stopped_{false};
  mutable std::mutex mutex_;
  Handler handler_;                    // under mutex_
  std::vector<HttpRequest> received_;  // under mutex_
  std::vector<std::thread> connections_;  // under mutex_
  std::thread acceptThread_;
};

// Normalises line ends to CRLF (a lone LF or CR becomes CRLF).
std::string toCRLF(std::string_view text);
std::string readFixture(std::string_view fixtureName);

// A TCP port on 127.0.0.1 that nobody listens on (bound, then released).
int unusedPort();

// Collects the library's log lines while it lives, then restores standard error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines() const;

 private:
  struct Lines;
  std::shared_ptr<Lines> lines_;
};

}  // namespace borvale::testing
