// The clothes panel of the home screen: tabs of item cards, the character turned to the viewer
// and turned further by a finger, the stored clothes put back whenever the panel closes, and a
// hand that shows the turning gesture once.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/Customizer.h"

class CustomizerItem;

class PlayerCustomizer : public engine::Component {
 public:
  static engine::Ref<PlayerCustomizer> instance;
  // Set by an advert for the wardrobe: the next home screen opens the panel once it shows.
  static bool openOnArrival;

  // not owned: designer objects of the panel, wired by its builder
  engine::Ref<engine::GameObject> backgroundImage;  // shown behind the panel
  engine::Ref<engine::GameObject> CustomizerPanel;
  engine::Ref<engine::GameObject> OpenButton;  // the home screen's button that opens it
  glm::vec4 activeTabColor{1.0f};
  glm::vec4 passiveTabColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::vector<engine::Ref<engine::GameObject>> tabButtons;  // each with an image
  // One per tab, each with an image and holding a scroll view whose content is a grid of
  // cards.
  std::vector<engine::Ref<engine::GameObject>> panels;
  engine::Ref<engine::GameObject> tutorialHand;
  bool isTutorialShowed = false;
  engine::Ref<Customizer> customizer;  // the character's
  bool isTouched = false;
  glm::vec3 touchBeginPos{0.0f};
  glm::vec3 currentPos{0.0f};
  glm::vec3 playerRotation{0.0f};  // degrees, the character's local angles when a drag began

  void Awake() override;
  void Start() override;

  void OpenPanel();
  void ClosePanel(bool setCamera);
  void DeactiveAll() { ClosePanel(true); }
  void OpenTab(int index);
  // The turn area's drag: one screen pixel to the right turns the character one degree the
  // negative way about its vertical axis.
  void BeginDrag();
  void Drag();
  void ChangeItem(CustomizerItem& customizerItem);
  // Puts the stored clothes of every slot on (the default where nothing, or nothing sound, is
  // stored).
  void WearLastClothes();
  // Marks the stored item of each card's slot on tab `index`.
  void SetupCustomizerPanel(int index);
  void SetSize(engine::GridLayoutGroup& content);
  void setPanelsContentSize();
  // Rows (cards in the first column) and columns of a grid, from the cards' positions.
  static std::pair<int, int> GetColumnAndRow(const engine::GridLayoutGroup& glg);
  void ShowTutorialForCustomizer();
  void CloseTutorialForCustomizer();
  void ActivateButton(bool /*isActive*/) {}

  // The stored item of a slot when it is one of the slot's items, else -1 (nothing stored,
  // or a damaged store, which is logged).
  static int StoredClothes(const Customizer& customizer, int slot);
  // The character's clothes model, found under the character.
  static Customizer* CharacterCustomizer();

 private:
  engine::Routine SizeWhenShown(engine::Ref<engine::GridLayoutGroup> grid);
  engine::Routine OpenWhenHomeShows();
};
