#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "borvale/BVLog.h"
#include "support/paths.h"

namespace borvale::testing {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* reasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

}  // namespace

std::string HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (equalsIgnoringCase(key, name)) return value;
  return {};
}

HttpReply HttpReply::text(std::string body, int status) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
  return reply;
}

HttpReply HttpReply::statusOnly(int status) {
  HttpReply reply;
  reply.status = status;
  return reply;
}

HttpReply HttpReply::redirect(std::string location, int status) {
  HttpReply reply;
  reply.status = status;
  reply.headers = {{"Location", std::move(location)}};
  return reply;
}

HttpReply HttpReply::fixtureReply(std::string_view fixtureName) {
  return text(toCRLF(readFixture(fixtureName)));
}

std::string toCRLF(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string readFixture(std::string_view fixtureName) {
  std::ifstream in(fixturePath(fixtureName), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open fixture " + fixturePath(fixtureName));
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

int unusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

HttpServer::HttpServer() {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) fail("pipe2");
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fail("socket");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
  if (::listen(listenFd_, 64) != 0) fail("listen");
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  handler_ = [](const HttpRequest&) { return HttpReply::statusOnly(404); };
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() { stop(); }

void HttpServer::setReply(HttpReply reply) {
  setHandler([reply = std::move(reply)](const HttpRequest&) { return reply; });
}

void HttpServer::setHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::string HttpServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<HttpRequest> HttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void HttpServer::stop() {
  if (stopped_.exchange(true)) return;
  char byte = 1;
  [[maybe_unused]] auto written = ::write(stopPipe_[1], &byte, 1);
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& thread : connections) thread.join();
  ::close(listenFd_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

bool HttpServer::waitStop(std::chrono::milliseconds timeout) const {
  pollfd fd{stopPipe_[0], POLLIN, 0};
  return ::poll(&fd, 1, static_cast<int>(timeout.count())) > 0;
}

void HttpServer::acceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

bool HttpServer::sendAll(int fd, std::string_view data) const {
  while (!data.empty()) {
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void HttpServer::serve(int fd) {
  // Read the request head; requests carry no body here.
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, 10'000) <= 0 || fds[1].revents) return;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
    if (head.size() > 64 * 1024) return;
  }

  HttpRequest request;
  std::istringstream lines(head.substr(0, head.find("\r\n\r\n")));
  std::string line;
  std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream requestLine(line);
  requestLine >> request.method >> request.target;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    request.headers.emplace_back(line.substr(0, colon), value);
  }

  Handler handler;
  {
    std::lock_guard lock(mutex_);
    received_.push_back(request);
    handler = handler_;
  }
  ++requests_;
  HttpReply reply = handler(request);

  if (reply.fault == HttpFault::neverAnswer) {
    waitStop(std::chrono::hours(1));
    return;
  }
  if (reply.delay.count() > 0 && waitStop(reply.delay)) return;

  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                         (reply.reason.empty() ? reasonFor(reply.status) : reply.reason) + "\r\n";
  for (const auto& [key, value] : reply.headers) response += key + ": " + value + "\r\n";
  const std::size_t announced = reply.fault == HttpFault::shortLength ? reply.body.size() / 2 : reply.body.size();
  if (reply.sendContentLength) response += "Content-Length: " + std::to_string(announced) + "\r\n";
  response += "Connection: close\r\n\r\n";
  if (!sendAll(fd, response)) return;

  switch (reply.fault) {
    case HttpFault::headersThenClose:
      break;
    case HttpFault::closeMidBody:
      sendAll(fd, std::string_view(reply.body).substr(0, reply.body.size() / 2));
      break;
    case HttpFault::trickle:
      for (char c : reply.body) {
        if (!sendAll(fd, std::string_view(&c, 1))) break;
        if (waitStop(reply.trickleInterval)) break;
      }
      break;
    default:
      sendAll(fd, reply.body);
      break;
  }
  ::shutdown(fd, SHUT_WR);
  // Let the client read everything before the socket goes away, so that the
  // close never turns into a reset that swallows the tail of the reply.
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  while (::poll(fds, 2, 2'000) > 0 && !fds[1].revents) {
    if (::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
  }
}

struct LogCapture::Lines {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : lines_(std::make_shared<Lines>()) {
  BVSetLogSink([lines = lines_](std::string_view line) {
    std::lock_guard lock(lines->mutex);
    lines->lines.emplace_back(line);
  });
}

LogCapture::~LogCapture() { BVSetLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(lines_->mutex);
  return lines_->lines;
}

}  // namespace borvale::testing
