// The log listener that uploads lines through the backend client.
#include "services/LogOutputHandler.h"

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "services/Api.h"
#include "services/Config.h"

void LogOutputHandler::OnEnable() {
  if (listener_ != 0) return;
  engine::Ref<LogOutputHandler> self(this);
  listener_ = engine::Log::AddListener(
      [self](const std::string& text, const std::string& trace, engine::LogType type) {
        if (self) self->HandleLog(text, trace, type);
      });
}

void LogOutputHandler::OnDisable() {
  if (listener_ == 0) return;
  engine::Log::RemoveListener(listener_);
  listener_ = 0;
}

bool LogOutputHandler::IsIgnored(const std::string& logString) {
  static constexpr std::array<std::string_view, 8> kIgnored = {
      "Coroutine continue failure",
      "user/log _ Cannot resolve destination host",
      "user/log _ HTTP/1.1 404 Not Found",
      // What the engine says at every start on a machine without sound, GL or saved state.
      "Audio: silent mode; sounds keep their timing but are not heard",
      "Audio: no output device; the game runs silent",
      "headless: no OpenGL ES context could be made; running without drawing",
      "PlayerPrefs: no store installed; saved state is kept in memory only",
      "HttpClient: no HTTP transport was made; every request will fail",
  };
  for (std::string_view ignored : kIgnored) {
    if (logString == ignored) return true;
  }
  return false;
}

void LogOutputHandler::HandleLog(const std::string& logString, const std::string& stackTrace,
                                 engine::LogType type) {
  const engine::Platform* platform = engine::Platform::Current();
  if (Config::log_output != 1 || !platform || !platform->InternetReachable()) return;
  level = engine::LogTypeName(type);
  if (IsIgnored(logString)) return;
  // The upload itself logs nothing, and a line logged while it starts reaches no listener (the
  // log does not call listeners from inside a listener), so uploads never feed themselves.
  if (Api::instance) {
    Api::instance->sendLog(level, logString, stackTrace, platform->DeviceModel());
  }
}
