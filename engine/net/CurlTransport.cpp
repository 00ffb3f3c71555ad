// The desktop's HTTP transport over libcurl's multi interface: every transfer advances inside
// Poll on the caller's thread, so no thread of ours ever runs.
//
// Implements: GET and POST with a body and its content type over http and https (TLS peers
// checked as libcurl does by default), a time-out for the whole request, a reply limit checked
// on the announced length and again on every byte received, cancelling.
// Does not implement: redirects (a 3xx comes back as it is), cookies, compressed replies,
// other protocols (refused).
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

namespace {

constexpr float kMaxTimeout = 600.0f;  // s; beyond it a request counts as stuck

// Libcurl holds raw pointers to this struct (write target, error buffer, private pointer), so it
// must stay at one address until Release. The map therefore stores it through a unique_ptr. No
// destructor frees the handle or the headers, so Release has to run before it is dropped.
struct Transfer {
  HttpTransferId id = 0;
  CURL* easy = nullptr;  // owned; cleaned up with the transfer
  curl_slist* headers = nullptr;  // owned
  std::string body;
  std::size_t limit = 0;
  bool overLimit = false;
  float timeout = 0.0f;
  char errorText[CURL_ERROR_SIZE] = {};
};

// Called by libcurl from within Poll for each received chunk. The body never outgrows the limit,
// so the subtraction cannot wrap. With a limit of 100 and 90 bytes held, a chunk of 20 adds 10,
// sets overLimit and returns 0, which libcurl takes as a write error and ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > t.limit - t.body.size()) {
    // Keep what fits and stop the transfer: the rest is never held.
    t.body.append(data, t.limit - t.body.size());
    t.overLimit = true;
    return 0;
  }
  t.body.append(data, bytes);
  return bytes;
}

bool IsHttpAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find("://"));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// Trims the six decimals of to_string: 2.5 goes from "2.500000" to "2.5 s", and 5 from "5.000000"
// through "5." to "5 s".
std::string Seconds(float s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + " s";
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    // A function-local static, so the global set-up runs once per process however many transports
    // are made. If it fails, multi_ stays null and Start refuses each request.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    multi_ = initialised ? curl_multi_init() : nullptr;
  }

  ~CurlTransport() override {
    // Easy handles must leave the multi handle before it is cleaned up, so the transfers are
    // released first.
    for (auto& [id, transfer] : transfers_) Release(*transfer);
    if (multi_) curl_multi_cleanup(multi_);
  }

  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(HttpTransferId id, const HttpRequest& request) override {
    if (!multi_) return Fail(id, "the HTTP library could not start");
    if (!IsHttpAddress(request.url)) {
      return Fail(id, "\"" + request.url + "\" is not an http:// or https:// address");
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->limit = request.maxBodyBytes;
    t->timeout = std::min(request.timeout, kMaxTimeout);
    t->easy = curl_easy_init();
    if (!t->easy) return Fail(id, "the HTTP library could not make a request");
    CURL* e = t->easy;
    const auto ms = static_cast<long>(std::lround(t->timeout * 1000.0f));
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Libcurl reads 0 as no time limit, so a time-out that rounds down to nothing, such as 0.0002
    // s, becomes 1 ms.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(ms, 1L));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(ms, 1L));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "TrailMaze");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.method == HttpMethod::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The size has to be set before COPYPOSTFIELDS: libcurl then copies exactly that many bytes,
      // zero bytes included, instead of stopping at the first one. The copy is needed because the
      // request is only borrowed for this call.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      const std::string type = "Content-Type: " + (request.contentType.empty()
                                                       ? std::string("application/octet-stream")
                                                       : request.contentType);
      t->headers = curl_slist_append(t->headers, type.c_str());
      // No "100 Continue" round trip before a larger body.
      t->headers = curl_slist_append(t->headers, "Expect:");
      // Libcurl does not copy this list, so it stays in the Transfer until the handle is cleaned
      // up.
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      Release(*t);
      return Fail(id, "the HTTP library refused the request");
    }
    transfers_.emplace(id, std::move(t));
  }

  void Cancel(HttpTransferId id) override {
    // A request refused at Start has no transfer; its entry here is dropped so that the next Poll
    // does not report it.
    std::erase_if(failed_, [id](const auto& f) { return f.first == id; });
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Release(*it->second);
    transfers_.erase(it);
  }

  void Poll(std::vector<std::pair<HttpTransferId, HttpResponse>>& finished) override {
    for (auto& f : failed_) finished.push_back(std::move(f));
    failed_.clear();
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      // Finish needs the live easy handle, and msg is no longer valid once that handle is removed,
      // so the result is read before Release. The id is copied because erasing destroys the
      // Transfer it sits in.
      finished.emplace_back(t->id, Finish(*t, msg->data.result));
      const HttpTransferId id = t->id;
      Release(*t);
      transfers_.erase(id);
    }
  }

  void Wait(int milliseconds) override {
    // Refusals are ready to be reported at once, so waiting on the network would only delay them.
    if (!multi_ || transfers_.empty() || !failed_.empty() || milliseconds <= 0) return;
    curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
  }

 private:
  // Moves the body out, so it can run only once per transfer. An HTTP status such as 404 is still
  // CURLE_OK and leaves error empty; a failed transfer keeps the part of the body that arrived.
  HttpResponse Finish(Transfer& t, CURLcode result) const {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.body);
    if (result == CURLE_OK) return r;
    // overLimit is tested because a stop from WriteBody arrives as a general write error, while
    // FILESIZE_EXCEEDED comes from libcurl's own check.
    if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the reply is over " + std::to_string(t.limit) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      r.error = "no whole reply within " + Seconds(t.timeout);
    } else {
      r.error = curl_easy_strerror(result);
      if (t.errorText[0] != '\0') r.error += std::string(" (") + t.errorText + ")";
    }
    return r;
  }

  // Detaches the handle, cleans it up and only then frees the headers it points to. The pointers
  // are nulled, so a second call does nothing.
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi_, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  // Start reports no failure directly: the error waits here for the next Poll, so refused and
  // finished requests reach the caller the same way.
  void Fail(HttpTransferId id, std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    failed_.emplace_back(id, std::move(r));
  }

  CURLM* multi_ = nullptr;  // owned
  std::unordered_map<HttpTransferId, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpTransferId, HttpResponse>> failed_;  // refused at Start
};

}  // namespace

std::unique_ptr<HttpTransport> CreatePlatformHttpTransport() {
  return std::make_unique<CurlTransport>();
}

}  // namespace engine
