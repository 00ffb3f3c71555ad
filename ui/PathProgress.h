// The path progress bar at the top of the play screen: a start marker, one point per necessary
// cell joined by segments, and an end marker; it fills as the route grows and shows the level.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PathProgress : public engine::Component {
 public:
  using EndDelegate = std::function<void()>;
  static engine::Ref<PathProgress> instance;

  // What the bar's artwork wires (the builder in content/ sets every one of them).
  engine::Ref<engine::Text> levelText;  // "LEVEL n"
  engine::Template pointPrefap;         // one circular point: an Image
  engine::Template linePrefap;          // one segment: an Image; its height is kept
  engine::Ref<engine::RectTransform> pathProgressHolder;  // its width is the bar's width
  engine::Ref<engine::GameObject> topShadow;               // decoration only
  // A Filled image filling from the left; the coloured copies below it show as far as it has
  // filled (a mask), so its fill amount is the progress.
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> innerHolder;  // parent of the grey points and segments
  engine::Ref<engine::GameObject> startPoint, endPoint;  // decoration only
  engine::Ref<engine::Image> endPointMask;  // Filled: fills the end marker when the route is done
  engine::Ref<engine::Image> endPointBackgroundInner, endPointBackgroundBorder;
  engine::Ref<engine::Image> endBorderImage, endInnerImage;
  engine::Ref<engine::Image> startPointBorder, startPointInner;
  std::vector<engine::Ref<engine::GameObject>> backgroundPoints;  // grey, one per necessary cell
  std::vector<engine::Ref<engine::GameObject>> maskPoints;        // coloured copies under mask
  std::vector<engine::Ref<engine::GameObject>> backgroundLines;   // grey, points + 1 of them
  std::vector<engine::Ref<engine::GameObject>> maskLines;         // coloured copies under mask

  // The extra fill past a point's centre, so a reached point shows whole.
  static constexpr float kPointCover = 0.068f;
  static constexpr float kFillDuration = 0.5f;  // s of every fill, and of the end marker's

  void Awake() override;
  // Rebuilds the bar for a level with `pointCount` necessary cells (empty again).
  void CreatePoints(int pointCount);
  void SetLevelText(int levelID);
  // Fills the bar up to `count` points, or with `onlyLines` to `count` of the level's pieces;
  // `endDelegate` runs when the fill ends.
  void GlowPoints(int count, EndDelegate endDelegate, bool onlyLines);
  // The route is complete: fill to the end, fill the end marker, then hide the bar and the
  // in-game buttons.
  void GlowEndPoint();
  void GlowOffEndPoint();
  // Fades the whole bar's alpha to `value` over `duration` s after `delay` s.
  void FadePathProgress(float value, float duration, float delay);

  // The fill the bar is heading for (the last GlowPoints' target, before it shows as full).
  float targetFill() const { return targetFill_; }
  engine::Image* maskImage() const;
  engine::CanvasGroup* alphaGroup() const;

 private:
  float FillFor(int count, bool onlyLines) const;
  void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects);
  // One line the first time the bar finds a part it needs missing.
  void MissingPart(const char* what);

  float targetFill_ = 0.0f;
  engine::Tween fillTween_;
  engine::Tween endTween_;
  engine::Tween fadeTween_;
  bool warned_ = false;
};
