// Reading a request to the reference server: which endpoint it names and what it carries, checked
// and capped, before anything touches the database. Pure: no sockets, no SQLite, no files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// One form field of a backend report.
struct FieldSpec {
  std::string_view name;
  std::size_t cap = 256;  // bytes kept; a longer value is cut at a character boundary
  bool integer = false;   // decimal whole number, stored as an INTEGER
  bool required = true;   // a report without it is refused
};

// One backend report: POST /api/<path> with these form fields, stored in `table`.
struct ReportSpec {
  std::string_view path;
  std::string_view table;
  std::vector<FieldSpec> fields;
};

// Every report the game sends, in the order the stats list them; the first is the user hit.
const std::vector<ReportSpec>& Reports();
const ReportSpec* FindReport(std::string_view path);

// One analytics event of a batch.
struct Event {
  std::string name;
  std::string params;         // a JSON object, re-written compactly ("{}" when none)
  std::optional<double> time;  // the sender's clock, as it sent it
};

enum class RequestKind { Report, LevelText, Config, Events };

// What a request asks for, or why it is refused (status 400, 404, 405, 413 or 415).
struct ParsedRequest {
  int status = 200;
  std::string error;   // the reason of a refusal, for the reply and the server's log
  std::string allow;   // with 405: the methods the path takes
  RequestKind kind = RequestKind::Report;
  const ReportSpec* report = nullptr;               // with Report
  std::vector<std::optional<std::string>> values;   // with Report: one per report field, in order
  std::vector<Event> events;                        // with Events
};

// Limits of what a client may send.
inline constexpr std::size_t kMaxEventsPerBatch = 1000;
inline constexpr std::size_t kMaxEventParams = 16;
inline constexpr std::size_t kEventNameCap = 64;
inline constexpr std::size_t kParamNameCap = 64;
inline constexpr std::size_t kParamTextCap = 256;
inline constexpr std::size_t kMaxEventsBody = 1u << 20;  // bytes of one batch
// Bytes of one report's form: room for the log report's capped fields even when every byte of
// them is sent %-escaped.
inline constexpr std::size_t kMaxFormBody = 64u << 10;

// The whole reading of one request. `contentType` is the header's text ("" when none was sent).
ParsedRequest ParseRequest(std::string_view method, std::string_view path,
                           std::string_view contentType, std::string_view body);

// application/x-www-form-urlencoded: "a=1&b=x%20y" into its pairs, in order. False, with the
// reason in `error`, for a broken escape, a value that is no UTF-8 text or holds a zero byte.
bool DecodeForm(std::string_view body, std::vector<std::pair<std::string, std::string>>& out,
                std::string& error);

// `text` cut to at most `cap` bytes without splitting a UTF-8 character.
std::string CapText(std::string text, std::size_t cap);

// True when `text` is well-formed UTF-8 without a zero byte.
bool IsCleanText(std::string_view text);

}  // namespace server
