// The fixture of the online service tests: a game test (GameTest) with a headless platform that
// reports the network reachable, the installation's settings put back afterwards, a fresh
// remote-configuration service, and a way to run frames while replies travel.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "game/GameTestFixture.h"
#include "services/InstallSettings.h"
#include "services/RemoteConfig.h"

namespace onlinetest {

class OnlineTest : public GameTest {
 protected:
  OnlineTest() : previousSettings_(InstallSettings::Current()) {
    RemoteConfig::DefaultInstance().Reset();
    engine::PlatformConfig config;
    config.width = 360;
    config.height = 640;
    config.graphics = false;
    config.internetReachable = true;
    platform = engine::CreateHeadlessPlatform(config);
    platform->Init();
    log.lines.clear();  // the platform's own start-up line
  }
  ~OnlineTest() override {
    engineInstance.reset();  // components go while the platform and the settings still stand
    platform.reset();
    InstallSettings::Set(previousSettings_);
    RemoteConfig::DefaultInstance().Reset();
  }

  // Settings with every address at `base` (the reference server's layout), or some of them.
  static InstallSettings At(const std::string& base) {
    InstallSettings s = InstallSettings::Defaults();
    s.backendUrl = base;
    s.levelServerUrl = base;
    s.remoteConfigUrl = base + "/config";
    s.analyticsUrl = base + "/events";
    return s;
  }

  engine::HttpClient& http() { return engineInstance->System<engine::HttpClient>(); }

  // Frames of 1/60 s, with the network given a few milliseconds between them, until `done`
  // holds or `seconds` of real time have passed; the real time taken goes to `took`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20.0, double* took = nullptr) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto elapsed = [start] {
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool reached = done();
    while (!reached && elapsed() < seconds) {
      http().WaitAndPoll(5);
      Frames(1);
      reached = done();
    }
    if (took) *took = elapsed();
    return reached;
  }
  // Until no request is in flight.
  bool RunUntilQuiet(double seconds = 20.0, double* took = nullptr) {
    return RunUntil([this] { return http().pendingCount() == 0; }, seconds, took);
  }

  std::unique_ptr<engine::Platform> platform;

 private:
  InstallSettings previousSettings_;
};

}  // namespace onlinetest
