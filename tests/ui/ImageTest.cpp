// Image drawing: sprite texture coordinates, the filled part of a filled image, and alpha
// groups multiplying down the hierarchy.
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteShapes.h"

using namespace engine;
using uitest::UiTest;

TEST_F(UiTest, FilledImageDrawsItsShareOfTheRectWithTheMatchingTextureShare) {
  // A sprite cut from the right half of a 64 x 32 texture: u from 0.5 to 1.
  auto sheet = std::make_shared<SpriteTexture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
  auto bar = Sprite::FromRegion("Bar", sheet, 32, 0, 32, 32);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    Rect screen;     // expected quad, for an image at (100, 100) of 400 x 200
    glm::vec4 uv;    // expected (u left, v top, u right, v bottom)
  };
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  const Case cases[] = {
      {M::Horizontal, O::LeftOrBottom, 1.0f, {100, 100, 400, 200}, {0.5f, 0, 1, 1}},
      {M::Horizontal, O::LeftOrBottom, 0.5f, {100, 100, 200, 200}, {0.5f, 0, 0.75f, 1}},
      {M::Horizontal, O::RightOrTop, 0.5f, {300, 100, 200, 200}, {0.75f, 0, 1, 1}},
      {M::Horizontal, O::LeftOrBottom, 0.25f, {100, 100, 100, 200}, {0.5f, 0, 0.625f, 1}},
      {M::Vertical, O::LeftOrBottom, 0.5f, {100, 100, 400, 100}, {0.5f, 0.5f, 1, 1}},
  };
  Image& image = ImageAt("Progress", {0, 0}, {400, 200});
  image.rectTransform()->SetAnchors({0, 0}, {0, 0});
  image.rectTransform()->SetPivot({0, 0});
  image.rectTransform()->SetAnchoredPosition({100, 100});
  image.SetSprite(bar);
  image.type = Image::Type::Filled;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    PaintFrame();
    ASSERT_EQ(painter.quads.size(), 1u) << c.amount;
    const auto& q = painter.quads[0];
    EXPECT_EQ(q.min(), c.screen.min()) << c.amount;
    EXPECT_EQ(q.max(), c.screen.max()) << c.amount;
    // Bottom-left corner takes (u left, v bottom), top-right (u right, v top).
    EXPECT_EQ(q.corners.uv[0], glm::vec2(c.uv.x, c.uv.w)) << c.amount;
    EXPECT_EQ(q.corners.uv[2], glm::vec2(c.uv.z, c.uv.y)) << c.amount;
  }
  image.SetFillAmount(0.0f);
  PaintFrame();
  EXPECT_TRUE(painter.quads.empty()) << "nothing filled, nothing drawn";
  image.SetFillAmount(3.0f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.type = Image::Type::Simple;
  image.SetFillAmount(0.5f);
  PaintFrame();
  EXPECT_EQ(painter.quads[0].max().x, 500.0f) << "a simple image ignores the fill";
}

TEST_F(UiTest, AlphaGroupsMultiplyDownTheHierarchyAndColourTintsTheSprite) {
  auto round = SpriteShapes::RoundedRect("Panel", 64, 32, 8);
  RectTransform& panel = Element("Panel", {0, 0}, {500, 500});
  panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& back = panel.gameObject().AddComponent<Image>();
  back.SetColor({1, 0, 0, 0.8f});
  back.SetSprite(round);
  RectTransform& inner = Element("Inner", {0, 0}, {100, 100}, &panel);
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& dot = inner.gameObject().AddComponent<Image>();

  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 2u);
  EXPECT_EQ(painter.quads[0].color, glm::vec4(1, 0, 0, 0.4f));
  EXPECT_EQ(painter.quads[1].color, glm::vec4(1, 1, 1, 0.25f));
  EXPECT_NE(painter.quads[0].texture, 0u);
  EXPECT_EQ(painter.quads[1].texture, 0u) << "no sprite: flat colour";
  int made = painter.texturesCreated;

  // Faded out: nothing drawn, yet the group still stops touches.
  panel.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  PaintFrame();
  EXPECT_TRUE(painter.quads.empty());
  EXPECT_EQ(ui->Raycast(At({0, 0})), &dot);

  panel.GetComponent<CanvasGroup>()->SetAlpha(1.0f);
  PaintFrame();
  EXPECT_EQ(painter.texturesCreated, made) << "the sprite's texture is made once";
}

TEST_F(UiTest, MaskCutsChildrenToTheFilledPartOfItsImage) {
  Image& mask = ImageAt("Mask", {0, 0}, {400, 100});
  mask.type = Image::Type::Filled;
  mask.SetFillAmount(0.25f);
  mask.gameObject().AddComponent<Mask>().showMaskGraphic = false;
  ImageAt("Point", {150, 0}, {50, 50}, mask.rectTransform());
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 1u) << "the mask's own graphic is hidden";
  ASSERT_TRUE(painter.quads[0].clipped);
  EXPECT_EQ(painter.quads[0].clip, glm::vec4(340, 910, 100, 100));
  EXPECT_EQ(painter.clips.back(), glm::vec4(0.0f)) << "the clip is cleared after the canvas";
  // A point outside the filled part cannot be touched either.
  EXPECT_EQ(ui->Raycast(At({150, 0})), &mask);
}

TEST_F(UiTest, AnEmptyMaskLetsNoTouchReachWhatItHides) {
  // A bar's mask with nothing filled yet hides its children; touches must not find them
  // either, not even on the edge where the filled part begins.
  Image& mask = ImageAt("Mask", {0, 0}, {400, 100});
  mask.type = Image::Type::Filled;
  mask.SetFillAmount(0.0f);
  mask.raycastTarget = false;
  mask.gameObject().AddComponent<Mask>();
  ImageAt("Point", {0, 0}, {400, 100}, mask.rectTransform());
  for (float x : {-200.0f, -199.0f, 0.0f, 200.0f}) {
    EXPECT_EQ(ui->Raycast(At({x, 0})), nullptr) << x;
  }
  mask.SetFillAmount(0.5f);
  EXPECT_NE(ui->Raycast(At({-200, 0})), nullptr) << "the filled half takes touches";
}
