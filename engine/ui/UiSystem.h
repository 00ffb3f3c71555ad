// The UI's turn in the frame: lays every canvas out, routes pointers to the top-most element
// under them (buttons, fields, scroll views), and paints the canvases through a Painter2D.
//
// Sections: access | pointers and keys | layout and painting | registration
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class InputField;
class ScrollRect;
class Selectable;
class Transform;
class UiBehaviour;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  // --- access ---
  // The current engine's UI system, added on first use.
  static UiSystem& Get();
  // The current engine's UI system, or null.
  static UiSystem* Find();

  // Nothing is drawn without a painter; layout and touches still work. Not owned.
  void SetPainter(Painter2D* painter);
  Painter2D* painter() const { return painter_; }
  SpriteRegistry& sprites() { return sprites_; }
  Font& font() { return *font_; }

  // --- pointers and keys ---
  // Called at the start of each frame's Input phase to feed pointers, text and keys (the
  // platform glue in UiTouchInput reads engine::Input here). Unset: only direct calls.
  std::function<void(UiSystem&)> pointerSource;
  float dragThreshold = 10.0f;  // screen pixels a touch moves before it drags a scroll view

  void ProcessPointer(int pointerId, TouchPhase phase, glm::vec2 screenPosition);
  // Typed text and keys go to the focused input field.
  void ProcessText(const std::string& utf8);
  void ProcessKey(Key key);

  // Whether the UI took this touch: it came down on an element that stops touches. Stays
  // true through the frame the touch ends in, so the game's own handling can skip it.
  bool IsPointerOverUI(int pointerId) const;
  // Whether an element that stops touches lies under this screen point now.
  bool IsPointerOverUI(glm::vec2 screenPoint);
  // The top-most graphic that stops touches at the point, or null.
  Graphic* Raycast(glm::vec2 screenPoint);
  // Where a button or field whose rectangle is `rect` (own space, mapped by `toScreen`) takes
  // touches: the rectangle grown about its middle to Screen::minimumTouchSize on each axis.
  static Rect TouchArea(const Rect& rect, const glm::mat3& toScreen);

  InputField* focusedField() const;
  // Focuses a field (null: none); the field that loses focus hears onEndEdit.
  void SetFocus(InputField* field);

  // --- layout and painting ---
  // Runs grid layouts and scroll clamping and records what is drawn where.
  void Layout();
  // Lays out and draws every canvas, lowest sorting order first.
  void Paint();
  // True: the Draw phase paints right after layout. A renderer that draws the UI inside its
  // own pass over the 3D view turns this off and calls Paint() itself.
  bool paintsInDrawPhase = true;
  // Graphics drawn by the last Paint.
  int lastDrawnCount() const { return lastDrawnCount_; }

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // --- registration (canvases do it themselves when enabled) ---
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);

 private:
  // One drawn element (or a field's caret) in drawing order.
  struct Node {
    Graphic* graphic = nullptr;
    InputField* caretOf = nullptr;
    Rect rect;
    glm::mat3 toScreen{1.0f};
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;  // no alpha group above turns touches off
    bool painted = true;         // false for a mask's hidden graphic
    bool pressable = false;      // the graphic of a button or field: grows to a thumb's size
  };
  struct WalkState {
    Rect rect;
    glm::mat3 toScreen{1.0f};
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;
    bool interactable = true;  // no alpha group above turns presses off
  };
  struct Pointer {
    bool overUi = false;
    bool finished = false;  // ended or cancelled; dropped at the next frame's input
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    Ref<Selectable> press;
    Ref<ScrollRect> drag;
  };

  // A touch's move to `position`: a drag past the threshold hands it to the scroll view.
  void MovePointer(Pointer& ptr, glm::vec2 position);
  void Walk(Transform& t, const WalkState& parent, bool isCanvasRoot, float scrollDelta);
  std::vector<Canvas*> SortedCanvases() const;
  Graphic* RaycastNodes(glm::vec2 screenPoint) const;
  UiBehaviour* AsUi(Component& c);
  void LayoutPass(float scrollDelta);

  Painter2D* painter_ = nullptr;
  std::uint64_t painterEpoch_ = 0;
  SpriteRegistry sprites_;
  std::unique_ptr<Font> font_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Node> nodes_;
  std::vector<Graphic*> graphicScratch_;  // one object's components during the walk
  std::vector<Selectable*> selectableScratch_;
  std::map<int, Pointer> pointers_;
  Ref<InputField> focused_;
  int lastDrawnCount_ = 0;
};

}  // namespace engine
