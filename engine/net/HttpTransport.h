// What one HTTP request asks and what comes back, and the transport that carries requests:
// an interface each build fills with its own (libcurl on the desktop, fetch in the browser).
// Game code never sees a transport; it calls HttpClient (engine/net/HttpClient.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// Form fields in the order they are sent.
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// The seconds a request may take when it names no time-out of its own.
inline constexpr float kDefaultHttpTimeout = 5.0f;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;          // http:// or https:// only; anything else fails with an error
  std::string body;         // sent with Post
  std::string contentType;  // of the Post body, e.g. "application/json"
  float timeout = kDefaultHttpTimeout;  // s for the whole request, connecting included; 0 or
                                        // less (or NaN): the default
  std::size_t maxBodyBytes = 4u << 20;  // a longer reply is cut off here and fails; 0: the default
};

struct HttpResponse {
  long status = 0;    // the HTTP status when a reply came (also with an error), else 0
  std::string body;   // the reply, at most the request's maxBodyBytes
  std::string error;  // why the exchange failed (refused, timed out, body too large, cut off...)
                      // or empty when a whole reply came, whatever its status
  // A whole reply with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// "a=1&b=x%20y": each name and value percent-encoded, in the order given.
std::string FormEncode(const HttpFormFields& fields);
// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, space included.
std::string PercentEncode(std::string_view text);

using HttpTransferId = std::uint64_t;

// Carries requests for HttpClient. A transport never calls back: the client asks it once a
// frame what has finished. Nothing may block except Wait.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts `request` under `id` (unique, chosen by the client). A request that cannot start
  // (a bad address, say) comes back from the next Poll with its error.
  virtual void Start(HttpTransferId id, const HttpRequest& request) = 0;
  // Drops a request; it never comes back from Poll. Unknown ids are ignored.
  virtual void Cancel(HttpTransferId id) = 0;
  // Moves every finished request into `finished`, without waiting.
  virtual void Poll(std::vector<std::pair<HttpTransferId, HttpResponse>>& finished) = 0;
  // Waits up to `milliseconds` for any request to make progress (tools and tests that wait for
  // replies between frames; the game's frame never calls it). A transport that cannot wait
  // returns at once.
  virtual void Wait(int /*milliseconds*/) {}
};

// Makes the transport of the next HttpClient: the factory set (a test's, an app's), else the
// build's own. An empty factory puts the build's own back.
using HttpTransportFactory = std::function<std::unique_ptr<HttpTransport>()>;
void SetHttpTransportFactory(HttpTransportFactory factory);
std::unique_ptr<HttpTransport> CreateHttpTransport();
// The build's own transport, one source file per build that leaves the others out: libcurl's
// multi interface on the desktop (engine/net/CurlTransport.cpp), fetch in the browser.
std::unique_ptr<HttpTransport> CreatePlatformHttpTransport();

}  // namespace engine
