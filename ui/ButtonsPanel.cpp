// The in-game buttons' hooks: the panel registers itself, and the calls keep their places.
#include "ui/ButtonsPanel.h"

#include "engine/core/Singleton.h"

engine::Ref<ButtonsPanel> ButtonsPanel::instance;

void ButtonsPanel::Awake() { engine::ClaimInstance(instance, this); }
void ButtonsPanel::ShowButtonsPanel(float, float) {}
void ButtonsPanel::HideButtonsPanel(float, float) {}
void ButtonsPanel::RemindHintAfter() {}
