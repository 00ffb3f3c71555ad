// The reference server's database: one SQLite file with a table per report, the users handed
// out by the user hit, and the analytics events. Safe to call from many request threads.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/server/RequestParser.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The user a user hit answers with.
struct UserHitReply {
  std::string hash;
  std::string userID;
};

class ServerStore {
 public:
  // Opens (creating when needed) the database file and its tables. Null, with the reason in
  // `error`, when the file cannot be opened or is not one of ours.
  static std::unique_ptr<ServerStore> Open(const std::filesystem::path& file, std::string& error);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // Each returns only once the rows are committed; false with the reason in `error` otherwise.
  // A user hit whose hash and userID name a known user answers with that user; any other (a
  // fresh install sends both empty) creates a new user with a fresh userID and hash.
  bool StoreUserHit(const ParsedRequest& hit, UserHitReply& reply, std::string& error);
  bool StoreReport(const ParsedRequest& report, std::string& error);
  // The whole batch or nothing.
  bool StoreEvents(const std::vector<Event>& events, std::string& error);

 private:
  ServerStore() = default;
  bool Prepare(std::string& error);
  bool Run(sqlite3_stmt* statement, std::string& error);
  bool Exec(const char* sql, std::string& error);
  bool InsertRow(const ParsedRequest& report, const std::string* assignedUser,
                 std::string& error);

  std::mutex mutex_;               // one request at a time on the connection
  sqlite3* db_ = nullptr;          // owned
  std::vector<sqlite3_stmt*> inserts_;  // owned; one per report, in the order of Reports()
  sqlite3_stmt* findUser_ = nullptr;    // owned
  sqlite3_stmt* addUser_ = nullptr;     // owned
  sqlite3_stmt* addEvent_ = nullptr;    // owned
};

// The database file inside a data folder.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir);

}  // namespace server
