// The engine's log: plain lines to standard error and to every listener (a listener may keep
// them, say to send them to a server).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

class Log {
 public:
  using Listener = std::function<void(const std::string& text, const std::string& stackTrace,
                                      LogType type)>;

  static void Info(std::string_view text) { Write(LogType::Log, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Exception(std::string_view text) { Write(LogType::Exception, text); }
  static void Assert(std::string_view text) { Write(LogType::Assert, text); }
  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Standard-error output on or off (tests that provoke errors keep their output short).
  static void SetEcho(bool echo);
};

}  // namespace engine
