// Reading a request to the reference server: the report table, form decoding, the events batch.
// Sections: the report table | text helpers | form decoding | events batch | routing
#include "app/server/RequestParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/server/HttpText.h"
#include "services/DeviceFieldNames.h"

namespace server {

// ---- the report table

namespace {

// Turns a request's method, path, content type and body into a ParsedRequest that holds either
// checked values or the status and reason of a refusal. ParseRequest picks the endpoint by path,
// then checks the method, then hands the body to ParseReport or ParseEvents. A form is decoded by
// DecodeForm and matched against the table from Reports, whose field order is also the order of
// the parsed values; IdentityThen puts the two identity fields before a report's own. Text is
// checked as UTF-8 before CapText cuts it, since the cut relies on well-formed characters.
std::vector<FieldSpec> IdentityThen(std::vector<FieldSpec> rest) {
  std::vector<FieldSpec> fields{{"hash", 64}, {"userID", 64}};
  fields.insert(fields.end(), rest.begin(), rest.end());
  return fields;
}

// The device description: everything but the id is optional, so a platform that cannot tell a
// property still has its description stored.
std::vector<FieldSpec> DeviceFields() {
  // The id keeps the default of being required; the properties are added as optional text of up to
  // 256 bytes.
  std::vector<FieldSpec> fields{{devicefields::kID, 64}};
  for (std::string_view name : devicefields::kProperties) {
    fields.push_back({name, 256, false, false});
  }
  return fields;
}

}  // namespace

// Built once, on the first call, and kept until the program ends, so pointers to its entries, such
// as ParsedRequest::report, stay valid. The specs hold string_views, so names must come from
// storage that lasts as long, such as literals.
const std::vector<ReportSpec>& Reports() {
  static const std::vector<ReportSpec> reports{
      {"user/hit", "user_hits",
       {{"lang", 64}, {"hash", 64}, {"userID", 64}, {"version", 32}, {"platform", 64}}},
      {"user/systeminfo", "device_descriptions", DeviceFields()},
      {"user/deviceID", "device_ids", {{"deviceID", 64}}},
      {"user/level/second", "level_seconds",
       IdentityThen({{"levelID", 16, true}, {"second", 16, true}})},
      {"user/hint/used", "hints_used", IdentityThen({{"levelID", 16, true}})},
      {"level/test/update/difficulty", "level_difficulties",
       IdentityThen({{"levelID", 16, true}, {"difficulty", 16, true}})},
      {"user/ad/action", "ad_actions", IdentityThen({{"ad_Type", 32}, {"action", 32}})},
      {"user/log", "logs",
       IdentityThen({{"level", 32}, {"message", 2048}, {"trace", 4096}, {"device", 256}})},
  };
  return reports;
}

// Takes the path without its "/api/" prefix and compares it exactly; nullptr means no such report.
const ReportSpec* FindReport(std::string_view path) {
  for (const ReportSpec& report : Reports()) {
    if (report.path == path) return &report;
  }
  return nullptr;
}

// ---- text helpers

bool IsCleanText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      // A continuation byte with no lead byte before it, or a byte from 0xF8 up, cannot start a
      // character.
      return false;
    }
    // This must come before the loop, which reads length - 1 bytes after the lead byte and would
    // otherwise run past the end of a cut-off character.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 * 64 + 0x29 =
      // 0xE9.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past the last plane are not text.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by the length in bytes. 0xC0 0xAF decodes to 0x2F, below the 0x80 that
    // two bytes must reach, so it is refused.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string CapText(std::string text, std::size_t cap) {
  if (text.size() <= cap) return text;
  // text[end] is the first byte that would be dropped, and exists because the text is longer than
  // cap. With the bytes 61 C3 A9 and a cap of 2, end moves from 2 to 1 and only 61 is kept, so the
  // result can be shorter than cap.
  std::size_t end = cap;
  // Back up over continuation bytes to the start of the character that would be split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure out may hold a partial or rejected text, so callers use it only after true.
bool Unescape(std::string_view in, std::string& out, std::string& error) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the input: in "%4" the index 2 is not below the size 2, so the
      // escape is refused before anything past the end is read.
      const bool whole = i + 2 < in.size();
      const int high = whole ? HexValue(in[i + 1]) : -1;
      const int low = whole ? HexValue(in[i + 2]) : -1;
      if (high < 0 || low < 0) {
        error = "broken %-escape in the form";
        return false;
      }
      out.push_back(static_cast<char>(high * 16 + low));
      // Skips the two digits; the loop's own step moves past the percent sign.
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  // The check runs on the decoded bytes, because a zero byte sent as %00 or a character spread
  // over %C3%A9 shows only after decoding.
  if (!IsCleanText(out)) {
    error = "a form value is not UTF-8 text or holds a zero byte";
    return false;
  }
  return true;
}

// The media type of a Content-Type header, without parameters or spaces, in lower case.
std::string MediaType(std::string_view contentType) {
  // Without a semicolon find gives npos and the whole text is taken; "application/json;
  // charset=utf-8" becomes "application/json".
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  return LowerAscii(type);
}

bool IsWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Both conditions matter: "12a" parses but stops before the end, and a number beyond 64 signed
  // bits gives a range error. A leading minus is accepted; a plus sign or a space is not.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// ---- form decoding

bool DecodeForm(std::string_view body, std::vector<std::pair<std::string, std::string>>& out,
                std::string& error) {
  out.clear();
  std::size_t start = 0;
  // The last round sets start to size + 1, which ends the loop. An empty body or a doubled or
  // trailing & gives empty pairs, which are skipped.
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      const std::size_t equals = pair.find('=');
      std::string name;
      std::string value;
      // Only the first = splits, so "a=b=c" gives the value "b=c". Without one, npos takes the
      // whole pair as the name and the value stays empty.
      if (!Unescape(pair.substr(0, equals), name, error)) return false;
      if (equals != std::string_view::npos && !Unescape(pair.substr(equals + 1), value, error)) {
        return false;
      }
      out.emplace_back(std::move(name), std::move(value));
    }
    start = end + 1;
  }
  return true;
}

namespace {

// A refusal keeps the default kind, Report, with a null report, so callers must look at status
// before kind.
ParsedRequest Refuse(int status, std::string error) {
  ParsedRequest parsed;
  parsed.status = status;
  parsed.error = std::move(error);
  return parsed;
}

ParsedRequest ParseReport(const ReportSpec& report, std::string_view contentType,
                          std::string_view body) {
  const std::string media = MediaType(contentType);
  // A missing Content-Type is accepted and the body read as a form; only a different stated type
  // is refused.
  if (!media.empty() && media != "application/x-www-form-urlencoded") {
    return Refuse(415, "a report is a form (application/x-www-form-urlencoded), not " + media);
  }
  if (body.size() > kMaxFormBody) return Refuse(413, "the report's form is too large");
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string error;
  if (!DecodeForm(body, pairs, error)) return Refuse(400, error);

  ParsedRequest parsed;
  parsed.kind = RequestKind::Report;
  parsed.report = &report;
  parsed.values.resize(report.fields.size());
  for (auto& pair : pairs) {
    const std::string& name = pair.first;
    std::string& value = pair.second;
    const auto field = std::find_if(report.fields.begin(), report.fields.end(),
                                    [&](const FieldSpec& f) { return f.name == name; });
    if (field == report.fields.end()) continue;  // a field of a newer game: not ours to keep
    // The field's position in the spec is its position in values, which is how later code matches
    // the two.
    auto& slot = parsed.values[static_cast<std::size_t>(field - report.fields.begin())];
    // A slot counts as filled even by an empty value, so "userID=&userID=7" is refused as well.
    if (slot) return Refuse(400, "field " + name + " given twice");
    if (field->integer && !IsWholeNumber(value)) {
      return Refuse(400, "field " + name + " is not a whole number");
    }
    slot = CapText(std::move(value), field->cap);
  }
  for (std::size_t i = 0; i < report.fields.size(); ++i) {
    // Required means present, not non-empty: "userID=" passes for a text field, while an integer
    // field has already refused an empty value.
    if (report.fields[i].required && !parsed.values[i]) {
      return Refuse(400, "field " + std::string(report.fields[i].name) + " is missing");
    }
  }
  return parsed;
}

// ---- events batch

ParsedRequest ParseEvents(std::string_view contentType, std::string_view body) {
  const std::string media = MediaType(contentType);
  if (!media.empty() && media != "application/json") {
    return Refuse(415, "an events batch is JSON (application/json), not " + media);
  }
  if (body.size() > kMaxEventsBody) return Refuse(413, "the events batch is too large");
  // No exceptions: a broken document comes back discarded. The parser also refuses strings that
  // are no UTF-8 text.
  const nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return Refuse(400, "the events batch is not a JSON object");
  }
  const auto list = doc.find("events");
  if (list == doc.end() || !list->is_array()) {
    return Refuse(400, "the events batch has no \"events\" array");
  }
  // The event count is checked before any event is copied. Later, one bad event refuses the whole
  // batch, so no part of it reaches the store.
  if (list->size() > kMaxEventsPerBatch) return Refuse(413, "more events than one batch takes");

  ParsedRequest parsed;
  parsed.kind = RequestKind::Events;
  parsed.events.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    // Events are numbered from 0 in the refusals, as in the sender's array.
    const std::string where = "event " + std::to_string(i);
    if (!item.is_object()) return Refuse(400, where + " is not an object");
    const auto name = item.find("name");
    // The tests run from left to right, and get_ref is reached only once the value is known to be
    // a string.
    if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      return Refuse(400, where + " has no name");
    }
    if (!IsCleanText(name->get_ref<const std::string&>())) {
      return Refuse(400, where + "'s name holds a zero byte");
    }
    Event event;
    event.name = CapText(name->get<std::string>(), kEventNameCap);

    nlohmann::json params = nlohmann::json::object();
    if (const auto given = item.find("params"); given != item.end() && !given->is_null()) {
      if (!given->is_object()) return Refuse(400, where + "'s params are not an object");
      if (given->size() > kMaxEventParams) return Refuse(400, where + " has too many params");
      for (const auto& [key, value] : given->items()) {
        if (!IsCleanText(key)) return Refuse(400, where + " has a param name with a zero byte");
        // Names that become equal after the cut share one entry, and the later value replaces the
        // earlier.
        const std::string capped = CapText(key, kParamNameCap);
        if (value.is_string()) {
          const auto& text = value.get_ref<const std::string&>();
          if (!IsCleanText(text)) return Refuse(400, where + " has a param with a zero byte");
          params[capped] = CapText(text, kParamTextCap);
        } else if (value.is_number() || value.is_boolean()) {
          params[capped] = value;
        } else {
          // Null, arrays and nested objects end here, so stored params are one flat level of
          // texts, numbers and booleans.
          return Refuse(400, where + "'s param " + capped + " is no number or text");
        }
      }
    }
    // dump throws on text that is not UTF-8; it cannot here, because names and texts were checked
    // and then cut between characters. Without params the result is "{}".
    event.params = params.dump();

    // A null time counts as not given and leaves event.time empty.
    if (const auto time = item.find("time"); time != item.end() && !time->is_null()) {
      if (!time->is_number()) return Refuse(400, where + "'s time is not a number");
      const double value = time->get<double>();
      if (!std::isfinite(value)) return Refuse(400, where + "'s time is not finite");
      event.time = value;
    }
    parsed.events.push_back(std::move(event));
  }
  return parsed;
}

}  // namespace

// ---- routing

ParsedRequest ParseRequest(std::string_view method, std::string_view path,
                           std::string_view contentType, std::string_view body) {
  const bool get = method == "GET" || method == "HEAD";
  const bool post = method == "POST";
  // Gives an empty ParsedRequest with status 200 when the method is allowed, otherwise a 405 that
  // also carries the methods for the Allow header.
  const auto only = [&](bool allowed, const char* allow) {
    ParsedRequest refused = Refuse(405, "this path takes " + std::string(allow));
    refused.allow = allow;
    return allowed ? ParsedRequest{} : refused;
  };

  if (path == "/level/json/test" || path == "/config") {
    ParsedRequest parsed = only(get, "GET, HEAD");
    if (parsed.status == 200) {
      parsed.kind = path == "/config" ? RequestKind::Config : RequestKind::LevelText;
    }
    return parsed;
  }
  if (path == "/events") {
    ParsedRequest parsed = only(post, "POST");
    // The method is judged before the body, so a GET here gets a 405 whatever it carries.
    return parsed.status == 200 ? ParseEvents(contentType, body) : parsed;
  }
  constexpr std::string_view kApi = "/api/";
  // substr clamps to the path's length, so a path shorter than the prefix just compares unequal.
  // "/api/user/hit" is looked up as "user/hit"; an unknown report name falls through to the 404
  // whatever its method.
  if (path.substr(0, kApi.size()) == kApi) {
    if (const ReportSpec* report = FindReport(path.substr(kApi.size()))) {
      ParsedRequest parsed = only(post, "POST");
      return parsed.status == 200 ? ParseReport(*report, contentType, body) : parsed;
    }
  }
  return Refuse(404, "no such path");
}

}  // namespace server
