// The advert providers this build knows, by the name the installation settings give
// (`adProvider`): "none" always, "house" once content/ads registered it. AdSystem makes the
// chosen one when it starts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ad/AdSdk.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

class AdProviders {
 public:
  AdProviders() = delete;

  using Factory = std::function<std::unique_ptr<AdSdk>(engine::Engine& e)>;

  // Replaces any provider registered under `name`.
  static void Register(const std::string& name, Factory factory);
  static bool Has(const std::string& name);
  // The provider of that name; an unknown name gets one log line and "none".
  static std::unique_ptr<AdSdk> Create(const std::string& name, engine::Engine& e);

  // A provider that is a component of the scene: forwards every call while `owner` lives and
  // does nothing after; its destruction unsets the listeners it gave.
  static std::unique_ptr<AdSdk> Forward(engine::Component& owner, AdSdk& sdk);
};
