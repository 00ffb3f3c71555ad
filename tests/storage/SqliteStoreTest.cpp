// The SQLite store's own duties: values survive a process that dies without closing, a bad
// file is moved aside for a fresh one, an unusable location falls back to memory, and the
// default location follows the data-directory variables.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "storage/StoreTestSupport.h"

namespace fs = std::filesystem;
using engine::LogType;
using engine::SqliteStore;
using storetest::LogCapture;
using storetest::ScratchDir;

namespace {

// A database at `file` made by running `sql`, as some other program might have left it.
void MakeDatabase(const fs::path& file, const char* sql) {
  // Goes through SQLite directly, so nothing the store does to its own files happens here. The SQL
  // may hold several statements, and an existing file is added to, not replaced. A failed ASSERT
  // leaves only this helper; the calling test runs on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message, so SQLite must free it; null, when there was no error, is fine.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store file holding enough rows to span many pages.
void MakeFullStore(const fs::path& file) {
  SqliteStore store(file);
  // 400 values of 100 bytes are at least 40,000 bytes, well past the three 4096-byte pages that
  // the damage case needs. The store closes when the function returns, before a caller reads the
  // bytes.
  for (int i = 0; i < 400; ++i) {
    store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
}

TEST(SqliteStore, WritesSurviveAProcessThatDiesWithoutClosingTheFile) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  // The child writes and dies, and the parent then reads the file through a store of its own, so
  // nothing can come from the writer's memory.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Leaked on purpose: the process ends as a crash would, without closing anything.
    auto* store = new SqliteStore(file);
    store->SetInt("CurrentLevel0", 12);
    store->SetString("Game.userID", "u-17");
    store->SetInt("GoldCount", 3);
    // A second write to the same key must replace the first; the parent expects 4.
    store->SetInt("GoldCount", 4);
    // _exit skips destructors and exit handlers, so neither the store nor the test framework
    // inherited from the parent tidies up. Code 3 tells a store that had fallen back to memory
    // apart from a crash.
    _exit(store->IsPersistent() ? 0 : 3);
  }
  int status = 0;
  // Waiting first means the child can no longer hold or write the file when the parent opens it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  SqliteStore store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("CurrentLevel0"), 12);
  EXPECT_EQ(store.GetString("Game.userID"), "u-17");
  EXPECT_EQ(store.GetInt("GoldCount"), 4);
}

TEST(SqliteStore, CommitsWaitForTheDiskAndItsDirectory) {
  // synchronous = EXTRA: the deleted journal is synced too, so the last write that returned
  // survives a power cut. Every connection has it: a fresh file, a reopened one, and the fresh
  // file that replaces a damaged one.
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  {
    SqliteStore fresh(file);
    // 3 is SQLite's number for EXTRA. The setting belongs to the connection and is not saved in
    // the file, which is why every way of opening one is checked.
    EXPECT_EQ(fresh.synchronousMode(), 3);
    fresh.SetInt("CurrentLevel0", 2);
  }
  SqliteStore reopened(file);
  EXPECT_EQ(reopened.synchronousMode(), 3);
  EXPECT_EQ(reopened.GetInt("CurrentLevel0"), 2);

  const fs::path damaged = dir / "damaged.sqlite";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(damaged) << std::string(4096, 'x');
  LogCapture log;
  SqliteStore replaced(damaged);
  EXPECT_TRUE(replaced.IsPersistent());
  EXPECT_EQ(replaced.synchronousMode(), 3);
}

// One kind of file the store must refuse. `make` has to leave a file with content at the path,
// since an empty one counts as a fresh store.
struct BadFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

// GoogleTest finds this by its name and prints the case's name instead of the struct's raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class SqliteStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideWithOneLogLineAndAFreshStoreStarts) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  GetParam().make(file);
  const std::string original = storetest::ReadBytes(file);
  // Also catches a maker that gave up early, because an ASSERT inside it leaves only the lambda.
  ASSERT_FALSE(original.empty());

  // Capturing starts after the file is made, so the single line expected below belongs to the
  // store under test.
  LogCapture log;
  {
    SqliteStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    // Several of the bad files hold a row for key1, so its absence shows that nothing was carried
    // over from them.
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("GoldCount", 5);
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::Warning);
  EXPECT_NE(log.lines[0].text.find("moved it to"), std::string::npos) << log.lines[0].text;

  auto moved = storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
  ASSERT_EQ(moved.size(), 1u);
  // A byte-for-byte comparison: the store may not have repaired, truncated or written to the file
  // before moving it.
  EXPECT_EQ(storetest::ReadBytes(moved[0]), original) << "the old file is kept as it was";

  // Opened with the capture still running: a second warning or a second moved file would mean that
  // the replacement itself was refused.
  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetInt("GoldCount"), 5);
  EXPECT_EQ(log.lines.size(), 1u) << "the fresh file opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreBadFile,
    ::testing::Values(
        BadFile{"GarbageBytes",
                [](const fs::path& f) {
                  std::string bytes;
                  // Repeatable bytes: 11, 48, 85 and so on. As 37 is odd, all 256 values occur
                  // before the sequence repeats.
                  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
                  storetest::WriteBytes(f, bytes);
                }},
        BadFile{"TextFile", [](const fs::path& f) { storetest::WriteBytes(f, "GoldCount=5\n"); }},
        BadFile{"DatabaseOfAnotherProgram",
                [](const fs::path& f) {
                  // A sound database, but without the prefs table: being readable by SQLite is not
                  // enough.
                  MakeDatabase(f, "CREATE TABLE scores(player TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES('a', 1);");
                }},
        BadFile{"PrefsTableWithOtherColumns",
                [](const fs::path& f) {
                  // The table has the right name but not the key and value columns, so a check of
                  // the name alone would accept it.
                  MakeDatabase(f, "CREATE TABLE prefs(name TEXT, amount INTEGER);"
                                  "INSERT INTO prefs VALUES('key1', 1);");
                }},
        BadFile{"PrefsTableWithATrigger",
                [](const fs::path& f) {
                  // The columns fit, but the trigger empties the table after each insert: writes
                  // would appear to succeed and then be gone.
                  MakeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
                                  "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN "
                                  "DELETE FROM prefs; END;");
                }},
        BadFile{"DamagedPages",
                [](const fs::path& f) {
                  MakeFullStore(f);
                  std::string bytes = storetest::ReadBytes(f);
                  ASSERT_GT(bytes.size(), 3u * 4096u);
                  // Overwrites bytes 4096 to 12287, the second and third pages at 4096 bytes a
                  // page. The first page with the file header stays whole, so the damage does not
                  // show from the header alone.
                  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
                  storetest::WriteBytes(f, bytes);
                }},
        BadFile{"TruncatedFile",
                [](const fs::path& f) {
                  MakeFullStore(f);
                  std::string bytes = storetest::ReadBytes(f);
                  // The header survives here too. The extra 100 bytes make the cut fall inside a
                  // page and not between two.
                  storetest::WriteBytes(f, bytes.substr(0, bytes.size() / 2 + 100));
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, AnEmptyFileIsTakenAsAFreshStore) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  // SQLite itself takes a file of no bytes as a new, empty database, so there is nothing to move
  // aside and nothing to warn about.
  storetest::WriteBytes(file, "");
  LogCapture log;
  {
    SqliteStore store(file);
    store.SetString("Game.hash", "h");
  }
  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetString("Game.hash"), "h");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
}

TEST(SqliteStore, AFileDamagedWhileInUseIsReplacedAndTheWriteKept) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  LogCapture log;
  SqliteStore store(file);
  store.SetInt("before", 1);
  // The file is overwritten in place under the open connection, so the store can first meet the
  // damage in the write that follows.
  storetest::WriteBytes(file, std::string(8192, '\x5a'));

  store.SetInt("after", 2);
  EXPECT_TRUE(store.IsPersistent());
  // Only the value written after the damage is promised. What was stored before may have gone with
  // the damaged file, so the test does not ask for it.
  EXPECT_EQ(store.GetInt("after"), 2);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::Warning);
  EXPECT_EQ(storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").size(), 1u);

  // Read through a second connection, so the value must be in the replacement file and not just in
  // the first store's memory.
  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetInt("after"), 2);
}

TEST(SqliteStore, AFileLockedByAnotherProgramIsLeftAloneAndTheRunUsesMemory) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  {
    SqliteStore first(file);
    first.SetInt("CurrentLevel0", 9);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from reading as well as writing, so the store
  // cannot even look at what the file holds.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.lines.size(), 1u);
    // An error, where a bad file gives a warning: the values of this run will not be kept.
    EXPECT_EQ(log.lines[0].type, LogType::Error);
    store.SetInt("GoldCount", 1);
    EXPECT_EQ(store.GetInt("GoldCount"), 1);
  }
  // The lock is let go only after the store above is destroyed, so that store had no chance to
  // return to the file.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
  SqliteStore later(file);
  EXPECT_TRUE(later.IsPersistent());
  EXPECT_EQ(later.GetInt("CurrentLevel0"), 9) << "a busy file is not a bad file";
}

TEST(SqliteStore, ValuesNoOtherTypeCanHoldReadAsAbsentWithALogLine) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite";
  { SqliteStore create(file); }
  // Adds rows to a file the store has just created, so its table is accepted and only the values
  // are odd. 1099511627776 is 2 to the power 40, beyond a 32-bit integer.
  MakeDatabase(file, "INSERT INTO prefs VALUES('big', 1099511627776), ('real', 1.5),"
                     "('blob', x'0001'), ('null', NULL);");
  LogCapture log;
  SqliteStore store(file);
  for (const char* key : {"big", "real", "blob", "null"}) {
    // Taken anew for each key: HasKey must log nothing and GetInt exactly one line. The key counts
    // as present although its value cannot be read.
    std::size_t before = log.lines.size();
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key), std::nullopt) << key;
    EXPECT_EQ(log.lines.size(), before + 1) << key;
  }
  // The number 1.5 is not turned into the text "1.5" either.
  EXPECT_EQ(store.GetString("real"), std::nullopt);
}

// One place where no store file can be opened or made. Unlike a bad file, it must be left alone,
// with nothing moved aside.
struct Unusable {
  const char* name;
  // Prepares the scratch directory and returns the store path to use in it.
  std::function<fs::path(const fs::path& dir)> make;
  bool needsPermissions = false;  // root ignores them
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class SqliteStoreUnusable : public ::testing::TestWithParam<Unusable> {
 protected:
  // A member so that it can use GetParam, and separate from the test body so that it can run
  // either directly or inside AsUnprivileged.
  void CheckUnusable(const ScratchDir& dir);
};

TEST_P(SqliteStoreUnusable, FallsBackToMemoryWithALogLineAndLeavesThePlaceAlone) {
  ScratchDir dir;
  if (GetParam().needsPermissions) {
    storetest::AsUnprivileged(dir.path(), [&] { CheckUnusable(dir); });
  } else {
    CheckUnusable(dir);
  }
}

void SqliteStoreUnusable::CheckUnusable(const ScratchDir& dir) {
  const fs::path file = GetParam().make(dir.path());
  // Noted before the store opens, for the comparison at the end: true where the path is a
  // directory, false in the other cases.
  const bool existed = fs::exists(file);

  LogCapture log;
  SqliteStore store(file);
  EXPECT_FALSE(store.IsPersistent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::Error);

  store.SetInt("CurrentLevel0", 3);
  store.SetString("Game.deviceID", "d");
  EXPECT_EQ(store.GetInt("CurrentLevel0"), 3);
  EXPECT_EQ(store.GetString("Game.deviceID"), "d");
  EXPECT_FALSE(store.HasKey("GoldCount"));
  // Gives the owner full access again after the read-only case; without write access to the
  // directory an ordinary user could not delete what is in it.
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(fs::exists(file), existed);
  EXPECT_TRUE(storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
  if (fs::is_directory(file)) {
    EXPECT_TRUE(fs::exists(file / "inside")) << "left as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqliteStoreUnusable,
    ::testing::Values(
        Unusable{"DirectoryUnderARegularFile",
                 [](const fs::path& dir) {
                   // A regular file stands where the parent directory would have to be, so
                   // creating the directory fails whatever the user's permissions.
                   storetest::WriteBytes(dir / "blocker", "x");
                   return dir / "blocker" / "prefs.sqlite";
                 }},
        Unusable{"PathIsADirectory",
                 [](const fs::path& dir) {
                   // The directory has something in it, so the test can tell if the store removed
                   // or replaced it.
                   fs::create_directories(dir / "prefs.sqlite" / "inside");
                   return dir / "prefs.sqlite";
                 }},
        Unusable{"ReadOnlyDirectory",
                 [](const fs::path& dir) {
                   // This replaces the permissions: the owner can still list and enter the
                   // directory but can create no file in it.
                   fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                   return dir / "prefs.sqlite";
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, DefaultPathFollowsTheDataDirectoryVariables) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::optional<std::string> expected;
  };
  // An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, the path is built from
  // HOME with .local/share added.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/trailmaze/prefs.sqlite"},
      {std::nullopt, "/home/p", "/home/p/.local/share/trailmaze/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/trailmaze/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/trailmaze/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    storetest::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    storetest::ScopedEnv home("HOME", c.home);
    auto path = SqliteStore::DefaultPath();
    ASSERT_TRUE(path.has_value()) << c.xdg.value_or("(unset)");
    EXPECT_EQ(path->string(), *c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST(SqliteStore, TheDefaultStoreCreatesItsDirectoryAndKeepsItsValues) {
  ScratchDir dir;
  // The share folder does not exist yet, so the store has to make two levels of folders before its
  // file.
  storetest::ScopedEnv xdg("XDG_DATA_HOME", (dir / "share").string());
  {
    SqliteStore store;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.path(), dir / "share" / "trailmaze" / "prefs.sqlite");
    store.SetInt("soundStatus", 0);
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "share" / "trailmaze" / "prefs.sqlite"));
  // The file holds the player's identity: it and the folders made for it are owner-only.
  for (const fs::path& made : {dir / "share", dir / "share" / "trailmaze"}) {
    // The mask keeps only the read, write and execute bits. Equality then demands 0700 for the
    // folders, and 0600 for the file below, with nothing for group or others.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
  EXPECT_EQ(fs::status(dir / "share" / "trailmaze" / "prefs.sqlite").permissions() &
                fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  SqliteStore reopened;
  // A stored 0 must come back as 0; a missing key would read as nullopt and fail here.
  EXPECT_EQ(reopened.GetInt("soundStatus"), 0);
}

TEST(SqliteStore, AFileThatStopsTakingWritesHandsTheRunToMemoryWithItsValues) {
  // The data directory is removed while the game runs: the open file can still be read but
  // takes no more writes, so nothing written after that may be lost for the rest of the run.
  ScratchDir dir;
  const fs::path file = dir / "share" / "prefs.sqlite";
  SqliteStore store(file);
  store.SetInt("CurrentLevel0", 7);
  // The length is given because the text holds a zero byte: read as a C string it would end after
  // "u-", two characters instead of five.
  store.SetString("Game.userID", std::string("u-\0-9", 5));
  // On Linux the open file stays readable after it is unlinked, but SQLite can no longer create
  // its journal beside it, so the next write fails.
  fs::remove_all(dir / "share");

  LogCapture log;
  // This write discovers the loss. It must still take effect in memory, next to the values copied
  // over from the file.
  store.SetInt("CurrentLevel0", 8);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("CurrentLevel0"), 8);
  EXPECT_EQ(store.GetString("Game.userID"), std::string("u-\0-9", 5)) << "kept from the file";
  // A later write goes to memory without trying the file again, hence no further log line.
  store.SetString("Game.hash", "h");
  EXPECT_EQ(store.GetString("Game.hash"), "h");
  EXPECT_FALSE(store.HasKey("GoldCount"));
  ASSERT_EQ(log.lines.size(), 1u) << "one line when the file is given up, none per write";
  EXPECT_EQ(log.lines[0].type, LogType::Error);
  EXPECT_NE(log.lines[0].text.find("memory"), std::string::npos) << log.lines[0].text;
}

// A progress file the game may not write (a restored backup, a read-only home) still holds
// the player's progress: it is played from, never swapped for a fresh one.
void CheckReadOnlyStore(const ScratchDir& dir) {
  const fs::path file = dir / "prefs.sqlite";
  {
    SqliteStore store(file);
    store.SetInt("CurrentLevel0", 12);
    store.SetString("Game.userID", "u-1");
  }
  // Only the file is read-only. The directory still allows renaming, so a store that took this for
  // a bad file could move it aside, which the check below rules out.
  fs::permissions(file, fs::perms::owner_read);

  LogCapture log;
  SqliteStore store(file);
  // Not persistent although the values come from the file: they are a copy in memory, and changes
  // to them last only for this run.
  EXPECT_FALSE(store.IsPersistent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::Error);
  EXPECT_EQ(store.GetInt("CurrentLevel0"), 12);
  EXPECT_EQ(store.GetString("Game.userID"), "u-1");
  store.SetInt("CurrentLevel0", 13);
  EXPECT_EQ(store.GetInt("CurrentLevel0"), 13);
  EXPECT_TRUE(storetest::FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());

  // Write access must come back before the reopening, or the new store would fall back to memory
  // as well.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  SqliteStore reopened(file);
  EXPECT_TRUE(reopened.IsPersistent());
  // 12 and not 13, so the change made above stayed in the first store's memory.
  EXPECT_EQ(reopened.GetInt("CurrentLevel0"), 12) << "the file itself was not written";
}

TEST(SqliteStore, AReadOnlyStoreIsReadIntoMemoryAndLeftAlone) {
  ScratchDir dir;
  // Root could write the file despite its permissions, and the read-only case would not arise.
  storetest::AsUnprivileged(dir.path(), [&] { CheckReadOnlyStore(dir); });
}

}  // namespace
