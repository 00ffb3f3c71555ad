// The backend's reports: their paths, their form fields in order, and the user hit's reply.
//
// Sections: start | reports | requests | the device
#include "services/Api.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/InstallSettings.h"
#include "services/SaveKeys.h"

using engine::PlayerPrefs;

// Sends the game's reports to the backend as form posts and keeps the player's identifiers up to
// date. Each report builds its ordered fields and starts a PostRequest coroutine, which fills the
// path into url, posts, waits and hands the body to an optional callback. Only the user hit uses
// that callback: its reply refreshes the hash and userID in PlayerPrefs, which WithUser then puts
// in front of later reports. Awake must set url before OnEnable sends the first reports; an empty
// url means that nothing is posted.
engine::Ref<Api> Api::instance;

// Parses without exceptions, so malformed text or a reply that is not an object gives a default
// UserHit. Fields are checked by type as well as by name: {"success":"true"} counts as a failure
// because the value is a text, and a numeric userID reads as empty.
UserHit UserHit::FromJson(const std::string& text) {
  UserHit hit;
  const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return hit;
  const auto text_of = [&reply](const char* key) {
    const auto found = reply.find(key);
    return found != reply.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  const auto success = reply.find("success");
  hit.success = success != reply.end() && success->is_boolean() && success->get<bool>();
  hit.hash = text_of("hash");
  hit.userID = text_of("userID");
  return hit;
}

// ---- start

void Api::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  const std::string& base = InstallSettings::Current().backendUrl;
  // The {0} stays in the address until PostRequest puts a report's path there. An empty url is the
  // switch that turns the requests off.
  url = base.empty() ? std::string() : base + "/api/{0}";
}

void Api::OnEnable() {
  // OnEnable runs again whenever the component is re-enabled; started_ keeps the opening reports
  // to one round per instance, and the instance check keeps a duplicate from sending its own.
  if (started_ || instance.get() != this) return;
  started_ = true;
  // A device id is made only for a description that goes out, so a backend configured later
  // still gets one.
  if (url.empty()) return;
  // genarateDeviceID stores the id while the description's fields are being built, so a stored id
  // means a description has already been made and later runs skip it.
  if (PlayerPrefs::GetString(SaveKeys::deviceID).empty()) sendDeviceModel();
  sendUserDetail([](const UserHit&) {});
}

// ---- reports

namespace {

// The identifiers are read from PlayerPrefs at each call, so a report made after a successful hit
// carries the new ones without any further wiring. They go in at the front, ahead of the report's
// own fields.
engine::HttpFormFields WithUser(engine::HttpFormFields fields) {
  fields.insert(fields.begin(), {{"hash", PlayerPrefs::GetString(SaveKeys::hash)},
                                 {"userID", PlayerPrefs::GetString(SaveKeys::userID)}});
  return fields;
}

std::string VersionText(float version) {
  // 1 -> "1", 1.5 -> "1.5": the shortest text that reads back as the value.
  char buffer[32];
  // %g drops trailing zeros and writes at most six significant digits, so the text always fits the
  // buffer and length is its true character count. A negative length, which signals an error,
  // becomes an empty text.
  const int length = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(version));
  return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

void Api::sendDeviceModel() {
  // PostRequest would skip the post by itself, but by then genarateDeviceID would already have
  // stored an id.
  if (url.empty()) return;
  engine::HttpFormFields fields = DeviceFields();
  fields.insert(fields.begin(), {"deviceID", genarateDeviceID()});
  StartCoroutine(PostRequest("user/systeminfo", std::move(fields)));
}

void Api::sendUserDetail(UserHitCallback callback) {
  userHitRetrieved = std::move(callback);
  const engine::Platform* platform = engine::Platform::Current();
  engine::HttpFormFields fields = {
      {"lang", LanguageName(platform ? platform->DeviceLanguage() : std::string())},
      {"hash", PlayerPrefs::GetString(SaveKeys::hash)},
      {"userID", PlayerPrefs::GetString(SaveKeys::userID)},
      {"version", VersionText(Config::version)},
      {"platform", "IPhonePlayer"}};
  StartCoroutine(PostRequest("user/hit", std::move(fields), [](const std::string& reply) {
    // This also runs after a failed request: PostRequest then passes a body with success set to
    // false, which takes the same path as a refusal by the backend.
    const UserHit hit = UserHit::FromJson(reply);
    // A failed hit keeps the identifiers of the last good one. The reply serves nothing else.
    if (hit.success) {
      PlayerPrefs::SetString(SaveKeys::userID, hit.userID);
      PlayerPrefs::SetString(SaveKeys::hash, hit.hash);
    }
  }));
}

// Reports the stored id without creating one; when there is none, a fixed text goes out in its
// place. Unlike the reports below, it carries no hash or userID.
void Api::sendDeviceID() {
  std::string id = PlayerPrefs::GetString(SaveKeys::deviceID);
  if (id.empty()) id = "deviceID yok";
  StartCoroutine(PostRequest("user/deviceID", {{"deviceID", id}}));
}

// This and the reports below start a coroutine of their own per call and return without waiting.
// Several can be under way at once, so their order of arrival is not guaranteed.
void Api::sendLevelSecond(int levelID, int second) {
  StartCoroutine(PostRequest("user/level/second", WithUser({{"levelID", std::to_string(levelID)},
                                                            {"second", std::to_string(second)}})));
}

void Api::sendHintUsed(int levelID) {
  StartCoroutine(PostRequest("user/hint/used", WithUser({{"levelID", std::to_string(levelID)}})));
}

void Api::sendLevelDiffuculty(int levelID, int difficulty) {
  StartCoroutine(PostRequest("level/test/update/difficulty",
                             WithUser({{"levelID", std::to_string(levelID)},
                                       {"difficulty", std::to_string(difficulty)}})));
}

void Api::sendAdAction(const std::string& adType, const std::string& action) {
  StartCoroutine(
      PostRequest("user/ad/action", WithUser({{"ad_Type", adType}, {"action", action}})));
}

void Api::sendLog(const std::string& level, const std::string& message, const std::string& trace,
                  const std::string& device) {
  StartCoroutine(PostRequest("user/log", WithUser({{"level", level},
                                                   {"message", message},
                                                   {"trace", trace},
                                                   {"device", device}})));
}

std::string Api::genarateDeviceID() {
  // The operating system's random source (the browser's crypto source on the web), never the
  // game's seeded one: every install must get an id of its own whatever seed the run has.
  static std::random_device device;
  std::string id;
  id.reserve(deviceIDLength);
  const int alphabet = static_cast<int>(characters.size());
  // With an empty character set the upper bound would be -1, below the lower one, which the
  // distribution does not allow; the id then stays empty.
  if (alphabet > 0) {
    // Both bounds are inclusive, hence alphabet - 1: with 36 characters the index runs from 0 to
    // 35, each equally likely.
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    for (int i = 0; i < deviceIDLength; ++i) {
      id += characters[static_cast<std::size_t>(pick(device))];
    }
  }
  // Replaces any id stored before, so the stored id and the one the caller sends are the same.
  PlayerPrefs::SetString(SaveKeys::deviceID, id);
  return id;
}

// ---- requests

engine::Routine Api::PostRequest(std::string query, engine::HttpFormFields data,
                                 ResponseCallback callback) {
  // The outcome of one request, written by the HTTP callback and read once the routine resumes.
  // done is separate from ok because a failed request has to end the wait as well.
  struct Reply {
    bool done = false;
    bool ok = false;
    std::string body;
  };
  // Shared with the request, which may outlive this routine when its object is deactivated.
  auto reply = std::make_shared<Reply>();
  if (!url.empty()) {
    std::string address = url;
    if (const std::size_t at = address.find("{0}"); at != std::string::npos) {
      // The 3 is the length of "{0}". For the path "user/hit", an address ending in "/api/{0}"
      // becomes one ending in "/api/user/hit".
      address.replace(at, 3, query);
    }
    engine().System<engine::HttpClient>().PostForm(
        std::move(address), data, httpTimeout,
        [reply](const engine::HttpResponse& response) {
          reply->done = true;
          reply->ok = response.ok();
          reply->body = response.body;
        },
        this);
    // A plain pointer is enough for the wait condition: the routine's own shared pointer keeps the
    // Reply alive while it is suspended here.
    const Reply* waiting = reply.get();
    co_await engine::WaitUntil([waiting] { return waiting->done; });
  }
  // Reports are never retried, queued or logged: a log upload must not report on itself.
  if (callback) callback(reply->ok ? reply->body : std::string("{\"success\":false}"));
}

// ---- the device

std::string Api::LanguageName(const std::string& code) {
  // Several codes may share a name: nb, nn and no all give Norwegian, while sh, sr and hr all give
  // SerboCroatian.
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
      {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
      {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
      {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
      {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},
      {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}};
  // The match is exact, so a code outside the table gives "Unknown", as does the empty text that
  // sendUserDetail passes when there is no platform.
  const auto found = names.find(code);
  return found != names.end() ? found->second : "Unknown";
}

engine::HttpFormFields Api::DeviceFields() {
  const engine::Platform* platform = engine::Platform::Current();
  // The null check comes first, so a run without a platform asks for the device data with graphics
  // off.
  const engine::DeviceInfo d = engine::QueryDeviceInfo(platform && platform->hasGraphics());
  const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  const auto number = [](int value) { return std::to_string(value); };
  // What GL ES guarantees from a version on, where the driver has no query of its own.
  const bool es3 = d.graphics && d.glesMajor >= 3;
  // The minor version counts only within major version 3. Version 3.1 sets es31 but not es32 and
  // reports shader level 45; 3.2 reports 50 and 3.0 reports 35. Requiring es3 keeps a 2.x version
  // from passing on its minor number, and without graphics all three are false and the level is 0.
  const bool es31 = es3 && (d.glesMajor > 3 || d.glesMinor >= 1);
  const bool es32 = es3 && (d.glesMajor > 3 || d.glesMinor >= 2);
  const int shaderLevel = es32 ? 50 : es31 ? 45 : es3 ? 35 : 0;
  // The capability fields follow the three version flags. A 3.0 context reports array textures and
  // instancing as "True" but compute shaders and cubemap arrays as "False". A new field that
  // depends on the version should use the flag of the first version that guarantees it.
  return {
      {"deviceName", d.hostName},
      {"deviceModel", platform ? platform->DeviceModel() : std::string()},
      {"deviceType", platform ? "Desktop" : "Unknown"},
      {"graphicsDeviceID", "0"},  // GL ES does not tell the device's PCI id
      {"graphicsDeviceName", d.graphicsRenderer},
      {"graphicsDeviceType", d.graphics ? "OpenGLES3" : "Null"},
      {"graphicsDeviceVersion", d.graphicsVersion},
      {"graphicsMemorySize", "0"},  // nor its memory
      {"graphicsMultiThreaded", flag(false)},
      {"graphicsShaderLevel", number(shaderLevel)},
      {"graphicsUVStartsAtTop", flag(false)},  // GL's texture rows start at the bottom
      {"hasDynamicUniformArrayIndexingInFragmentShaders", flag(es3)},
      {"hasHiddenSurfaceRemovalOnGPU", flag(false)},
      {"maxCubemapSize", number(d.maxCubeMapSize)},
      {"maxTextureSize", number(d.maxTextureSize)},
      {"minConstantBufferOffsetAlignment", flag(false)},
      {"npotSupport", es3 ? "Full" : "None"},
      {"processorType", d.processorType},
      {"supportedRenderTargetCount", number(d.maxDrawBuffers)},
      {"supports2DArrayTextures", flag(es3)},
      {"supports32bitsIndexBuffer", flag(es3)},
      {"supports3DRenderTextures", flag(es3)},
      {"supports3DTextures", flag(es3)},
      {"supportsAsyncCompute", flag(false)},
      {"supportsAsyncGPUReadback", flag(false)},
      {"supportsComputeShaders", flag(es31)},
      {"supportsCubemapArrayTextures", flag(es32)},
      {"supportsGraphicsFence", flag(false)},
      {"supportsHardwareQuadTopology", flag(false)},
      {"supportsInstancing", flag(es3)},
      {"supportsLocationService", flag(false)},
      {"supportsMipStreaming", flag(false)},
      {"supportsMotionVectors", flag(false)},
      {"supportsMultisampleAutoResolve", flag(false)},
      {"supportsMultisampledTextures", number(es31 ? 1 : 0)},
      {"supportsRawShadowDepthSampling", flag(es3)},
      {"supportsSeparatedRenderTargetsBlend", flag(es32)},
      {"supportsSetConstantBuffer", flag(false)},
      {"supportsShadows", flag(d.graphics)},
      {"supportsSparseTextures", flag(false)},
      {"supportsTextureWrapMirrorOnce", "0"},
      {"systemMemorySize", number(d.systemMemoryMB)},
      {"usesReversedZBuffer", flag(false)},
  };
}
