// Reads the managers that exist in the running scene; missing ones read as empty.
#include "app/game/GameState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "services/Config.h"
#include "ui/GoldManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"

namespace {

using ordered = nlohmann::ordered_json;

ordered CellJson(Cell c) { return ordered::array({c.x, c.y}); }

// The outer array runs over x and the inner one over y, so a board 3 wide and 2 high gives three
// arrays of two, read as fill[x][y].
ordered Fill(const CellMatrix& m) {
  ordered columns = ordered::array();
  for (int x = 0; x < m.Width(); ++x) {
    ordered column = ordered::array();
    for (int y = 0; y < m.Height(); ++y) column.push_back(m(x, y));
    columns.push_back(std::move(column));
  }
  return columns;
}

// Each key is tried as an integer first, then as a string, so numbers stay JSON numbers. A key
// that gives neither is left out.
ordered Saved() {
  ordered saved = ordered::object();
  engine::KeyValueStore& store = engine::PlayerPrefs::Store();
  for (const std::string& key : store.Keys()) {
    if (auto i = store.GetInt(key)) {
      saved[key] = *i;
    } else if (auto s = store.GetString(key)) {
      saved[key] = *s;
    }
  }
  return saved;
}

}  // namespace

std::string GameStateJson(engine::Engine& e) {
  ordered state = {{"frame", e.time().frameCount}, {"time", e.time().time},
                   {"scene", e.activeScene().name},
                   {"worldOrderIndex", Config::WorldOrderIndex()}};
  // -1 stands for no level manager.
  state["levelID"] = LevelManager::instance ? LevelManager::instance->levelID : -1;
  state["isGameBusy"] = Config::isGameBusy;
  state["gold"] = GoldManager::GoldCount();
  // Both keys are written with or without a board, so a reader can count on finding fill and
  // route.
  if (BoardManager* board = BoardManager::instance.get()) {
    state["fill"] = Fill(board->boardFillMatrix);
    ordered route = ordered::array();
    for (Cell c : board->lastRoute) route.push_back(CellJson(c));
    state["route"] = std::move(route);
  } else {
    state["fill"] = ordered::array();
    state["route"] = ordered::array();
  }
  ordered popups = ordered::array();
  if (levelPopup::instance && levelPopup::instance->isOpen()) popups.push_back("level");
  if (PopupManager* manager = PopupManager::instance.get()) {
    for (const MessagePopup* message : manager->gameObject().GetComponentsInChildren<MessagePopup>()) {
      // A message is listed by the text it shows, or as "message" when it has no text object.
      popups.push_back(message->messageText ? message->messageText->text() : "message");
    }
  }
  state["popups"] = std::move(popups);
  state["saved"] = Saved();
  // Without an indent, dump() gives one line and escapes line breaks inside strings. The line end
  // is left to the caller.
  return state.dump();
}
