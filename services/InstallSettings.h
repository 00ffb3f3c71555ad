// Where this installation's services live and which advertising it shows: read from a settings
// file at start-up, never written into the code. An empty address turns that service off:
// nothing is requested and the game plays offline with its built-in values.
//
// Use: `const InstallSettings& s = InstallSettings::Current(); if (!s.backendUrl.empty()) ...`.
// The game loads them once in main (Load); tests put their own with Set.
#pragma once

#include <string>
#include <string_view>

struct InstallSettings {
  // Base addresses, http:// or https://, without a trailing "/" (one given is dropped).
  std::string backendUrl;      // the backend; reports go to backendUrl + "/api/user/hit"...
  std::string levelServerUrl;  // the level server; the test world's text is at + "/level/json/test"
  std::string remoteConfigUrl;  // GET of the remote-configuration document
  std::string analyticsUrl;     // POST of the analytics batches
  std::string adProvider = "house";  // "house" (our own in-game adverts) or "none"
  std::string adAppKey;              // the advertising application key: 48 hex digits, or empty
  std::string privacyPolicyUrl;      // the page the consent screen links to; empty: no link
  // The game's store page that "RATE US" opens: the store app's own link where the platform
  // opens app links, and its https form where only web addresses open (the browser).
  std::string storePageUrl;
  std::string storePageWebUrl;

  // The settings in force: what Load or Set put, else the built-in defaults.
  static const InstallSettings& Current();
  static void Set(InstallSettings settings);
  // The built-in defaults (data/install_settings.json): every service address empty, provider
  // "house", the game's store page.
  static InstallSettings Defaults();

  // Reads a settings document over `base`: each good key replaces base's value; a bad value,
  // an unknown key or a document that is no JSON object gets one log line naming `source` and
  // keeps base's value. Keys left out keep base's value.
  static InstallSettings FromJson(std::string_view text, const InstallSettings& base,
                                  std::string_view source);
  // The file given (--settings) when not empty, else UserFilePath() when it exists, else the
  // defaults; a file that cannot be read gets one log line and the defaults. Sets and returns
  // the settings in force.
  static const InstallSettings& Load(const std::string& explicitPath);
  // $XDG_CONFIG_HOME/trailmaze/settings.json, else $HOME/.config/trailmaze/settings.json;
  // empty when neither variable is set.
  static std::string UserFilePath();
};
