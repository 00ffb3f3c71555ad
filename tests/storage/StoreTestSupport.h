// Small helpers for the store tests: a scratch directory under the build tree, captured log
// lines, an environment variable set for one test, and a run without root's privileges.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Runs `body` as a player would, without root's power to write anything: under root (as in CI)
// a child process hands `dir` to the unprivileged "nobody" account and becomes it, so tests of
// files and folders the game may not write still run. The child's failed expectations fail
// the test through its exit status.
inline void AsUnprivileged(const std::filesystem::path& dir, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0) << "cannot hand " << dir << " over";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    if (access(dir.c_str(), W_OK | X_OK) != 0) _exit(4);  // the build tree is root's alone
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 4) {
    GTEST_SKIP() << "the build tree cannot be reached without root";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the unprivileged run failed (status " << status << "); its failures are above";
}

}  // namespace storetest
