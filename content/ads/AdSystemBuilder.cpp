// The advertising manager of the run, with the house provider registered.
#include "content/ads/AdSystemBuilder.h"

#include "content/ads/HouseAdsBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/AdSystem.h"
#include "services/ad/AdProviders.h"
#include "ui/HouseAds.h"

namespace content {

void RegisterHouseAds() {
  AdProviders::Register("house", [](engine::Engine& e) -> std::unique_ptr<AdSdk> {
    HouseAds* ads = HouseAds::instance ? HouseAds::instance.get() : &BuildHouseAds(e);
    return AdProviders::Forward(*ads, *ads);
  });
}

void EnsureAdSystem(engine::Engine& e) {
  if (AdSystem::instance) return;
  RegisterHouseAds();
  // The log lines of every advert step, as the game's developers keep them on.
  e.Instantiate(engine::Template{"AdSystem", [](engine::GameObject& object) {
                                   object.AddComponent<AdSystem>().debug = true;
                                 }});
}

}  // namespace content
