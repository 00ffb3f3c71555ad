// Asynchronous HTTP for the game: GET, form POST and raw-body POST, each with its own time-out,
// several in flight at once, answered on the main thread. The client polls its transport once
// a frame (in the Input phase) and calls each finished request's callback there; nothing waits.
//
// Use:
//   auto& http = engine().System<engine::HttpClient>();
//   http.PostForm(base + "/user/hit", {{"deviceID", id}, {"version", "1"}}, 2.0f,
//                 [](const engine::HttpResponse& r) {
//                   if (!r.ok()) { engine::Log::Info("user hit: " + r.error); return; }
//                   ...r.body...
//                 },
//                 this);
// Passing the calling component as `owner` drops the callback (and the request) when that
// component is destroyed, so a callback may use `this` freely. Without an owner, a callback
// must check what it captured (a Ref) itself, or be cancelled with the id Get/Post return.
// The callback may start or cancel other requests. When the engine goes, pending requests go
// with it uncalled.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class Component;

using HttpCallback = std::function<void(const HttpResponse& response)>;
// Names one request; 0 is never a request.
using HttpRequestId = HttpTransferId;

class HttpClient final : public EngineSystem {
 public:
  // The transport from CreateHttpTransport(), or the one given.
  HttpClient();
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // `timeout` in s for the whole request. Every call returns at once; `done` runs in a later
  // frame's Input phase, exactly once, unless the request was cancelled or its owner destroyed.
  HttpRequestId Get(std::string url, float timeout, HttpCallback done,
                    const Component* owner = nullptr);
  // application/x-www-form-urlencoded, fields in the order given (FormEncode).
  HttpRequestId PostForm(std::string url, const HttpFormFields& fields, float timeout,
                         HttpCallback done, const Component* owner = nullptr);
  // A body of the caller's making (a JSON batch, say) with its content type.
  HttpRequestId PostBody(std::string url, std::string body, std::string contentType,
                         float timeout, HttpCallback done, const Component* owner = nullptr);
  HttpRequestId Send(HttpRequest request, HttpCallback done, const Component* owner = nullptr);

  // The callback will not run. Unknown or finished ids are ignored.
  void Cancel(HttpRequestId id);
  bool IsPending(HttpRequestId id) const { return pending_.count(id) != 0; }
  std::size_t pendingCount() const { return pending_.size(); }

  // Hands finished requests to their callbacks now (the Input phase does this every frame).
  void Poll();
  // Waits up to `milliseconds` for network progress, then polls: for tools and tests that
  // have nothing else to do until a reply comes. The game's frames never call it.
  void WaitAndPoll(int milliseconds);

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  struct Pending {
    HttpCallback done;
    const Component* owner;  // not owned; its destruction cancels the request
  };

  static std::string Refusal(const HttpRequest& request);  // why it cannot be sent, or empty

  std::unique_ptr<HttpTransport> transport_;
  std::unordered_map<HttpRequestId, Pending> pending_;
  std::vector<std::pair<HttpTransferId, HttpResponse>> refused_;  // failed before sending
  std::vector<std::pair<HttpTransferId, HttpResponse>> finished_;  // reused by Poll
  HttpRequestId nextId_ = 1;
  bool polling_ = false;  // a callback's own Poll or WaitAndPoll does nothing
};

}  // namespace engine
