// Each world's colour tables and the lookup by the current world.
#include "scene/ThemeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "services/Config.h"

namespace {
// Colours are written as 8-bit values, the way the art direction hands them over.
constexpr glm::vec4 Rgba(int r, int g, int b, int a) {
  // Dividing by 255 maps 0..255 onto 0..1: 138 becomes about 0.541 and 255 exactly 1. Nothing
  // clamps, so an argument above 255 gives a component above 1.
  return glm::vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                   static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}
constexpr glm::vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// Already fractions of 255: 0.92156863 is 235 / 255 and 0.015686275 is 4 / 255, the same colour as
// Rgba(255, 235, 4, 255).
constexpr glm::vec4 kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
}  // namespace

// An entry's position is the world ID that Lookup indexes with, here and in the tables below, so
// reordering entries recolours worlds. Entry 0 also serves IDs outside the table.
const ThemeManager::Table ThemeManager::InnerBaseColor = {
    Rgba(138, 138, 138, 255), Rgba(138, 138, 138, 255), Rgba(138, 138, 138, 255),
    Rgba(138, 138, 138, 255), Rgba(138, 138, 138, 255)};
const ThemeManager::Table ThemeManager::InnerConnectColor = {kWhite, kWhite, kWhite, kWhite,
                                                             kWhite};
const ThemeManager::Table ThemeManager::ProgressBarColor = {
    Rgba(77, 67, 47, 255), Rgba(0, 49, 63, 255), Rgba(88, 118, 52, 255), Rgba(77, 67, 47, 255),
    Rgba(46, 58, 91, 255)};
const ThemeManager::Table ThemeManager::InnerGlowColor = {
    Rgba(252, 255, 54, 255), Rgba(120, 245, 255, 255), Rgba(252, 255, 54, 255),
    Rgba(252, 255, 54, 255), Rgba(252, 255, 54, 255)};
const ThemeManager::Table ThemeManager::BottomBlockColor = {
    Rgba(99, 66, 50, 255), Rgba(51, 53, 105, 255), Rgba(88, 118, 52, 255), Rgba(110, 69, 78, 255),
    Rgba(35, 53, 147, 255)};
const ThemeManager::Table ThemeManager::TopBlockColor = {
    Rgba(171, 171, 171, 255), Rgba(171, 171, 171, 255), Rgba(171, 171, 171, 255),
    Rgba(171, 171, 171, 255), Rgba(171, 171, 171, 255)};
const ThemeManager::Table ThemeManager::EnvironmentColor = {
    kWhite, Rgba(240, 189, 253, 255), kWhite, kWhite, kYellow};
// Alone among these tables it is translucent: alpha 130 is about 0.51 and alpha 80 about 0.31.
const ThemeManager::Table ThemeManager::IconBackground = {
    Rgba(46, 58, 91, 130), Rgba(0, 0, 0, 80), Rgba(28, 57, 20, 130), Rgba(65, 45, 12, 130),
    Rgba(25, 46, 19, 130)};
const ThemeManager::Table ThemeManager::UnableBlockColor = {
    Rgba(136, 106, 138, 255), Rgba(231, 129, 129, 255), Rgba(231, 129, 129, 255),
    Rgba(231, 129, 129, 255), Rgba(136, 106, 138, 255)};

// With five entries, IDs 0 to 4 pick their own colour, while 5 or -1 fails the range check and
// falls through to entry 0.
glm::vec4 ThemeManager::Lookup(const Table& table) {
  const int id = Config::WorldID();
  if (id >= 0 && id < static_cast<int>(table.size())) return table[static_cast<std::size_t>(id)];
  // Swamp and the test world have no entry of their own and share the first one. A negative ID
  // only comes from a broken world order; it gets the same colours, said once.
  if (id < 0) {
    // One flag serves all the getters, since they share this function: after the first negative
    // ID, later ones stay silent, even with a different value or table.
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::Log::Warning("ThemeManager: world ID " + std::to_string(id) +
                           " has no colours; using the first entry");
    }
  }
  // Needs a table with at least one entry, as nothing checks for an empty one.
  return table[0];
}

// The getters cache nothing: each call reads the world ID again, but a colour fetched earlier is a
// copy and does not follow a change of world.
glm::vec4 ThemeManager::GetInnerBaseColor() { return Lookup(InnerBaseColor); }
glm::vec4 ThemeManager::GetInnerConnectColor() { return Lookup(InnerConnectColor); }
glm::vec4 ThemeManager::GetInnerGlowColor() { return Lookup(InnerGlowColor); }
glm::vec4 ThemeManager::GetBottomBlockColor() { return Lookup(BottomBlockColor); }
glm::vec4 ThemeManager::GetTopBlockColor() { return Lookup(TopBlockColor); }
glm::vec4 ThemeManager::GetEnvironmentColor() { return Lookup(EnvironmentColor); }
glm::vec4 ThemeManager::GetProgressBarColor() { return Lookup(ProgressBarColor); }
glm::vec4 ThemeManager::GetIconBackgroundColor() { return Lookup(IconBackground); }
glm::vec4 ThemeManager::GetUnableBlockColor() { return Lookup(UnableBlockColor); }
