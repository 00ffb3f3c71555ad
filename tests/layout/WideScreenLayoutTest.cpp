// The game on screens of every shape it meets, played in the real world scene and drawn by the
// real renderer: phones upright (9:16 and taller), a 3:4 tablet, a foldable, a square window
// and desktop windows out to 16:9. On each, nothing of the UI lies off the screen or on
// another part of it; wider than 9:16 the layout keeps the height and scale of the 9:16 phone,
// edge-anchored parts go out to the real edges and centred ones stay centred, full-screen
// covers take the whole width, and the board is framed as on the phone (the same share of the
// height, not cut). Every world's ground reaches the sides of the widest window. The pictures
// are kept under screenshots/wide/ in the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "support/FramePixels.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"
#include "ui/PlayerCustomizer.h"
#include "ui/levelPopup.h"

namespace {

struct Size {
  int width, height;
  const char* what;
};
// The first is the 9:16 phone every other shape is held against.
const Size kPhone{540, 960, "phone_9x16"};
const Size kSizes[] = {
    kPhone,
    {390, 844, "phone_tall"},
    {768, 1024, "tablet_3x4"},
    {900, 1000, "foldable"},
    {1024, 1024, "square"},
    {1280, 800, "window_16x10"},
    {1280, 720, "window_16x9"},
};

const std::string kHome = "Canvas/HomePanel/BackgroundPanel/";
const std::string kShop = "Canvas/PlayerCustomizer/CustomizerPanel/";

// Where the parts of one screen lie, in screen pixels, by name.
using Parts = std::map<std::string, engine::Rect>;

// What each part is laid out from: the middle of the screen, one side, or across it.
enum class Side { Middle, Left, Right, Across };
const std::map<std::string, Side> kSides = {
    {"Buttons/PlayButton", Side::Middle},
    {"Buttons/SubButtons/SoundButton", Side::Middle},
    {"Buttons/SubButtons/CustomizeButton", Side::Middle},
    {"LogoPopup/Line", Side::Middle},
    {"WorldChangeButtons/PreviousWorldButton", Side::Left},
    {"WorldChangeButtons/NextWorldButton", Side::Right},
    {"CloseButton", Side::Right},
    {"Gold", Side::Left},
    {"Sheet", Side::Middle},
    {"Canvas/ButtonsPanel/ButtonGroup1/HintButton", Side::Left},
    {"Canvas/ButtonsPanel/ButtonGroup2/RestartButton", Side::Right},
    {"Canvas/ButtonsPanel/ButtonGroup2/HomeButton", Side::Right},
    {"Canvas/PathProgress", Side::Middle},
    {"HouseAds/Canvas/Banner", Side::Across},
    {"Line", Side::Middle},
    {"NextButton", Side::Middle},
};

// Each screen the test lays out, and the parts on it that must not touch one another.
struct Screens {
  Parts home, shop, level, popup;
  engine::Rect board{};                // the board's cells, top faces
  std::vector<glm::vec2> pieces;       // the waiting pieces' middles
  engine::Rect popupCover{}, shopCover{};
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

engine::Rect Bounds(const std::vector<glm::vec2>& points) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class WideScreen : public GameTest {
 protected:
  ~WideScreen() override { Close(); }

  // A fresh run of the game on a screen of this size.
  void Open(const Size& size) {
    Close();
    size_ = size;
    engine::PlatformConfig config;
    config.width = size.width;
    config.height = size.height;
    platform_ = engine::CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform_->Init());
    ASSERT_TRUE(platform_->hasGraphics()) << "the offscreen GL ES context is missing";
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(*engineInstance, platform_.get());
    renderer_ = engineInstance->GetSystem<engine::RenderSystem>();
    ASSERT_NE(renderer_, nullptr);
    renderer_->SetDrawEvery(1 << 20);  // only the frames read back are drawn
    content::RegisterScenes(*engineInstance);
    HomePanel::buttonsPanelShowed = false;
    HomePanel::worldChangeButtonsShowed = false;
    LogoPopup::logoOpened = false;
  }
  void Close() {
    engineInstance.reset();  // GL objects go while the context lives
    renderer_ = nullptr;
    platform_.reset();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

  engine::Rect RectOf(const std::string& path) const {
    engine::GameObject* object = engineInstance->Find(path);
    EXPECT_TRUE(object && object->activeInHierarchy()) << path << " is not shown";
    if (!object) return {};
    auto* rect = object->GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << path;
    return rect ? rect->screenRect() : engine::Rect{};
  }
  glm::vec2 ScreenPoint(const glm::vec3& world) const {
    const engine::Camera* camera = engine::Camera::MainOf(*engineInstance);
    if (!camera) return glm::vec2(-1e6f);
    return glm::vec2(camera->WorldToScreenPoint(world));
  }
  void Shoot(const std::string& name) {
    ASSERT_TRUE(renderer_->SaveScreenshot(
        testsupport::ScreenshotPath("wide/" + std::string(size_.what) + "_" + name + ".png")));
  }
  void Tap(const engine::Rect& r) {
    const glm::vec2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::QueuePointerDown(0, p);
    Frames(1);
    engine::Input::QueuePointerUp(0, p);
    Frames(1);
  }

  // A world's largest built-in level.
  static int LargestLevel(int orderIndex) {
    LevelManager& levels = *LevelManager::instance;
    int level = 1, cells = 0;
    for (int id = 1; id < levels.LevelCount(orderIndex); ++id) {
      const Cell s = levels.FindLevel(orderIndex, id)->boardTypes.Size();
      if (s.x * s.y > cells) {
        cells = s.x * s.y;
        level = id;
      }
    }
    return level;
  }

  // Home, the shop, the largest level in play and its popup, through the buttons a player
  // taps: where every part lies on each.
  Screens LayOut() {
    Screens s;
    Config::WorldOrderIndex(0);
    EXPECT_TRUE(engineInstance->LoadScene(Config::WorldID()));
    Frames(3);
    SaveManager::SetLevel(0, LargestLevel(0));  // the level Play builds
    HomePanel::buttonsPanelShowed = false;
    HomePanel::worldChangeButtonsShowed = false;
    LogoPopup::logoOpened = false;
    EXPECT_TRUE(engineInstance->LoadScene(Config::WorldID()));  // Play reads the saved level
    Seconds(4.0f);
    for (const char* part : {"Buttons/PlayButton", "Buttons/SubButtons/SoundButton",
                             "Buttons/SubButtons/CustomizeButton", "LogoPopup/Line",
                             "WorldChangeButtons/PreviousWorldButton",
                             "WorldChangeButtons/NextWorldButton"}) {
      s.home[part] = RectOf(kHome + part);
    }
    Shoot("home");

    Tap(s.home["Buttons/SubButtons/CustomizeButton"]);
    Seconds(1.5f);
    for (const char* part : {"CloseButton", "Gold", "Sheet"}) s.shop[part] = RectOf(kShop + part);
    s.shopCover = RectOf("Canvas/PlayerCustomizer/Background");
    Shoot("shop");
    Tap(s.shop["CloseButton"]);
    Seconds(1.5f);

    Tap(RectOf(kHome + "Buttons/PlayButton"));
    Seconds(16.0f);
    for (const char* part : {"Canvas/ButtonsPanel/ButtonGroup1/HintButton",
                             "Canvas/ButtonsPanel/ButtonGroup2/RestartButton",
                             "Canvas/ButtonsPanel/ButtonGroup2/HomeButton",
                             "Canvas/PathProgress", "HouseAds/Canvas/Banner"}) {
      s.level[part] = RectOf(part);
    }
    std::vector<glm::vec2> corners;
    if (BoardManager::instance && BoardManager::instance->levelHolder) {
      for (const engine::Transform* cell : BoardManager::instance->levelHolder->transform().children()) {
        if (cell->gameObject().name.rfind("Cell_", 0) != 0) continue;
        const glm::vec3 c = cell->position();
        for (const glm::vec2 d : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                  glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
          corners.push_back(ScreenPoint(c + glm::vec3(d.x, 0.0f, d.y)));
        }
      }
    }
    EXPECT_FALSE(corners.empty()) << "no board";
    s.board = Bounds(corners);
    for (int q = 0; q < 5; ++q) {
      if (engine::GameObject* piece = engineInstance->Find(
              "BlockGroupsManager/WaitPoint" + std::to_string(q) + "/BlockGroup_" + std::to_string(q))) {
        s.pieces.push_back(ScreenPoint(piece->transform().position()));
      }
    }
    EXPECT_FALSE(s.pieces.empty()) << "no waiting piece";
    Shoot("level");

    // The frame opens, turns and widens, then the buttons fade in.
    if (levelPopup::instance) levelPopup::instance->OpenPopup(LevelManager::instance->levelID, 0.0f);
    Seconds(3.5f);
    for (const char* part : {"Line", "NextButton"}) s.popup[part] = RectOf("Canvas/LevelPopup/" + std::string(part));
    s.popupCover = RectOf("Canvas/LevelPopup");
    Shoot("popup");
    return s;
  }

  std::unique_ptr<engine::Platform> platform_;
  engine::RenderSystem* renderer_ = nullptr;
  Size size_{};
};

// Each part on the screen, and no two of them on each other.
void ExpectApart(const Parts& parts, const Size& size, const char* screen) {
  const engine::Rect whole{0.0f, 0.0f, float(size.width), float(size.height)};
  for (const auto& [name, r] : parts) {
    EXPECT_GE(r.x, whole.x - 0.5f) << screen << " " << name << " sticks out left";
    EXPECT_GE(r.y, whole.y - 0.5f) << screen << " " << name << " sticks out below";
    EXPECT_LE(r.x + r.width, whole.width + 0.5f) << screen << " " << name << " sticks out right";
    EXPECT_LE(r.y + r.height, whole.height + 0.5f) << screen << " " << name << " sticks out above";
    EXPECT_GT(r.width * r.height, 0.0f) << screen << " " << name << " has no size";
  }
  for (auto a = parts.begin(); a != parts.end(); ++a) {
    for (auto b = std::next(a); b != parts.end(); ++b) {
      EXPECT_FALSE(Overlap(a->second, b->second)) << screen << ": " << a->first << " on " << b->first;
    }
  }
}

// Wider than 9:16, a part stands where it stands on the 9:16 phone, measured in screen heights:
// as high and as tall, and as far from the middle (a centred part) or from its own side (a part
// anchored to one).
void ExpectAsOnThePhone(const Parts& parts, const Parts& phone, const Size& size,
                        const char* screen) {
  const float h = float(size.height), w = float(size.width);
  const float ph = float(kPhone.height), pw = float(kPhone.width);
  for (const auto& [name, r] : parts) {
    const engine::Rect p = phone.at(name);
    const std::string label = std::string(screen) + " " + name;
    EXPECT_NEAR(r.y / h, p.y / ph, 0.004f) << label << ": height on screen";
    EXPECT_NEAR(r.height / h, p.height / ph, 0.004f) << label << ": size";
    const auto side = kSides.find(name);
    ASSERT_NE(side, kSides.end()) << label << " has no side in the table";
    if (side->second == Side::Across) {
      EXPECT_NEAR(r.x, 0.0f, 0.5f) << label << ": from the left edge";
      EXPECT_NEAR(r.width, w, 0.5f) << label << ": across";
      continue;
    }
    EXPECT_NEAR(r.width / h, p.width / ph, 0.004f) << label << ": width";
    switch (side->second) {
      case Side::Middle:
        EXPECT_NEAR((r.x + r.width * 0.5f - w * 0.5f) / h, (p.x + p.width * 0.5f - pw * 0.5f) / ph,
                    0.004f)
            << label << ": from the middle";
        break;
      case Side::Left:
        EXPECT_NEAR(r.x / h, p.x / ph, 0.004f) << label << ": from the left edge";
        break;
      default:
        EXPECT_NEAR((w - r.x - r.width) / h, (pw - p.x - p.width) / ph, 0.004f)
            << label << ": from the right edge";
    }
  }
}

void ExpectCovers(const engine::Rect& r, const Size& size, const char* what) {
  EXPECT_NEAR(r.x, 0.0f, 0.5f) << what;
  EXPECT_NEAR(r.y, 0.0f, 0.5f) << what;
  EXPECT_NEAR(r.width, float(size.width), 0.5f) << what;
  EXPECT_NEAR(r.height, float(size.height), 0.5f) << what;
}

TEST_F(WideScreen, EveryShapeKeepsTheUiOnScreenApartAndThePhonesLayoutWhenWider) {
  std::map<std::string, Screens> laid;
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.what);
    Open(size);
    if (HasFatalFailure()) return;
    laid[size.what] = LayOut();
  }
  const Screens& phone = laid.at(kPhone.what);
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.what);
    const Screens& s = laid.at(size.what);
    ExpectApart(s.home, size, "home");
    Parts shop = s.shop;
    // The shop's sheet is 1080 units wide: a phone narrower than 9:16 shows it a little cut at
    // its sides, as it always has (the phone's look is kept as it is).
    if (size.width * 16 < size.height * 9) shop.erase("Sheet");
    ExpectApart(shop, size, "shop");
    ExpectApart(s.popup, size, "popup");
    // The board and the waiting pieces among the level's parts: on screen, under no button.
    Parts level = s.level;
    level["board"] = s.board;
    ExpectApart(level, size, "level");
    for (const glm::vec2& piece : s.pieces) {
      EXPECT_TRUE(piece.x > 0.0f && piece.x < float(size.width) && piece.y > 0.0f &&
                  piece.y < float(size.height))
          << "a waiting piece off the screen at " << piece.x << ", " << piece.y;
      for (const auto& [name, r] : s.level) {
        EXPECT_FALSE(piece.x >= r.x && piece.x <= r.x + r.width && piece.y >= r.y &&
                     piece.y <= r.y + r.height)
            << "a waiting piece under " << name;
      }
    }
    ExpectCovers(s.popupCover, size, "the level popup's dimmer");
    ExpectCovers(s.shopCover, size, "the shop's tint");
    const engine::Rect banner = s.level.at("HouseAds/Canvas/Banner");
    EXPECT_NEAR(banner.x, 0.0f, 0.5f) << "the banner from the left edge";
    EXPECT_NEAR(banner.width, float(size.width), 0.5f) << "the banner across the screen";

    if (size.width * 16 < size.height * 9) continue;  // a taller phone scales as phones do
    ExpectAsOnThePhone(s.home, phone.home, size, "home");
    ExpectAsOnThePhone(s.shop, phone.shop, size, "shop");
    ExpectAsOnThePhone(s.level, phone.level, size, "level");
    ExpectAsOnThePhone(s.popup, phone.popup, size, "popup");
    // The board framed as on the phone: the same share of the height, as far from the middle.
    const float h = float(size.height), ph = float(kPhone.height);
    EXPECT_NEAR(s.board.height / h, phone.board.height / ph, 0.004f) << "the board's height";
    EXPECT_NEAR(s.board.width / h, phone.board.width / ph, 0.004f) << "the board's width";
    EXPECT_NEAR(s.board.y / h, phone.board.y / ph, 0.004f) << "the board's place";
    EXPECT_NEAR((s.board.x + s.board.width * 0.5f - size.width * 0.5f) / h,
                (phone.board.x + phone.board.width * 0.5f - kPhone.width * 0.5f) / ph, 0.004f)
        << "the board's place across";
  }
}

// Every world's ground on the far left and right of the widest window, the sides a phone never
// shows: the sky colour (the empty world beyond the ground) shows nowhere on either edge.
TEST_F(WideScreen, EveryWorldsGroundReachesTheSidesOfTheWidestWindow) {
  const Size widest{1280, 720, "window_16x9"};
  Open(widest);
  if (HasFatalFailure()) return;
  const char* names[] = {"Water", "Forest", "Lava", "Underworld", "Swamp"};
  for (int worldID = 1; worldID <= 5; ++worldID) {
    SCOPED_TRACE(names[worldID - 1]);
    int orderIndex = 0;
    for (std::size_t i = 0; i < Config::worldsOrder.size(); ++i) {
      if (Config::worldsOrder[i] == worldID) orderIndex = static_cast<int>(i);
    }
    Config::WorldOrderIndex(orderIndex);
    ASSERT_TRUE(engineInstance->LoadScene(worldID));
    Frames(3);
    LevelManager& levels = *LevelManager::instance;
    if (levels.LevelCount(orderIndex) <= 1) levels.WorldsLevels[orderIndex] = levels.WorldsLevels[0];
    const int level = LargestLevel(orderIndex);
    levels.levelID = level;
    if (HomePanel::instance) HomePanel::instance->CloseHomePanel(0.0f);
    BoardManager::instance->InitGame(level);
    PlayerManager::instance->moveEndPath();
    for (int i = 0; i < 1200 && !PlayerManager::instance->onStartPoint; ++i) Frames(1);
    CameraManager::instance->SetCameraWithBoardSize(
        BoardManager::instance->boardSize,
        BoardManager::instance->levelHolder->transform().position(), 2.0f, 0.0f);
    Frames(240);
    const testsupport::Pixels frame = testsupport::ReadFrame(*renderer_, widest.width, widest.height);
    Shoot(std::string("ground_") + names[worldID - 1]);
    const engine::Camera* camera = engine::Camera::MainOf(*engineInstance);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 sky(camera->backgroundColor);
    int bare = 0;
    for (const int x : {0, 1, widest.width - 2, widest.width - 1}) {
      for (int y = 0; y < widest.height; ++y) {
        const glm::vec3 c(testsupport::PixelAt(frame, widest.width, widest.height, x, y));
        if (glm::length(c - sky) < 0.02f) ++bare;
      }
    }
    EXPECT_EQ(bare, 0) << "pixels of the empty world at the window's sides";
  }
}

}  // namespace
