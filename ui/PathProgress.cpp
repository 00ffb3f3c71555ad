// The path progress bar: building it per level from its point and segment templates, filling
// it as drops and lifts change the route, the end marker when the route is complete, and the
// fades that show and hide it.
#include "ui/PathProgress.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTweens.h"
#include "scene/BlockGroupsManager.h"
#include "scene/ThemeManager.h"
#include "ui/ButtonsPanel.h"

engine::Ref<PathProgress> PathProgress::instance;

namespace {

// More points than this cannot be told apart on the bar; a level text asking for more is
// broken, and building thousands of objects would stall the frame.
constexpr int kMostPoints = 100;

void Colour(engine::Image* image, const glm::vec4& colour) {
  if (image) image->SetColor(colour);
}

void Colour(engine::GameObject& object, const glm::vec4& colour) {
  Colour(object.GetComponent<engine::Image>(), colour);
}

}  // namespace

void PathProgress::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  const glm::vec4 connect = ThemeManager::GetInnerConnectColor();
  const glm::vec4 glow = ThemeManager::GetInnerGlowColor();
  const glm::vec4 bar = ThemeManager::GetProgressBarColor();
  Colour(startPointBorder.get(), connect);
  Colour(startPointInner.get(), glow);
  Colour(endBorderImage.get(), connect);
  Colour(endInnerImage.get(), glow);
  Colour(endPointBackgroundInner.get(), bar);
  Colour(endPointBackgroundBorder.get(), bar);
}

engine::Image* PathProgress::maskImage() const {
  return mask ? mask->GetComponent<engine::Image>() : nullptr;
}

engine::CanvasGroup* PathProgress::alphaGroup() const {
  return gameObject().GetComponent<engine::CanvasGroup>();
}

void PathProgress::MissingPart(const char* what) {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning(std::string("PathProgress: no ") + what + " wired; the bar shows nothing");
}

// ---- building ----

void PathProgress::DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& object : objects) {
    if (object) engine().Destroy(*object);
  }
  objects.clear();
}

void PathProgress::CreatePoints(int pointCount) {
  if (pointCount < 0 || pointCount > kMostPoints) {
    engine::Log::Warning("PathProgress: CreatePoints(" + std::to_string(pointCount) +
                         ") is out of range; building " +
                         std::to_string(std::clamp(pointCount, 0, kMostPoints)) + " points");
    pointCount = std::clamp(pointCount, 0, kMostPoints);
  }
  fillTween_.Kill();
  targetFill_ = 0.0f;
  engine::Image* fill = maskImage();
  if (fill) fill->SetFillAmount(0.0f);

  DestroyAll(backgroundPoints);
  DestroyAll(maskPoints);
  DestroyAll(backgroundLines);
  DestroyAll(maskLines);
  if (!fill || !pathProgressHolder || !innerHolder || !pointPrefap.build || !linePrefap.build) {
    MissingPart("mask, holder or point and segment templates");
    GlowOffEndPoint();
    return;
  }

  const glm::vec4 bar = ThemeManager::GetProgressBarColor();
  const glm::vec4 connect = ThemeManager::GetInnerConnectColor();
  engine::Transform& below = innerHolder->transform();
  engine::Transform& coloured = mask->transform();
  const float width = pathProgressHolder->rect().width;
  const float b = width / static_cast<float>(pointCount + 1);  // one segment's length

  for (int i = 0; i <= pointCount; ++i) {
    engine::GameObject& line = engine().Instantiate(linePrefap, &below);
    if (auto* rect = line.GetComponent<engine::RectTransform>()) {
      rect->SetSizeWithCurrentAnchors(0, b);
      rect->SetAnchoredPosition({b * static_cast<float>(i + 1) - b * 0.5f, 0.0f});
    }
    Colour(line, bar);
    backgroundLines.emplace_back(&line);
    engine::GameObject& copy = engine().Instantiate(line, &coloured);
    Colour(copy, connect);
    maskLines.emplace_back(&copy);
  }
  for (int i = 0; i < pointCount; ++i) {
    engine::GameObject& point = engine().Instantiate(pointPrefap, &below);
    if (auto* rect = point.GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({b * static_cast<float>(i + 1), 0.0f});
    }
    point.transform().SetAsLastSibling();  // drawn over the segments
    Colour(point, bar);
    backgroundPoints.emplace_back(&point);
    engine::GameObject& copy = engine().Instantiate(point, &coloured);
    copy.transform().SetAsLastSibling();
    Colour(copy, connect);
    maskPoints.emplace_back(&copy);
  }
  GlowOffEndPoint();
}

void PathProgress::GlowOffEndPoint() {
  if (!backgroundLines.empty() && backgroundLines.back()) {
    Colour(*backgroundLines.back(), ThemeManager::GetProgressBarColor());
  }
  endTween_.Kill();
  if (endPointMask) endPointMask->SetFillAmount(0.0f);
}

void PathProgress::SetLevelText(int levelID) {
  if (!levelText) {
    MissingPart("level text");
    return;
  }
  levelText->SetText("LEVEL " + std::to_string(levelID));
}

// ---- filling ----

float PathProgress::FillFor(int count, bool onlyLines) const {
  if (count < 0) {
    engine::Log::Warning("PathProgress: a fill to " + std::to_string(count) +
                         " points; filling to 0");
    return 0.0f;
  }
  if (onlyLines) {
    const std::size_t pieces =
        BlockGroupsManager::instance ? BlockGroupsManager::instance->waitingBlockGroups.size() : 0;
    if (pieces == 0) {
      engine::Log::Warning("PathProgress: a fill by pieces on a level without pieces; filling "
                           "to 0");
      return 0.0f;
    }
    return static_cast<float>(count) / static_cast<float>(pieces);
  }
  if (maskLines.empty()) {
    // Not built for a level yet: there is nothing to fill.
    return 0.0f;
  }
  const float fill = static_cast<float>(count) / static_cast<float>(maskLines.size());
  return count != 0 ? fill + kPointCover : fill;
}

void PathProgress::GlowPoints(int count, EndDelegate endDelegate, bool onlyLines) {
  targetFill_ = FillFor(count, onlyLines);
  engine::Image* fill = maskImage();
  // A newer fill takes over from one still running, so a lift right after a drop never
  // fights it.
  fillTween_.Kill();
  if (!fill) {
    MissingPart("mask");
    if (endDelegate) endDelegate();  // what waits on the fill still goes on
    return;
  }
  fillTween_ = engine::TweenFillAmount(*fill, targetFill_, kFillDuration);
  if (endDelegate) fillTween_.OnComplete(std::move(endDelegate));
}

void PathProgress::GlowEndPoint() {
  engine::Ref<PathProgress> self(this);
  // Once the end marker has filled, the bar and the in-game buttons go away together.
  auto hide = [self] {
    if (ButtonsPanel::instance) ButtonsPanel::instance->HideButtonsPanel(1.0f, 0.3f);
    if (self) self->FadePathProgress(0.0f, 1.0f, 0.3f);
  };
  GlowPoints(static_cast<int>(maskLines.size()),
             [self, hide] {
               if (!self) return;
               self->endTween_.Kill();
               if (!self->endPointMask) {
                 self->MissingPart("end marker");
                 hide();
                 return;
               }
               self->endTween_ =
                   engine::TweenFillAmount(*self->endPointMask, 1.0f, kFillDuration)
                       .OnComplete(hide);
             },
             false);
}

// ---- fading ----

void PathProgress::FadePathProgress(float value, float duration, float delay) {
  engine::CanvasGroup* group = alphaGroup();
  if (!group) {
    MissingPart("alpha group");
    return;
  }
  if (!std::isfinite(value)) {
    engine::Log::Warning("PathProgress: a fade to a value that is not a number; ignored");
    return;
  }
  if (!std::isfinite(duration) || duration < 0.0f) duration = 0.0f;
  if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
  // The newest fade wins: the home panel may hide the bar while a level's fade-in still runs.
  fadeTween_.Kill();
  if (duration == 0.0f && delay == 0.0f) {
    group->SetAlpha(value);
    return;
  }
  fadeTween_ = engine::TweenFade(*group, value, duration).SetDelay(delay);
}
