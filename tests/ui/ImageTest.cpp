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

TEST_F(UiTest, ANineSliceSpriteKeepsItsCornersOnAnySizeAndAFillCutsItsParts) {
  // 10 x 10 pixels, 4 of border all round, 2 canvas units a pixel: corners 8 units square.
  auto panel = Sprite::Create("Panel", 10, 10, std::vector<std::uint8_t>(10 * 10 * 4, 255));
  panel->SetBorder(glm::vec4(4.0f), 2.0f);
  struct Case {
    glm::vec2 size;
    float fill;            // horizontal, from the left
    std::size_t quads;     // parts drawn
    float cornerWidth;     // of the bottom-left part on screen
    float cornerU;         // its right texture coordinate: the whole corner is 4 / 10
    float drawnRight;      // right edge of everything drawn, from the image's left
  };
  const Case cases[] = {
      {{400, 200}, 1.0f, 9, 8.0f, 0.4f, 400.0f},
      {{40, 30}, 1.0f, 9, 8.0f, 0.4f, 40.0f},
      {{16, 16}, 1.0f, 4, 8.0f, 0.4f, 16.0f},     // the corners meet: no edges or middle
      {{8, 100}, 1.0f, 6, 4.0f, 0.4f, 8.0f},      // narrower than two corners: they shrink
      {{400, 200}, 0.5f, 6, 8.0f, 0.4f, 200.0f},  // half filled: the right column is cut away
      {{400, 200}, 0.01f, 3, 4.0f, 0.2f, 4.0f},   // the fill ends inside the left corners
  };
  Image& image = ImageAt("Plate", {0, 0}, {10, 10});
  image.rectTransform()->SetAnchors({0, 0}, {0, 0});
  image.rectTransform()->SetPivot({0, 0});
  image.rectTransform()->SetAnchoredPosition({100, 100});
  image.SetSprite(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " fill " << c.fill);
    image.rectTransform()->SetSizeDelta(c.size);
    image.type = c.fill < 1.0f ? Image::Type::Filled : Image::Type::Simple;
    image.SetFillAmount(c.fill);
    PaintFrame();
    ASSERT_EQ(painter.quads.size(), c.quads);
    const auto& corner = painter.quads.front();  // bottom-left comes first
    EXPECT_FLOAT_EQ(corner.min().x, 100.0f);
    EXPECT_FLOAT_EQ(corner.max().x - corner.min().x, c.cornerWidth);
    // The corner shows the sprite's corner pixels (u from 0), cut where the fill cuts it.
    EXPECT_FLOAT_EQ(corner.corners.uv[0].x, 0.0f);
    EXPECT_NEAR(corner.corners.uv[1].x, c.cornerU, 1e-5f);
    float right = 0.0f;
    for (const auto& q : painter.quads) right = std::max(right, q.max().x);
    EXPECT_FLOAT_EQ(right - 100.0f, c.drawnRight);
  }
}

TEST(SpriteTexture, DeferredPixelsAreDrawnOnceWhenFirstNeededAndABadDrawingIsCleared) {
  int drawn = 0;
  auto sprite = Sprite::CreateDeferred("Later", 2, 2, [&drawn] {
    ++drawn;
    return std::vector<std::uint8_t>(2 * 2 * 4, 200);
  });
  EXPECT_EQ(drawn, 0) << "made, not drawn";
  EXPECT_FALSE(sprite->texture()->drawn());
  EXPECT_EQ(sprite->texture()->pixels()[0], 200);
  EXPECT_EQ(sprite->texture()->pixels().size(), 16u);
  EXPECT_EQ(drawn, 1);
  uitest::RecordingPainter painter;
  sprite->texture()->Get(painter, 1);
  EXPECT_EQ(drawn, 1) << "the texture reuses the pixels";
  // A drawing of the wrong size gives transparent pixels, as a wrong buffer does.
  auto bad = Sprite::CreateDeferred("Bad", 2, 2, [] { return std::vector<std::uint8_t>(3, 9); });
  EXPECT_EQ(bad->texture()->pixels(), std::vector<std::uint8_t>(16, 0));
}
