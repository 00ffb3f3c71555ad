// The one-line tween shortcuts of UI elements and drawn objects each drive their own property:
// halfway through a linear tween the value is halfway, at the end it is the end value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

// Runs each tween shortcut for one second on a shared set of objects and reads the driven value at
// half time and at the end. A table pairs a function that starts the tween with one that reads a
// single component back, and one loop steps the engine for every row. Rows run in order on the
// same objects, so each starts from what the earlier ones left behind.
TEST(UiTweens, EachShortcutDrivesItsOwnProperty) {
  Engine e;
  RectTransform& rect = RectTransform::Create("Panel");
  Image& image = rect.gameObject().AddComponent<Image>();
  CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
  Camera& camera = e.CreateGameObject("Camera").AddComponent<Camera>();
  MeshRenderer& cube = e.CreateGameObject("Cube").AddComponent<MeshRenderer>(
      Primitives::Cube(), Material::Create("cube", {0.0f, 0.0f, 0.0f, 1.0f}));

  // These starting values fix the expected halves: a width going from 100 to 300 must read 200,
  // and an orthographic size from 4 to 8 must read 6.
  image.SetColor({0, 0, 0, 1});
  image.SetFillAmount(0.0f);
  group.SetAlpha(0.0f);
  rect.SetSizeDelta({100, 100});
  rect.SetAnchoredPosition({0, 0});
  camera.orthographicSize = 4.0f;

  struct Case {
    const char* what;
    // Kept as a function so that the tween is made only when its row is reached. The image alpha
    // row relies on this: the colour row before it ends with alpha 1, from which the fade to 0
    // passes 0.5.
    std::function<Tween()> start;
    std::function<float()> read;  // one component of the driven value
    float half, end;
  };
  const std::vector<Case> cases{
      {"colour", [&] { return TweenColor(image, {1, 0.5f, 0, 1}, 1.0f); },
       [&] { return image.color().x; }, 0.5f, 1.0f},
      {"image alpha", [&] { return TweenFade(image, 0.0f, 1.0f); },
       [&] { return image.color().w; }, 0.5f, 0.0f},
      {"group alpha", [&] { return TweenFade(group, 1.0f, 1.0f); }, [&] { return group.alpha(); },
       0.5f, 1.0f},
      {"fill", [&] { return TweenFillAmount(image, 1.0f, 1.0f); },
       [&] { return image.fillAmount(); }, 0.5f, 1.0f},
      {"size", [&] { return TweenSizeDelta(rect, {300, 100}, 1.0f); },
       [&] { return rect.sizeDelta().x; }, 200.0f, 300.0f},
      {"anchored position", [&] { return TweenAnchorPos(rect, {0, -80}, 1.0f); },
       [&] { return rect.anchoredPosition().y; }, -40.0f, -80.0f},
      {"orthographic size", [&] { return TweenOrthoSize(camera, 8.0f, 1.0f); },
       [&] { return camera.orthographicSize; }, 6.0f, 8.0f},
      {"material colour", [&] { return TweenColor(cube, {0, 1, 0, 1}, 1.0f); },
       [&] { return cube.material().color.y; }, 0.5f, 1.0f},
      {"material alpha", [&] { return TweenFade(cube, 0.0f, 1.0f); },
       [&] { return cube.material().color.w; }, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start().SetEase(Ease::Linear);
    e.Frame(0.0f);  // a tween made now starts moving next frame
    // Two frames of 0.25 s make half of the one-second tween; the two after the first check
    // complete it.
    for (int i = 0; i < 2; ++i) e.Frame(0.25f);  // frames stay under the longest delta
    EXPECT_NEAR(c.read(), c.half, 1e-3f);
    for (int i = 0; i < 2; ++i) e.Frame(0.25f);
    EXPECT_NEAR(c.read(), c.end, 1e-3f);
  }
}
