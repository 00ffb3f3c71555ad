// The circuit drawing on a cell: half-lines by their X scale, bridges shown or hidden, and the
// base, connected and glowing colours tweened on the parts' own materials.
#include "scene/LineDrawer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "scene/BoardManager.h"
#include "scene/EndObject.h"
#include "scene/EndStep.h"
#include "scene/StartObject.h"
#include "scene/ThemeManager.h"

namespace {

constexpr float kLineDrawn = 0.4f;     // X scale of a drawn half-line
constexpr float kLineOneWay = 0.9f;    // X scale of a stair step's long line
constexpr float kPointNormal = 0.1f;   // centre point of a cell inside a line
constexpr float kPointLineEnd = 0.2f;  // centre point of a dead end
constexpr float kPointNecessary = 0.4f;
constexpr float kNecessaryTurn = 0.4f;  // s the centre point takes to become a diamond and back
constexpr float kEndSideTopHidden = -1.0f;  // local height of the end object's bridge, stowed
constexpr float kEndSideTopShown = -0.05f;  // and drawn toward the stair

// A change of no length and no delay is made at once, so it is in place before anything later
// in the same frame; a zero tween would only land in the next tween step.
bool AtOnce(float duration, float delay) { return duration <= 0.0f && delay <= 0.0f; }

engine::Tween TweenPartColor(engine::MeshRenderer* renderer, const glm::vec4& color,
                             float duration, float delay,
                             engine::Ease ease = engine::Ease::OutQuad) {
  if (!renderer) return {};
  if (AtOnce(duration, delay)) {
    renderer->material().color = color;
    return {};
  }
  return engine::TweenColor(*renderer, color, duration).SetDelay(delay).SetEase(ease);
}

// Half-lines are drawn by their local X scale alone; Y and Z stay as the template made them.
void TweenScaleX(engine::GameObject* part, float x, float duration) {
  if (!part) return;
  engine::Transform& t = part->transform();
  auto set = [&t](float value) {
    glm::vec3 scale = t.localScale();
    scale.x = value;
    t.SetLocalScale(scale);
  };
  if (AtOnce(duration, 0.0f)) {
    set(x);
    return;
  }
  engine::Tween::To(engine::Ref<engine::Object>(&t), [&t] { return t.localScale().x; }, set, x,
                    duration);
}

void TweenPointScale(engine::GameObject* point, float scale, float duration) {
  if (!point) return;
  if (AtOnce(duration, 0.0f)) {
    point->transform().SetLocalScale(glm::vec3(scale));
    return;
  }
  engine::TweenScale(point->transform(), scale, duration);
}

void SetActive(const engine::Ref<engine::GameObject>& part, bool active) {
  if (part) part->SetActive(active);
}

void SetLocalHeight(engine::GameObject* part, float y) {
  if (!part) return;
  glm::vec3 p = part->transform().localPosition();
  p.y = y;
  part->transform().SetLocalPosition(p);
}

// Stops the half-line's running scale tweens, then draws it back to nothing.
void DeleteLine(const engine::Ref<engine::GameObject>& line, float duration) {
  if (!line) return;
  engine::Tween::KillAll(line->transform());
  TweenScaleX(line.get(), 0.0f, duration);
}

}  // namespace

engine::MeshRenderer* LineDrawer::RendererOf(engine::GameObject* part) {
  if (!part) return nullptr;
  if (auto* own = part->GetComponent<engine::MeshRenderer>()) return own;
  return part->GetComponentInChildren<engine::MeshRenderer>(true);
}

void LineDrawer::PaintPart(engine::GameObject* part, const glm::vec4& color) {
  if (!part) return;
  for (auto* renderer : part->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->material().color = color;
  }
}

const engine::Ref<engine::GameObject>& LineDrawer::PartObject(Part slot) const {
  switch (slot) {
    case kInnerPoint: return innerPoint;
    case kLineTop: return innerLineTop;
    case kLineDown: return innerLineDown;
    case kLineLeft: return innerLineLeft;
    case kLineRight: return innerLineRight;
    default: return energyPoint;
  }
}

engine::MeshRenderer* LineDrawer::Renderer(Part slot) {
  PartRenderer& cached = renderers_[std::size_t(slot)];
  const engine::Ref<engine::GameObject>& part = PartObject(slot);
  if (!part) return nullptr;
  if (cached.part != part || !cached.renderer) {
    cached.part = part;
    cached.renderer = RendererOf(part.get());
  }
  return cached.renderer.get();
}

bool LineDrawer::isStartOfBoard() const {
  return BoardManager::instance && BoardManager::instance->startObject.get() == &gameObject();
}

bool LineDrawer::isEndOfBoard() const {
  return BoardManager::instance && BoardManager::instance->endObject.get() == &gameObject();
}

bool LineDrawer::isEndObject() const { return GetComponent<EndObject>() != nullptr; }

void LineDrawer::Awake() {
  SetActive(sideTop, false);
  SetActive(sideRight, false);
  for (const auto& line : {innerLineTop, innerLineDown, innerLineLeft, innerLineRight}) {
    TweenScaleX(line.get(), 0.0f, 0.0f);
  }

  innerGlowColor = ThemeManager::GetInnerGlowColor();
  innerConnectColor = ThemeManager::GetInnerConnectColor();
  innerBaseColor = ThemeManager::GetInnerBaseColor();

  // The character's entry and the stair are part of every route, so they start connected.
  if (GetComponent<StartObject>() || GetComponent<EndStep>()) isConnected = true;

  const glm::vec4 top = ThemeManager::GetTopBlockColor();
  PaintPart(sideTop.get(), top);
  PaintPart(sideRight.get(), top);
  TweenPartColor(Renderer(kInnerPoint), ThemeManager::GetInnerBaseColor(), 0.0f, 0.0f);
  TweenPartColor(Renderer(kEnergyPoint), ThemeManager::GetInnerConnectColor(), 0.0f, 0.0f);

  if (isEndObject()) {
    // The end's top bridge waits below the cell until the stair is drawn from it.
    SetLocalHeight(sideTop.get(), kEndSideTopHidden);
    SetActive(sideTop, false);
  }

  GlowColorOff(0.0f, 0.0f);
}

void LineDrawer::OpenSides(bool top, bool right) {
  if (isEndObject()) return;
  SetActive(sideTop, top);
  SetActive(sideRight, right);
}

void LineDrawer::DrawLines(bool top, bool down, bool left, bool right, float duration) {
  if (top) {
    connectTop = true;
    TweenScaleX(innerLineTop.get(), kLineDrawn, duration);
    if (isEndObject()) SetLocalHeight(sideTop.get(), kEndSideTopShown);
    SetActive(sideTop, true);
  }
  if (down) {
    connectDown = true;
    TweenScaleX(innerLineDown.get(), kLineDrawn, duration);
  }
  if (left) {
    connectLeft = true;
    TweenScaleX(innerLineLeft.get(), kLineDrawn, duration);
  }
  if (right) {
    connectRight = true;
    TweenScaleX(innerLineRight.get(), kLineDrawn, duration);
    SetActive(sideRight, true);
  }
}

void LineDrawer::DeleteTopLine(float duration) {
  connectTop = false;
  SetActive(sideTop, false);
  DeleteLine(innerLineTop, duration);
}

void LineDrawer::DeleteDownLine(float duration) {
  connectDown = false;
  DeleteLine(innerLineDown, duration);
}

void LineDrawer::DeleteLeftLine(float duration) {
  connectLeft = false;
  DeleteLine(innerLineLeft, duration);
}

void LineDrawer::DeleteRightLine(float duration) {
  connectRight = false;
  SetActive(sideRight, false);
  DeleteLine(innerLineRight, duration);
}

void LineDrawer::DeleteAllLines(float duration) {
  DeleteDownLine(duration);
  DeleteLeftLine(duration);
  DeleteRightLine(duration);
  DeleteTopLine(duration);
  if (isStartOfBoard() || isEndOfBoard()) return;
  TweenPointScale(innerPoint.get(), kPointNormal, duration);
}

void LineDrawer::DrawLineOneWay(float duration) {
  TweenScaleX(innerLineTop.get(), kLineOneWay, duration);
}

bool LineDrawer::CheckOneConnection(float duration) {
  const int n = int(connectTop) + int(connectDown) + int(connectLeft) + int(connectRight);
  const bool oneLine = n == 1;
  // The route's two ends and the necessary diamonds keep their own size.
  if (GetComponent<StartObject>() || isEndObject() || isOnNecesserayPoint) return oneLine;
  TweenPointScale(innerPoint.get(), oneLine ? kPointLineEnd : kPointNormal, duration);
  return oneLine;
}

void LineDrawer::TweenParts(const glm::vec4& color, float duration, float delay,
                            bool withEnergyPoint) {
  for (Part part : {kInnerPoint, kLineTop, kLineDown, kLineLeft, kLineRight}) {
    TweenPartColor(Renderer(part), color, duration, delay);
  }
  if (withEnergyPoint) TweenPartColor(Renderer(kEnergyPoint), color, duration, delay);
}

void LineDrawer::ConnectColorOn(float duration, float delay) {
  // A late duplicate must not restart the colour already on its way.
  if (isConnected) return;
  isConnected = true;
  TweenParts(innerConnectColor, duration, delay, true);
}

void LineDrawer::ConnectColorOff(float duration, float delay) {
  isConnected = false;
  TweenParts(innerBaseColor, duration, delay, true);
}

void LineDrawer::GlowColorOn(float duration, float delay) {
  if (isGlowing) return;
  isGlowing = true;
  for (Part line : {kLineTop, kLineDown, kLineLeft, kLineRight}) {
    TweenPartColor(Renderer(line), innerGlowColor, duration, delay);
  }
  engine::Tween point = TweenPartColor(Renderer(kInnerPoint), innerGlowColor, duration, delay);
  if (point.IsActive()) {
    engine::Ref<LineDrawer> self(this);
    point.OnStart([self, duration] {
      if (self) self->GlowEnergyPointOn(duration, 0.0f);
    });
  } else {
    // Lit at once, or no centre point to wait for: the energy point follows on its own time.
    GlowEnergyPointOn(duration, delay);
  }
}

void LineDrawer::GlowColorOff(float duration, float delay) {
  // The start keeps its glow once the route has lit it.
  if (isStartOfBoard() && isGlowing) return;
  isGlowing = false;
  TweenParts(isConnected ? innerConnectColor : innerBaseColor, duration, delay, false);
}

void LineDrawer::GlowEnergyPointOn(float duration, float delay) {
  engine::MeshRenderer* renderer = Renderer(kEnergyPoint);
  if (!renderer) return;
  renderer->material().color = innerConnectColor;
  TweenPartColor(renderer, innerGlowColor, duration, delay, engine::Ease::InOutExpo);
}

void LineDrawer::GlowEnergyPointOff(float duration, float delay, bool isConnectedColorOn) {
  engine::MeshRenderer* renderer = Renderer(kEnergyPoint);
  if (!renderer) return;
  engine::Tween::KillAll(*renderer);
  // The colour and the fade to nothing run together, so one tween carries both.
  glm::vec4 color = isConnectedColorOn ? innerConnectColor : innerBaseColor;
  color.w = 0.0f;
  TweenPartColor(renderer, color, duration, delay);
}

void LineDrawer::changeInnerPointToNecessaryPoint() {
  isOnNecesserayPoint = true;
  if (!innerPoint) return;
  engine::TweenScale(innerPoint->transform(), kPointNecessary, kNecessaryTurn);
  engine::TweenLocalRotate(innerPoint->transform(), {90.0f, 45.0f, 0.0f}, kNecessaryTurn);
}

void LineDrawer::changeNecessaryPointToInnerPoint() {
  isOnNecesserayPoint = false;
  if (!innerPoint) return;
  engine::TweenScale(innerPoint->transform(), kPointNormal, kNecessaryTurn);
  engine::TweenLocalRotate(innerPoint->transform(), {90.0f, 0.0f, 0.0f}, kNecessaryTurn);
}

void LineDrawer::changeSideTopColor(const glm::vec4& color) { PaintPart(sideTop.get(), color); }

void LineDrawer::changeSideRightColor(const glm::vec4& color) {
  PaintPart(sideRight.get(), color);
}
