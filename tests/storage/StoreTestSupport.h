// Small helpers for the store tests: a scratch directory under the build tree, captured log
// lines, and an environment variable set for one test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace storetest {

// A fresh directory made with mkdtemp under the build tree, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::filesystem::path root = std::filesystem::path(TRAILMAZE_BINARY_DIR) / "scratch";
    std::filesystem::create_directories(root);
    std::string pattern = (root / "store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
  }
  const std::filesystem::path& path() const { return dir; }
  std::filesystem::path operator/(const std::string& name) const { return dir / name; }

 private:
  std::filesystem::path dir;
};

// Every log line written while it lives, kept off standard error.
class LogCapture {
 public:
  LogCapture() {
    id = engine::Log::AddListener([this](const std::string& text, const std::string&,
                                         engine::LogType type) { lines.push_back({type, text}); });
    engine::Log::SetEcho(std::getenv("STORE_TEST_ECHO") != nullptr);
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id);
    engine::Log::SetEcho(true);
  }
  struct Line {
    engine::LogType type;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  int id = 0;
};

// Sets (or with nullopt unsets) one environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> previous;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Files in `dir` whose names start with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

}  // namespace storetest
