// The providers by name, and the forwarder to a provider that lives in the scene.
#include "services/ad/AdProviders.h"

#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "services/ad/NoneAdSdk.h"

namespace {

// Turns a provider's name into an AdSdk that the caller owns. Register fills one map shared by the
// whole process, and Create looks the name up there and calls its factory with the engine, so
// registration has to come first. A missing name, an empty factory or a null result ends in
// NoneAdSdk, so Create never returns null. For a provider living in the scene, Forward gives a
// wrapper to own while the component stays with its scene.
std::map<std::string, AdProviders::Factory>& Registered() {
  // Built on the first call, so Register works even during static initialisation.
  static std::map<std::string, AdProviders::Factory> providers;
  return providers;
}

class Forwarder final : public AdSdk {
 public:
  Forwarder(engine::Component& owner, AdSdk& sdk) : owner_(&owner), sdk_(&sdk) {}
  ~Forwarder() override {
    // Once the owner is gone sdk_ dangles, so it must not be touched. While the owner lives, it
    // may outlast this forwarder and would keep calling listeners that are no longer there.
    if (!owner_) return;
    sdk_->SetInterstitialListener(nullptr);
    sdk_->SetRewardedVideoListener(nullptr);
    sdk_->SetBannerListener(nullptr);
  }
  // A copy's destruction would unset the listeners the other still relies on.
  Forwarder(const Forwarder&) = delete;
  Forwarder& operator=(const Forwarder&) = delete;

  void DisableNetwork(const std::string& network) override {
    if (owner_) sdk_->DisableNetwork(network);
  }
  void Initialize(const std::string& appKey, AdFormats formats, bool consent) override {
    if (owner_) sdk_->Initialize(appKey, formats, consent);
  }
  void DisableLocationPermissionCheck() override {
    if (owner_) sdk_->DisableLocationPermissionCheck();
  }
  void SetLogLevel(AdLogLevel level) override {
    if (owner_) sdk_->SetLogLevel(level);
  }
  void SetInterstitialListener(InterstitialListener* listener) override {
    if (owner_) sdk_->SetInterstitialListener(listener);
  }
  void SetRewardedVideoListener(RewardedVideoListener* listener) override {
    if (owner_) sdk_->SetRewardedVideoListener(listener);
  }
  void SetBannerListener(BannerListener* listener) override {
    if (owner_) sdk_->SetBannerListener(listener);
  }
  bool IsLoaded(AdFormat format) const override { return owner_ && sdk_->IsLoaded(format); }
  bool Show(AdFormat format) override { return owner_ && sdk_->Show(format); }
  void HideBanner() override {
    if (owner_) sdk_->HideBanner();
  }
  void OnResume() override {
    if (owner_) sdk_->OnResume();
  }

 private:
  engine::Ref<engine::Component> owner_;
  AdSdk* sdk_;  // not owned: part of owner_'s object, used only while owner_ lives
};

}  // namespace

void AdProviders::Register(const std::string& name, Factory factory) {
  Registered()[name] = std::move(factory);
}

bool AdProviders::Has(const std::string& name) {
  return name == "none" || Registered().contains(name);
}

std::unique_ptr<AdSdk> AdProviders::Create(const std::string& name, engine::Engine& e) {
  if (name != "none") {
    auto it = Registered().find(name);
    // Calling an empty std::function would throw, so it is treated like an unknown name.
    if (it != Registered().end() && it->second) {
      if (std::unique_ptr<AdSdk> sdk = it->second(e)) return sdk;
    }
    engine::Log::Warning("AdProviders: no advert provider \"" + name +
                         "\" in this build; no adverts are shown");
  }
  return std::make_unique<NoneAdSdk>();
}

std::unique_ptr<AdSdk> AdProviders::Forward(engine::Component& owner, AdSdk& sdk) {
  return std::make_unique<Forwarder>(owner, sdk);
}
