// The installation's settings: the built-in defaults, a settings file over them, where the
// file is looked for, and one log line with the default for each thing that is wrong.
#include "services/InstallSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Upper and lower case are mixed on purpose: the key is compared with the loaded value as it
// stands, so a loader that changed the case of the digits would fail.
const char* const kKey = "0123456789abcdef0123456789ABCDEF0123456789abcdef";  // 48 digits

// Puts an environment variable back as it was.
class EnvVar {
 public:
  // The old value is copied into a string because a later setenv of the same name may invalidate
  // the pointer getenv returned.
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  // A variable that did not exist is removed again rather than set to an empty string, since the
  // two are different states to getenv.
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void Set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
  void Unset() { ::unsetenv(name_); }

 private:
  // Held as a bare pointer, so the name must outlive this object; the string literals used below
  // do.
  const char* name_;
  // Empty when the variable was not set at all, as opposed to set to "".
  std::optional<std::string> old_;
};

// Gives each test its own directory and points both environment variables into it, so the settings
// of whoever runs the tests cannot influence a result.
class InstallSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(TRAILMAZE_BINARY_DIR) / "test-net-settings" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that stopped before TearDown may have left files here, and a stale settings file would
    // change what Load finds.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The two directories are named but not created, so no user's file exists until a test writes
    // one.
    xdg_.Set((dir_ / "xdg").string());
    home_.Set((dir_ / "home").string());
  }
  void TearDown() override {
    // Load replaces the process-wide current settings, which would otherwise leak into the next
    // test in the same process.
    InstallSettings::Set(InstallSettings::Defaults());
    fs::remove_all(dir_);
  }
  // Creates missing parent directories first. The stream is a temporary, so it is flushed and
  // closed at the end of its statement and the file is complete before its path is returned.
  std::string Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  fs::path dir_;
  // These members save the old values when the fixture is constructed, before SetUp overwrites
  // them, and put them back when it is destroyed, after TearDown.
  EnvVar xdg_{"XDG_CONFIG_HOME"};
  EnvVar home_{"HOME"};
  engine::LogCapture log_;
};

TEST_F(InstallSettingsTest, TheBuiltInSettingsTurnEveryServiceOffAndShowOurOwnAdverts) {
  const InstallSettings d = InstallSettings::Defaults();
  for (const std::string* address : {&d.backendUrl, &d.levelServerUrl, &d.remoteConfigUrl,
                                     &d.analyticsUrl, &d.privacyPolicyUrl}) {
    EXPECT_EQ(*address, "");
  }
  EXPECT_EQ(d.adProvider, "house");
  EXPECT_EQ(d.adAppKey, "");
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(InstallSettingsTest, AFileSetsEveryKeyAndBaseAddressesLoseTheirTrailingSlash) {
  // The raw string is cut in two to splice in kKey. The std::string around the first half is
  // needed because two character pointers cannot be added.
  const std::string text = std::string(R"({
    "backendUrl": "http://127.0.0.1:8080/",
    "levelServerUrl": "https://levels.example.org/trail//",
    "remoteConfigUrl": "http://127.0.0.1:8080/config",
    "analyticsUrl": "http://127.0.0.1:8080/events/",
    "adProvider": "none",
    "adAppKey": ")") + kKey + R"(",
    "privacyPolicyUrl": "https://example.org/privacy/",
    "storePageUrl": "market://details?id=org.example.game",
    "storePageWebUrl": "https://store.example.org/game"
  })";
  const InstallSettings s = InstallSettings::FromJson(text, InstallSettings::Defaults(), "f");
  EXPECT_EQ(s.backendUrl, "http://127.0.0.1:8080");
  // Both slashes of "trail//" go, not just the last one.
  EXPECT_EQ(s.levelServerUrl, "https://levels.example.org/trail");
  EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:8080/config");
  EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:8080/events/");  // a whole address, as given
  EXPECT_EQ(s.adProvider, "none");
  EXPECT_EQ(s.adAppKey, kKey);
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/privacy/");
  EXPECT_EQ(s.storePageUrl, "market://details?id=org.example.game");
  EXPECT_EQ(s.storePageWebUrl, "https://store.example.org/game");
  EXPECT_TRUE(log_.lines.empty());
}

// Each bad value: one line naming the source and the key, the value before kept, and the
// file's good values still taken.
TEST_F(InstallSettingsTest, EachBadValueGetsOneLogLineAndKeepsTheValueBefore) {
  struct Case {
    // Has no braces of its own; the loop below wraps it into a whole document.
    const char* entry;  // one "key": value pair
    const char* key;
  };
  // Covers wrong types, a missing or unaccepted scheme, an empty host, spaces, a 47-digit key, a
  // 48-character key ending in "g", and "backendURL", which differs from the real key in case
  // alone. The javascript entry needs the ~ delimiter because its text contains )" and would end a
  // plain raw string early.
  const Case cases[] = {
      {R"("backendUrl": 8080)", "backendUrl"},
      {R"("backendUrl": "127.0.0.1:8080")", "backendUrl"},
      {R"("backendUrl": "file:///etc/passwd")", "backendUrl"},
      {R"("levelServerUrl": "http://")", "levelServerUrl"},
      {R"("remoteConfigUrl": "http://host/a b")", "remoteConfigUrl"},
      {R"~("analyticsUrl": "javascript:alert(1)")~", "analyticsUrl"},
      {R"("privacyPolicyUrl": null)", "privacyPolicyUrl"},
      {R"("storePageUrl": "market:details")", "storePageUrl"},
      {R"("storePageUrl": "mar ket://details")", "storePageUrl"},
      {R"("storePageWebUrl": "market://details?id=x")", "storePageWebUrl"},
      {R"("adProvider": "mediation")", "adProvider"},
      {R"("adProvider": "House")", "adProvider"},
      {R"("adAppKey": "0123456789abcdef0123456789abcdef0123456789abcde")", "adAppKey"},
      {R"("adAppKey": "0123456789abcdef0123456789abcdef0123456789abcdeg")", "adAppKey"},
      {R"("adAppKey": ["0123"])", "adAppKey"},
      {R"("backendURL": "http://127.0.0.1")", "backendURL"},
  };
  // The addresses and the key differ from the built-in values, so falling back to the defaults
  // instead of to this base would be noticed.
  InstallSettings base;
  base.backendUrl = "http://before";
  base.levelServerUrl = "http://before";
  base.remoteConfigUrl = "http://before/config";
  base.analyticsUrl = "http://before/events";
  base.privacyPolicyUrl = "https://before/privacy";
  base.storePageUrl = "market://before";
  base.storePageWebUrl = "https://before/store";
  base.adProvider = "house";
  base.adAppKey = kKey;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    log_.lines.clear();
    // A good value beside the bad one, of another key, still applies.
    const bool provider = std::string(c.key) == "adProvider";
    InstallSettings expected = base;
    std::string text = std::string("{") + c.entry;
    // The good value must belong to another key than the bad one, or the document would hold
    // adProvider twice. Here an empty adAppKey is the good value and must replace kKey.
    if (provider) {
      text += R"(, "adAppKey": ""})";
      expected.adAppKey = "";
    } else {
      text += R"(, "adProvider": "none"})";
      expected.adProvider = "none";
    }
    const InstallSettings s = InstallSettings::FromJson(text, base, "my.json");
    // An ASSERT, because lines[0] is read next and would be out of range if nothing was logged.
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].text.find("my.json"), std::string::npos) << log_.lines[0].text;
    EXPECT_NE(log_.lines[0].text.find(c.key), std::string::npos) << log_.lines[0].text;
    EXPECT_EQ(s.backendUrl, expected.backendUrl);
    EXPECT_EQ(s.levelServerUrl, expected.levelServerUrl);
    EXPECT_EQ(s.remoteConfigUrl, expected.remoteConfigUrl);
    EXPECT_EQ(s.analyticsUrl, expected.analyticsUrl);
    EXPECT_EQ(s.privacyPolicyUrl, expected.privacyPolicyUrl);
    EXPECT_EQ(s.storePageUrl, expected.storePageUrl);
    EXPECT_EQ(s.storePageWebUrl, expected.storePageWebUrl);
    EXPECT_EQ(s.adProvider, expected.adProvider);
    EXPECT_EQ(s.adAppKey, expected.adAppKey);
  }
}

TEST_F(InstallSettingsTest, ADocumentThatIsNoObjectGetsOneLogLineAndTheDefaults) {
  // The third text lacks its closing brace: a complete pair stands before the break, yet
  // backendUrl must stay empty, so nothing is taken from a half-read document.
  for (const char* text : {"", "not json", R"({"backendUrl": "http://x")", "[1, 2]", "\"x\"",
                           "null"}) {
    SCOPED_TRACE(text);
    log_.lines.clear();
    const InstallSettings s = InstallSettings::FromJson(text, InstallSettings::Defaults(), "f");
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(s.backendUrl, "");
    EXPECT_EQ(s.adProvider, "house");
  }
}

// Where the settings come from: the file given, else the user's file (XDG, else HOME), else
// the built-in ones. Only a file that was asked for or found but is unusable is logged.
TEST_F(InstallSettingsTest, LoadTakesTheGivenFileElseTheUsersElseTheBuiltInOnes) {
  const std::string good = R"({"backendUrl": "http://given"})";
  const fs::path xdgFile = dir_ / "xdg" / "trailmaze" / "settings.json";
  const fs::path homeFile = dir_ / "home" / ".config" / "trailmaze" / "settings.json";
  struct Case {
    const char* what;
    // `given` passes a path to Load and `givenExists` decides whether that file is written, so a
    // missing file can be asked for.
    bool given, givenExists, xdgSet, xdgFile, homeFile;
    const char* xdgText;
    const char* backend;
    std::size_t logLines;
  };
  // There is no falling through to the next place: a missing given file yields the defaults
  // although both user files exist, and a set XDG directory without a file hides the one under
  // HOME.
  const Case cases[] = {
      {"given file", true, true, true, true, true, nullptr, "http://given", 0},
      {"given file missing", true, false, true, true, true, nullptr, "", 1},
      {"xdg file", false, false, true, true, true, nullptr, "http://xdg", 0},
      {"home file without xdg", false, false, false, false, true, nullptr, "http://home", 0},
      {"xdg set, no file there", false, false, true, false, true, nullptr, "", 0},
      {"no file anywhere", false, false, false, false, false, nullptr, "", 0},
      {"xdg file not json", false, false, true, true, false, "{oops", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the previous case must go, or they would be found in a case that expects none.
    fs::remove_all(dir_ / "xdg");
    fs::remove_all(dir_ / "home");
    fs::remove(dir_ / "given.json");
    if (c.xdgFile) Write(xdgFile, c.xdgText ? c.xdgText : R"({"backendUrl": "http://xdg"})");
    if (c.homeFile) Write(homeFile, R"({"backendUrl": "http://home"})");
    if (c.givenExists) Write(dir_ / "given.json", good);
    if (c.xdgSet) {
      xdg_.Set((dir_ / "xdg").string());
    } else {
      xdg_.Unset();
    }
    // Clears what the previous case loaded, so a Load that stored nothing could not pass on old
    // values.
    InstallSettings::Set(InstallSettings{});
    log_.lines.clear();
    const InstallSettings& s =
        InstallSettings::Load(c.given ? (dir_ / "given.json").string() : std::string());
    // Load returns a reference to the current settings themselves, not to a copy.
    EXPECT_EQ(&s, &InstallSettings::Current());
    EXPECT_EQ(s.backendUrl, c.backend);
    EXPECT_EQ(s.adProvider, "house");
    EXPECT_EQ(log_.lines.size(), c.logLines);
  }
}

TEST_F(InstallSettingsTest, AFileThatCannotBeASettingsFileIsRefusedWithOneLine) {
  const fs::path big = dir_ / "big.json";
  // Well-formed JSON with a usable address, just over 100000 bytes long, so the empty backendUrl
  // expected below shows the whole file was refused for its size.
  Write(big, "{\"backendUrl\": \"http://x\", \"pad\": \"" + std::string(100000, 'p') + "\"}");
  const fs::path folder = dir_ / "folder.json";
  // A directory with a file's name: the path exists but holds no text to read.
  fs::create_directories(folder);
  for (const fs::path& path : {big, folder}) {
    SCOPED_TRACE(path.filename().string());
    log_.lines.clear();
    EXPECT_EQ(InstallSettings::Load(path.string()).backendUrl, "");
    EXPECT_EQ(log_.lines.size(), 1u);
  }
}

TEST_F(InstallSettingsTest, TheUsersFileIsUnderXdgConfigHomeElseUnderHome) {
  // No such directories are needed, as the test compares the path text and loads nothing.
  xdg_.Set("/cfg");
  home_.Set("/home/player");
  EXPECT_EQ(InstallSettings::UserFilePath(), "/cfg/trailmaze/settings.json");
  xdg_.Set("relative/dir");  // not absolute: ignored
  EXPECT_EQ(InstallSettings::UserFilePath(), "/home/player/.config/trailmaze/settings.json");
  xdg_.Unset();
  EXPECT_EQ(InstallSettings::UserFilePath(), "/home/player/.config/trailmaze/settings.json");
  home_.Unset();
  // With neither variable to build on, the result is an empty path.
  EXPECT_EQ(InstallSettings::UserFilePath(), "");
}

}  // namespace
