// The analytics and remote-configuration manager, kept across scenes. At start it registers
// the remote defaults with the remote-configuration service, fetches and activates the remote
// values, and raises isRemoteConfigFetched, which the loading screen waits for before it applies
// them (Config::SetRemoteConfigValues). The flag rises in every outcome: values fetched, a
// fetch that failed or timed out, no address configured, or the service unavailable. Events go
// to the analytics service (AnalyticsService); with none, they are dropped.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "services/RemoteConfig.h"

class NimbrelManager : public engine::Component {
 public:
  static engine::Ref<NimbrelManager> instance;

  // The service's dependency status: 7 (unavailable) until checked, 0 available.
  int dependencyStatus = static_cast<int>(RemoteConfig::DependencyStatus::UnavailableOther);
  bool nimbrelInitialized = false;     // the fetch has ended, however it ended
  bool isRemoteConfigFetched = false;  // remote values active, or known to be unavailable
  // The service it starts; not owned (the process's service unless a test gives its own).
  RemoteConfig* remoteConfig = &RemoteConfig::DefaultInstance();

  // Registers (a duplicate destroys its object), survives scene loads, asks for 60 frames/s.
  void Awake() override;
  // The first time: the start routine.
  void OnEnable() override;

  void InitializeNimbrelAndStart();
  void InitializeNimbrelComponents();
  // Registers the defaults and starts the fetch; returns the fetch.
  std::shared_ptr<RemoteConfig::Task> InitializeRemoteConfig();
  // Raises the registered instance's fetched flag.
  static void MakeTrueFetced();

  // Virtual so that a stand-in service (a test's) can take the events. Neither waits nor
  // fails: an event the service cannot take is lost.
  virtual void SendEvent(const std::string& text);
  virtual void sendAnalyticsEvent(const std::string& name, const std::string& parametreName,
                                  int parametreValue);

 private:
  engine::Routine StartRoutine();
  bool started_ = false;
};
