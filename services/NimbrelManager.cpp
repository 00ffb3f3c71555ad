// The start-up of the remote-configuration service and the game's two analytics calls.
#include "services/NimbrelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "services/AnalyticsService.h"
#include "services/Config.h"

// Start-up runs as a coroutine on the one registered instance: it checks the remote-configuration
// service, registers the defaults, starts the fetch and polls nimbrelInitialized once a frame.
// When the fetch has ended it activates the result and raises isRemoteConfigFetched. If the
// service stays unavailable, the flag is raised without any activation. The event methods are
// separate and just forward to AnalyticsService.
engine::Ref<NimbrelManager> NimbrelManager::instance;

void NimbrelManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  engine().time().targetFrameRate = 60;
}

void NimbrelManager::OnEnable() {
  // Needs Awake to have claimed the instance first; a duplicate stops here, and enabling the
  // component again does not start a second fetch.
  if (started_ || instance.get() != this) return;
  started_ = true;
  StartCoroutine(StartRoutine());
}

engine::Routine NimbrelManager::StartRoutine() {
  InitializeNimbrelAndStart();
  while (!nimbrelInitialized) {
    if (isRemoteConfigFetched) co_return;  // the service is unavailable: nothing to activate
    co_await engine::NextFrame();
  }
  // After a failed fetch there is nothing to activate and the call changes nothing, so the flag
  // below still rises, with the kept or default values in force.
  remoteConfig->ActivateFetched();
  MakeTrueFetced();
}

void NimbrelManager::InitializeNimbrelAndStart() {
  const RemoteConfig::DependencyStatus status = remoteConfig->CheckDependencies();
  dependencyStatus = static_cast<int>(status);
  if (status == RemoteConfig::DependencyStatus::Available) {
    InitializeNimbrelComponents();
    return;
  }
  // The continuations hold a Ref and test it, since the component may be gone by the time the task
  // ends.
  engine::Ref<NimbrelManager> self(this);
  remoteConfig->FixDependenciesAsync()->ContinueWith([self] {
    if (!self) return;
    const RemoteConfig::DependencyStatus again = self->remoteConfig->CheckDependencies();
    self->dependencyStatus = static_cast<int>(again);
    if (again == RemoteConfig::DependencyStatus::Available) {
      self->InitializeNimbrelComponents();
      return;
    }
    engine::Log::Error(std::string("NIMBREL dependencies: ") + RemoteConfig::StatusName(again));
    // The game goes on with whatever the configuration holds.
    MakeTrueFetced();
  });
}

void NimbrelManager::InitializeNimbrelComponents() {
  engine::Ref<NimbrelManager> self(this);
  // With no address the task has already ended, so this runs at once and StartRoutine goes on
  // without waiting a frame.
  InitializeRemoteConfig()->ContinueWith([self] {
    if (self) self->nimbrelInitialized = true;
  });
}

std::shared_ptr<RemoteConfig::Task> NimbrelManager::InitializeRemoteConfig() {
  remoteConfig->SetDefaults(Config::RemoteDefaults());
  return remoteConfig->FetchAsync(engine());
}

void NimbrelManager::MakeTrueFetced() {
  if (instance) instance->isRemoteConfigFetched = true;
}

void NimbrelManager::SendEvent(const std::string& text) {
  if (AnalyticsService::instance) AnalyticsService::instance->LogEvent(text);
}

void NimbrelManager::sendAnalyticsEvent(const std::string& name, const std::string& parametreName,
                                        int parametreValue) {
  if (AnalyticsService::instance) {
    AnalyticsService::instance->LogEvent(name, parametreName, parametreValue);
  }
}
