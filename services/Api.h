// The backend client, kept across scenes: reports of the device, the user, level times, hints,
// level ratings, advert actions and log lines, each a form POST to
// InstallSettings::backendUrl + "/api/" + the report's path, fire-and-forget with a 2 s
// time-out. Only the user hit's reply is read: it hands out the user id and hash that later
// reports carry. With no backend address every report is off and nothing is stored.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/HttpTransport.h"
#include "engine/routine/Routine.h"

// The user hit's reply.
struct UserHit {
  bool success = false;
  std::string hash;
  std::string userID;
  // Reads {"success":true,"hash":"...","userID":"..."}; anything else is an unsuccessful hit
  // (a member of another type counts as absent).
  static UserHit FromJson(const std::string& text);
};

class Api : public engine::Component {
 public:
  static engine::Ref<Api> instance;

  using UserHitCallback = std::function<void(const UserHit& hit)>;
  using ResponseCallback = std::function<void(const std::string& reply)>;

  static constexpr float httpTimeout = 2.0f;  // s a report may take
  static constexpr int deviceIDLength = 30;

  // The report address with {0} for the path; empty while the backend is off.
  std::string url;
  std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  UserHitCallback userHitRetrieved;  // the last one given to sendUserDetail; kept, not called

  // Registers (a duplicate destroys its object), survives scene loads, takes the address.
  void Awake() override;
  // The first time: the device description when no device id is stored yet, then the hit.
  void OnEnable() override;

  void sendDeviceModel();
  void sendUserDetail(UserHitCallback callback);
  void sendDeviceID();
  void sendLevelSecond(int levelID, int second);
  // Virtual so that a stand-in client (a test's) can take the reports.
  virtual void sendHintUsed(int levelID);
  virtual void sendLevelDiffuculty(int levelID, int difficulty);
  void sendAdAction(const std::string& adType, const std::string& action);
  void sendLog(const std::string& level, const std::string& message, const std::string& trace,
               const std::string& device);

  // A new device id of deviceIDLength characters from `characters`, stored and returned.
  std::string genarateDeviceID();
  // One POST of `data` to the path's address; the callback (if any) gets the reply body, or
  // {"success":false} on a network fault or an HTTP error status.
  engine::Routine PostRequest(std::string query, engine::HttpFormFields data,
                              ResponseCallback callback = nullptr);

  // The device table's fields in order, as the platform reports them (without the id).
  static engine::HttpFormFields DeviceFields();
  // The English name of a language's ISO 639-1 code ("en" -> "English"), or "Unknown".
  static std::string LanguageName(const std::string& code);

 private:
  bool started_ = false;
};
