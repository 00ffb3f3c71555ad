// Reading the installation's settings: the built-in defaults, a settings file over them, and
// the checks that keep a bad value from reaching a service.
#include "services/InstallSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

// Settings reach the rest of the program through one process-wide object, which Slot holds, Set
// replaces and Current hands out by reference. The document built into the program and a settings
// file both go through FromJson, which looks a key up in kFields, has Check judge its text and
// stores it through a member pointer. Load chooses the path, and ReadFile turns away what is
// missing, not a regular file or too large. Because the file is read over a fresh set of defaults,
// a refused value falls back to the built-in one.
extern const unsigned char data_install_settings[];
extern const std::size_t data_install_settings_size;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;  // a settings file is a few lines
constexpr std::size_t kAppKeyDigits = 48;

// Being a function-local static, the object is built from the defaults on first use, so Current
// gives usable settings even when Load has not run.
InstallSettings& Slot() {
  static InstallSettings settings = InstallSettings::Defaults();
  return settings;
}

void Warn(std::string_view source, const std::string& what) {
  engine::Log::Warning("Settings: " + std::string(source) + ": " + what);
}

// http:// or https:// and a host, nothing that would change the request on the way (spaces,
// control characters).
bool IsWebAddress(const std::string& url) {
  std::size_t rest = 0;
  if (url.starts_with("http://")) {
    rest = 7;
  } else if (url.starts_with("https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (url.size() <= rest || url[rest] == '/') return false;
  for (const char ch : url) {
    // Where char is signed, bytes from 0x80 up would compare as negative numbers and be refused as
    // control characters; the cast lets them through.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool IsAppKey(const std::string& key) {
  if (key.size() != kAppKeyDigits) return false;
  for (const char c : key) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

// A store app's own link ("market://..."): a scheme of letters, then what the store reads,
// with nothing that would change the link on the way.
bool IsStoreLink(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0 || url.size() <= colon + 3) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

enum class Kind { BaseAddress, Address, StoreLink, Provider, AppKey };

struct Field {
  const char* key;
  std::string InstallSettings::*member;
  Kind kind;
};

constexpr Field kFields[] = {
    {"backendUrl", &InstallSettings::backendUrl, Kind::BaseAddress},
    {"levelServerUrl", &InstallSettings::levelServerUrl, Kind::BaseAddress},
    {"remoteConfigUrl", &InstallSettings::remoteConfigUrl, Kind::Address},
    {"analyticsUrl", &InstallSettings::analyticsUrl, Kind::Address},
    {"adProvider", &InstallSettings::adProvider, Kind::Provider},
    {"adAppKey", &InstallSettings::adAppKey, Kind::AppKey},
    {"privacyPolicyUrl", &InstallSettings::privacyPolicyUrl, Kind::Address},
    {"storePageUrl", &InstallSettings::storePageUrl, Kind::StoreLink},
    {"storePageWebUrl", &InstallSettings::storePageWebUrl, Kind::Address},
};

// Why `value` cannot be the field's, or empty; a base address loses its trailing "/"s, since
// the services put their paths after it.
std::string Check(Kind kind, std::string& value) {
  switch (kind) {
    case Kind::BaseAddress:
      while (value.ends_with('/') && !value.ends_with("://")) value.pop_back();
      [[fallthrough]];
    case Kind::Address:
      if (value.empty() || IsWebAddress(value)) return {};
      return "is not an http:// or https:// address (empty turns the service off)";
    case Kind::StoreLink:
      if (value.empty() || IsStoreLink(value)) return {};
      return "is not a link such as market://... or https://... (empty: no store page)";
    case Kind::Provider:
      if (value == "house" || value == "none") return {};
      return "must be \"house\" or \"none\"";
    case Kind::AppKey:
      if (value.empty() || IsAppKey(value)) return {};
      return "must be 48 hexadecimal digits or empty";
  }
  return {};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The file's text, or false with one log line.
bool ReadFile(const std::string& path, std::string& text) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    Warn(path, "no such file; using the built-in settings");
    return false;
  }
  // Comes before the size query and the open, since a directory or a pipe has no meaningful file
  // size to hold against the limit. The status follows symbolic links, so a link to a regular file
  // passes.
  if (!std::filesystem::is_regular_file(status)) {
    Warn(path, "not a file; using the built-in settings");
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) {
    Warn(path, error ? "cannot be read; using the built-in settings"
                     : "over " + std::to_string(kMaxFileBytes) +
                           " bytes, no settings file; using the built-in settings");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The iterators read from the stream's buffer and do not set the stream's own flags; a failed
  // open does set one, and that is what ends here. An empty file passes and is refused later by
  // the parser.
  if (!in.good() && !in.eof()) {
    Warn(path, "cannot be read; using the built-in settings");
    return false;
  }
  return true;
}

}  // namespace

const InstallSettings& InstallSettings::Current() { return Slot(); }

void InstallSettings::Set(InstallSettings settings) { Slot() = std::move(settings); }

InstallSettings InstallSettings::Defaults() {
  const std::string_view text(reinterpret_cast<const char*>(data_install_settings),
                              data_install_settings_size);
  // The base is a plain InstallSettings, so a key absent from the built-in document keeps its
  // member initialiser: "house" for adProvider, empty text for the others.
  return FromJson(text, InstallSettings{}, "built-in settings");
}

InstallSettings InstallSettings::FromJson(std::string_view text, const InstallSettings& base,
                                          std::string_view source) {
  InstallSettings out = base;
  // With exceptions off, a syntax error comes back as a discarded value, which is why that is
  // tested before anything is read from root.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    Warn(source, root.is_discarded() ? "not valid JSON; using the built-in settings"
                                     : "not a JSON object; using the built-in settings");
    return out;
  }
  for (const auto& [key, value] : root.items()) {
    const Field* field = nullptr;
    for (const Field& f : kFields) {
      // Keys are compared whole and with case, so "BackendUrl" counts as unknown. The table's keys
      // differ from one another, so at most one entry matches.
      if (key == f.key) field = &f;
    }
    if (!field) {
      Warn(source, "unknown setting " + Quoted(key) + " ignored");
      continue;
    }
    if (!value.is_string()) {
      Warn(source, Quoted(key) + " is not a text; keeping " + Quoted(base.*field->member));
      continue;
    }
    // A copy of its own, because Check may shorten it; out receives the text only after it has
    // passed.
    std::string given = value.get<std::string>();
    if (const std::string why = Check(field->kind, given); !why.empty()) {
      Warn(source, Quoted(key) + " " + why + "; keeping " + Quoted(base.*field->member));
      continue;
    }
    out.*field->member = std::move(given);
  }
  return out;
}

const InstallSettings& InstallSettings::Load(const std::string& explicitPath) {
  // Starts from the built-in values and not from Current(), so nothing from an earlier Load or Set
  // carries over into this one.
  const InstallSettings defaults = Defaults();
  std::string path = explicitPath;
  if (path.empty()) {
    path = UserFilePath();
    std::error_code error;
    // Having no user file is normal and passes without a log line. An explicit path skips this
    // test, so when it is missing ReadFile reports it.
    if (path.empty() || !std::filesystem::exists(path, error)) {
      Set(defaults);
      return Current();
    }
  }
  std::string text;
  Set(ReadFile(path, text) ? FromJson(text, defaults, path) : defaults);
  return Current();
}

std::string InstallSettings::UserFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An XDG variable that is empty or not absolute is to be ignored.
  if (config && config[0] == '/') return std::string(config) + "/trailmaze/settings.json";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/trailmaze/settings.json";
  return {};
}
