// The consent screen: asks once whether adverts may use the player's data, stores the answer
// and goes on to the loading screen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GDPR : public engine::Component {
 public:
  static constexpr const char* appName = "Velload Demo";  // what mainText opens with

  // Designer-set panels: the question, and the thanks for each answer.
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> yesPanel;
  engine::Ref<engine::GameObject> noPanel;
  engine::Ref<engine::Text> mainText;
  std::string mainString;  // designer text shown after appName
  engine::Ref<engine::GameObject> privacyButton;  // the privacy-policy link

  // The first time: mainText shows appName followed by mainString.
  void OnEnable() override;
  // The privacy link shows only when the installation names a page for it.
  void Start() override;

  // Stores the answer ("result_gdpr" 1, "result_gdpr_sdk" 1 or 0) and shows its panel.
  void YesButton();
  void NoButton();
  // Opens the installation's privacy-policy page in the system browser; with no address set
  // nothing opens (logged).
  void PrivacyPolicyButton();
  // Goes on to the loading screen.
  void CloseButton();

 private:
  void Answer(bool consent);
  void ShowPanel(engine::GameObject* panel);

  bool textShown_ = false;
};
