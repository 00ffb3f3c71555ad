// Remote values read over the configuration record: every key in its order, the remote
// defaults, the drag lift from the screen, values that cannot be used (kept, one line each, the
// rest of the document still applied), short lists, the unlock copies in the saved state, and
// numbers read the same under a locale that writes decimals with a comma.
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "game/GameTestFixture.h"
#include "services/Config.h"
#include "services/InstallSettings.h"
#include "services/RemoteConfig.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

namespace {

using Values = std::map<std::string, std::string>;

class RemoteValuesTest : public GameTest {
 protected:
  RemoteValuesTest() {
    // A fixed height makes the lift predictable: it is the height divided by the configured
    // number, so 1920 / 12 = 160.
    engine::Screen::Set(1080, 1920);
    Config::ResetToDefaults();  // the lift follows the screen just set
  }
  ~RemoteValuesTest() override { RemoteConfig::DefaultInstance().Reset(); }

  // As the loading bar applies them: the values, then their unlock copies.
  static void Apply(const Values& values) {
    Config::SetRemoteConfigValues([&values](const std::string& key) -> std::optional<std::string> {
      const auto found = values.find(key);
      if (found == values.end()) return std::nullopt;
      return found->second;
    });
    SaveManager::CopyUnlockWorlds();
  }
  int Warnings() const { return static_cast<int>(log.Texts(engine::LogType::Warning).size()); }
  std::optional<int> StoredUnlockValue(int index) {
    return store().GetInt(SaveKeys::UnlockWorldValue(index));
  }
};

// Sends the default table back in as if it were a remote document. The results differ from the
// built-in values, for example the order 1 to 5 against the built-in 2, 1, 5, 4, 3, so a document
// that was ignored would be noticed.
TEST_F(RemoteValuesTest, TheRemoteDefaultsReplaceTheBuiltInValuesAndFillTheUnlockCopies) {
  Values defaults;
  for (const auto& [key, value] : Config::RemoteDefaults()) defaults[key] = value;
  Apply(defaults);

  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20, 200, 50, 500}));
  EXPECT_EQ(Config::unlockWorldType, (std::vector<std::string>{"l", "l", "g", "g", "g"}));
  EXPECT_FLOAT_EQ(Config::handleDistance, 160.0f);
  EXPECT_FLOAT_EQ(Config::playerMovementSpeed, 0.3f);
  EXPECT_FLOAT_EQ(Config::playerRotateSpeed, 0.15f);
  EXPECT_EQ(Config::remoteLeveltext, Config::BuiltInLevelText());
  EXPECT_EQ(Config::InterAdDelay, 60);
  EXPECT_EQ(Config::hintRemintTime, 25);
  // Both unlock lists have five entries, and each entry must also be in the saved state under its
  // own index.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StoredUnlockValue(i), Config::unlockWorldValues[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(store().GetString(SaveKeys::UnlockWorldType(i)),
              Config::unlockWorldType[static_cast<std::size_t>(i)])
        << i;
  }
  EXPECT_EQ(Warnings(), 0);
}

// The lookup writes down each key it is asked for, repeats included, so comparing the two lists
// checks completeness, order and single reading at once.
TEST_F(RemoteValuesTest, EveryKeyIsReadOnceInTheTablesOrder) {
  std::vector<std::string> asked;
  Config::SetRemoteConfigValues([&asked](const std::string& key) -> std::optional<std::string> {
    asked.push_back(key);
    return std::nullopt;
  });
  std::vector<std::string> expected;
  for (const auto& entry : Config::RemoteDefaults()) expected.push_back(entry.first);
  EXPECT_EQ(asked, expected);
  // The size and both ends are fixed here because the comparison above takes its expectation from
  // the same table and would not notice a key dropped from it.
  EXPECT_EQ(expected.size(), 17u);
  EXPECT_EQ(expected.front(), "remoteLeveltext");
  EXPECT_EQ(expected.back(), "worldsOrder");
}

// Covers the spellings that must be accepted without a warning: spaces around a number, a leading
// plus, an exponent, and a negative or zero whole number.
TEST_F(RemoteValuesTest, TheRemoteValuesTakeEffectAsWritten) {
  Apply({{"playerMovementSpeed", " 0.45 "},
         {"handleDistance", "10"},
         {"maxTutorialLevelID", "+4"},
         {"minCameraSize", "7.5"},
         {"environmentRate", "1e-1"},
         {"homeSceneEnvironmentRate", "0.25"},
         {"hintButtonPosition", "r"},
         {"gotoWorldButton", "0"},
         {"unableBlockColorOn", "0"},
         {"nextWorldPopup", "0"},
         {"hintRemintTime", "-3"},
         {"InterAdDelay", "0"},
         {"remoteLeveltext", "{}"},
         {"unlockWorldType", "g/l//x"},
         {"worldsOrder", "2/1/5/4/3"}});
  EXPECT_FLOAT_EQ(Config::playerMovementSpeed, 0.45f);
  EXPECT_FLOAT_EQ(Config::handleDistance, 192.0f) << "1920 px high / 10";
  EXPECT_EQ(Config::maxTutorialLevelID, 4);
  EXPECT_FLOAT_EQ(Config::minCameraSize, 7.5f);
  EXPECT_FLOAT_EQ(Config::environmentRate, 0.1f);
  EXPECT_FLOAT_EQ(Config::homeSceneEnvironmentRate, 0.25f);
  EXPECT_EQ(Config::hintButtonPosition, "r");
  // The three switches arrive as text, and "0" reads as off.
  EXPECT_FALSE(Config::GotoWorldButton());
  EXPECT_FALSE(Config::UnableBlockColorOn());
  EXPECT_FALSE(Config::NextWorldPopup());
  EXPECT_EQ(Config::hintRemintTime, -3);
  EXPECT_EQ(Config::InterAdDelay, 0);
  EXPECT_EQ(Config::remoteLeveltext, "{}");
  // The list of types is split without judging its parts: the empty part between two slashes and
  // the unknown "x" are kept, whereas a list of numbers with an empty part is refused.
  EXPECT_EQ(Config::unlockWorldType, (std::vector<std::string>{"g", "l", "", "x"}));
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{2, 1, 5, 4, 3}));
  EXPECT_EQ(Warnings(), 0);
}

// One value that cannot be used: the field keeps its value, one warning names the key, and a
// good value in the same document still applies.
TEST_F(RemoteValuesTest, AValueThatCannotBeUsedKeepsItsFieldAndTheRestStillApplies) {
  // `kept` tells whether the field named by `key` still has its built-in value after the document
  // was applied.
  struct Case {
    const char* key;
    const char* value;
    std::function<bool()> kept;
  };
  // Compared exactly, without a tolerance: a refused value must leave the field untouched, not
  // merely close.
  const auto speedKept = [] { return Config::playerMovementSpeed == 0.3f; };
  const auto liftKept = [] { return Config::handleDistance == 160.0f; };
  const auto delayKept = [] { return Config::InterAdDelay == 60; };
  // The order has to name each of the worlds 1 to 5 once, so the cases below try too few, too
  // many, a repeat, a 0, a letter and a trailing slash.
  const auto orderKept = [] { return Config::worldsOrder == std::vector<int>{2, 1, 5, 4, 3}; };
  const auto unlockKept = [] {
    return Config::unlockWorldValues == std::vector<int>{0, 15, 300, 500, 700};
  };
  // Some cases fail only by size: 1e39 is beyond the largest float, about 3.4e38, and 99999999999
  // does not fit a 32-bit int. For the lift, 1e-44 is a valid float, but 1920 divided by it
  // overflows to infinity, and 0 cannot be divided by at all.
  const std::vector<Case> cases = {
      {"playerMovementSpeed", "abc", speedKept},
      {"playerMovementSpeed", "", speedKept},
      {"playerMovementSpeed", "nan", speedKept},
      {"playerMovementSpeed", "inf", speedKept},
      {"playerMovementSpeed", "-infinity", speedKept},
      {"playerMovementSpeed", "1e39", speedKept},
      {"playerMovementSpeed", "0,3", speedKept},
      {"playerMovementSpeed", "0.3abc", speedKept},
      {"playerMovementSpeed", "+-0.3", speedKept},
      {"playerMovementSpeed", "0x1p-2", speedKept},
      {"handleDistance", "0", liftKept},
      {"handleDistance", "-0", liftKept},
      {"handleDistance", "-12", liftKept},
      {"handleDistance", "1e-44", liftKept},
      {"handleDistance", "twelve", liftKept},
      {"InterAdDelay", "2.5", delayKept},
      {"InterAdDelay", "99999999999", delayKept},
      {"InterAdDelay", "6 0", delayKept},
      {"worldsOrder", "1/2/3/4", orderKept},
      {"worldsOrder", "1/2/3/4/5/6", orderKept},
      {"worldsOrder", "1/2/3/4/4", orderKept},
      {"worldsOrder", "0/1/2/3/4", orderKept},
      {"worldsOrder", "1/2/x/4/5", orderKept},
      {"worldsOrder", "1/2/3/4/5/", orderKept},
      {"worldsOrder", "", orderKept},
      {"unlockWorldValue", "0/x/200", unlockKept},
      {"unlockWorldValue", "0//200", unlockKept},
      {"unlockWorldValue", "0/20/", unlockKept},
      {"unlockWorldValue", "", unlockKept},
      {"unlockWorldValue", "0/1.5", unlockKept},
  };
  for (const Case& c : cases) {
    // Each case starts from the built-in values and an empty log; otherwise a value or a warning
    // from the case before would count towards this one.
    Config::ResetToDefaults();
    log.lines.clear();
    // `minCameraSize` travels along as the good value that must survive its bad neighbour.
    Apply({{c.key, c.value}, {"minCameraSize", "7"}});
    EXPECT_TRUE(c.kept()) << c.key << " = \"" << c.value << "\"";
    const auto warnings = log.Texts(engine::LogType::Warning);
    // Must stop here on a wrong count, because the next line reads the first warning.
    ASSERT_EQ(warnings.size(), 1u) << c.key << " = \"" << c.value << "\"";
    EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
    EXPECT_FLOAT_EQ(Config::minCameraSize, 7.0f) << c.key << " = \"" << c.value << "\"";
  }
}

TEST_F(RemoteValuesTest, AShortUnlockListWritesOnlyItsOwnSlotsAndLeavesLaterOnesStored) {
  // Two slots are filled beforehand, both past the end of the short list, and slot 3 is left
  // unwritten: the list must neither clear the old values nor invent one.
  store().SetInt(SaveKeys::UnlockWorldValue(2), 777);
  store().SetInt(SaveKeys::UnlockWorldValue(4), 999);
  Apply({{"unlockWorldValue", "0/20"}});
  // The new list replaces the old one whole; it is not filled up from the five built-in entries.
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20}));
  EXPECT_EQ(StoredUnlockValue(0), 0);
  EXPECT_EQ(StoredUnlockValue(1), 20);
  EXPECT_EQ(StoredUnlockValue(2), 777);
  EXPECT_EQ(StoredUnlockValue(3), std::nullopt);
  EXPECT_EQ(StoredUnlockValue(4), 999);
}

// The home panel opens worlds from the saved copies: a refused list must still leave the
// copies of the list in force, or the second world would never open.
TEST_F(RemoteValuesTest, ARefusedUnlockListStillWritesTheCopiesOfTheListInForce) {
  // The first document puts a good list in force; the second then breaks one entry of it, which
  // refuses the whole list and not just that entry. The types in the same document are judged
  // separately and do take effect.
  Apply({{"unlockWorldValue", "0/20/200/50/500"}});
  Apply({{"unlockWorldValue", "0/twenty/200/50/500"}, {"unlockWorldType", "l/g"}});
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20, 200, 50, 500}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StoredUnlockValue(i), Config::unlockWorldValues[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(store().GetString(SaveKeys::UnlockWorldType(1)), "g");

  // A fresh install whose first document is refused gets the built-in list.
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
  // The store is new, but the list in force lives in `Config` and would still be the one applied
  // above; the reset brings back the built-in list that a fresh install has.
  Config::ResetToDefaults();
  Apply({{"unlockWorldValue", "?"}});
  // Compared with the list in force, which is the built-in one again, so the copies must have been
  // written although the only document was refused.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StoredUnlockValue(i), Config::unlockWorldValues[static_cast<std::size_t>(i)]) << i;
  }
}

// A locale that writes decimals with a comma and groups with a dot.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A single character with the value 3, meaning groups of three digits; the digit '3' would mean
  // groups of 51.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(RemoteValuesTest, NumbersReadTheSameUnderALocaleThatWritesACommaForDecimals) {
  // The locale takes over the facet and deletes it with its last user, so the `new` needs no
  // matching delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(),
                                                               new CommaDecimals));
  // Created after the switch because a stream takes the global locale at construction; its output
  // proves below that the comma was really in use.
  std::ostringstream written;
  written << 0.5;
  // Each value would come out differently if the locale were followed: "0,2" would become a valid
  // 0.2, and "1.000" would be read as one thousand.
  Apply({{"playerMovementSpeed", "0.3"}, {"playerRotateSpeed", "0,2"}, {"minCameraSize", "1.000"}});
  // Put back before the first expectation, so the checks and the tests after this one run under
  // the usual locale.
  std::locale::global(previous);

  EXPECT_EQ(written.str(), "0,5") << "the locale is really in force";
  EXPECT_FLOAT_EQ(Config::playerMovementSpeed, 0.3f);
  EXPECT_FLOAT_EQ(Config::playerRotateSpeed, 0.15f) << "a comma is no decimal separator";
  EXPECT_FLOAT_EQ(Config::minCameraSize, 1.0f) << "a dot is the decimal separator, never a group";
}

TEST_F(RemoteValuesTest, WithoutArgumentsTheValuesComeFromTheRemoteConfigurationService) {
  RemoteConfig& service = RemoteConfig::DefaultInstance();
  // Starts from an empty service, so the first call without arguments finds no values and must act
  // like the empty map before it: everything kept, no warning.
  service.Reset();
  Apply({});
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{2, 1, 5, 4, 3})) << "no values: all kept";
  Config::SetRemoteConfigValues();
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{2, 1, 5, 4, 3}));
  EXPECT_EQ(Warnings(), 0);

  // Once the service has defaults, the same call without arguments picks them up, which shows
  // where it reads from; the order and the unlock list both change from their built-in values.
  service.SetDefaults(Config::RemoteDefaults());
  Config::SetRemoteConfigValues();
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20, 200, 50, 500}));
}

}  // namespace
