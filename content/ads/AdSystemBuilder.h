// The run's advertising manager and the providers it can choose from.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers the "house" provider (our own adverts, content/ads/HouseAdsBuilder) under its name.
void RegisterHouseAds();

// Makes the kept "AdSystem" once per run: does nothing while one exists. It starts the provider
// the installation settings name, with the house provider registered first.
void EnsureAdSystem(engine::Engine& e);

}  // namespace content
