// UI layout walk, pointer routing and painting.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Turns the canvas trees into one flat list of nodes in drawing order, which painting reads
// forwards and pointer hits read backwards, so what is drawn last is hit first. The Input phase
// drops finished pointers and then calls pointerSource; the Draw phase walks the canvases with the
// frame's time and, if set to, paints the nodes. Layout passes outside the Draw phase carry a
// negative scroll delta, which clamps scroll views instead of moving them. Pointers and focus are
// held as Refs that are tested before use, while nodes hold plain pointers and are removed when
// their component is destroyed.
std::uint64_t NextPainterEpoch() {
  static std::uint64_t epoch = 0;
  return ++epoch;
}

// Returns an upright box, so a turned rectangle grows: a 100 by 100 square at 45 degrees gives
// about 141 by 141. Masks clip to this box, not to the turned shape.
Rect BoundsOf(const glm::mat3& m, const Rect& r) {
  glm::vec2 c[4];
  MapRectCorners(m, r, c);
  return Rect::MinMax(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                      glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])));
}

// The first enabled component of type T on the object or above it.
template <class T>
T* FindUp(GameObject& object) {
  // A disabled match does not end the search: a press on a disabled button inside an enabled one
  // goes to the outer button.
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& owned : t->gameObject().components()) {
      if (auto* c = dynamic_cast<T*>(owned.get()); c && c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem() : font_(Font::CreateDefault()) {}
// Defined here because unique_ptr needs the complete Font type to delete it, and the header only
// declares Font.
UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------------------------------------
// access

UiSystem& UiSystem::Get() { return Engine::Current().System<UiSystem>(); }

UiSystem* UiSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SetPainter(Painter2D* painter) {
  if (painter == painter_) return;
  painter_ = painter;
  // The counter is shared by all UI systems and starts at 1, so a new epoch differs from earlier
  // ones and from the 0 held before any painter was set.
  painterEpoch_ = NextPainterEpoch();  // every texture is made again in the new painter
}

// ---------------------------------------------------------------------------------------------
// pointers and keys

Graphic* UiSystem::Raycast(glm::vec2 p) {
  // Places everything anew, so the answer includes changes made since the last pass.
  // ProcessPointer lays out once itself and then calls RaycastNodes directly.
  Layout();
  return RaycastNodes(p);
}

Graphic* UiSystem::RaycastNodes(glm::vec2 p) const {
  Graphic* grown = nullptr;  // the topmost button whose grown area holds the point
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Node& n = *it;
    if (!n.graphic || !n.blocksRaycasts || !n.graphic->raycastTarget) continue;
    // An empty clip (a mask with nothing filled, views that do not meet) hides everything,
    // also on its edge.
    if (n.clipped && (n.clip.empty() || !n.clip.Contains(p))) continue;
    if (glm::determinant(n.toScreen) == 0.0f) continue;
    const glm::vec2 local = MapPoint(glm::inverse(n.toScreen), p);
    // A button's own rectangle is always its own; around it, its grown area takes the touch
    // from what lies below (a panel, the game), never from a button's own rectangle.
    if (n.rect.Contains(local)) return n.pressable || !grown ? n.graphic : grown;
    if (n.pressable && !grown && TouchArea(n.rect, n.toScreen).Contains(local)) grown = n.graphic;
  }
  return grown;
}

Rect UiSystem::TouchArea(const Rect& rect, const glm::mat3& toScreen) {
  const float least = Screen::minimumTouchSize();
  if (least <= 0.0f) return rect;
  const float sx = glm::length(glm::vec2(toScreen[0]));
  const float sy = glm::length(glm::vec2(toScreen[1]));
  if (sx <= 0.0f || sy <= 0.0f) return rect;
  // Grown evenly about its middle: the button's look stays, a thumb beside it still hits it.
  const float growX = std::max(0.0f, least / sx - rect.width) * 0.5f;
  const float growY = std::max(0.0f, least / sy - rect.height) * 0.5f;
  return {rect.x - growX, rect.y - growY, rect.width + 2.0f * growX, rect.height + 2.0f * growY};
}

bool UiSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.overUi;
}

bool UiSystem::IsPointerOverUI(glm::vec2 screenPoint) {
  return Raycast(screenPoint) != nullptr;
}

void UiSystem::ProcessPointer(int pointerId, TouchPhase phase, glm::vec2 position) {
  if (phase == TouchPhase::Stationary) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second.finished) return;
    if (it->second.lastPosition == position) {
      // A finger held still changes nothing but the speed of the scroll view it drags: let
      // go after a pause, the content must not fly off with the speed it had before.
      Pointer& ptr = it->second;
      if (ScrollRect* drag = ptr.drag.get(); drag && ptr.dragging) {
        drag->OnDrag({}, engine().time().unscaledDeltaTime);
      }
      return;
    }
  }
  if (phase == TouchPhase::Began) {
    Layout();
    Pointer& ptr = pointers_[pointerId];
    ptr = Pointer{};
    ptr.pressPosition = ptr.lastPosition = position;
    Graphic* hit = RaycastNodes(position);
    ptr.overUi = hit != nullptr;
    Selectable* press = hit ? FindUp<Selectable>(hit->gameObject()) : nullptr;
    // A tap anywhere but on the focused field ends its edit.
    if (InputField* f = focused_.get(); f && press != f) SetFocus(nullptr);
    if (!hit) return;
    ptr.press = press;
    ptr.drag = FindUp<ScrollRect>(hit->gameObject());
    if (press) press->OnPointerDown();
    return;
  }
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end() || found->second.finished) return;
  Pointer& ptr = found->second;
  // A finger that pressed nothing of the UI (one dragging a piece over the board) asks nothing
  // of the layout, so its moves cost no layout pass.
  if (ptr.press || ptr.drag) Layout();
  // A finger may move and lift between two frames; the release then brings the move, which
  // counts before the release does (it may turn the touch into a scroll view's drag).
  if (phase != TouchPhase::Canceled && position != ptr.lastPosition) MovePointer(ptr, position);
  if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return;

  // Ended or cancelled.
  ptr.finished = true;
  if (ScrollRect* drag = ptr.drag.get(); drag && ptr.dragging) drag->OnEndDrag();
  Selectable* s = ptr.press.get();
  ptr.press.reset();
  if (!s) return;
  s->OnPointerUp();
  if (phase != TouchPhase::Ended) return;
  Graphic* hit = RaycastNodes(position);
  if (hit && FindUp<Selectable>(hit->gameObject()) == s && s->isActiveAndEnabled()) {
    s->OnPointerClick();
  }
}

void UiSystem::MovePointer(Pointer& ptr, glm::vec2 position) {
  glm::vec2 delta = position - ptr.lastPosition;
  ptr.lastPosition = position;
  ScrollRect* drag = ptr.drag.get();
  // Measured from where the finger came down, so slow steps add up.
  if (drag && !ptr.dragging && glm::length(position - ptr.pressPosition) >= dragThreshold) {
    // The scroll view takes the touch over: the press under it no longer clicks.
    ptr.dragging = true;
    drag->OnBeginDrag();
    // The first step covers the whole way since the press. With a threshold of 10, a press at x =
    // 100 and moves to 106 and 112, the first move does nothing and the second scrolls by 12, not
    // 6, so the content catches up with the finger.
    delta = position - ptr.pressPosition;
    if (Selectable* s = ptr.press.get()) s->OnPointerUp();
    ptr.press.reset();
  }
  if (ptr.dragging && drag) drag->OnDrag(delta, engine().time().unscaledDeltaTime);
  if (Selectable* s = ptr.press.get()) {
    Graphic* hit = RaycastNodes(position);
    // The press is kept while the finger slides off, so sliding back on before the release can
    // still click.
    s->SetPointerInside(hit && FindUp<Selectable>(hit->gameObject()) == s);
  }
}

void UiSystem::ProcessText(const std::string& utf8) {
  if (InputField* f = focused_.get()) f->AppendText(utf8);
}

void UiSystem::ProcessKey(Key key) {
  InputField* f = focused_.get();
  if (!f) return;
  if (key == Key::Backspace) f->Backspace();
  if (key == Key::Enter) SetFocus(nullptr);
}

InputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::SetFocus(InputField* field) {
  InputField* current = focused_.get();
  if (current == field) return;
  focused_ = field;
  // The flag is set only once a focus change has settled. If A's listener answers SetFocus(B) with
  // SetFocus(C), B is current but unflagged, so it hears no onEndEdit, and the outer call then
  // finds C and stops.
  if (current && current->focused_) {
    current->focused_ = false;
    current->onEndEdit.Invoke(current->text_);
    // The listener may have moved the focus itself; its choice stands.
    if (focused_.get() != field) return;
  }
  if (field) field->focused_ = true;
}

// ---------------------------------------------------------------------------------------------
// layout and painting

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_) {
    if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
      out.push_back(canvas);
    }
  }
  // Canvases of equal order keep the order they were registered in.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::Walk(Transform& t, const WalkState& parent, bool isCanvasRoot, float scrollDelta) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  WalkState s = parent;

  // Sort the object's UI components by role, one cast each.
  RectTransform* rt = nullptr;
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  ScrollRect* scroll = nullptr;
  InputField* field = nullptr;
  GridLayoutGroup* grid = nullptr;
  graphicScratch_.clear();
  selectableScratch_.clear();
  for (const auto& owned : go.components()) {
    if (owned->IsTransform()) continue;
    UiBehaviour* c = AsUi(*owned);
    if (!c || !c->enabled()) continue;
    switch (c->uiRole()) {
      case UiRole::RectTransform: rt = static_cast<RectTransform*>(c); break;
      case UiRole::Canvas: canvas = static_cast<Canvas*>(c); break;
      case UiRole::CanvasGroup: {
        auto* g = static_cast<CanvasGroup*>(c);
        s.alpha *= g->alpha();
        if (!g->blocksRaycasts) s.blocksRaycasts = false;
        if (!g->interactable) s.interactable = false;
        break;
      }
      case UiRole::Graphic: graphicScratch_.push_back(static_cast<Graphic*>(c)); break;
      case UiRole::Selectable: {
        auto* sel = static_cast<Selectable*>(c);
        selectableScratch_.push_back(sel);
        if (auto* f = dynamic_cast<InputField*>(sel)) field = f;
        break;
      }
      case UiRole::ScrollRect: scroll = static_cast<ScrollRect*>(c); break;
      case UiRole::Layout: grid = dynamic_cast<GridLayoutGroup*>(c); break;
      case UiRole::Mask: mask = static_cast<Mask*>(c); break;
      case UiRole::CanvasScaler: break;
      case UiRole::Other: break;
    }
  }
  if (isCanvasRoot && canvas) {
    s.rect = canvas->rect();
    s.toScreen = canvas->localToScreen();
  } else if (rt) {
    rt->Resolve(parent.rect, parent.toScreen, s.rect, s.toScreen);
  }
  const bool drawing = scrollDelta >= 0.0f;
  if (drawing) {
    for (Selectable* sel : selectableScratch_) sel->ApplyTint(s.interactable);
  }
  if (grid) grid->SetLayout();
  if (rt || isCanvasRoot) {
    for (Graphic* g : graphicScratch_) {
      Node n;
      n.graphic = g;
      n.rect = s.rect;
      n.toScreen = s.toScreen;
      n.alpha = s.alpha;
      n.clipped = s.clipped;
      n.clip = s.clip;
      n.blocksRaycasts = s.blocksRaycasts;
      n.painted = !(mask && !mask->showMaskGraphic);
      n.pressable = !selectableScratch_.empty();
      nodes_.push_back(n);
    }
  }

  // What lies below a scroll view or a mask is cut to its view.
  auto clipTo = [&s](const Rect& r) {
    s.clip = s.clipped ? Rect::Intersect(s.clip, r) : r;
    s.clipped = true;
  };
  if (scroll) {
    if (scrollDelta >= 0.0f) scroll->UpdateScroll(scrollDelta);
    else scroll->Clamp();
    if (RectTransform* view = scroll->viewRect()) clipTo(view->screenRect());
  }
  if (mask) {
    Rect area = s.rect;
    for (Graphic* g : graphicScratch_) {
      if (auto* image = dynamic_cast<Image*>(g)) {
        area = image->DrawnRect(s.rect);
        break;
      }
    }
    clipTo(BoundsOf(s.toScreen, area));
  }

  for (Transform* child : t.children()) Walk(*child, s, false, scrollDelta);

  if (field && field->isFocused()) {
    Node n;
    n.caretOf = field;
    n.alpha = s.alpha;
    n.clipped = s.clipped;
    n.clip = s.clip;
    n.blocksRaycasts = false;
    nodes_.push_back(n);
  }
}

UiBehaviour* UiSystem::AsUi(Component& c) { return c.AsUiBehaviour(); }

void UiSystem::OnComponentDestroyed(Component& component) {
  // Nodes may point at it until the next walk.
  std::erase_if(nodes_, [&component](const Node& n) {
    return n.graphic == &component || n.caretOf == &component;
  });
}

void UiSystem::LayoutPass(float scrollDelta) {
  nodes_.clear();
  for (Canvas* c : SortedCanvases()) {
    WalkState root;
    Walk(c->transform(), root, true, scrollDelta);
  }
}

void UiSystem::Layout() { LayoutPass(-1.0f); }

void UiSystem::Paint() {
  lastDrawnCount_ = 0;
  if (!painter_) return;
  font_->BeginFrame();
  bool clipped = false;
  Rect clip;
  UiDrawContext ctx;
  ctx.painter = painter_;
  ctx.painterEpoch = painterEpoch_;
  ctx.sprites = &sprites_;
  ctx.font = font_.get();
  for (const Node& n : nodes_) {
    if (!n.painted || n.alpha <= 0.0f) continue;
    if (n.clipped != clipped || (n.clipped && !(n.clip == clip))) {
      // An all-zero vector turns clipping off, so an empty clip at the origin must keep a tiny
      // size or it would show everything.
      painter_->SetClip(n.clipped ? glm::vec4(n.clip.x, n.clip.y, std::max(n.clip.width, 0.0001f),
                                              std::max(n.clip.height, 0.0001f))
                                  : glm::vec4(0.0f));
      clipped = n.clipped;
      clip = n.clip;
    }
    ctx.rect = n.rect;
    ctx.toScreen = n.toScreen;
    ctx.alpha = n.alpha;
    if (n.graphic) {
      n.graphic->Paint(ctx);
      ++lastDrawnCount_;
    } else if (n.caretOf) {
      n.caretOf->PaintCaret(ctx);
    }
  }
  // Leaves no clip behind for whatever the painter draws next.
  if (clipped) painter_->SetClip(glm::vec4(0.0f));
}

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Runs before the new touches are fed, so a touch that ends in this frame stays known until
    // the next Input phase.
    std::erase_if(pointers_, [](const auto& entry) { return entry.second.finished; });
    if (pointerSource) pointerSource(*this);
  } else if (phase == FramePhase::Draw) {
    // Unscaled time keeps scroll views moving while the game's own time is slowed or stopped.
    LayoutPass(engine().time().unscaledDeltaTime);
    if (paintsInDrawPhase) Paint();
  }
}

// ---------------------------------------------------------------------------------------------
// registration

void UiSystem::RegisterCanvas(Canvas& canvas) {
  // A canvas listed twice would be walked and painted twice.
  for (const Ref<Canvas>& c : canvases_) {
    if (c.get() == &canvas) return;
  }
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  canvases_.push_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

}  // namespace engine
