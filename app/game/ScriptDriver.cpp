// Scripted headless runs: reading the script, then playing it frame by frame.
#include "app/game/ScriptDriver.h"

#include "app/game/GameState.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;  // dumps keep their members in a readable order
using Kind = ScriptDriver::Command::Kind;
using Until = ScriptDriver::Command::Until;

namespace {

// Run divides seconds by this to get frames: 0.3 s becomes 18.
constexpr float kFrame = 1.0f / 60.0f;  // the headless clock's step

// Takes exactly two numbers, whole or fractional. The finite test comes after narrowing to float,
// because a number such as 1e300 fits a double but not a float.
bool ReadPoint(const json& v, glm::vec2& point) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  point = {v[0].get<float>(), v[1].get<float>()};
  return std::isfinite(point.x) && std::isfinite(point.y);
}

// The value is written before its range is tested, so callers may use it only when this returns
// true.
bool ReadNonNegative(const json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out) && out >= 0.0;
}

// The range is tested on the wide value before it is narrowed: as an int, 4294967296 could pass
// for finger 0. A fraction such as 1.0 is refused, and finger keeps its old value on failure.
bool ReadFinger(const json& v, int& finger) {
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 9) return false;
  finger = v.get<int>();
  return true;
}

// A point [x, y] or the path of an object.
bool ReadTarget(const json& v, ScriptDriver::Command::Target& target) {
  // An empty path is refused because Resolve takes an empty path to mean that the point counts.
  if (v.is_string()) {
    target.path = v.get<std::string>();
    return !target.path.empty();
  }
  return ReadPoint(v, target.point);
}

bool ReadDrag(const json& d, ScriptDriver::Command& c, std::string& why) {
  // Set first, so each plain return below already carries a reason. The two later checks replace
  // it with a narrower one.
  why = "\"drag\" takes {\"from\": [x, y] or PATH, \"to\": [x, y] or PATH, \"seconds\": S, "
        "\"finger\": N} (seconds and finger may be left out)";
  if (!d.is_object() || !d.contains("from") || !d.contains("to")) return false;
  // A misspelt member such as "second" is refused here; otherwise the drag would quietly run with
  // its default time.
  for (auto it = d.begin(); it != d.end(); ++it) {
    const std::string& key = it.key();
    if (key != "from" && key != "to" && key != "seconds" && key != "finger") return false;
  }
  if (!ReadTarget(d["from"], c.from) || !ReadTarget(d["to"], c.to)) return false;
  // Must stand before the optional read, which overwrites it.
  c.seconds = 0.3;  // s, a quick flick of a finger
  if (d.contains("seconds") && !(ReadNonNegative(d["seconds"], c.seconds) && c.seconds <= 3600.0)) {
    why = "\"seconds\" of a drag takes seconds from 0 to 3600";
    return false;
  }
  if (d.contains("finger") && !ReadFinger(d["finger"], c.finger)) {
    why = "\"finger\" takes a whole number from 0 to 9";
    return false;
  }
  return true;
}

// One line's command, or the reason it cannot be one.
bool ReadCommand(const json& j, ScriptDriver::Command& c, std::string& why) {
  // The test for an empty object also serves the last error below, which reads the first key.
  if (!j.is_object() || j.empty()) {
    why = "a line must be a JSON object holding one command";
    return false;
  }
  static const std::pair<const char*, Kind> kTouches[] = {
      {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap}};
  // The first name found in table order decides the command. A second command on the same line is
  // not noticed here but by OnlyKnownMembers, which counts the members.
  for (const auto& [name, kind] : kTouches) {
    if (!j.contains(name)) continue;
    c.kind = kind;
    if (!ReadPoint(j[name], c.point)) {
      why = std::string("\"") + name + "\" takes a point [x, y] in surface pixels";
      return false;
    }
    if (j.contains("finger") && !ReadFinger(j["finger"], c.finger)) {
      why = "\"finger\" takes a whole number from 0 to 9";
      return false;
    }
    return true;
  }
  // The argument must be exactly an empty object, so options that would have no effect are
  // refused.
  if (j.contains("state")) {
    c.kind = Kind::State;
    if (!(j["state"].is_object() && j["state"].empty())) {
      why = "\"state\" takes {}";
      return false;
    }
    return true;
  }
  if (j.contains("drag")) {
    c.kind = Kind::Drag;
    return ReadDrag(j["drag"], c, why);
  }
  // Commands that take one text: a path or a file.
  struct TextCommand {
    const char* name;
    Kind kind;
    bool mayBeEmpty;
    const char* takes;
  };
  static const TextCommand kTexts[] = {
      {"press", Kind::Press, false, "the path of an object, such as \"Canvas/Panel/PlayButton\""},
      {"dump", Kind::Dump, true, "the path of an object, or \"\" for the whole world"},
      {"screenshot", Kind::Screenshot, false, "a file name"}};
  for (const TextCommand& t : kTexts) {
    if (!j.contains(t.name)) continue;
    c.kind = t.kind;
    const json& v = j[t.name];
    // Only dump may take an empty text, which Dump reads as the whole world.
    if (!v.is_string() || (!t.mayBeEmpty && v.get_ref<const std::string&>().empty())) {
      why = std::string("\"") + t.name + "\" takes " + t.takes;
      return false;
    }
    c.text = v.get<std::string>();
    if (t.kind == Kind::Screenshot && c.text.find('\0') != std::string::npos) {
      // "\u0000" would cut the name short where the file is opened: another file is written.
      why = "\"screenshot\" takes a file name without a zero byte";
      return false;
    }
    return true;
  }
  if (j.contains("wait")) {
    const json& w = j["wait"];
    // The size test keeps frames and seconds from being given together. The count is compared as a
    // long long before it becomes an int, and a fraction such as 1.5 is refused.
    if (w.is_object() && w.size() == 1 && w.contains("frames") && w["frames"].is_number_integer() &&
        w["frames"].get<long long>() >= 0 && w["frames"].get<long long>() <= 1000000) {
      c.kind = Kind::WaitFrames;
      c.frames = w["frames"].get<int>();
      return true;
    }
    // The limit of 100000 s comes to about 6 million frames, which fits the int that Run turns it
    // into.
    if (w.is_object() && w.size() == 1 && w.contains("seconds") &&
        ReadNonNegative(w["seconds"], c.seconds) && c.seconds <= 100000.0) {
      c.kind = Kind::WaitSeconds;
      return true;
    }
    why = "\"wait\" takes {\"frames\": N} or {\"seconds\": S}";
    return false;
  }
  if (j.contains("waitUntil")) {
    const json& w = j["waitUntil"];
    c.kind = Kind::WaitUntil;
    static const std::pair<const char*, Until> kConditions[] = {
        {"active", Until::Active}, {"exists", Until::Exists}, {"gone", Until::Gone}};
    // Counts the conditions named, so {"active": A, "gone": B} gives 2 and is refused. A path that
    // is not a string leaves the text empty and ends in the same error.
    int found = 0;
    if (w.is_object()) {
      for (const auto& [name, until] : kConditions) {
        if (!w.contains(name)) continue;
        ++found;
        c.until = until;
        if (w[name].is_string()) c.text = w[name].get<std::string>();
      }
    }
    if (found != 1 || c.text.empty()) {
      why = "\"waitUntil\" takes one of {\"active\": PATH}, {\"exists\": PATH}, {\"gone\": PATH}";
      return false;
    }
    // When left out, the timeout keeps the value Command starts with.
    if (w.contains("timeout") &&
        !(ReadNonNegative(w["timeout"], c.timeout) && c.timeout <= 100000.0)) {
      why = "\"timeout\" takes seconds, 0 or more";
      return false;
    }
    return true;
  }
  // nlohmann::json keeps its keys sorted, so for {"foo": 1, "bar": 2} the message names bar, not
  // the key written first.
  why = "unknown command " + j.begin().key() +
        " (down, move, up, tap, press, drag, wait, waitUntil, dump, state, screenshot)";
  return false;
}

// The object at `path` from a root, found whether it is active or not.
engine::GameObject* FindAny(const engine::Engine& e, std::string_view path) {
  // "Canvas/Panel/PlayButton" splits into the root name "Canvas" and the rest "Panel/PlayButton";
  // a path without a slash leaves the rest empty. Several roots may share a name, so the search
  // goes on to the next one when the rest is not found under the first.
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (engine::GameObject* root : e.roots()) {
    if (root->name != first) continue;
    if (engine::Transform* t = root->transform().Find(rest)) return &t->gameObject();
  }
  return nullptr;
}

// Walks from the object up to its root, putting each parent's name in front. The result has the
// form FindAny reads, so a path from a dump can be used in a script; where siblings share a name,
// it may lead to another of them.
std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (const engine::Transform* p = o.transform().parent(); p; p = p->parent()) {
    path = p->gameObject().name + "/" + path;
  }
  return path;
}

ordered Vec(const glm::vec3& v) { return ordered::array({v.x, v.y, v.z}); }

// Where `camera` shows a world point, in surface pixels; false when it lies behind it.
bool ShownAt(const engine::Camera* camera, const glm::vec3& world, glm::vec2& point) {
  if (!camera) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  point = {screen.x, screen.y};
  // A negative z means behind the camera, where x and y would still look like a usable point.
  // Numbers that are not finite are refused as well, since they would go into the input queue or
  // the dump.
  return screen.z >= 0.0f && std::isfinite(screen.x) && std::isfinite(screen.y);
}

// Dumped fractions keep four decimals: enough to tell a fade's frames apart, short to read.
double Fraction(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

// What a UI element shows: the alpha its groups leave it (every enabled group from it up to
// the root multiplies in, as the UI's walk does), a Text's text, an Image's colour and, when
// filled, its fill, and a button's or field's own interactable flag beside its groups'.
void DescribeUi(const engine::GameObject& o, ordered& entry) {
  // A group at 0.5 above an element whose own group is at 0.8 leaves it 0.4. A disabled group
  // changes neither the alpha nor the interactable flag.
  float alpha = 1.0f;
  bool groupsInteractable = true;
  for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
    for (const auto* group : t->gameObject().GetComponents<engine::CanvasGroup>()) {
      if (!group->enabled()) continue;
      alpha *= group->alpha();
      if (!group->interactable) groupsInteractable = false;
    }
  }
  entry["alpha"] = Fraction(alpha);
  if (const auto* text = o.GetComponent<engine::Text>()) entry["text"] = text->text();
  if (const auto* image = o.GetComponent<engine::Image>()) {
    const glm::vec4 c = image->color();
    entry["color"] = ordered::array({Fraction(c.x), Fraction(c.y), Fraction(c.z), Fraction(c.w)});
    // The fill amount is written only for filled images, so a missing key means another image
    // type.
    if (image->type == engine::Image::Type::Filled) {
      entry["fillAmount"] = Fraction(image->fillAmount());
    }
  }
  if (const auto* selectable = o.GetComponent<engine::Selectable>()) {
    entry["interactable"] = selectable->interactable();
    entry["groupsInteractable"] = groupsInteractable;
  }
}

// Adds the object and then its children, depth first, to one flat list in which the path alone
// shows the nesting. Inactive objects are not skipped here; their active flag tells them apart. UI
// objects get a screen rectangle, others a single point, and that only when the camera shows them.
void DumpTree(const engine::GameObject& o, const engine::Camera* camera, ordered& objects) {
  const glm::vec3 position = o.transform().position();
  ordered entry = {
      {"path", PathOf(o)}, {"active", o.activeInHierarchy()}, {"position", Vec(position)}};
  glm::vec2 shown{0.0f};
  if (const auto* rect = o.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->screenRect();
    entry["screen"] = ordered::array({r.x, r.y, r.width, r.height});
    DescribeUi(o, entry);
  } else if (ShownAt(camera, position, shown)) {
    entry["screenPoint"] = ordered::array({shown.x, shown.y});
  }
  objects.push_back(std::move(entry));
  for (const engine::Transform* child : o.transform().children()) {
    DumpTree(child->gameObject(), camera, objects);
  }
}

// A line holds its command and, for touches, a finger; anything else is a slip of the pen
// that would otherwise be dropped without a word.
bool OnlyKnownMembers(const json& j, const ScriptDriver::Command& c, std::string& why) {
  // Needs the kind that ReadCommand has set. A tap with a finger has 2 members and 2 are allowed;
  // a dump with a finger has 2 where 1 is allowed, so it is refused. Members inside a command's
  // own object, such as a timeout, do not count here.
  const bool touch = c.kind == Kind::Down || c.kind == Kind::Move || c.kind == Kind::Up ||
                     c.kind == Kind::Tap;
  const std::size_t allowed = 1 + (touch && j.contains("finger") ? 1 : 0);
  if (j.size() == allowed) return true;
  why = "one command a line, with only \"finger\" beside a touch";
  return false;
}

}  // namespace

// The whole script is read before any of it runs, so a mistake in the last line stops the run
// before its first frame. The first bad line ends the reading, and no partial list is returned.
std::optional<std::vector<ScriptDriver::Command>> ScriptDriver::Parse(std::istream& script,
                                                                      std::string& error) {
  std::vector<Command> commands;
  std::string text;
  // Blank lines and comments are counted too, so the number matches what an editor shows.
  for (int line = 1; std::getline(script, text); ++line) {
    // The carriage return is in the set so that an empty line of a file with Windows line ends
    // still counts as blank.
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos || text[start] == '#') continue;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is tested
    // below.
    const json j = json::parse(text, nullptr, false);
    Command c;
    c.line = line;
    std::string why;
    if (j.is_discarded()) {
      why = "not JSON";
    } else if (!ReadCommand(j, c, why) || !OnlyKnownMembers(j, c, why)) {
      // why says what is wrong
    } else {
      commands.push_back(std::move(c));
      continue;
    }
    error = "script line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  }
  return commands;
}

ScriptDriver::ScriptDriver(engine::Engine& engine, engine::GameLoop& loop,
                           engine::RenderSystem& renderer, std::ostream& out)
    : engine_(engine), loop_(loop), renderer_(renderer), out_(out) {}

// The signal is looked at before each step and once more after the last, so one that comes during
// the final frame is still reported. A count of 0 steps nothing but makes that last check.
bool ScriptDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    if (engine::StopSignals::caught() != 0) return false;
    loop_.Step();
  }
  return engine::StopSignals::caught() == 0;
}

// The path is looked up anew on each call, so objects made or destroyed while waiting are noticed.
// An inactive object satisfies Exists but neither Active nor Gone.
bool ScriptDriver::Holds(const Command& c) const {
  const engine::GameObject* o = FindAny(engine_, c.text);
  switch (c.until) {
    case Until::Active: return o && o->activeInHierarchy();
    case Until::Exists: return o != nullptr;
    case Until::Gone: return o == nullptr;
  }
  return false;
}

// The middle of a UI object on screen, or where the main camera shows a scene object.
bool ScriptDriver::PointOf(const engine::GameObject& object, glm::vec2& point) const {
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
    point = rect->screenRect().center();
    return true;
  }
  return ShownAt(engine::Camera::MainOf(engine_), object.transform().position(), point);
}

// On failure why is half a sentence, which Run completes with "to press" or "to drag".
bool ScriptDriver::Resolve(const Command::Target& target, glm::vec2& point,
                           std::string& why) const {
  if (target.path.empty()) {
    point = target.point;
    return true;
  }
  const engine::GameObject* o = FindAny(engine_, target.path);
  // FindAny also returns inactive objects, so they have to be turned away here: a finger cannot
  // touch what is not shown.
  if (!o || !o->activeInHierarchy()) {
    why = "there is no active object at \"" + target.path + "\"";
    return false;
  }
  if (!PointOf(*o, point)) {
    why = "\"" + target.path + "\" is not on screen";
    return false;
  }
  return true;
}

// A path that leads nowhere is not an error: the line is still printed, with an empty list of
// objects. Its time is the unscaled one, while the state command prints the scaled field.
void ScriptDriver::Dump(const std::string& path) {
  ordered objects = ordered::array();
  const engine::Camera* camera = engine::Camera::MainOf(engine_);
  if (path.empty()) {
    for (const engine::GameObject* root : engine_.roots()) DumpTree(*root, camera, objects);
  } else if (const engine::GameObject* o = FindAny(engine_, path)) {
    DumpTree(*o, camera, objects);
  }
  const ordered state = {{"frame", engine_.time().frameCount},
                      {"time", engine_.time().unscaledTime},
                      {"scene", engine_.activeScene().name},
                      {"objects", std::move(objects)}};
  out_ << state.dump() << '\n' << std::flush;
}

// Returns 0 when the script ran to its end, 1 when a command failed, and 128 plus the signal
// number when stopped, as shells do: SIGTERM, 15, gives 143.
int ScriptDriver::Run(const std::vector<Command>& commands, std::string& error) {
  const auto stopped = [&error](const Command* c) {
    const int signal = engine::StopSignals::caught();
    error = std::string("stopped by ") + engine::StopSignals::Name(signal) +
            (c ? " at script line " + std::to_string(c->line) : std::string(" before the script"));
    return 128 + signal;
  };
  // The scene is loaded and drawn once before the first command.
  if (!Frames(1)) return stopped(nullptr);
  for (const Command& c : commands) {
    // Commands such as down or dump step no frame and so never test for a signal themselves; this
    // check covers them.
    if (engine::StopSignals::caught() != 0) return stopped(&c);
    const std::string where = "script line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
      // Down, move and up are only queued and step no frame. The game sees them when a later
      // command does, so a script needs a wait between them to spread a gesture over several
      // frames.
      case Kind::Down: engine::Input::QueuePointerDown(c.finger, c.point); break;
      case Kind::Move: engine::Input::QueuePointerMove(c.finger, c.point); break;
      case Kind::Up: engine::Input::QueuePointerUp(c.finger, c.point); break;
      case Kind::Tap:
      case Kind::Press: {
        glm::vec2 at = c.point;
        std::string why;
        // Only a press looks up a path, wrapped in a target with an unused point. A tap keeps the
        // point from its line.
        if (c.kind == Kind::Press && !Resolve({{}, c.text}, at, why)) {
          error = where + why + " to press";
          return 1;
        }
        // As a finger gives it: down in one frame, up in the next.
        engine::Input::QueuePointerDown(c.finger, at);
        if (!Frames(1)) return stopped(&c);
        engine::Input::QueuePointerUp(c.finger, at);
        if (!Frames(1)) return stopped(&c);
        break;
      }
      case Kind::Drag: {
        glm::vec2 from{0.0f}, to{0.0f};
        std::string why;
        // Both ends are fixed before the finger goes down, so an object that moves during the drag
        // is not followed.
        if (!Resolve(c.from, from, why) || !Resolve(c.to, to, why)) {
          error = where + why + " to drag";
          return 1;
        }
        // Down in one frame, one move a frame along the line (the last at `to`), then up.
        const int steps = std::max(1, static_cast<int>(std::ceil(c.seconds / kFrame - 1e-6)));
        engine::Input::QueuePointerDown(c.finger, from);
        if (!Frames(1)) return stopped(&c);
        for (int k = 1; k <= steps; ++k) {
          const float t = static_cast<float>(k) / static_cast<float>(steps);
          engine::Input::QueuePointerMove(c.finger, from + (to - from) * t);
          if (!Frames(1)) return stopped(&c);
        }
        engine::Input::QueuePointerUp(c.finger, to);
        if (!Frames(1)) return stopped(&c);
        break;
      }
      case Kind::WaitFrames:
        if (!Frames(c.frames)) return stopped(&c);
        break;
      case Kind::WaitSeconds:
        // Rounded up as for a drag, so 0.05 s is 3 frames, but with no minimum: 0 s steps none.
        if (!Frames(static_cast<int>(std::ceil(c.seconds / kFrame - 1e-6)))) return stopped(&c);
        break;
      case Kind::WaitUntil: {
        const double until = engine_.time().unscaledTime + c.timeout;
        // The condition comes before the clock, so a timeout of 0 succeeds when it already holds
        // and fails without a step when it does not.
        while (!Holds(c)) {
          if (engine_.time().unscaledTime >= until) {
            error = where + "still waiting for \"" + c.text + "\" after " +
                    std::to_string(c.timeout) + " s";
            return 1;
          }
          if (!Frames(1)) return stopped(&c);
        }
        break;
      }
      case Kind::Dump: Dump(c.text); break;
      // The flush lets a program reading the output act on the line while the script is still
      // running.
      case Kind::State: out_ << GameStateJson(engine_) << '\n' << std::flush; break;
      case Kind::Screenshot:
        if (!renderer_.SaveScreenshot(c.text)) {
          error = where + "could not save the screenshot " + c.text;
          return 1;
        }
        break;
    }
  }
  return 0;
}
