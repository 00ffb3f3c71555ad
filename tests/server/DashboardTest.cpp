// The operator's pages over a known data set: the dashboard's figures per world and level (the
// funnel of players reaching each level, solvers, median seconds, hints, ratings) and the ad
// actions per day, and that /dashboard and /stats refuse anyone without the operator's token.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

constexpr const char* kToken = "operator-token-0123456789";

class DashboardTest : public servertest::ServerTest {
 protected:
  void Configure(server::ServerOptions& settings) override {
    settings.adminToken = kToken;
    servertest::WriteFile(server::LevelsFile(settings.dataDir),
                          R"({"w1":[{"i":101},{"i":102},{"i":103}],"w2":[{"i":201}]})");
  }
  void Report(const std::string& path, const std::string& body) {
    const auto reply = PostForm("/api/" + path, body);
    ASSERT_TRUE(reply && reply->status == 200) << path << " " << body;
  }
  // Three players in the first world (A reaches level 3, C level 2, B level 1), one in the
  // second, one level the catalogue does not know, and three ad actions.
  void Fill() {
    for (const char* solve : {"A&levelID=101&second=10", "A&levelID=102&second=20",
                              "B&levelID=101&second=30", "D&levelID=201&second=5",
                              "A&levelID=999&second=7"}) {
      Report("user/level/second", std::string("hash=h&userID=") + solve);
    }
    Report("user/hint/used", "hash=h&userID=A&levelID=103");
    Report("user/hint/used", "hash=h&userID=C&levelID=102");
    Report("level/test/update/difficulty", "hash=h&userID=D&levelID=201&difficulty=4");
    for (const char* ad : {"rewarded&action=completed", "rewarded&action=completed",
                           "interstitial&action=impression"}) {
      Report("user/ad/action", std::string("hash=h&userID=A&ad_Type=") + ad);
    }
  }
};

TEST_P(DashboardTest, TheFiguresOfAKnownDataSet) {
  Fill();
  server::Dashboard dashboard;
  std::string error;
  const auto store = server::ServerStore::OpenForReading(where, error);
  ASSERT_TRUE(store) << error;
  ASSERT_TRUE(server::ReadDashboard(*store, server::ReadCatalogue(dataDir), dashboard, error))
      << error;
  ASSERT_EQ(dashboard.worlds.size(), 3u);
  struct Row {
    int number;
    std::int64_t id, reached, solvers;
    std::optional<double> median;
    std::int64_t hints, ratings;
  };
  const std::vector<std::vector<Row>> expected = {
      {{1, 101, 3, 2, 20.0, 0, 0}, {2, 102, 2, 1, 20.0, 1, 0}, {3, 103, 1, 0, {}, 1, 0}},
      {{1, 201, 1, 1, 5.0, 0, 1}},
      {{0, 999, 1, 1, 7.0, 0, 0}},
  };
  EXPECT_EQ(dashboard.worlds[0].world, 0);
  EXPECT_EQ(dashboard.worlds[1].world, 1);
  EXPECT_EQ(dashboard.worlds[2].world, -1);
  for (std::size_t w = 0; w < expected.size(); ++w) {
    ASSERT_EQ(dashboard.worlds[w].levels.size(), expected[w].size()) << w;
    for (std::size_t l = 0; l < expected[w].size(); ++l) {
      SCOPED_TRACE(expected[w][l].id);
      const server::WorldLevel& got = dashboard.worlds[w].levels[l];
      EXPECT_EQ(got.number, expected[w][l].number);
      EXPECT_EQ(got.levelID, expected[w][l].id);
      EXPECT_EQ(got.reached, expected[w][l].reached);
      EXPECT_EQ(got.solvers, expected[w][l].solvers);
      EXPECT_EQ(got.figures.medianSeconds, expected[w][l].median);
      EXPECT_EQ(got.figures.hints, expected[w][l].hints);
      EXPECT_EQ(got.figures.ratings, expected[w][l].ratings);
    }
  }
  ASSERT_EQ(dashboard.adsPerDay.size(), 1u);
  EXPECT_EQ(dashboard.adsPerDay.begin()->second,
            (std::map<std::string, std::int64_t>{{"interstitial impression", 1},
                                                 {"rewarded completed", 2}}));
}

TEST_P(DashboardTest, TheOperatorsPagesNeedTheToken) {
  Fill();
  struct Case {
    const char* path;
    httplib::Headers headers;
    int status;
  };
  const std::string bearer = std::string("Bearer ") + kToken;
  const Case cases[] = {
      {"/dashboard", {}, 401},
      {"/dashboard?token=wrong", {}, 401},
      {"/dashboard", {{"Authorization", "Bearer operator-token-0123456788"}}, 401},
      {"/dashboard", {{"Authorization", kToken}}, 401},  // no scheme
      {"/stats", {}, 401},
      {"/stats?token=", {}, 401},
      {"/dashboard", {{"Authorization", bearer}}, 200},
      {"/dashboard?token=operator-token-0123456789", {}, 200},
      {"/stats", {{"Authorization", bearer}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.headers.empty() ? "" : " with a header"));
    const auto reply = client->Get(c.path, c.headers);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-store");
    if (c.status == 401) {
      EXPECT_EQ(reply->get_header_value("WWW-Authenticate"), "Bearer");
      EXPECT_EQ(reply->body.find("101"), std::string::npos) << "nothing of the figures shows";
    }
  }
  const auto stats = client->Get("/stats", httplib::Headers{{"Authorization", bearer}});
  const auto doc = nlohmann::json::parse(stats->body, nullptr, false);
  EXPECT_EQ(doc["reports"]["user/level/second"], 5);
  const auto page = client->Get("/dashboard", httplib::Headers{{"Authorization", bearer}});
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find(R"(data-label="2" data-value="2")"), std::string::npos);
}

TEST_P(DashboardTest, WithoutAConfiguredTokenTheOperatorsPagesAreClosed) {
  StopServer();
  options.adminToken.clear();
  Start();
  for (const std::string path : {"/dashboard", "/stats", "/dashboard?token="}) {
    const auto reply = client->Get(path, httplib::Headers{{"Authorization", "Bearer "}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, DashboardTest,
                         ::testing::Values(servertest::StoreKind::Sqlite,
                                           servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
