// Fuzz target: a remote-configuration document as the service fetches it, read and applied
// over the configuration record. Whatever the document holds, a read document writes back to
// the same values, and the record keeps usable values afterwards: every number finite, the
// drag lift above 0, the world order the IDs 1 to 5 each once, the unlock lists non-empty, and
// the unlock copies in the saved state equal to the lists in force.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/RemoteConfig.h"
#include "services/SaveManager.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetEcho(false);
    engine::Screen::Set(1080, 1920);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::map<std::string, std::string> values;
  std::vector<std::string> skipped;
  std::string fault;
  if (!RemoteConfig::ParseDocument(text, values, skipped, fault)) {
    Check(!fault.empty() && values.empty());
    return 0;
  }
  std::map<std::string, std::string> again;
  Check(RemoteConfig::ParseDocument(RemoteConfig::WriteDocument(values), again, skipped, fault));
  Check(again == values && skipped.empty());

  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
  Config::ResetToDefaults();
  Config::SetRemoteConfigValues([&values](const std::string& key) -> std::optional<std::string> {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  });
  SaveManager::CopyUnlockWorlds();  // as the loading bar follows the values with their copies

  for (float value : {Config::playerMovementSpeed, Config::playerRotateSpeed,
                      Config::minCameraSize, Config::environmentRate,
                      Config::homeSceneEnvironmentRate}) {
    Check(Finite(value));
  }
  Check(Finite(Config::handleDistance) && Config::handleDistance > 0.0f);
  std::vector<int> order = Config::worldsOrder;
  Check(order.size() == 5);
  for (int world = 1; world <= 5; ++world) {
    Check(std::count(order.begin(), order.end(), world) == 1);
  }
  Check(!Config::unlockWorldValues.empty() && !Config::unlockWorldType.empty());
  for (std::size_t i = 0; i < Config::unlockWorldValues.size(); ++i) {
    Config::WorldOrderIndex(static_cast<int>(i));
    Check(SaveManager::GetUnlockWorldValue() == Config::unlockWorldValues[i]);
  }
  for (std::size_t i = 0; i < Config::unlockWorldType.size(); ++i) {
    Config::WorldOrderIndex(static_cast<int>(i));
    Check(SaveManager::GetUnlockWorldType() == Config::unlockWorldType[i]);
  }
  Config::WorldOrderIndex(0);
  return 0;
}
