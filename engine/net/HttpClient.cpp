// The game's HTTP client: hands requests to the transport and their replies to the callbacks,
// once a frame on the main thread.
#include "engine/net/HttpClient.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t kDefaultMaxBody = 4u << 20;

// Fails every request: a build or test that made no transport still runs, offline.
class NoTransport final : public HttpTransport {
 public:
  void Start(HttpTransferId id, const HttpRequest&) override {
    HttpResponse r;
    r.error = "this build has no HTTP transport";
    failed_.emplace_back(id, std::move(r));
  }
  void Cancel(HttpTransferId id) override {
    std::erase_if(failed_, [id](const auto& f) { return f.first == id; });
  }
  void Poll(std::vector<std::pair<HttpTransferId, HttpResponse>>& finished) override {
    for (auto& f : failed_) finished.push_back(std::move(f));
    failed_.clear();
  }

 private:
  std::vector<std::pair<HttpTransferId, HttpResponse>> failed_;
};

bool IsWebAddress(const std::string& url) {
  const std::size_t end = url.find("://");
  if (end == std::string::npos || end + 3 >= url.size()) return false;
  std::string scheme = url.substr(0, end);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

bool HasControlCharacter(const std::string& text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(CreateHttpTransport()) {}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)) {
  if (!transport_) {
    Log::Error("HttpClient: no HTTP transport was made; every request will fail");
    transport_ = std::make_unique<NoTransport>();
  }
}

// The transport goes first: its requests end without a word to the callbacks.
HttpClient::~HttpClient() { transport_.reset(); }

HttpRequestId HttpClient::Get(std::string url, float timeout, HttpCallback done,
                              const Component* owner) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeout = timeout;
  return Send(std::move(r), std::move(done), owner);
}

HttpRequestId HttpClient::PostForm(std::string url, const HttpFormFields& fields, float timeout,
                                   HttpCallback done, const Component* owner) {
  return PostBody(std::move(url), FormEncode(fields), "application/x-www-form-urlencoded",
                  timeout, std::move(done), owner);
}

HttpRequestId HttpClient::PostBody(std::string url, std::string body, std::string contentType,
                                   float timeout, HttpCallback done, const Component* owner) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  r.timeout = timeout;
  return Send(std::move(r), std::move(done), owner);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done, const Component* owner) {
  // NaN, 0 and below fall back; an endless time-out would let a silent server hold a request
  // for good, so infinity is capped by the transport like any long one.
  if (!(request.timeout > 0.0f)) request.timeout = kDefaultHttpTimeout;
  if (request.maxBodyBytes == 0) request.maxBodyBytes = kDefaultMaxBody;
  const HttpRequestId id = nextId_++;
  pending_.emplace(id, Pending{std::move(done), owner});
  if (std::string why = Refusal(request); !why.empty()) {
    HttpResponse r;
    r.error = std::move(why);
    refused_.emplace_back(id, std::move(r));
  } else {
    transport_->Start(id, request);
  }
  return id;
}

// Whatever the transport, a request goes only to a web address, and nothing in its address or
// content type can end a line of the request and add one of its own.
std::string HttpClient::Refusal(const HttpRequest& request) {
  if (!IsWebAddress(request.url)) {
    return "\"" + request.url + "\" is not an http:// or https:// address";
  }
  if (HasControlCharacter(request.url)) return "the address holds a control character";
  if (HasControlCharacter(request.contentType)) return "the content type holds a control character";
  return {};
}

void HttpClient::Cancel(HttpRequestId id) {
  if (pending_.erase(id) == 0) return;
  std::erase_if(refused_, [id](const auto& r) { return r.first == id; });
  transport_->Cancel(id);
}

void HttpClient::Poll() {
  if (polling_) return;
  polling_ = true;
  std::vector<std::pair<HttpTransferId, HttpResponse>> finished = std::move(finished_);
  finished.clear();
  for (auto& r : refused_) finished.push_back(std::move(r));
  refused_.clear();
  transport_->Poll(finished);
  for (auto& [id, response] : finished) {
    // An earlier callback of this round may have cancelled this one.
    auto it = pending_.find(id);
    if (it == pending_.end()) continue;
    HttpCallback done = std::move(it->second.done);
    pending_.erase(it);
    if (done) done(response);
  }
  finished.clear();
  finished_ = std::move(finished);  // keeps its room for the next frame
  polling_ = false;
}

void HttpClient::WaitAndPoll(int milliseconds) {
  if (polling_) return;
  if (!pending_.empty()) transport_->Wait(milliseconds);
  Poll();
}

void HttpClient::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input && !pending_.empty()) Poll();
}

void HttpClient::OnComponentDestroyed(Component& component) {
  std::vector<HttpRequestId> gone;
  for (const auto& [id, p] : pending_) {
    if (p.owner == &component) gone.push_back(id);
  }
  for (const HttpRequestId id : gone) Cancel(id);
}

}  // namespace engine
