// Log lines go to standard error and to the listeners, in the order they were added.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool echo = true;
  bool writing = false;  // a listener that logs must not recurse forever
};

LogState& LogStore() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  LogState& s = LogStore();
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.writing) return;
  s.writing = true;
  std::string t(text);
  std::string st(stackTrace);
  auto listeners = s.listeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) {
    try {
      listener(t, st, type);
    } catch (...) {
      // A failing listener (an upload, say) must not silence the others or the game.
      std::fprintf(stderr, "[Error] a log listener failed\n");
    }
  }
  s.writing = false;
}

int Log::AddListener(Listener listener) {
  LogState& s = LogStore();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void Log::RemoveListener(int id) {
  auto& l = LogStore().listeners;
  std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) { LogStore().echo = echo; }

}  // namespace engine
