// The start-up screens' backdrop, title and canvas.
#include "content/startup/StartupLook.h"

#include <iterator>
#include <string>

#include "content/GameCanvasScaler.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::startup {
namespace {

using engine::RectTransform;
using namespace popups;

// Builds the background that the start-up screens share and returns its canvas for the caller to
// add to. BuildStartupCanvas makes the camera and canvas, then adds the backdrop, the optional
// board and the title in that order, so later pieces draw over earlier ones. Shapes with rounded
// corners go through Picture, and the images made here ignore presses, leaving input to what a
// screen puts on top.
constexpr int kTiles = 6;          // the board's tiles a side
constexpr float kTileStep = 150.0f;
// Leaves a gap of 150 - 126 = 24 between neighbouring tiles.
constexpr float kTileSize = 126.0f;
// The lit trail over the board, as cells (column, row) from its bottom-left.
constexpr int kTrail[][2] = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}, {4, 4}};

// Takes the sprite's size from the element, so the element must have its final size before this
// call.
engine::Image& Picture(RectTransform& element, const glm::vec4& color, float radius) {
  auto& image = element.gameObject().AddComponent<engine::Image>();
  image.SetSprite(RoundedSprite(element.sizeDelta(), radius));
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

void AddBoard(RectTransform& canvas) {
  // Tilted a little, as the game's board is seen from its corner.
  RectTransform& board = Element("Board", canvas, {0.0f, 150.0f}, glm::vec2(kTiles * kTileStep));
  // Turns the board itself; the tiles are its children and follow the tilt, so their positions
  // stay on a plain grid.
  board.transform().SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
  // Centre of the first tile: -0.5 * 150 * 5 = -375. Columns and rows then run from -375 to 375,
  // and cell (2, 3) sits at (-75, 75).
  const float origin = -0.5f * kTileStep * static_cast<float>(kTiles - 1);
  auto place = [&](const std::string& name, int x, int y, const glm::vec4& color) {
    const glm::vec2 at{origin + kTileStep * static_cast<float>(x),
                       origin + kTileStep * static_cast<float>(y)};
    Picture(Element(name, board, at, glm::vec2(kTileSize)), color, 26.0f);
  };
  for (int x = 0; x < kTiles; ++x) {
    for (int y = 0; y < kTiles; ++y) {
      place("Tile_" + std::to_string(x) + "_" + std::to_string(y), x, y, Hex(0xFFFFFF, 0.05f));
    }
  }
  const int steps = static_cast<int>(std::size(kTrail));
  // Runs after the faint tiles so the trail lies over them. Trail cells must stay within 0 to 5 to
  // fall on the board.
  for (int i = 0; i < steps; ++i) {
    // The trail brightens towards its end, and the end is the accent.
    const float a = 0.18f + 0.5f * static_cast<float>(i) / static_cast<float>(steps - 1);
    // For eight cells the alpha climbs from 0.18 to about 0.61 at the seventh, and the eighth
    // takes the accent instead. The division by steps - 1 needs a trail of at least two cells.
    const glm::vec4 color = i == steps - 1 ? kAccent : Hex(0xF3F0E4, a);
    place("Trail" + std::to_string(i), kTrail[i][0], kTrail[i][1], color);
  }
}

void AddTitle(RectTransform& canvas) {
  RectTransform& title = Element("Title", canvas, {0.0f, 790.0f}, {1000.0f, 150.0f});
  // Wrapping is off so the name stays on one line.
  TitleLabel(title, "TRAIL MAZE", 120.0f, kLight).SetWordWrap(false);
  RectTransform& line = Element("TitleLine", canvas, {0.0f, 700.0f}, {220.0f, 12.0f});
  Picture(line, kAccent, 6.0f);
}

}  // namespace

glm::vec4 BackdropColor() { return Hex(0x16203A); }

RectTransform& BuildStartupCanvas(engine::Engine& e, bool withBoard) {
  engine::GameObject& cam = e.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().backgroundColor = BackdropColor();

  engine::GameObject& object = e.CreateGameObject("Canvas");
  auto& canvas = object.AddComponent<RectTransform>();
  object.AddComponent<engine::Canvas>();
  AddGameCanvasScaler(object);
  EnsureIconSprites();
  RectTransform& backdrop = Stretched("Backdrop", canvas);
  auto& fill = backdrop.gameObject().AddComponent<engine::Image>();
  fill.SetColor(BackdropColor());
  // The backdrop fills the canvas, so as a press target it would catch presses meant for nothing.
  fill.raycastTarget = false;
  if (withBoard) AddBoard(canvas);
  AddTitle(canvas);
  return canvas;
}

}  // namespace content::startup
