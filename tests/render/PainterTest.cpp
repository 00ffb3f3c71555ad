// The UI painter on the offscreen frame: textured, tinted quads land on their pixels with the
// texture the right way up, clipping cuts them to whole pixels without ending a draw, and
// frames are saved as PNGs of the right size.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"
#include "engine/render/NullPainter2D.h"
#include "engine/render/Screenshot.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

QuadCorners Rect(float x0, float y0, float x1, float y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
}

using Painter = OffscreenFixture;

TEST_F(Painter, TexturedTintedQuadLandsWhereAsked) {
  // 2 x 2 texels, rows from the top: red green / blue white.
  const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  TextureHandle texture = renderer->painter().CreateTexture(2, 2, texels, false);
  ASSERT_TRUE(texture);
  const glm::vec4 tint{0.5f, 1.0f, 1.0f, 1.0f};
  renderer->AddPainter([&](Painter2D& p) { p.DrawQuad(Rect(100, 200, 200, 300), texture, tint); });
  DrawFrame();

  struct Probe {
    glm::vec2 at;
    glm::vec3 expected;
  };
  const Probe probes[] = {
      {{125, 275}, {0.5f, 0, 0}},     // top left: red, halved by the tint
      {{175, 275}, {0, 1, 0}},        // top right: green
      {{125, 225}, {0, 0, 1}},        // bottom left: blue
      {{175, 225}, {0.5f, 1, 1}},     // bottom right: white, tinted
      {{90, 250}, {0, 0, 0}},         // left of the quad: the empty frame
      {{150, 310}, {0, 0, 0}},        // above it
  };
  for (const Probe& p : probes) {
    const glm::vec4 c = Mean(p.at);
    SCOPED_TRACE("at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
    EXPECT_NEAR(c.x, p.expected.x, 0.02f);
    EXPECT_NEAR(c.y, p.expected.y, 0.02f);
    EXPECT_NEAR(c.z, p.expected.z, 0.02f);
  }
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
  renderer->painter().DestroyTexture(texture);
}

TEST_F(Painter, OneChannelTexturesInkTheTintByTheirCoverageBesideColourOnes) {
  // Glyph-like coverage, rows from the top: 255 0 / 128 255; updated later in its right column.
  const std::uint8_t coverage[] = {255, 0, 128, 255};
  const std::uint8_t red[] = {255, 0, 0, 255};
  Painter2D& painter = renderer->painter();
  TextureHandle ink = painter.CreateAlphaTexture(2, 2, coverage, false);
  TextureHandle colour = painter.CreateTexture(1, 1, red, false);
  ASSERT_TRUE(ink.alphaOnly);
  const glm::vec4 yellow{1.0f, 1.0f, 0.0f, 1.0f};
  bool updated = false;
  renderer->AddPainter([&](Painter2D& p) {
    p.DrawQuad(Rect(100, 200, 200, 300), ink, yellow);
    p.DrawQuad(Rect(250, 200, 300, 250), colour, glm::vec4(1.0f));
    if (!updated) {
      const std::uint8_t column[] = {0, 9, 64, 9};  // a 1 x 2 column of a 2-wide source
      p.UpdateAlphaTexture(ink, 1, 0, 1, 2, column, 2);
      updated = true;
    }
  });
  DrawFrame();
  struct Probe {
    glm::vec2 at;
    glm::vec3 expected;
  };
  const Probe first[] = {
      {{125, 275}, {1, 1, 0}},         // full coverage: the tint
      {{175, 275}, {0, 0, 0}},         // none: the empty frame
      {{125, 225}, {0.5f, 0.5f, 0}},   // half
      {{175, 225}, {1, 1, 0}},
      {{275, 225}, {1, 0, 0}},         // the colour texture in the same draw
  };
  for (const Probe& p : first) {
    const glm::vec4 c = Mean(p.at);
    SCOPED_TRACE("at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
    EXPECT_NEAR(c.x, p.expected.x, 0.02f);
    EXPECT_NEAR(c.y, p.expected.y, 0.02f);
    EXPECT_NEAR(c.z, p.expected.z, 0.02f);
  }
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
  DrawFrame();  // after the update: the right column holds 0 on top and 64 below
  EXPECT_NEAR(Mean({175, 275}).x, 0.0f, 0.02f);
  EXPECT_NEAR(Mean({175, 225}).x, 64.0f / 255.0f, 0.02f);
  EXPECT_NEAR(Mean({125, 225}).x, 0.5f, 0.02f) << "the left column is as it was";
  painter.DestroyTexture(ink);
  painter.DestroyTexture(colour);
}

TEST_F(Painter, InterleavedTexturesShareDrawsUpToTheSlotLimit) {
  // Twenty one-texel textures of distinct colours, drawn interleaved with flat quads: sixteen
  // textures (the white one of flat quads among them) fit one draw, the rest take a second,
  // and every quad still shows its own texture.
  std::vector<TextureHandle> textures;
  std::vector<glm::vec3> colours;
  for (int i = 0; i < 20; ++i) {
    const std::uint8_t c[4] = {static_cast<std::uint8_t>(12 * i), static_cast<std::uint8_t>(250 - 10 * i),
                               static_cast<std::uint8_t>(i % 2 ? 200 : 40), 255};
    textures.push_back(renderer->painter().CreateTexture(1, 1, c, false));
    colours.push_back(glm::vec3(c[0], c[1], c[2]) / 255.0f);
  }
  renderer->AddPainter([&](Painter2D& p) {
    for (int i = 0; i < 20; ++i) {
      const float x = 10.0f + 17.0f * static_cast<float>(i);
      p.DrawQuad(Rect(x, 100, x + 12, 120), textures[static_cast<std::size_t>(i)], {1, 1, 1, 1});
      p.DrawQuad(Rect(x, 140, x + 12, 160), {}, {1, 1, 1, 1});
    }
  });
  DrawFrame();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("quad " + std::to_string(i));
    const glm::vec4 c = Mean({16.0f + 17.0f * static_cast<float>(i), 110.0f});
    EXPECT_NEAR(c.x, colours[static_cast<std::size_t>(i)].x, 0.02f);
    EXPECT_NEAR(c.y, colours[static_cast<std::size_t>(i)].y, 0.02f);
    EXPECT_NEAR(c.z, colours[static_cast<std::size_t>(i)].z, 0.02f);
    EXPECT_GT(Mean({16.0f + 17.0f * static_cast<float>(i), 150.0f}).x, 0.98f);
  }
  EXPECT_EQ(renderer->stats().uiDrawCalls, 2);
  for (TextureHandle t : textures) renderer->painter().DestroyTexture(t);
}

TEST_F(Painter, ClipCutsLaterQuadsAndAlphaBlends) {
  renderer->AddPainter([](Painter2D& p) {
    p.SetClip({0, 0, 150, kHeight});
    p.DrawQuad(Rect(0, 400, kWidth, 450), {}, {1, 1, 0, 1});
    p.SetClip({0, 0, 0, 0});
    p.DrawQuad(Rect(0, 100, kWidth, 150), {}, {1, 1, 1, 0.25f});
  });
  DrawFrame();
  EXPECT_NEAR(Mean({100, 425}).y, 1.0f, 0.02f);  // inside the clip
  EXPECT_NEAR(Mean({200, 425}).y, 0.0f, 0.02f);  // cut away
  EXPECT_NEAR(Mean({200, 125}).x, 0.25f, 0.02f);  // a quarter of white over black
}

TEST_F(Painter, ClipsCutWholePixelsAndChangingThemKeepsOneDraw) {
  // Two scroll views' clips and an unclipped quad between them, each over a quad that covers
  // the frame: every clip keeps the pixels whose centres lie inside its edges rounded to pixel
  // boundaries, and the three share one draw.
  struct Clip {
    glm::vec4 rect;         // x, y, width, height as asked
    int x0, y0, x1, y1;     // the pixels kept: x0 <= x < x1, y0 <= y < y1
    glm::vec4 colour;
  };
  const Clip clips[] = {
      {{10.4f, 20.6f, 30.2f, 40.5f}, 10, 21, 41, 61, {1, 0, 0, 1}},
      {{200.5f, 300.49f, 0.6f, 20.0f}, 201, 300, 201, 320, {0, 0, 1, 1}},  // rounds to no width
      {{150.0f, 400.0f, 60.0f, 50.0f}, 150, 400, 210, 450, {0, 1, 0, 1}},
  };
  renderer->AddPainter([&](Painter2D& p) {
    p.SetClip(clips[0].rect);
    p.DrawQuad(Rect(0, 0, kWidth, kHeight), {}, clips[0].colour);
    p.SetClip({0, 0, 0, 0});
    p.DrawQuad(Rect(300, 0, 320, 20), {}, {1, 1, 1, 1});
    p.SetClip(clips[1].rect);
    p.DrawQuad(Rect(0, 0, kWidth, kHeight), {}, clips[1].colour);
    p.SetClip(clips[2].rect);
    p.DrawQuad(Rect(0, 0, kWidth, kHeight), {}, clips[2].colour);
    p.SetClip({0, 0, 0, 0});
  });
  DrawFrame();
  for (const Clip& c : clips) {
    SCOPED_TRACE("clip at " + std::to_string(c.x0) + ", " + std::to_string(c.y0));
    auto at = [&](int x, int y) { return Mean({static_cast<float>(x), static_cast<float>(y)}, 0); };
    const int midX = (c.x0 + c.x1) / 2, midY = (c.y0 + c.y1) / 2;
    if (c.x1 > c.x0) {
      EXPECT_EQ(at(c.x0, midY), c.colour) << "left column kept";
      EXPECT_EQ(at(c.x1 - 1, midY), c.colour) << "right column kept";
      EXPECT_EQ(at(midX, c.y0), c.colour) << "bottom row kept";
      EXPECT_EQ(at(midX, c.y1 - 1), c.colour) << "top row kept";
    }
    EXPECT_EQ(at(c.x0 - 1, midY), glm::vec4(0, 0, 0, 1)) << "left of the clip";
    EXPECT_EQ(at(c.x1, midY), glm::vec4(0, 0, 0, 1)) << "right of the clip";
    EXPECT_EQ(at(midX, c.y0 - 1), glm::vec4(0, 0, 0, 1)) << "below the clip";
    EXPECT_EQ(at(midX, c.y1), glm::vec4(0, 0, 0, 1)) << "above the clip";
  }
  EXPECT_EQ(Mean({310, 10}), glm::vec4(1, 1, 1, 1)) << "the unclipped quad between them";
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
}

TEST_F(Painter, RemovedPainterNoLongerDraws) {
  const int id = renderer->AddPainter([](Painter2D& p) { p.DrawQuad(Rect(0, 0, 50, 50), {}, {1, 1, 1, 1}); });
  DrawFrame();
  EXPECT_GT(Mean({25, 25}).x, 0.9f);
  renderer->RemovePainter(id);
  DrawFrame();
  EXPECT_LT(Mean({25, 25}).x, 0.02f);
}

TEST_F(Painter, ScreenshotIsAPngOfTheFrameTopRowFirst) {
  renderer->AddPainter([](Painter2D& p) {
    p.DrawQuad(Rect(0, kHeight - 10, 10, kHeight), {}, {1, 0, 0, 1});  // top-left corner
  });
  DrawFrame();
  const std::string path = std::string(TRAILMAZE_BINARY_DIR) + "/painter-test-shot.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  int w = 0, h = 0, channels = 0;
  unsigned char* image = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(image[0], 255);  // first pixel of the file: the red corner
  EXPECT_EQ(image[1], 0);
  const std::size_t lastRow = static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) * 4;
  EXPECT_EQ(image[lastRow], 0);  // bottom-left: empty
  stbi_image_free(image);
  std::remove(path.c_str());
}

TEST(ScreenshotFile, RefusesPixelsThatDoNotMatchTheSize) {
  Log::SetEcho(false);
  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  EXPECT_FALSE(Screenshot::WritePng("never-written.png", 8, 4, pixels));
  EXPECT_FALSE(Screenshot::WritePng("never-written.png", 0, 4, pixels));
  EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/shot.png", 4, 4, pixels));
  Log::SetEcho(true);
}

}  // namespace

TEST(NullPainter, CountsTheDrawsTheGlPainterWouldMake) {
  struct Case {
    const char* name;
    int textures;   // distinct textures, each drawn between two flat quads
    bool clipEach;  // a clip change before every flat quad
    int draws;
  };
  const Case cases[] = {
      {"fifteen textures and the flat one share a draw", 15, false, 1},
      {"the seventeenth texture starts a second draw", 17, false, 2},
      {"clip changes share the draw", 3, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NullPainter2D p;
    p.Begin();
    for (int i = 0; i < c.textures; ++i) {
      const TextureHandle t = p.CreateTexture(1, 1, nullptr, false);
      if (c.clipEach) p.SetClip({0, 0, 10, 10});
      p.DrawQuad(Rect(0, 0, 1, 1), {}, {1, 1, 1, 1});
      p.DrawQuad(Rect(0, 0, 1, 1), t, {1, 1, 1, 1});
    }
    EXPECT_EQ(p.End(), c.draws);
  }
}
