// The start-up choice between the consent screen and the loading screen.
#include "ui/loading.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SaveKeys.h"

void loading::Start() {
  const bool answered = engine::PlayerPrefs::GetInt(SaveKeys::resultGdpr, 0) != 0;
  engine().LoadScene(answered ? loadingScene : consentScene);
}
