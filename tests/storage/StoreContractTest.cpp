// What every key-value store must do alike, run against the memory store and the SQLite
// store: absent keys told apart, the full integer range, one typed value per key, and keys
// and texts kept byte for byte (also across a reopen, for the store that has a file).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "storage/StoreTestSupport.h"

using engine::KeyValueStore;

namespace {

struct StoreKind {
  const char* name;
  // Makes the store; with `previous`, the one that replaces it after a restart (the memory
  // store has nothing to restart from and hands `previous` back).
  std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir,
                                               std::unique_ptr<KeyValueStore> previous)>
      open;
};

const StoreKind kKinds[] = {
    {"Memory",
     [](const std::filesystem::path&, std::unique_ptr<KeyValueStore> previous)
         -> std::unique_ptr<KeyValueStore> {
       return previous ? std::move(previous) : std::make_unique<engine::MemoryStore>();
     }},
    {"Sqlite",
     [](const std::filesystem::path& dir, std::unique_ptr<KeyValueStore> previous)
         -> std::unique_ptr<KeyValueStore> {
       previous.reset();  // closes the file first, as a restart would
       return std::make_unique<engine::SqliteStore>(dir / "prefs.sqlite");
     }},
};

void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store = GetParam().open(scratch.path(), nullptr); }
  void Restart() { store = GetParam().open(scratch.path(), std::move(store)); }

  storetest::ScratchDir scratch;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreContract, AbsentKeysAreToldApartFromStoredZeroAndEmptyText) {
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing"), std::nullopt);
  EXPECT_EQ(store->GetString("missing"), std::nullopt);

  store->SetInt("zero", 0);
  store->SetString("empty", "");
  Restart();
  EXPECT_TRUE(store->HasKey("zero"));
  EXPECT_EQ(store->GetInt("zero"), 0);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty"), "");
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST_P(StoreContract, IntegersKeepTheirValueAcrossTheWholeRangeAndTheLastWriteWins) {
  const std::int32_t values[] = {std::numeric_limits<std::int32_t>::min(), -5, -1, 0, 1, 15,
                                 std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t v : values) store->SetInt("n" + std::to_string(v), v);
  store->SetInt("GoldCount", 10);
  store->SetInt("GoldCount", 11);
  Restart();
  for (std::int32_t v : values) EXPECT_EQ(store->GetInt("n" + std::to_string(v)), v) << v;
  EXPECT_EQ(store->GetInt("GoldCount"), 11);
}

TEST_P(StoreContract, AKeyHoldsOneValueThatRemembersItsType) {
  store->SetInt("k", 7);
  EXPECT_EQ(store->GetString("k"), std::nullopt);

  store->SetString("k", "7");
  EXPECT_TRUE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("k"), std::nullopt);
  EXPECT_EQ(store->GetString("k"), "7");

  store->SetInt("k", 8);
  Restart();
  EXPECT_EQ(store->GetInt("k"), 8);
  EXPECT_EQ(store->GetString("k"), std::nullopt);
}

TEST_P(StoreContract, KeysAndTextsAreKeptVerbatim) {
  // Each text serves as a key (holding its position) and as a value; keys that differ only in
  // case, by a LIKE wildcard or by a trailing byte must stay apart.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "Plain",
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE prefs; --",
      "\" OR 1=1 --",
      "?1",
      "CurrentLevel_",
      "CurrentLevel%",
      "CurrentLevel0",
      "CurrentLevel00",
      "back\\slash",
      "tab\tnew\nline",
      std::string("nul\0inside", 10),
      "\xC3\xBCnic\xC3\xB8" "de \xE4\xB8\x96\xE7\x95\x8C",
      std::string(10000, 'k'),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store->SetInt(texts[i], static_cast<std::int32_t>(i));
    store->SetString("value:" + texts[i], texts[i]);
  }
  auto check = [&](const char* when) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(store->GetInt(texts[i]), static_cast<std::int32_t>(i)) << when << " key #" << i;
      EXPECT_EQ(store->GetString("value:" + texts[i]), texts[i]) << when << " value #" << i;
    }
    EXPECT_FALSE(store->HasKey("CurrentLevelX")) << when;
    EXPECT_FALSE(store->HasKey("PLAIN")) << when;
    EXPECT_FALSE(store->HasKey("nul")) << when;
  };
  check("before restart");
  Restart();
  check("after restart");
}

TEST_P(StoreContract, KeysListsEveryStoredKeyOnceInByteOrder) {
  EXPECT_TRUE(store->Keys().empty());
  store->SetInt("b", 1);
  store->SetString("a", "x");
  store->SetInt("a", 2);  // a key holds one value: listed once
  store->SetString(std::string("a\0z", 3), "nul");
  store->SetString("\xC3\xBC", "u");
  const std::vector<std::string> want = {"a", std::string("a\0z", 3), "b", "\xC3\xBC"};
  EXPECT_EQ(store->Keys(), want);
  Restart();
  EXPECT_EQ(store->Keys(), want);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
