// Saved progress over a memory store: the defaults of a fresh install, the exact key each
// operation reads and writes, the level repair, and the unlock slots of the current world.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

using engine::MemoryStore;
using engine::PlayerPrefs;

namespace {

// Gives a test its own empty MemoryStore behind PlayerPrefs, where the static SaveManager calls
// read and write. The destructor puts back the replaced store and the earlier world order index,
// so nothing a test saves or selects reaches the next one.
class SaveManagerTest : public ::testing::Test {
 protected:
  SaveManagerTest() {
    auto fresh = std::make_unique<MemoryStore>();
    // The raw pointer is taken before the move, because fresh is null afterwards. SetStore returns
    // the store it replaces, which is kept for the destructor.
    store = fresh.get();
    previous = PlayerPrefs::SetStore(std::move(fresh));
  }
  ~SaveManagerTest() override {
    PlayerPrefs::SetStore(std::move(previous));
    Config::WorldOrderIndex(savedOrderIndex);
  }

  // It dangles as soon as a test installs another store, so a test that does so must work through
  // a pointer of its own.
  MemoryStore* store;  // owned by PlayerPrefs while the test runs
  std::unique_ptr<engine::KeyValueStore> previous;
  // Member initialisers run before the constructor body and the test, so this holds the index from
  // before any change. Without an argument WorldOrderIndex reads the index, with one it sets it.
  int savedOrderIndex = Config::WorldOrderIndex();
};

// The order matters here: the store is checked for emptiness before the sound status is read,
// since that read is the one that writes its default.
TEST_F(SaveManagerTest, AFreshInstallReadsAsDefaultsAndOnlyTheSoundReadWrites) {
  for (int world = 0; world <= 5; ++world) {
    EXPECT_EQ(SaveManager::GetLevel(world), 1) << world;
    // GetLevel takes its world as an argument, but the unlock reads take theirs from this index,
    // so it has to be set before they are called.
    Config::WorldOrderIndex(world);
    EXPECT_EQ(SaveManager::GetUnlockWorldValue(), 0) << world;
    EXPECT_EQ(SaveManager::GetUnlockWorldType(), "") << world;
  }
  for (int slot = 0; slot <= 9; ++slot) {
    EXPECT_EQ(SaveManager::GetPlayerClothes(slot), -1) << slot;
    // A missing price reads as -1, which keeps it apart from a stored price of 0.
    EXPECT_EQ(SaveManager::GetCustomizerItemPrice(slot, 0), -1) << slot;
  }
  EXPECT_EQ(SaveManager::GetGoldCount(), 0);
  EXPECT_EQ(SaveManager::GetLastWorldIndex(), 1);
  EXPECT_FALSE(SaveManager::GetIsShowTutorialUsed());
  EXPECT_EQ(store->Count(), 0u) << "reads with a default write nothing";

  EXPECT_TRUE(SaveManager::GetSoundStatus());
  // The first sound read has put 1 under its key, so the count goes from 0 to exactly 1.
  EXPECT_EQ(store->GetInt("soundStatus"), 1);
  EXPECT_EQ(store->Count(), 1u);
}

// A row passes when its key holds the value and the store holds one key in total. A write that
// also touched a second key would make the count 2.
TEST_F(SaveManagerTest, EachWriteGoesToItsOwnKeyAndNowhereElse) {
  using Value = std::variant<int, std::string>;
  struct Case {
    const char* what;
    // Run later, once the row's own store is installed, so building the table writes nothing.
    std::function<void()> write;
    const char* key;
    Value value;
  };
  const Case cases[] = {
      {"SetLevel(0, 7)", [] { SaveManager::SetLevel(0, 7); }, "CurrentLevel0", 7},
      {"SetLevel(3, 12)", [] { SaveManager::SetLevel(3, 12); }, "CurrentLevel3", 12},
      {"SetPlayerClothes(3, 12)", [] { SaveManager::SetPlayerClothes(3, 12); },
       "PlayerClothes_CustomizerType_3", 12},
      {"SetCustomizerItemPrice(3, 7, 250)", [] { SaveManager::SetCustomizerItemPrice(3, 7, 250); },
       "PlayerClothes_CustomizerType_3_7", 250},
      {"SetSoundStatus(false)", [] { SaveManager::SetSoundStatus(false); }, "soundStatus", 0},
      {"SetSoundStatus(true)", [] { SaveManager::SetSoundStatus(true); }, "soundStatus", 1},
      {"SetGoldCount(42)", [] { SaveManager::SetGoldCount(42); }, "GoldCount", 42},
      {"SetUnlockWorldValue(2, 300)", [] { SaveManager::SetUnlockWorldValue(2, 300); },
       "UnlockWorldValue2", 300},
      {"SetUnlockWorldType(4, \"g\")", [] { SaveManager::SetUnlockWorldType(4, "g"); },
       "UnlockWorldType4", std::string("g")},
      {"SetLastWorldIndex(3)", [] { SaveManager::SetLastWorldIndex(3); }, "LastWorldIndex", 3},
      {"SetIsShowTutorialUsed()", [] { SaveManager::SetIsShowTutorialUsed(); },
       "IsShowTutorialUsed", 1},
  };
  for (const Case& c : cases) {
    auto fresh = std::make_unique<MemoryStore>();
    MemoryStore* s = fresh.get();
    // The store returned here is discarded and so destroyed. That gives the row an empty start and
    // leaves the fixture's store pointer unusable for the rest of this test.
    PlayerPrefs::SetStore(std::move(fresh));
    c.write();
    EXPECT_EQ(s->Count(), 1u) << c.what;
    // get_if gives null when the row holds a text, so the type of the expected value decides which
    // getter checks the store.
    if (const int* v = std::get_if<int>(&c.value)) {
      EXPECT_EQ(s->GetInt(c.key), *v) << c.what;
    } else {
      EXPECT_EQ(s->GetString(c.key), std::get<std::string>(c.value)) << c.what;
    }
  }
}

// The rows share one store, and a later row overwrites an earlier one under the same key. A flag
// is true only for a stored 1: both soundStatus = 2 and IsShowTutorialUsed = 2 read as false. A
// stored price of 0 comes back as 0, not as the default -1.
TEST_F(SaveManagerTest, EachReadComesFromItsOwnKeyEveryTime) {
  struct Case {
    const char* key;
    int stored;
    std::function<int()> read;
    int expected;
  };
  const Case cases[] = {
      {"CurrentLevel4", 9, [] { return SaveManager::GetLevel(4); }, 9},
      {"PlayerClothes_CustomizerType_3", 12, [] { return SaveManager::GetPlayerClothes(3); }, 12},
      {"PlayerClothes_CustomizerType_3_7", 0,
       [] { return SaveManager::GetCustomizerItemPrice(3, 7); }, 0},
      {"GoldCount", 250, [] { return SaveManager::GetGoldCount(); }, 250},
      {"LastWorldIndex", 3, [] { return SaveManager::GetLastWorldIndex(); }, 3},
      {"soundStatus", 0, [] { return int(SaveManager::GetSoundStatus()); }, 0},
      {"soundStatus", 2, [] { return int(SaveManager::GetSoundStatus()); }, 0},
      {"IsShowTutorialUsed", 1, [] { return int(SaveManager::GetIsShowTutorialUsed()); }, 1},
      {"IsShowTutorialUsed", 2, [] { return int(SaveManager::GetIsShowTutorialUsed()); }, 0},
  };
  for (const Case& c : cases) {
    store->SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
  }
}

// The store is changed behind SaveManager's back between two rounds of reads. A cached value would
// show up as the old 0 gold, sound on and level 1 instead of 6, off and 4.
TEST_F(SaveManagerTest, NothingIsRememberedBetweenReads) {
  EXPECT_EQ(SaveManager::GetGoldCount(), 0);
  EXPECT_TRUE(SaveManager::GetSoundStatus());
  EXPECT_EQ(SaveManager::GetLevel(1), 1);
  store->SetInt("GoldCount", 6);
  // Overwrites the 1 that the first sound read stored.
  store->SetInt("soundStatus", 0);
  store->SetInt("CurrentLevel1", 4);
  EXPECT_EQ(SaveManager::GetGoldCount(), 6);
  EXPECT_FALSE(SaveManager::GetSoundStatus());
  EXPECT_EQ(SaveManager::GetLevel(1), 4);
}

TEST_F(SaveManagerTest, ALevelBelowOneIsRepairedInTheStoreOnTheReadThatFindsIt) {
  for (int stored : {0, -5, INT_MIN}) {
    store->SetInt("CurrentLevel3", stored);
    // World 2 gets the same bad value as a control: reading world 3 must leave it as it is.
    store->SetInt("CurrentLevel2", stored);
    EXPECT_EQ(SaveManager::GetLevel(3), 1) << stored;
    EXPECT_EQ(store->GetInt("CurrentLevel3"), 1) << stored;
    EXPECT_EQ(store->GetInt("CurrentLevel2"), stored) << "other worlds wait for their own read";
  }
  // 1 is the lowest level that stands without repair.
  store->SetInt("CurrentLevel3", 1);
  EXPECT_EQ(SaveManager::GetLevel(3), 1);
  EXPECT_EQ(SaveManager::GetLevel(5), 1);
  EXPECT_FALSE(store->HasKey("CurrentLevel5")) << "an absent level is not written";
}

// Slots 0 to 3 hold 100 to 103, and slot 4 goes from 104 to 700 in the final write. Reading slot 0
// must then give 100; a 700 there would mean the read followed the last write.
TEST_F(SaveManagerTest, UnlockReadsFollowTheCurrentWorldOrderIndexNotTheLastWrite) {
  for (int index = 0; index <= 4; ++index) {
    SaveManager::SetUnlockWorldValue(index, 100 + index);
    SaveManager::SetUnlockWorldType(index, index < 2 ? "l" : "g");
  }
  SaveManager::SetUnlockWorldValue(4, 700);  // the last write is elsewhere
  for (int index = 0; index <= 4; ++index) {
    Config::WorldOrderIndex(index);
    EXPECT_EQ(SaveManager::GetUnlockWorldValue(), index == 4 ? 700 : 100 + index) << index;
    EXPECT_EQ(SaveManager::GetUnlockWorldType(), index < 2 ? "l" : "g") << index;
  }
  // No loop above wrote slot 5, so both reads fall back to their defaults.
  Config::WorldOrderIndex(5);  // the test world has no unlock slot of its own
  EXPECT_EQ(SaveManager::GetUnlockWorldValue(), 0);
  EXPECT_EQ(SaveManager::GetUnlockWorldType(), "");
}

// The worn item of slot 3 ends its key in "_3", the price of its item 7 in "_3_7". Wearing item 5
// therefore gives that item no price, and it still reads as -1.
TEST_F(SaveManagerTest, TheWornItemOfASlotAndThePriceOfItsItemsAreDifferentKeys) {
  SaveManager::SetPlayerClothes(3, 5);
  SaveManager::SetCustomizerItemPrice(3, 7, 0);
  EXPECT_EQ(SaveManager::GetPlayerClothes(3), 5);
  EXPECT_EQ(SaveManager::GetCustomizerItemPrice(3, 7), 0);
  EXPECT_EQ(SaveManager::GetCustomizerItemPrice(3, 5), -1);
  EXPECT_EQ(SaveManager::GetPlayerClothes(37), -1) << "\"_37\" is not \"_3_7\"";
  EXPECT_EQ(SaveManager::GetCustomizerItemPrice(37, 0), -1);
}

TEST_F(SaveManagerTest, ATextWhereANumberBelongsReadsAsTheDefault) {
  store->SetString("CurrentLevel0", "5");
  store->SetString("GoldCount", "100");
  store->SetString("soundStatus", "0");
  // The text "5" is not converted to a number: the level reads as 1, just as if the key were
  // absent.
  EXPECT_EQ(SaveManager::GetLevel(0), 1);
  EXPECT_EQ(SaveManager::GetGoldCount(), 0);
  EXPECT_TRUE(SaveManager::GetSoundStatus());
  // The sound read has replaced the text "0" with the number 1, as it does on a fresh install.
  EXPECT_EQ(store->GetInt("soundStatus"), 1) << "sound starts on and is stored as a number";
}

// Compares constants with literals and needs no store, hence no fixture. Changing one of these
// texts would leave values saved under the old key unread.
TEST(SaveKeys, KeysUsedOutsideSaveManagerKeepTheirTexts) {
  // These texts are what earlier installs have on disk.
  EXPECT_EQ(SaveKeys::deviceIDSended, "Game.deviceIDSended");
  EXPECT_EQ(SaveKeys::deviceID, "Game.deviceID");
  EXPECT_EQ(SaveKeys::userID, "Game.userID");
  EXPECT_EQ(SaveKeys::hash, "Game.hash");
  EXPECT_EQ(SaveKeys::resultGdpr, "result_gdpr");
  EXPECT_EQ(SaveKeys::resultGdprSdk, "result_gdpr_sdk");
}

}  // namespace
