// The browser's transport (web build only): Emscripten's fetch, asynchronous, answered by the
// page's event loop between frames and handed to HttpClient by Poll. Implements: GET and POST
// with a body and its content type, the request's time-out, a cap on the reply's size, an
// error status as a whole reply, cancelling (the request is aborted). Does not implement:
// waiting (the page cannot block), redirects beyond what the browser follows itself, and
// replies from other sites that do not allow this page (the browser refuses those; they fail
// with an error).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

class WebFetchTransport;

struct Transfer {
  WebFetchTransport* owner = nullptr;
  HttpTransferId id = 0;
  std::string method;
  std::string body;         // must outlive the fetch
  std::string contentType;  // the header array points into it
  const char* headers[3] = {nullptr, nullptr, nullptr};
  std::size_t maxBodyBytes = 0;
  double startedMs = 0.0;
  double timeoutMs = 0.0;
  emscripten_fetch_t* fetch = nullptr;
  bool cancelled = false;
};

class WebFetchTransport final : public HttpTransport {
 public:
  ~WebFetchTransport() override {
    for (auto& [id, t] : transfers_) Close(*t);
  }

  void Start(HttpTransferId id, const HttpRequest& request) override {
    if (!(request.url.starts_with("http://") || request.url.starts_with("https://"))) {
      Fail(id, "only http:// and https:// addresses are fetched, not \"" + request.url + "\"");
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->id = id;
    t->method = request.method == HttpMethod::Post ? "POST" : "GET";
    t->body = request.body;
    t->contentType = request.contentType;
    t->maxBodyBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : (4u << 20);
    t->timeoutMs = (request.timeout > 0.0f ? request.timeout : kDefaultHttpTimeout) * 1000.0;
    t->startedMs = emscripten_get_now();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, t->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->timeoutMs);
    attr.userData = t.get();
    attr.onsuccess = &WebFetchTransport::Done;
    attr.onerror = &WebFetchTransport::Done;
    if (request.method == HttpMethod::Post) {
      if (!t->contentType.empty()) {
        t->headers[0] = "Content-Type";
        t->headers[1] = t->contentType.c_str();
        attr.requestHeaders = t->headers;
      }
      attr.requestData = t->body.data();
      attr.requestDataSize = t->body.size();
    }
    Transfer* raw = t.get();
    transfers_[id] = std::move(t);
    raw->fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!raw->fetch) {
      transfers_.erase(id);
      Fail(id, "the browser would not start the request");
    }
  }

  void Cancel(HttpTransferId id) override {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) {
      std::erase_if(finished_, [id](const auto& f) { return f.first == id; });
      return;
    }
    Close(*it->second);
    transfers_.erase(it);
  }

  void Poll(std::vector<std::pair<HttpTransferId, HttpResponse>>& finished) override {
    for (auto& f : finished_) finished.push_back(std::move(f));
    finished_.clear();
  }

 private:
  void Fail(HttpTransferId id, std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    finished_.emplace_back(id, std::move(r));
  }

  // Aborts a transfer in flight; its callback, run from inside the close, is ignored.
  static void Close(Transfer& t) {
    t.cancelled = true;
    if (t.fetch) emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
  }

  static void Done(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (!t || t->cancelled) return;
    WebFetchTransport& self = *t->owner;
    HttpResponse r;
    // 0: no reply at all; 65535: aborted.
    const unsigned status = fetch->status;
    if (status > 0 && status < 1000) {
      r.status = static_cast<long>(status);
      if (fetch->numBytes > t->maxBodyBytes) {
        r.body.assign(fetch->data, t->maxBodyBytes);
        r.error = "the reply is longer than " + std::to_string(t->maxBodyBytes) + " bytes";
      } else if (fetch->data) {
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      }
    } else if (emscripten_get_now() - t->startedMs >= t->timeoutMs * 0.95) {
      r.error = "timed out after " + std::to_string(static_cast<int>(t->timeoutMs)) + " ms";
    } else {
      // The browser tells a page no more than this: offline, refused, or not allowed.
      r.error = "no reply (offline, refused, or blocked by the browser)";
    }
    const HttpTransferId id = t->id;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
    self.finished_.emplace_back(id, std::move(r));
    self.transfers_.erase(id);  // frees `t`
  }

  std::map<HttpTransferId, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpTransferId, HttpResponse>> finished_;
};

}  // namespace

std::unique_ptr<HttpTransport> CreatePlatformHttpTransport() {
  return std::make_unique<WebFetchTransport>();
}

}  // namespace engine
