// A client of bare bytes for the front's tests: connects from a chosen loopback address (all of
// 127.0.0.0/8 reaches the server), sends exactly what a test says and reads what comes back.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace servertest {

// A connected socket from `from` to 127.0.0.1:port; -1 when it cannot connect.
inline int ConnectFrom(const std::string& from, int port, bool nonBlocking = false) {
  const int fd = socket(AF_INET, SOCK_STREAM | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
  if (fd < 0) return -1;
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
    close(fd);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      !(nonBlocking && errno == EINPROGRESS)) {
    close(fd);
    return -1;
  }
  return fd;
}

// What arrives on `fd` until the server closes it or `wait` passes; `closed` tells which.
inline std::string ReadUntilClosed(int fd, std::chrono::milliseconds wait, bool& closed) {
  std::string got;
  closed = false;
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return got;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return got;
    char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed = true;
      return got;
    }
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

// Sends `bytes` on a new connection and reads until the server closes it (at most `wait`).
inline std::string Exchange(int port, const std::string& bytes, bool& closed,
                            std::chrono::milliseconds wait = std::chrono::seconds(5),
                            const std::string& from = "127.0.0.1") {
  closed = false;
  const int fd = ConnectFrom(from, port);
  if (fd < 0) return {};
  send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::string got = ReadUntilClosed(fd, wait, closed);
  close(fd);
  return got;
}

// The status of the first reply in `bytes`; 0 when there is none.
inline int StatusOf(const std::string& bytes, std::size_t from = 0) {
  if (bytes.compare(from, 9, "HTTP/1.1 ") != 0 || bytes.size() < from + 12) return 0;
  return std::stoi(bytes.substr(from + 9, 3));
}

}  // namespace servertest
