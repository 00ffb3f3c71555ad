// Sends the engine's log lines to the backend (Api::sendLog) while Config::log_output is 1 and
// the device reports the internet reachable; a fixed list of known lines is never sent. Sits on
// the backend client's object; listens while enabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

class LogOutputHandler : public engine::Component {
 public:
  std::string level;  // the type name of the last line handled ("Error", "Log", ...)

  void OnEnable() override;
  void OnDisable() override;

  void HandleLog(const std::string& logString, const std::string& stackTrace,
                 engine::LogType type);
  // Lines that are never sent, compared whole.
  static bool IsIgnored(const std::string& logString);

 private:
  int listener_ = 0;
};
