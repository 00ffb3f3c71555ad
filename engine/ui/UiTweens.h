// Tween shortcuts for UI elements: colour and alpha of a graphic, alpha of an alpha group,
// fill amount, size and anchored position. The target of each is the element it acts on.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

inline Tween TweenColor(Graphic& g, const glm::vec4& end, float duration) {
  return Tween::To(&g, [&g] { return g.color(); }, [&g](const glm::vec4& c) { g.SetColor(c); }, end, duration);
}
inline Tween TweenFade(Graphic& g, float alpha, float duration) {
  return Tween::To(&g, [&g] { return g.color().w; }, [&g](float a) { g.SetAlpha(a); }, alpha, duration);
}
inline Tween TweenFade(CanvasGroup& c, float alpha, float duration) {
  return Tween::To(&c, [&c] { return c.alpha(); }, [&c](float a) { c.SetAlpha(a); }, alpha, duration);
}
inline Tween TweenFillAmount(Image& i, float end, float duration) {
  return Tween::To(&i, [&i] { return i.fillAmount(); }, [&i](float f) { i.SetFillAmount(f); }, end, duration);
}
inline Tween TweenSizeDelta(RectTransform& r, const glm::vec2& end, float duration) {
  return Tween::To(&r, [&r] { return r.sizeDelta(); }, [&r](const glm::vec2& s) { r.SetSizeDelta(s); }, end, duration);
}
inline Tween TweenAnchorPos(RectTransform& r, const glm::vec2& end, float duration) {
  return Tween::To(&r, [&r] { return r.anchoredPosition(); }, [&r](const glm::vec2& p) { r.SetAnchoredPosition(p); }, end, duration);
}

}  // namespace engine
