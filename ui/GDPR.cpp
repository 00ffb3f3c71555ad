// The consent screen's answers, its privacy link and the way on.
#include "ui/GDPR.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "services/InstallSettings.h"
#include "services/SaveKeys.h"
#include "ui/loading.h"

// Takes the player from the consent question to the loading scene. Both answer buttons go through
// Answer, which stores the result and swaps the question for the matching panel. CloseButton loads
// the next scene and stores nothing itself.
void GDPR::Start() {
  if (privacyButton) privacyButton->SetActive(!InstallSettings::Current().privacyPolicyUrl.empty());
}

void GDPR::OnEnable() {
  // Enabling the object again leaves the text alone.
  if (textShown_) return;
  textShown_ = true;
  if (mainText) {
    mainText->SetText(std::string(appName) + mainString);
  } else {
    engine::Log::Warning("GDPR: no text to ask the question in");
  }
}

void GDPR::YesButton() { Answer(true); }

void GDPR::NoButton() { Answer(false); }

void GDPR::Answer(bool consent) {
  // The first key is 1 after either answer, so it records that the question was answered; only the
  // second tells yes from no.
  engine::PlayerPrefs::SetInt(SaveKeys::resultGdpr, 1);
  engine::PlayerPrefs::SetInt(SaveKeys::resultGdprSdk, consent ? 1 : 0);
  if (mainPanel) mainPanel->SetActive(false);
  ShowPanel(consent ? yesPanel.get() : noPanel.get());
}

void GDPR::ShowPanel(engine::GameObject* panel) {
  // With no panel wired the answer is already stored, but nothing replaces the question.
  if (!panel) return;
  panel->SetActive(true);
  // As the game's popups do: in with a little overshoot.
  panel->transform().SetLocalScale(glm::vec3(0.9f));
  engine::TweenScale(panel->transform(), glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
}

void GDPR::PrivacyPolicyButton() {
  const std::string& url = InstallSettings::Current().privacyPolicyUrl;
  if (url.empty()) {
    engine::Log::Warning("GDPR: this installation names no privacy-policy page; nothing opens");
    return;
  }
  engine::Platform* platform = engine::Platform::Current();
  // The null test comes first, so a missing platform and a failed open end in the same warning.
  if (!platform || !platform->OpenURL(url)) {
    engine::Log::Warning("GDPR: the privacy-policy page could not be opened: " + url);
  }
}

void GDPR::CloseButton() { engine().LoadScene(loading::loadingScene); }
