// Fuzz target: the reference server's reading of a request. An input is
//   <method byte><path>\n<content type>\n<body>
// and every answer must keep the parser's promises: a known status, and for an accepted
// request only capped, clean values, one per report field, and events whose params are a JSON
// object again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/server/RequestParser.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::string_view kMethods[] = {"GET", "POST", "HEAD", "PUT", "DELETE", "BREW"};
  const std::string_view method = kMethods[data[0] % std::size(kMethods)];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view path = TakeLine(rest);
  const std::string_view contentType = TakeLine(rest);
  const std::string_view body = rest;

  const server::ParsedRequest parsed = server::ParseRequest(method, path, contentType, body);
  Check(parsed.status == 200 || parsed.status == 400 || parsed.status == 404 ||
        parsed.status == 405 || parsed.status == 413 || parsed.status == 415);
  Check((parsed.status == 200) == parsed.error.empty());
  Check((parsed.status == 405) == !parsed.allow.empty());
  if (parsed.status == 200 && parsed.kind == server::RequestKind::Report) {
    Check(parsed.report != nullptr && parsed.values.size() == parsed.report->fields.size());
    for (std::size_t i = 0; i < parsed.values.size(); ++i) {
      const server::FieldSpec& field = parsed.report->fields[i];
      Check(parsed.values[i].has_value() || !field.required);
      if (parsed.values[i]) {
        Check(parsed.values[i]->size() <= field.cap && server::IsCleanText(*parsed.values[i]));
      }
    }
  }
  if (parsed.status == 200 && parsed.kind == server::RequestKind::Events) {
    Check(parsed.events.size() <= server::kMaxEventsPerBatch);
    for (const server::Event& event : parsed.events) {
      Check(!event.name.empty() && event.name.size() <= server::kEventNameCap);
      const auto params = nlohmann::json::parse(event.params, nullptr, false);
      Check(params.is_object() && params.size() <= server::kMaxEventParams);
    }
  }

  // The form decoder and the cut on their own, over the raw body.
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string error;
  if (server::DecodeForm(body, pairs, error)) {
    for (const auto& [name, value] : pairs) {
      Check(server::IsCleanText(name) && server::IsCleanText(value));
    }
  } else {
    Check(!error.empty());
  }
  const std::size_t cap = body.empty() ? 0 : static_cast<unsigned char>(body[0]);
  const std::string cut = server::CapText(std::string(body), cap);
  Check(cut.size() <= cap || cut.size() == body.size());
  Check(body.substr(0, cut.size()) == cut);
  if (server::IsCleanText(body)) Check(server::IsCleanText(cut));
  return 0;
}
