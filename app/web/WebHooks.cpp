// Functions the page calls (exported from the module): the game state as one JSON line, where
// the waiting pieces are and where each belongs, the buttons a player can press now,
// the main-thread time of the last frames, and a request through the game's own HTTP client
// (to check the network path from the page). Points are pixels of the drawing surface,
// origin bottom-left, as the headless scripts use; the page turns them into its own.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/GameState.h"
#include "app/game/PlayPlan.h"
#include "app/web/WebApp.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroupsManager.h"
#include "ui/HomePanel.h"
#include "ui/HouseAds.h"
#include "ui/PathProgress.h"
#include "ui/levelPopup.h"

namespace {

using ordered = nlohmann::ordered_json;

std::string& Reply() {
  static std::string reply;  // what the last call handed the page; valid until the next call
  return reply;
}

ordered Point(glm::vec2 p) { return ordered::array({p.x, p.y}); }

ordered Point(const std::optional<glm::vec2>& p) { return p ? Point(*p) : nullptr; }

ordered Box(const engine::Rect& r) { return ordered::array({r.x, r.y, r.width, r.height}); }

// Where an element lies on the surface, and for a button where it takes touches (its
// rectangle grown to the least touch area), as [x, y, width, height].
ordered ScreenBox(const engine::GameObject* o, bool touch) {
  const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return nullptr;
  if (!touch) return Box(rect->screenRect());
  const glm::mat3 m = rect->localToScreen();
  const engine::Rect area = engine::UiSystem::TouchArea(rect->rect(), m);
  const float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  const glm::vec2 c = engine::MapPoint(m, area.center());
  return Box({c.x - area.width * sx * 0.5f, c.y - area.height * sy * 0.5f, area.width * sx, area.height * sy});
}

// A button's middle once it shows, takes touches and has faded in, through every alpha group
// above it; null before.
ordered ButtonPoint(const engine::GameObject* o) {
  if (!o || !o->activeInHierarchy()) return nullptr;
  const auto* button = o->GetComponent<engine::Button>();
  if (button && !button->interactable()) return nullptr;
  float alpha = 1.0f;
  for (const engine::Transform* t = &o->transform(); t; t = t->parent()) {
    for (const auto* group : t->gameObject().GetComponents<engine::CanvasGroup>()) {
      if (!group->enabled()) continue;
      alpha *= group->alpha();
      if (!group->interactable) return nullptr;
    }
  }
  if (alpha < 0.99f) return nullptr;
  const auto* rect = o->GetComponent<engine::RectTransform>();
  return rect ? Point(rect->screenRect().center()) : nullptr;
}

// Where a finger picks piece `q` up and where it lets go so the piece lands on its solution
// anchor (null when it cannot).
ordered PieceMove(engine::Engine& e, BlockGroup& piece, int levelID) {
  return {{"index", piece.waitPointIndex}, {"onBoard", piece.onBoard},
          {"from", Point(playplan::ScreenOf(piece.transform().position()))},
          {"to", Point(playplan::DropPoint(e, piece, levelID))}};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trailmaze_state() {
  WebApp& app = TheWebApp();
  Reply() = app.engine ? GameStateJson(*app.engine) : "{}";
  return Reply().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* trailmaze_pieces() {
  WebApp& app = TheWebApp();
  ordered plan = {{"surface", ordered::array({app.platform ? app.platform->width() : 0,
                                              app.platform ? app.platform->height() : 0})},
                  {"playable", false}, {"pieces", ordered::array()}};
  // Every button a finger could press now, by its object's name, with where it lies and
  // where it takes touches; the edge panels' boxes.
  ordered buttons = ordered::object();
  ordered boxes = ordered::object();
  ordered touch = ordered::object();
  if (app.engine) {
    for (const engine::GameObject* root : app.engine->roots()) {
      for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        ordered at = ButtonPoint(&button->gameObject());
        if (at.is_null()) continue;
        const std::string& name = button->gameObject().name;
        buttons[name] = std::move(at);
        boxes[name] = ScreenBox(&button->gameObject(), false);
        touch[name] = ScreenBox(&button->gameObject(), true);
      }
    }
  }
  plan["buttons"] = std::move(buttons);
  plan["buttonBoxes"] = std::move(boxes);
  plan["touchBoxes"] = std::move(touch);
  ordered panels = ordered::object();
  if (PathProgress::instance && PathProgress::instance->gameObject().activeInHierarchy()) {
    panels["PathProgress"] = ScreenBox(&PathProgress::instance->gameObject(), false);
  }
  if (HouseAds::instance && HouseAds::instance->banner && HouseAds::instance->banner->activeInHierarchy()) {
    panels["Banner"] = ScreenBox(HouseAds::instance->banner, false);
  }
  plan["panels"] = std::move(panels);
  plan["play"] = HomePanel::instance ? ButtonPoint(HomePanel::instance->playButton.get()) : nullptr;
  plan["next"] = levelPopup::instance ? ButtonPoint(levelPopup::instance->nextButton.get()) : nullptr;
  if (app.engine && LevelManager::instance && BlockGroupsManager::instance) {
    plan["playable"] = playplan::Playable();
    const int level = LevelManager::instance->levelID;
    plan["level"] = level;
    const std::size_t count = BlockGroupsManager::instance->waitingBlockGroups.size();
    for (std::size_t q = 0; q < count; ++q) {
      if (BlockGroup* piece = BlockGroupsManager::instance->Group(q)) {
        plan["pieces"].push_back(PieceMove(*app.engine, *piece, level));
      }
    }
  }
  Reply() = plan.dump();
  return Reply().c_str();
}

// The main-thread ms of the frames since the last reset (at most the last 1200); a true
// `reset` starts counting anew after the reply.
EMSCRIPTEN_KEEPALIVE const char* trailmaze_frame_times(int reset) {
  FrameTimes& times = TheWebApp().frameTimes;
  std::vector<double> t = times.times();
  ordered out = {{"frames", t.size()}};
  if (!t.empty()) {
    std::sort(t.begin(), t.end());
    double sum = 0.0;
    for (double v : t) sum += v;
    out["meanMs"] = sum / static_cast<double>(t.size());
    out["medianMs"] = t[t.size() / 2];
    out["p95Ms"] = t[std::min(t.size() - 1, t.size() * 95 / 100)];
    out["maxMs"] = t.back();
  }
  if (reset) times.Clear();
  Reply() = out.dump();
  return Reply().c_str();
}

// A GET through the engine's HttpClient, as the services make theirs; its outcome shows in
// trailmaze_fetch_result once the client has handed it over in a frame.
EMSCRIPTEN_KEEPALIVE void trailmaze_fetch(const char* url, float timeout) {
  WebApp& app = TheWebApp();
  app.fetchResult = R"({"pending":true})";
  if (!app.engine) return;
  app.engine->System<engine::HttpClient>().Get(
      url ? url : "", timeout, [&app](const engine::HttpResponse& r) {
        const ordered out = {{"pending", false}, {"ok", r.ok()}, {"status", r.status},
                             {"bytes", r.body.size()}, {"error", r.error}};
        app.fetchResult = out.dump();
      });
}

EMSCRIPTEN_KEEPALIVE const char* trailmaze_fetch_result() {
  Reply() = TheWebApp().fetchResult;
  return Reply().c_str();
}

}  // extern "C"
