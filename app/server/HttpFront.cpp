// The server's HTTP front: accepting, reading requests whole off non-blocking sockets, the
// deadlines and caps, handing complete requests to the request threads and writing replies.
#include "app/server/HttpFront.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <cstring>
#include <exception>

namespace server {

namespace {

// For a HEAD request the body is left out while Content-Length still gives its size, as HTTP
// allows. Headers are copied as they stand: they must hold no line breaks and should not repeat
// the type, length or connection headers written here.
std::string Serialize(const HttpReply& reply, bool keepAlive, bool head) {
  std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) +
                      "\r\nContent-Type: " + reply.contentType +
                      "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const auto& [name, value] : reply.headers) bytes += name + ": " + value + "\r\n";
  bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (!head) bytes += reply.body;
  return bytes;
}

// Escapes just quotes and backslashes, so the reason must be free of control characters for the
// body to be valid JSON.
std::string ErrorBody(const std::string& why) {
  std::string escaped;
  for (char c : why) {
    if (c == '"' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return "{\"success\":false,\"error\":\"" + escaped + "\"}";
}

// The port is left out, so all connections from one client share a text; it is the key of the
// per-address count as well as the name in the log. Other address families give an empty text.
std::string AddressOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
              sizeof text);
  }
  return text;
}

}  // namespace

const char* StatusText(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 507: return "Insufficient Storage";
    default: return "Status";
  }
}

// Opens nothing and starts no thread; Open() does that and has to succeed before Run() is called.
HttpFront::HttpFront(FrontOptions options, Handler handler, Log log)
    : options_(std::move(options)), handler_(std::move(handler)), log_(std::move(log)) {}

// Run() must have returned before this, as the loop is not waited for here. The threads are joined
// before any descriptor is closed, because they still send to client sockets and write to wake_.
HttpFront::~HttpFront() {
  Stop();
  {
    // Set under the lock so that a worker between testing its condition and going to sleep cannot
    // miss the notification and hang the join.
    std::lock_guard lock(jobsMutex_);
    workersStop_ = true;
  }
  jobsReady_.notify_all();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  for (auto& [fd, connection] : connections_) ::close(fd);
  if (listen_ >= 0) ::close(listen_);
  if (epoll_ >= 0) ::close(epoll_);
  if (wake_ >= 0) ::close(wake_);
}

bool HttpFront::Open(std::string& error) {
  const std::string where = options_.host + ":" + std::to_string(options_.port);
  // Every open connection is a descriptor: take as many as the system lets this process have.
  rlimit files{};
  // Lifts the soft limit to the hard one. If that fails, the server goes on with the limit it had.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options_.port);
  if (getaddrinfo(options_.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    error = "cannot listen on " + where;
    return false;
  }
  // Stops at the first address that can be bound, so a host name with several addresses is served
  // on one of them.
  for (addrinfo* a = found; a && listen_ < 0; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    // Not SO_REUSEPORT: a second server on a port in use must be refused, not share it.
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
      listen_ = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (listen_ < 0) {
    error = "cannot listen on " + where;
    return false;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  // Reads the port back from the socket, because with port 0 the system picks a free one.
  getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                            : reinterpret_cast<sockaddr_in&>(bound).sin_port);
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // What was opened so far stays in the members, and the destructor closes it.
  if (epoll_ < 0 || wake_ < 0) {
    error = "cannot wait on sockets: " + std::string(std::strerror(errno));
    return false;
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listen_;
  // Registered without EPOLLET, so a socket with something left over is reported again by the next
  // wait. The capped reads in Readable() and the early return in Accept() rely on this.
  epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
  event.data.fd = wake_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  // At least one thread is needed, or complete requests would wait in the queue for good.
  const std::size_t threads = options_.threads == 0 ? 1 : options_.threads;
  for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  return true;
}

// Sets the flag and wakes the loop; the closing down itself happens in Run().
void HttpFront::Stop() {
  stop_ = true;
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
  }
}

// The connections and their phases belong to the thread running this loop. Workers see a request
// through jobs_ and hand the reply back through done_, so the connections themselves need no lock.
void HttpFront::Run() {
  if (epoll_ < 0) return;
  epoll_event events[256];
  auto lastSweep = Clock::now();
  std::optional<Clock::time_point> stopSince;
  for (;;) {
    if (stop_ && !stopSince) {
      // No new connections; the requests in hand are answered, then everything closes.
      stopSince = Clock::now();
      epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
      ::close(listen_);
      // Keeps the destructor from closing the number a second time, and a reused descriptor from
      // being taken for the listening socket.
      listen_ = -1;
    }
    if (stopSince) {
      bool writing = false;
      for (const auto& [fd, connection] : connections_) {
        writing = writing || connection->phase == Phase::Writing;
      }
      // Idle, half-read and lingering connections do not hold up the stop. TakeDone() lowers
      // handling_ and starts the writing in one go, so a reply cannot slip between the two
      // conditions.
      if ((handling_ == 0 && !writing) || Clock::now() - *stopSince > std::chrono::seconds(3)) {
        break;
      }
    }
    // The timeout lets the stop flag, the finished replies and the deadlines be looked at even
    // when no socket stirs.
    const int ready = epoll_wait(epoll_, events, 256, 50);
    TakeDone();
    for (int i = 0; i < ready; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listen_) {
        Accept();
        continue;
      }
      if (fd == wake_) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = ::read(wake_, &count, sizeof count);
        continue;
      }
      // An earlier event of the same batch may have closed this connection, so it is looked up
      // afresh.
      const auto found = connections_.find(fd);
      if (found == connections_.end()) continue;
      Connection& connection = *found->second;
      if (connection.phase == Phase::Writing && (events[i].events & EPOLLOUT)) {
        Writable(connection);
      } else if (connection.phase == Phase::Lingering) {
        Linger(connection);
      } else if (connection.phase == Phase::Reading) {
        Readable(connection);
      } else if (events[i].events & (EPOLLERR | EPOLLHUP)) {
        // Gone while a thread has its request: the reply is dropped when it comes.
        if (connection.phase == Phase::Writing) Close(fd);
      }
    }
    // Needed a second time: a reply queued since the first call may have had its wake-up read away
    // in the loop above, and would otherwise wait for the next event or the timeout.
    TakeDone();
    // Sweep() walks all connections, so a busy loop runs it at most about ten times a second.
    if (Clock::now() - lastSweep >= std::chrono::milliseconds(100)) {
      Sweep();
      lastSweep = Clock::now();
    }
  }
  // A connection whose request a thread still has keeps its descriptor until the threads are
  // joined, so a late reply can never reach a descriptor used again.
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->second->phase == Phase::Handling) {
      ++it;
      continue;
    }
    ::close(it->first);
    it = connections_.erase(it);
  }
  perAddress_.clear();
}

// Replaces the whole event mask. With 0, epoll still reports errors and hang-ups, which cannot be
// masked out.
void HttpFront::Watch(Connection& connection, std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.fd = connection.fd;
  epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.fd, &event);
}

// For sockets that never entered connections_. It makes one attempt to send on the non-blocking
// socket and closes it, so a refused client cannot hold up the loop.
void HttpFront::Refuse(int fd, int status, const std::string& why) {
  HttpReply reply;
  reply.status = status;
  reply.body = ErrorBody(why);
  if (status == 429 || status == 503) reply.headers.emplace_back("Retry-After", "1");
  const std::string bytes = Serialize(reply, false, false);
  [[maybe_unused]] const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  ::close(fd);
}

void HttpFront::Accept() {
  for (;;) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int fd = accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // These concern a single connection attempt, so the rest of the queue is still taken.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE) {
        log_("503 cannot take more connections: " + std::string(std::strerror(errno)));
      }
      return;
    }
    const std::string client = AddressOf(address);
    if (connections_.size() >= options_.maxConnections) {
      log_("503 from " + client + ": the server holds as many connections as it takes");
      Refuse(fd, 503, "the server is busy");
      continue;
    }
    if (options_.maxPerAddress > 0 && perAddress_[client] >= options_.maxPerAddress) {
      // Replies the request threads sent whole may have ended connections of this address
      // that the loop has not closed yet.
      TakeDone();
    }
    // Taken after TakeDone(), which can erase this very entry through Uncount(); a reference from
    // before would dangle.
    std::size_t& held = perAddress_[client];
    if (options_.maxPerAddress > 0 && held >= options_.maxPerAddress) {
      log_("429 from " + client + ": more than " + std::to_string(options_.maxPerAddress) +
           " connections from one address");
      Refuse(fd, 429, "too many connections from this address");
      continue;
    }
    ++held;
    int yes = 1;
    // Sends small replies at once instead of letting the system hold them back to gather more
    // data.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    // The system reuses descriptor numbers, so the id is what tells this connection from a later
    // one with the same number.
    connection->id = nextId_++;
    connection->address = client;
    connection->reader = HttpRequestReader(options_.limits);
    connection->idleSince = Clock::now();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    connections_[fd] = std::move(connection);
  }
}

// The flag makes a second call harmless: a lingering connection is uncounted when its reply is out
// and passes here again in Close(). Entries that reach zero are erased, so the map does not grow
// with each address seen.
void HttpFront::Uncount(Connection& connection) {
  if (!connection.counted) return;
  connection.counted = false;
  const auto held = perAddress_.find(connection.address);
  if (held != perAddress_.end() && --held->second == 0) perAddress_.erase(held);
}

// Destroys the Connection, so callers must not use a reference to it afterwards.
void HttpFront::Close(int fd) {
  const auto found = connections_.find(fd);
  if (found == connections_.end()) return;
  if (found->second->phase == Phase::Handling) --handling_;
  Uncount(*found->second);
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  ::close(fd);
  connections_.erase(found);
}

void HttpFront::Readable(Connection& connection) {
  const int fd = connection.fd;
  // Process() can end in Close() and destroy the connection, so what is needed afterwards is
  // copied first.
  const std::uint64_t id = connection.id;
  bool gone = false;
  char buffer[16384];
  // A bounded share per wake-up, so one fast sender cannot keep the others waiting.
  for (int reads = 0; reads < 16 && connection.in.size() < 64 * 1024; ++reads) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      connection.in.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 or a real error means the client is gone; having nothing to read for now does
    // not. If the loop ends through its caps, this stays false and the next wait reports the rest.
    gone = !(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    break;
  }
  // Runs before the hang-up is acted on, so a request whose last bytes came together with it is
  // still taken up.
  Process(connection);
  const auto found = connections_.find(fd);
  if (!gone || found == connections_.end() || found->second->id != id) return;
  // The client hung up. A request it sent whole is still answered (into its half-open
  // connection); one it cut off is no request.
  if (found->second->phase == Phase::Reading) {
    if (found->second->reader.started()) {
      log_("400 from " + found->second->address + ": the client hung up mid-request");
    }
    Close(fd);
  }
}

// Feeds the buffered bytes to the reader until a request is complete, fails or needs more. Bytes
// of a following request stay in the buffer until Writable() calls here again after the reply.
void HttpFront::Process(Connection& connection) {
  while (connection.phase == Phase::Reading && !connection.in.empty()) {
    const bool started = connection.reader.started();
    const std::size_t taken = connection.reader.Feed(connection.in);
    connection.in.erase(0, taken);
    // Set once per request, when its first bytes are taken, so the deadline covers the whole
    // request and does not start anew with each read.
    if (!started && connection.reader.started()) connection.requestStart = Clock::now();
    if (connection.reader.TakeContinue()) {
      static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      [[maybe_unused]] const auto sent =
          ::send(connection.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
    }
    switch (connection.reader.state()) {
      case HttpRequestReader::State::Complete: {
        connection.phase = Phase::Handling;
        ++handling_;
        Watch(connection, 0);  // nothing more is read until the reply is out
        {
          std::lock_guard lock(jobsMutex_);
          // The job names its connection by descriptor and id instead of a pointer, so TakeDone()
          // can notice that it has gone.
          jobs_.push_back({connection.fd, connection.id, connection.reader.request(),
                           connection.address});
        }
        jobsReady_.notify_one();
        return;
      }
      case HttpRequestReader::State::Failed:
        Fail(connection, connection.reader.status(), connection.reader.error());
        // Fail() may have destroyed the connection, so the loop condition must not be tested
        // again.
        return;
      default:
        break;
    }
    // The reader took nothing and is not finished, so it needs more bytes; another round would
    // spin.
    if (taken == 0) break;
  }
}

void HttpFront::Fail(Connection& connection, int status, const std::string& why) {
  log_(std::to_string(status) + " from " + connection.address + ": " + why);
  HttpReply reply;
  reply.status = status;
  reply.body = ErrorBody(why);
  // After a request that could not be read, where the next one begins is unknown: the
  // connection ends with the reply.
  connection.out = Serialize(reply, false, false);
  connection.closeAfter = true;
  // Closing a socket with unread input can make TCP reset the connection and lose the reply before
  // the client reads it, so Writable() shuts down just the sending side and lets the rest drain.
  connection.linger = true;
  connection.in.clear();
  StartWrite(connection);
}

// Tries to send at once and waits for EPOLLOUT only if the socket is full. TakeDone() sets the
// same fields itself, since there part of the reply may already be out.
void HttpFront::StartWrite(Connection& connection) {
  connection.phase = Phase::Writing;
  connection.sent = 0;
  connection.writeStart = Clock::now();
  Writable(connection);
}

// Continues from the sent offset, so it can be called again whenever the socket has room. Once all
// is out, the connection closes, lingers or goes back to reading. It may be destroyed on return.
void HttpFront::Writable(Connection& connection) {
  while (connection.sent < connection.out.size()) {
    const ssize_t sent = ::send(connection.fd, connection.out.data() + connection.sent,
                                connection.out.size() - connection.sent, MSG_NOSIGNAL);
    if (sent > 0) {
      connection.sent += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Watch(connection, EPOLLOUT | EPOLLRDHUP);
      return;
    }
    if (sent < 0 && errno == EINTR) continue;
    Close(connection.fd);
    return;
  }
  if (connection.closeAfter && !connection.linger) {
    Close(connection.fd);
    return;
  }
  if (connection.closeAfter) {
    ::shutdown(connection.fd, SHUT_WR);
    // On its way out: it no longer counts against its address.
    Uncount(connection);
    connection.phase = Phase::Lingering;
    // The field is used again as the start of the lingering time, which Sweep() limits to two
    // seconds.
    connection.writeStart = Clock::now();
    connection.in.clear();
    Watch(connection, EPOLLIN | EPOLLRDHUP);
    return;
  }
  connection.out.clear();
  connection.sent = 0;
  connection.reader.Reset();
  connection.phase = Phase::Reading;
  connection.idleSince = Clock::now();
  Watch(connection, EPOLLIN | EPOLLRDHUP);
  // Bytes already in the buffer raise no epoll event, so without this call they would lie there
  // until the client sent more.
  Process(connection);  // a request sent right behind the last one
}

// Reads and throws away what the client still sends after a failed request.
void HttpFront::Linger(Connection& connection) {
  char buffer[16384];
  for (int reads = 0; reads < 16; ++reads) {
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    // Nothing more for now: the connection goes on lingering until the next event or until Sweep()
    // ends it.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    break;
  }
  Close(connection.fd);  // the client closed its side too (or the connection broke)
}

void HttpFront::Sweep() {
  const auto now = Clock::now();
  // Candidates are collected first, because Close() and Fail() can erase from the map being
  // walked. Those in the idle list are closed without a word; slow ones get a 408. Requests in the
  // Handling phase have no deadline here.
  std::vector<int> idle;
  std::vector<int> slow;
  for (auto& [fd, connection] : connections_) {
    if (connection->phase == Phase::Reading) {
      if (connection->reader.started()) {
        if (now - connection->requestStart > options_.requestTimeout) slow.push_back(fd);
      } else if (now - connection->idleSince > options_.idleTimeout) {
        idle.push_back(fd);
      }
    } else if (connection->phase == Phase::Writing &&
               now - connection->writeStart > options_.writeTimeout) {
      idle.push_back(fd);
    } else if (connection->phase == Phase::Lingering &&
               now - connection->writeStart > std::chrono::seconds(2)) {
      idle.push_back(fd);
    }
  }
  for (const int fd : idle) Close(fd);
  for (const int fd : slow) {
    char limit[32];
    // Turns milliseconds into seconds without trailing zeros: 10000 gives 10 and 2500 gives 2.5.
    std::snprintf(limit, sizeof limit, "%g", options_.requestTimeout.count() / 1000.0);
    Fail(*connections_[fd], 408,
         std::string("the request did not arrive whole within ") + limit + " s");
  }
}

void HttpFront::TakeDone() {
  std::vector<Done> done;
  {
    std::lock_guard lock(doneMutex_);
    // Swapping keeps the lock short, so workers are not held up while the replies are written.
    done.swap(done_);
  }
  for (Done& reply : done) {
    const auto found = connections_.find(reply.fd);
    if (found == connections_.end() || found->second->id != reply.id) continue;
    Connection& connection = *found->second;
    --handling_;
    connection.out = std::move(reply.bytes);
    // Once a stop is asked for, connections that would have been kept alive end as well.
    connection.closeAfter = reply.close || stop_;
    connection.phase = Phase::Writing;
    // Goes on where the worker stopped. If it sent the whole reply, Writable() skips straight to
    // closing or to the next request.
    connection.sent = reply.sent;
    connection.writeStart = Clock::now();
    Writable(connection);
  }
}

void HttpFront::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [&] { return workersStop_ || !jobs_.empty(); });
      // Reached with an empty queue only when stopping, so jobs still queued are worked off before
      // the thread ends.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpReply reply;
    try {
      // Called without a lock and from several threads at once, so the handler must allow for
      // that.
      reply = handler_(job.request, job.address);
    } catch (const std::exception& fault) {
      // A fault in one request's handling never ends the server.
      log_("500 " + job.request.method + " " + job.request.path + ": " + fault.what());
      reply.status = 500;
      reply.body = ErrorBody("internal error");
    }
    Done done{job.fd, job.id, Serialize(reply, job.request.keepAlive, job.request.method == "HEAD"),
              0, !job.request.keepAlive};
    // The reply goes out from here at once (the loop leaves the socket alone while a thread has
    // its request); the loop sends what did not fit and reads the next request.
    while (done.sent < done.bytes.size()) {
      const ssize_t sent = ::send(job.fd, done.bytes.data() + done.sent,
                                  done.bytes.size() - done.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent > 0) {
        done.sent += static_cast<std::size_t>(sent);
      } else if (!(sent < 0 && errno == EINTR)) {
        // A full socket and a broken one both end up here; the loop tells them apart when its own
        // send is tried.
        break;
      }
    }
    {
      std::lock_guard lock(doneMutex_);
      done_.push_back(std::move(done));
    }
    // Written after the reply is queued; the other way round, the loop could wake, find nothing
    // and leave the reply waiting.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
  }
}

}  // namespace server
