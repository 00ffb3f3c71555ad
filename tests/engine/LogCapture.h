// Catches the engine's log lines for the life of a test scope, keeping standard error quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct LoggedLine {
  std::string text;
  std::string stackTrace;
  LogType type;
};

class LogCapture {
 public:
  LogCapture() {
    Log::SetEcho(false);
    id_ = Log::AddListener([this](const std::string& text, const std::string& stack, LogType type) {
      lines.push_back({text, stack, type});
    });
  }
  ~LogCapture() {
    Log::RemoveListener(id_);
    Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Texts(LogType type) const {
    std::vector<std::string> out;
    for (const LoggedLine& l : lines) {
      if (l.type == type) out.push_back(l.text);
    }
    return out;
  }

  std::vector<LoggedLine> lines;

 private:
  int id_ = 0;
};

}  // namespace engine
