// The backend's reports over real HTTP: each one's row with the fields the game sends, the user
// hit handing out and recognising users, and long fields cut at their caps.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;

TEST_P(ServerTest, EveryReportIsStoredAsARowWithItsFields) {
  struct Case {
    const char* path;
    const char* body;
    const char* table;
    const char* columns;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      {"user/deviceID", "deviceID=deviceID+yok", "device_ids", "\"deviceID\"", {"deviceID yok"}},
      {"user/level/second", "hash=h1&userID=7&levelID=10035&second=12", "level_seconds",
       "hash, \"userID\", \"levelID\", second, \"levelID\" + 1",
       {"h1", "7", "10035", "12", "10036"}},
      {"user/hint/used", "hash=h1&userID=7&levelID=-3", "hints_used", "hash, \"userID\", \"levelID\"",
       {"h1", "7", "-3"}},
      {"level/test/update/difficulty", "hash=&userID=&levelID=5&difficulty=3",
       "level_difficulties", "hash, \"userID\", \"levelID\", difficulty", {"", "", "5", "3"}},
      {"user/ad/action", "hash=h1&userID=7&ad_Type=rewarded&action=completed", "ad_actions",
       "\"ad_Type\", action", {"rewarded", "completed"}},
      // Escapes decoded; fields of a newer game ignored, the order of fields free.
      {"user/log",
       "device=Pixel%207&trace=at+a%0Aat+b&hash=h&userID=u&level=Error&message=50%25+%C3%A9"
       "&extra=1",
       "logs", "level, message, trace, device", {"Error", "50% é", "at a\nat b", "Pixel 7"}},
      // Only the id is needed of the device description; what a platform cannot tell is NULL.
      {"user/systeminfo", "deviceID=abc&deviceModel=Desk&supportsShadows=True",
       "device_descriptions", "\"deviceID\", \"deviceModel\", \"supportsShadows\", \"maxTextureSize\"",
       {"abc", "Desk", "True", "<null>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto reply = PostForm(std::string("/api/") + c.path, c.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"success":true})");
    const auto rows = Query(std::string("SELECT ") + c.columns + " FROM " + c.table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.row);
  }
}

TEST_P(ServerTest, AUserHitHandsOutAUserAndKnowsItAgain) {
  const auto hit = [&](const std::string& hash, const std::string& user) {
    const auto reply = PostForm("/api/user/hit", "lang=English&hash=" + hash + "&userID=" + user +
                                                     "&version=1&platform=IPhonePlayer");
    EXPECT_TRUE(reply && reply->status == 200);
    return nlohmann::json::parse(reply ? reply->body : "{}", nullptr, false);
  };
  // A fresh install sends both empty.
  const auto first = hit("", "");
  ASSERT_EQ(first.value("success", false), true) << first;
  const std::string hash = first.value("hash", "");
  const std::string user = first.value("userID", "");
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(user.empty());

  // The next start sends what it was given and stays the same user.
  const auto again = hit(hash, user);
  EXPECT_EQ(again.value("hash", ""), hash);
  EXPECT_EQ(again.value("userID", ""), user);

  // A pair the server never handed out, or a known id with another hash, is a new user.
  for (const auto& [sentHash, sentUser] :
       std::vector<std::pair<std::string, std::string>>{{"0000", user}, {hash, "999"}}) {
    const auto other = hit(sentHash, sentUser);
    EXPECT_NE(other.value("userID", ""), user);
    EXPECT_NE(other.value("hash", ""), hash);
  }
  EXPECT_EQ(Count("users"), 3);
  const auto hits = Query("SELECT lang, hash, \"userID\", version, platform, \"assignedUserID\" "
                                   "FROM user_hits ORDER BY id LIMIT 2");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], (std::vector<std::string>{"English", "", "", "1", "IPhonePlayer", user}));
  EXPECT_EQ(hits[1], (std::vector<std::string>{"English", hash, user, "1", "IPhonePlayer", user}));
}

TEST_P(ServerTest, LongFieldsAreCutAtTheirCapsWithoutSplittingACharacter) {
  struct Case {
    const char* path;
    std::string body;
    const char* sql;
    std::string stored;
  };
  const std::string e = "%C3%A9";  // é, two bytes
  const Case cases[] = {
      {"user/log", "hash=h&userID=u&level=Log&trace=t&device=d&message=" + std::string(5000, 'm'),
       "SELECT message FROM logs", std::string(2048, 'm')},
      // Escaped to three times its size, a whole trace still fits in one report.
      {"user/log", "hash=h&userID=u&level=Log&message=m&device=d&trace=" + [] {
         std::string trace;
         for (int i = 0; i < 5000; ++i) trace += "%3A";
         return trace;
       }(), "SELECT trace FROM logs", std::string(4096, ':')},
      // 63 bytes then a two-byte character: the character does not fit in 64 and goes whole.
      {"user/hint/used", "levelID=1&userID=u&hash=" + std::string(63, 'a') + e,
       "SELECT hash FROM hints_used", std::string(63, 'a')},
      {"user/hint/used", "levelID=2&userID=u&hash=" + std::string(62, 'a') + e,
       "SELECT hash FROM hints_used WHERE \"levelID\" = 2", std::string(62, 'a') + "é"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const auto reply = PostForm(std::string("/api/") + c.path, c.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const auto rows = Query(std::string(c.sql) + " ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerTest,
                         ::testing::Values(servertest::StoreKind::Sqlite,
                                           servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
