// The clothes catalogue: prices, the items' meshes of primitives at the attachment points
// (measured from the body's parts, each shell a little larger than what it covers) and their
// icons on a 24-unit grid.
//
// Prices: the first world's 38 built-in levels hold 86 necessary cells, one gold each, so a
// player who finishes it can buy a few 10 to 50 items, or save for a 100; the 300 jetpack is
// for players who keep at it (rewarded Next adds one gold a level).
//
// Sections: materials and parts | items | icons | catalogue and wardrobe
#include "content/customizer/ClothesCatalogue.h"

#include <cmath>
#include <map>
#include <string>

#include "content/Hex.h"
#include "content/character/CharacterModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSystem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Primitives;
using Drawing = engine::SpriteShapes::Drawing;
using V = glm::vec2;
using glm::vec3;

// ---------------------------------------------------------------------------------------------
// materials and parts

// One material a colour, shared by every item of that colour so worn clothes batch.
const std::shared_ptr<engine::Material>& Cloth(unsigned rgb) {
  // The map lives for the rest of the program, and std::map never moves its entries, so the
  // reference handed out stays valid when other colours are added later.
  static std::map<unsigned, std::shared_ptr<engine::Material>> materials;
  // Indexing by a new colour inserts an empty pointer, and because `m` is a reference the next
  // line fills the map's own entry. The key is the plain number, so two items share a material
  // only if their colours are written exactly alike.
  auto& m = materials[rgb];
  if (!m) m = engine::Material::Create("Clothes", Hex(rgb));
  return m;
}

// The shapes the item builders may ask for. A new one needs its own case in MeshOf, otherwise it
// comes out as a plain cube.
enum class Shape { Cube, Soft, Sphere, Cylinder, Capsule, Cone };

// Turns a shape into its mesh, with the bevel and segment counts fixed here so that every part of
// one shape uses the same settings. The return after the switch is reached only by a value that
// has no case.
std::shared_ptr<engine::Mesh> MeshOf(Shape s) {
  switch (s) {
    case Shape::Cube: return Primitives::Cube();
    case Shape::Soft: return Primitives::BevelledCube(0.3f, 3);
    case Shape::Sphere: return Primitives::Sphere();
    case Shape::Cylinder: return Primitives::Cylinder();
    case Shape::Capsule: return Primitives::Capsule(16, 6);
    case Shape::Cone: return Primitives::Cone();
  }
  return Primitives::Cube();
}

// Builds one item's object: its parts hang from groups named after the point they go to ("" is
// the slot's own point).
class Item {
 public:
  // Holds only a reference, so the item's object must outlive this helper. The parts belong to the
  // scene rather than to the helper, which can be dropped as soon as the build function returns.
  explicit Item(GameObject& root) : root_(root) {}
  // Position, angles (in degrees) and scale are all local to the group found for `point`, so they
  // are measured from the attachment point and not from the character's root.
  void Part(const char* point, Shape shape, unsigned rgb, vec3 position, vec3 scale,
            vec3 euler = vec3(0.0f)) {
    GameObject& group = Group(point);
    GameObject& part = root_.engine().CreateGameObject("Part", &group.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(euler);
    part.transform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(MeshOf(shape), Cloth(rgb));
  }
  // The same part on both sides: `left` gets x as given, `right` mirrored.
  void Pair(const char* left, const char* right, Shape shape, unsigned rgb, vec3 position,
            vec3 scale, vec3 euler = vec3(0.0f)) {
    // Mirrors across the plane x = 0: x changes sign, a turn about x stays, and turns about y and
    // z reverse. An antenna at x 0.04 turned -20 about z gets a twin at x -0.04 turned +20. The
    // two point names may be equal, as with a backpack's straps, where both parts land in one
    // group; x must then differ from 0 or the parts coincide.
    Part(left, shape, rgb, position, scale, euler);
    Part(right, shape, rgb, {-position.x, position.y, position.z}, scale,
         {euler.x, -euler.y, -euler.z});
  }

 private:
  // Finds the group by name and creates it on first use, so repeated parts for one point share a
  // group: the joggers ask for "LegL" twice and get the same object the second time. The slot's
  // own point is stored under "Body", which means no real point may carry that name.
  GameObject& Group(const char* point) {
    const std::string name = *point ? point : "Body";
    if (engine::Transform* found = root_.transform().Find(name)) return found->gameObject();
    return root_.engine().CreateGameObject(name, &root_.transform());
  }
  GameObject& root_;
};

// ---------------------------------------------------------------------------------------------
// items (positions in the attachment point's space; the body part each covers is noted)

void Hoodie(Item& i) {
  // torso (0, -0.01, 0) x (0.25, 0.23, 0.18); upper arm and forearm capsules at their points
  i.Part("", Shape::Soft, 0x5FAE6E, {0, -0.01f, 0}, {0.275f, 0.25f, 0.205f});
  // The character faces +Z, so the negative z puts this sphere high on the back, while the cube
  // below sits at the front. That cube is centred at 0.1, just inside the shell's front at 0.205 /
  // 2 = 0.1025, so about half of its 0.012 thickness shows.
  i.Part("", Shape::Sphere, 0x4E9A5C, {0, 0.09f, -0.085f}, {0.2f, 0.12f, 0.09f});
  i.Part("", Shape::Cube, 0x4E9A5C, {0, -0.07f, 0.1f}, {0.15f, 0.06f, 0.012f});
  i.Pair("ArmL", "ArmR", Shape::Capsule, 0x5FAE6E, {0, 0, 0}, {0.088f, 0.072f, 0.088f});
  i.Pair("ElbowL", "ElbowR", Shape::Capsule, 0x5FAE6E, {0, 0.005f, 0}, {0.072f, 0.056f, 0.072f});
}
void Jersey(Item& i) {
  i.Part("", Shape::Soft, 0x3E7CC9, {0, -0.01f, 0}, {0.27f, 0.245f, 0.2f});
  // The stripes are whole slabs through the torso, 0.01 wider and deeper than the shell, so they
  // stand out 0.005 on each side. At equal size the surfaces would coincide and flicker.
  i.Part("", Shape::Soft, 0xF6F2E8, {0, 0.03f, 0}, {0.28f, 0.035f, 0.21f});
  i.Part("", Shape::Soft, 0xF6F2E8, {0, -0.06f, 0}, {0.28f, 0.035f, 0.21f});
  // Short sleeves: smaller and set higher than the hoodie's, with no parts at the elbow points, so
  // the forearms stay bare.
  i.Pair("ArmL", "ArmR", Shape::Capsule, 0x3E7CC9, {0, 0.02f, 0}, {0.086f, 0.05f, 0.086f});
}
void Puffer(Item& i) {
  i.Part("", Shape::Soft, 0xF2A03D, {0, -0.005f, 0}, {0.3f, 0.26f, 0.23f});
  i.Part("", Shape::Soft, 0xE08A2A, {0, 0.0f, 0}, {0.31f, 0.04f, 0.24f});
  i.Part("", Shape::Soft, 0xE08A2A, {0, -0.08f, 0}, {0.31f, 0.04f, 0.24f});
  i.Part("", Shape::Cylinder, 0xE08A2A, {0, 0.125f, 0}, {0.17f, 0.025f, 0.14f});
  i.Pair("ArmL", "ArmR", Shape::Capsule, 0xF2A03D, {0, 0, 0}, {0.1f, 0.075f, 0.1f});
  i.Pair("ElbowL", "ElbowR", Shape::Capsule, 0xF2A03D, {0, 0.005f, 0}, {0.085f, 0.058f, 0.085f});
}

void Trousers(Item& i) {
  // pelvis (0, -0.005, 0) x (0.235, 0.12, 0.165); thigh and shin capsules at their points
  i.Part("", Shape::Soft, 0xC9A56B, {0, -0.005f, 0}, {0.25f, 0.13f, 0.18f});
  i.Pair("LegL", "LegR", Shape::Capsule, 0xC9A56B, {0, 0, 0}, {0.105f, 0.08f, 0.105f});
  i.Pair("KneeL", "KneeR", Shape::Capsule, 0xC9A56B, {0, 0, 0}, {0.078f, 0.065f, 0.078f});
}
void Skirt(Item& i) {
  // Nothing here hangs from the leg points, so the skirt moves as one piece with the slot's own
  // point and does not bend with the thighs.
  i.Part("", Shape::Cylinder, 0xD9577B, {0, -0.02f, 0}, {0.26f, 0.06f, 0.19f});
  i.Part("", Shape::Cone, 0xD9577B, {0, -0.07f, 0}, {0.34f, 0.12f, 0.26f});
  i.Part("", Shape::Cylinder, 0xF6F2E8, {0, 0.03f, 0}, {0.25f, 0.012f, 0.18f});
}
void Joggers(Item& i) {
  i.Part("", Shape::Soft, 0x3B3F58, {0, -0.005f, 0}, {0.25f, 0.13f, 0.18f});
  i.Pair("LegL", "LegR", Shape::Capsule, 0x3B3F58, {0, 0, 0}, {0.105f, 0.08f, 0.105f});
  i.Pair("KneeL", "KneeR", Shape::Capsule, 0x3B3F58, {0, 0, 0}, {0.078f, 0.065f, 0.078f});
  // The given x is the left leg's, and Pair flips it for the right, which keeps the stripes
  // mirrored. The thigh shell's radius is 0.105 / 2 = 0.0525, and a stripe 0.012 thick centred at
  // 0.05 reaches 0.056, so it shows by 0.0035. Widening the trouser leg means moving the stripe
  // out as well.
  i.Pair("LegL", "LegR", Shape::Cube, 0xF6F2E8, {-0.05f, 0, 0}, {0.012f, 0.15f, 0.03f});
  i.Pair("KneeL", "KneeR", Shape::Cube, 0xF6F2E8, {-0.037f, 0, 0}, {0.012f, 0.12f, 0.03f});
}

void Boots(Item& i) {
  // shoe (0, 0, 0) x (0.095, 0.06, 0.155), sole 0.028 below
  i.Pair("Left", "Right", Shape::Soft, 0x7A4B2A, {0, 0.005f, 0}, {0.108f, 0.072f, 0.168f});
  // The shaft is set back by 0.025 because the foot points along +z and the ankle is over its rear
  // half.
  i.Pair("Left", "Right", Shape::Cylinder, 0x7A4B2A, {0, 0.06f, -0.025f}, {0.092f, 0.045f, 0.092f});
  i.Pair("Left", "Right", Shape::Soft, 0x3A2418, {0, -0.03f, 0}, {0.112f, 0.022f, 0.172f});
}
void HighTops(Item& i) {
  i.Pair("Left", "Right", Shape::Soft, 0xE04848, {0, 0.004f, 0}, {0.104f, 0.068f, 0.164f});
  i.Pair("Left", "Right", Shape::Cylinder, 0xF6F2E8, {0, 0.05f, -0.03f}, {0.088f, 0.03f, 0.088f});
  i.Pair("Left", "Right", Shape::Soft, 0xF6F2E8, {0, -0.03f, 0}, {0.108f, 0.02f, 0.168f});
}
void RainBoots(Item& i) {
  i.Pair("Left", "Right", Shape::Soft, 0xF2D13D, {0, 0.005f, 0}, {0.108f, 0.072f, 0.168f});
  i.Pair("Left", "Right", Shape::Cylinder, 0xF2D13D, {0, 0.09f, -0.025f}, {0.09f, 0.08f, 0.09f});
}

void Gloves(Item& i) {
  // hand: a sphere of 0.075 at the point
  i.Pair("Left", "Right", Shape::Sphere, 0x4C7BD9, {0, 0, 0}, glm::vec3(0.088f));
}
void Mittens(Item& i) {
  i.Pair("Left", "Right", Shape::Sphere, 0xE3534B, {0, -0.005f, 0}, {0.092f, 0.105f, 0.088f});
  i.Pair("Left", "Right", Shape::Cylinder, 0xF6F2E8, {0, 0.04f, 0}, {0.08f, 0.015f, 0.08f});
}
void BoxingGloves(Item& i) {
  i.Pair("Left", "Right", Shape::Sphere, 0xD63A3A, {0, -0.01f, 0.01f}, {0.125f, 0.13f, 0.13f});
  i.Pair("Left", "Right", Shape::Cylinder, 0xF6F2E8, {0, 0.05f, 0}, {0.085f, 0.02f, 0.085f});
}

void PufferVest(Item& i) {
  // At 0.295 by 0.225 this clears the hoodie's shell (0.275 by 0.205) and the jersey's (0.27 by
  // 0.2) by about 0.01 a side, so either can be worn beneath it.
  i.Part("", Shape::Soft, 0x2F8F83, {0, -0.005f, 0}, {0.295f, 0.235f, 0.225f});
  i.Part("", Shape::Soft, 0x267A70, {0, -0.04f, 0}, {0.305f, 0.035f, 0.235f});
}
void LifeVest(Item& i) {
  // Two separate panels leave the sides open. The front one ends at z 0.07 + 0.045 = 0.115, and
  // the strip below starts at 0.113, so it is sunk 0.002 into the panel and leaves no gap.
  i.Part("", Shape::Soft, 0xF26B1D, {0, -0.01f, 0.07f}, {0.27f, 0.2f, 0.09f});
  i.Part("", Shape::Soft, 0xF26B1D, {0, -0.01f, -0.075f}, {0.27f, 0.2f, 0.07f});
  i.Part("", Shape::Cube, 0xF6F2E8, {0, -0.03f, 0.118f}, {0.2f, 0.02f, 0.01f});
}
void Waistcoat(Item& i) {
  i.Part("", Shape::Soft, 0x5B3A6E, {0, -0.02f, 0}, {0.29f, 0.21f, 0.22f});
  for (int k = 0; k < 3; ++k) {
    // The buttons run down the front at y 0.04, -0.005 and -0.05. Their centres at z 0.112 lie
    // just outside the shell's front at 0.11, so a little over half of each sphere shows.
    i.Part("", Shape::Sphere, 0xE8C547, {0, 0.04f - 0.045f * static_cast<float>(k), 0.112f},
           glm::vec3(0.022f));
  }
}

void Backpack(Item& i) {
  // the point sits on the back of the torso
  i.Part("", Shape::Soft, 0xE0533D, {0, -0.03f, -0.05f}, {0.19f, 0.22f, 0.1f});
  i.Part("", Shape::Soft, 0xB8402F, {0, -0.08f, -0.1f}, {0.14f, 0.08f, 0.03f});
  i.Pair("", "", Shape::Cube, 0x5A3A2E, {0.07f, 0.0f, 0.1f}, {0.025f, 0.2f, 0.012f});
}
void ScoutPack(Item& i) {
  i.Part("", Shape::Soft, 0x4F7A3A, {0, -0.03f, -0.05f}, {0.19f, 0.22f, 0.1f});
  // A quarter turn about z lays the cylinder across the back, so its y scale of 0.12 sets the
  // roll's length from side to side.
  i.Part("", Shape::Cylinder, 0xD9B77A, {0, 0.1f, -0.05f}, {0.07f, 0.12f, 0.07f}, {0, 0, 90});
  i.Pair("", "", Shape::Cube, 0x3A2A1E, {0.07f, 0.0f, 0.1f}, {0.025f, 0.2f, 0.012f});
}
void Jetpack(Item& i) {
  i.Pair("", "", Shape::Capsule, 0xB8C2CC, {0.055f, -0.02f, -0.065f}, {0.085f, 0.11f, 0.085f});
  i.Pair("", "", Shape::Cylinder, 0xD63A3A, {0.055f, 0.02f, -0.065f}, {0.09f, 0.015f, 0.09f});
  i.Pair("", "", Shape::Cone, 0xF2A03D, {0.055f, -0.16f, -0.065f}, {0.06f, 0.06f, 0.06f});
  i.Part("", Shape::Cube, 0x6D7780, {0, -0.02f, -0.04f}, {0.06f, 0.14f, 0.04f});
}

void Bob(Item& i) {
  // skull: a sphere (0.31, 0.29, 0.29) at the point; the body's own hair cap just above
  i.Part("", Shape::Sphere, 0xE8B84A, {0, 0.06f, -0.025f}, {0.345f, 0.235f, 0.315f});
  i.Part("", Shape::Sphere, 0xE8B84A, {0, -0.01f, -0.06f}, {0.33f, 0.27f, 0.24f});
  i.Pair("", "", Shape::Sphere, 0xE8B84A, {0.135f, -0.03f, 0.0f}, {0.08f, 0.2f, 0.2f});
  // A single part rather than a pair: the offset to +x and the tilt sweep the fringe to one side.
  i.Part("", Shape::Sphere, 0xE8B84A, {0.035f, 0.095f, 0.095f}, {0.22f, 0.085f, 0.12f},
         {0, 0, -12});
}
void Spikes(Item& i) {
  // The base cap has the same position and scale as those of the bob and the ponytail, so the
  // three styles cover the skull alike. Change all three together.
  i.Part("", Shape::Sphere, 0xD9482B, {0, 0.06f, -0.025f}, {0.345f, 0.235f, 0.315f});
  // `tips` and `lean` are read with the same index, and the loop's 5 must match the length of
  // both. A negative turn about z tilts a cone towards +x, so the spike at x 0.07 turned by -30
  // leans outwards. A negative turn about x tilts it backwards, which suits the two at z -0.09.
  const vec3 tips[] = {{0, 0.17f, 0.02f}, {0.07f, 0.16f, -0.02f}, {-0.07f, 0.16f, -0.02f},
                       {0.035f, 0.15f, -0.09f}, {-0.035f, 0.15f, -0.09f}};
  const vec3 lean[] = {{15, 0, 0}, {0, 0, -30}, {0, 0, 30}, {-30, 0, -15}, {-30, 0, 15}};
  for (int k = 0; k < 5; ++k) i.Part("", Shape::Cone, 0xD9482B, tips[k], {0.07f, 0.11f, 0.07f}, lean[k]);
}
void Ponytail(Item& i) {
  i.Part("", Shape::Sphere, 0x8A4FBF, {0, 0.06f, -0.025f}, {0.345f, 0.235f, 0.315f});
  i.Part("", Shape::Sphere, 0xF2D13D, {0, 0.06f, -0.16f}, glm::vec3(0.05f));
  // Turning by +20 about x brings the top of the tail towards the head and swings its lower end
  // out behind, clear of the neck.
  i.Part("", Shape::Capsule, 0x8A4FBF, {0, -0.02f, -0.19f}, {0.075f, 0.075f, 0.075f}, {20, 0, 0});
}

void Cap(Item& i) {
  // the point is the top of the skull; the hair rises 0.025 above it
  i.Part("", Shape::Sphere, 0xE04848, {0, -0.005f, -0.005f}, {0.34f, 0.19f, 0.32f});
  // A flattened disc pushed forward, most of it hidden in the crown. The crown reaches z 0.155 at
  // its widest and the disc 0.13 + 0.085 = 0.215, so about 0.06 shows as the peak.
  i.Part("", Shape::Cylinder, 0xC23A3A, {0, -0.03f, 0.13f}, {0.24f, 0.008f, 0.17f});
  i.Part("", Shape::Sphere, 0xC23A3A, {0, 0.09f, -0.005f}, glm::vec3(0.03f));
}
void Beanie(Item& i) {
  i.Part("", Shape::Sphere, 0x3F8FD9, {0, 0.0f, -0.01f}, {0.35f, 0.23f, 0.33f});
  i.Part("", Shape::Cylinder, 0x2F74B8, {0, -0.055f, -0.01f}, {0.355f, 0.03f, 0.335f});
  i.Part("", Shape::Sphere, 0xF6F2E8, {0, 0.125f, -0.01f}, glm::vec3(0.075f));
}
void TopHat(Item& i) {
  i.Part("", Shape::Cylinder, 0x2A2333, {0, 0.02f, 0}, {0.36f, 0.008f, 0.36f});
  i.Part("", Shape::Cylinder, 0x2A2333, {0, 0.105f, 0}, {0.22f, 0.085f, 0.22f});
  i.Part("", Shape::Cylinder, 0xD63A3A, {0, 0.045f, 0}, {0.226f, 0.02f, 0.226f});
}
void WizardHat(Item& i) {
  i.Part("", Shape::Cylinder, 0x5B3FA8, {0, 0.015f, 0}, {0.4f, 0.008f, 0.4f});
  // The small negative turn about x tips the point of the hat backwards.
  i.Part("", Shape::Cone, 0x5B3FA8, {0, 0.15f, -0.01f}, {0.27f, 0.28f, 0.27f}, {-8, 0, 0});
  i.Part("", Shape::Sphere, 0xF2D13D, {0.05f, 0.11f, 0.1f}, glm::vec3(0.035f));
  i.Part("", Shape::Sphere, 0xF2D13D, {-0.04f, 0.2f, 0.05f}, glm::vec3(0.025f));
}

void Flower(Item& i) {
  // The centre all the petals are placed around, on the +x side of the head. The flower faces
  // outwards along x, so its petals are spread in the y-z plane.
  const vec3 c{0.11f, -0.03f, 0.06f};
  for (int k = 0; k < 5; ++k) {
    // 1.2566 radians is a fifth of a turn (72 degrees). Petal 0 sits at z + 0.035, and petal 1 at
    // about y + 0.033, z + 0.011.
    const float a = static_cast<float>(k) * 1.2566f;
    i.Part("", Shape::Sphere, 0xF27BA8, c + vec3(0.0f, 0.035f * std::sin(a), 0.035f * std::cos(a)),
           {0.03f, 0.05f, 0.05f});
  }
  // Moved 0.012 outwards so it stands out from the petals: it reaches 0.032 from the centre, and
  // they reach only 0.015.
  i.Part("", Shape::Sphere, 0xF2D13D, c + vec3(0.012f, 0, 0), glm::vec3(0.04f));
}
void Antennae(Item& i) {
  i.Pair("", "", Shape::Cylinder, 0x2A2333, {0.04f, 0.06f, 0}, {0.012f, 0.06f, 0.012f}, {0, 0, -20});
  i.Pair("", "", Shape::Sphere, 0x3DBF6E, {0.085f, 0.125f, 0}, glm::vec3(0.05f));
}
void Horns(Item& i) {
  i.Pair("", "", Shape::Cone, 0xF2EBDD, {0.09f, -0.005f, 0.02f}, {0.06f, 0.12f, 0.06f}, {0, 0, -35});
}

void Glasses(Item& i) {
  // the point is on the face between the eyes; +z looks out
  i.Pair("", "", Shape::Cylinder, 0x2A2333, {0.06f, 0, 0.004f}, {0.075f, 0.006f, 0.07f}, {90, 0, 0});
  // Turned by 90 about x so that the disc faces forwards, after which the third scale is its
  // height on the face. The lens is smaller than the dark disc behind it and set 0.004 further
  // forward, so that disc shows as a rim around it.
  i.Pair("", "", Shape::Cylinder, 0xBFE3F2, {0.06f, 0, 0.008f}, {0.06f, 0.004f, 0.055f}, {90, 0, 0});
  i.Part("", Shape::Cube, 0x2A2333, {0, 0.005f, 0.004f}, {0.05f, 0.01f, 0.01f});
  // The side arms start level with the face at z 0 and run back 0.12 along the head.
  i.Pair("", "", Shape::Cube, 0x2A2333, {0.148f, 0.005f, -0.06f}, {0.01f, 0.01f, 0.12f});
}
void Sunglasses(Item& i) {
  i.Pair("", "", Shape::Soft, 0x1E1E24, {0.058f, 0, 0.006f}, {0.085f, 0.055f, 0.012f});
  i.Part("", Shape::Cube, 0x1E1E24, {0, 0.01f, 0.006f}, {0.05f, 0.012f, 0.01f});
  i.Pair("", "", Shape::Cube, 0x1E1E24, {0.148f, 0.01f, -0.06f}, {0.01f, 0.012f, 0.12f});
}
void Visor(Item& i) {
  i.Part("", Shape::Soft, 0x3FD0E0, {0, 0.005f, 0.006f}, {0.25f, 0.06f, 0.016f});
  i.Pair("", "", Shape::Cube, 0xF6F2E8, {0.14f, 0.005f, -0.06f}, {0.012f, 0.03f, 0.12f});
}

// ---------------------------------------------------------------------------------------------
// icons (filled shapes on a 24-unit grid, the card tints them with the item's colour)

void TeeIcon(Drawing& d) {
  // On the icon grid y grows downwards: the shoulders are at y 3 and the hem at y 21.
  d.Polygon({{7, 3}, {17, 3}, {23, 8}, {20, 12}, {18, 10.5f}, {18, 21}, {6, 21}, {6, 10.5f},
             {4, 12}, {1, 8}},
            0.8f);
  // While `cutting` is on, shapes are taken out of what has already been drawn, so the body has to
  // come first. Each icon switches it off again before returning, because other icons build on
  // this one and go on drawing.
  d.cutting = true;
  // With y growing downwards, 0 to 180 degrees is the lower half of the circle, which dips into
  // the shirt as a neckline. The icons that need a dome or a handle use 180 to 360.
  d.Arc({12, 3}, 3.0f, 0, 180, 1.2f);
  d.cutting = false;
}
void HoodieIcon(Drawing& d) {
  d.Polygon({{6, 4}, {18, 4}, {23, 9}, {22, 21}, {18, 21}, {18, 12}, {18, 21}, {6, 21}, {6, 12},
             {6, 21}, {2, 21}, {1, 9}},
            0.8f);
  d.cutting = true;
  d.Line({12, 5}, {12, 19}, 0.9f);
  d.Box({8.5f, 14}, {15.5f, 17.5f}, 1.0f);
  d.cutting = false;
  // Drawn after cutting is off, so it puts a filled bar back inside the pocket that was just cut
  // out.
  d.Line({10, 14.5f}, {14, 14.5f}, 0.6f);
}
void JerseyIcon(Drawing& d) {
  TeeIcon(d);
  d.cutting = true;
  d.Line({6, 13}, {18, 13}, 1.4f);
  d.Line({6, 17}, {18, 17}, 1.4f);
  d.cutting = false;
}
void PufferIcon(Drawing& d) {
  d.Polygon({{6, 3}, {18, 3}, {23, 9}, {23, 21}, {1, 21}, {1, 9}}, 1.2f);
  d.cutting = true;
  d.Line({2, 10}, {22, 10}, 0.9f);
  d.Line({2, 15.5f}, {22, 15.5f}, 0.9f);
  d.Line({12, 4}, {12, 20}, 0.9f);
  d.cutting = false;
}
void ShortsIcon(Drawing& d) {
  d.Polygon({{4, 4}, {20, 4}, {22, 17}, {13.5f, 17}, {12, 10}, {10.5f, 17}, {2, 17}}, 0.8f);
}
void TrousersIcon(Drawing& d) {
  d.Polygon({{5, 2}, {19, 2}, {20.5f, 22}, {14, 22}, {12, 9}, {10, 22}, {3.5f, 22}}, 0.8f);
}
void SkirtIcon(Drawing& d) {
  d.Box({7, 3}, {17, 6}, 1.0f);
  d.Polygon({{7, 6.5f}, {17, 6.5f}, {22, 20}, {2, 20}}, 0.8f);
}
void JoggersIcon(Drawing& d) {
  TrousersIcon(d);
  d.cutting = true;
  d.Line({5.5f, 5}, {4.5f, 20}, 1.0f);
  d.Line({18.5f, 5}, {19.5f, 20}, 1.0f);
  d.Line({3, 19}, {10, 19}, 0.8f);
  d.Line({14, 19}, {21, 19}, 0.8f);
  d.cutting = false;
}
void SneakerIcon(Drawing& d) {
  d.Polygon({{3, 9}, {10, 9}, {13, 13}, {20, 14}, {22, 17}, {22, 19}, {2, 19}}, 0.8f);
  d.cutting = true;
  d.Line({2, 16.5f}, {23, 16.5f}, 0.8f);
  d.cutting = false;
}
void BootIcon(Drawing& d) {
  d.Polygon({{5, 3}, {12, 3}, {12, 12}, {20, 14}, {22, 17}, {22, 20}, {4, 20}}, 0.8f);
  d.cutting = true;
  d.Line({4, 17.5f}, {23, 17.5f}, 0.8f);
  d.cutting = false;
}
void HighTopIcon(Drawing& d) {
  SneakerIcon(d);
  // Relies on SneakerIcon leaving `cutting` off; otherwise this ankle would be removed from the
  // shoe and not added.
  d.Box({3, 4}, {10, 10}, 1.5f);
}
void RainBootIcon(Drawing& d) {
  d.Polygon({{6, 2}, {13, 2}, {13, 13}, {20, 14.5f}, {22, 18}, {22, 21}, {5, 21}}, 1.2f);
}
void GloveIcon(Drawing& d) {
  d.Box({6, 9}, {18, 20}, 4.0f);
  // Four fingers, each 2.6 wide at steps of 3, so 0.4 stays open between them: 6.2 to 8.8, then
  // 9.2 to 11.8, up to 17.8, within the palm's 6 to 18. They end at y 12, below the palm's top at
  // 9, so they join it.
  for (int k = 0; k < 4; ++k) d.Box({6.2f + 3.0f * k, 3}, {8.8f + 3.0f * k, 12}, 1.3f);
  d.Polygon({{6, 13}, {2.5f, 10}, {1.5f, 12}, {5, 17}}, 0.8f);
}
void MittenIcon(Drawing& d) {
  d.Box({6, 3}, {18, 18}, 6.0f);
  d.Polygon({{6.5f, 11}, {2, 8}, {1.5f, 10.5f}, {6, 15}}, 1.0f);
  d.Box({6, 18.5f}, {18, 21.5f}, 1.0f);
}
void BoxingIcon(Drawing& d) {
  d.Disc({12.5f, 10}, 8.0f);
  d.Box({7, 15}, {17, 22}, 1.5f);
  d.cutting = true;
  d.Line({7, 16.5f}, {17, 16.5f}, 0.9f);
  d.cutting = false;
}
void VestIcon(Drawing& d) {
  d.Polygon({{6, 3}, {10, 3}, {12, 8}, {14, 3}, {18, 3}, {21, 8}, {21, 21}, {3, 21}, {3, 8}},
            0.8f);
  d.cutting = true;
  d.Line({12, 9}, {12, 20}, 0.9f);
  d.cutting = false;
}
void LifeVestIcon(Drawing& d) {
  VestIcon(d);
  d.cutting = true;
  d.Line({3, 14}, {21, 14}, 1.6f);
  d.cutting = false;
}
void WaistcoatIcon(Drawing& d) {
  VestIcon(d);
  d.cutting = true;
  // Holes at y 11.5, 14.7 and 17.9, set to the right of the opening that VestIcon cuts at x 12.
  for (int k = 0; k < 3; ++k) d.Disc({14.3f, 11.5f + 3.2f * k}, 0.9f);
  d.cutting = false;
}
void BackpackIcon(Drawing& d) {
  d.Arc({12, 6}, 3.0f, 180, 360, 1.6f);
  d.Box({4, 6}, {20, 22}, 4.0f);
  d.cutting = true;
  d.Box({7.5f, 14}, {16.5f, 19}, 1.5f);
  d.cutting = false;
}
void ScoutPackIcon(Drawing& d) {
  d.Box({5, 8}, {19, 22}, 3.5f);
  d.Box({3, 2.5f}, {21, 7}, 2.2f);
}
void JetpackIcon(Drawing& d) {
  d.Box({4, 3}, {11, 17}, 3.5f);
  d.Box({13, 3}, {20, 17}, 3.5f);
  d.Polygon({{5, 18}, {10, 18}, {7.5f, 23}});
  d.Polygon({{14, 18}, {19, 18}, {16.5f, 23}});
}
void CropIcon(Drawing& d) {
  d.Arc({12, 13}, 8.0f, 180, 360, 4.0f);
  d.Polygon({{6, 8}, {16, 6}, {17, 11}, {8, 10}});
}
void BobIcon(Drawing& d) {
  d.Arc({12, 12}, 8.0f, 180, 360, 4.5f);
  d.Box({2, 11}, {6.5f, 20}, 2.0f);
  d.Box({17.5f, 11}, {22, 20}, 2.0f);
}
void SpikesIcon(Drawing& d) {
  d.Polygon({{2, 17}, {4, 6}, {7, 11}, {9, 3}, {12, 9}, {15, 3}, {17, 11}, {20, 6}, {22, 17}},
            0.6f);
}
void PonytailIcon(Drawing& d) {
  d.Arc({10, 12}, 7.0f, 180, 360, 4.0f);
  d.Disc({19, 10}, 2.0f);
  d.Polygon({{19, 10}, {23, 14}, {21, 22}, {18, 15}}, 0.8f);
}
void CapIcon(Drawing& d) {
  d.Arc({11, 15}, 7.0f, 180, 360, 0.1f);
  d.Polygon({{4, 15}, {4.5f, 11}, {8, 7.5f}, {11, 7}, {14, 7.5f}, {17.5f, 11}, {18, 15}}, 1.0f);
  d.Box({14, 14}, {23, 16.5f}, 1.2f);
}
void BeanieIcon(Drawing& d) {
  d.Disc({12, 4}, 2.5f);
  d.Polygon({{4, 17}, {5, 10}, {12, 6}, {19, 10}, {20, 17}}, 1.2f);
  d.Box({3, 16}, {21, 21}, 1.5f);
}
void TopHatIcon(Drawing& d) {
  d.Box({7, 3}, {17, 17}, 1.0f);
  d.Box({2, 17}, {22, 20}, 1.5f);
  d.cutting = true;
  d.Line({7, 13.5f}, {17, 13.5f}, 1.4f);
  d.cutting = false;
}
void WizardIcon(Drawing& d) {
  d.Polygon({{12, 1.5f}, {18, 18}, {6, 18}}, 0.8f);
  d.Box({2, 17.5f}, {22, 20.5f}, 1.5f);
  d.cutting = true;
  d.Disc({12, 12}, 1.4f);
  d.cutting = false;
}
void FlowerIcon(Drawing& d) {
  for (int k = 0; k < 5; ++k) {
    // Starting at minus a quarter turn puts the first petal straight up, at (12, 6.5).
    // Neighbouring centres are about 6.5 apart with a radius of 4, so the petals overlap into one
    // shape before the ring is cut.
    const float a = -1.5708f + static_cast<float>(k) * 1.2566f;
    d.Disc(V(12, 12) + 5.5f * V(std::cos(a), std::sin(a)), 4.0f);
  }
  d.cutting = true;
  d.Ring({12, 12}, 2.6f, 0.9f);
  d.cutting = false;
}
void AntennaeIcon(Drawing& d) {
  d.Line({10, 20}, {6, 8}, 1.5f);
  d.Line({14, 20}, {18, 8}, 1.5f);
  d.Disc({5.5f, 6}, 3.0f);
  d.Disc({18.5f, 6}, 3.0f);
}
void HornsIcon(Drawing& d) {
  d.Polygon({{3, 20}, {9, 20}, {4, 3}}, 0.8f);
  d.Polygon({{15, 20}, {21, 20}, {20, 3}}, 0.8f);
}
void GlassesIcon(Drawing& d) {
  d.Ring({7, 13}, 4.5f, 2.0f);
  d.Ring({17, 13}, 4.5f, 2.0f);
  d.Arc({12, 13}, 2.0f, 200, 340, 1.6f);
  d.Line({2.5f, 12}, {1, 9}, 1.6f);
  d.Line({21.5f, 12}, {23, 9}, 1.6f);
}
void SunglassesIcon(Drawing& d) {
  d.Box({1.5f, 9}, {11, 17}, 3.0f);
  d.Box({13, 9}, {22.5f, 17}, 3.0f);
  d.Line({10, 10.5f}, {14, 10.5f}, 1.6f);
}
void VisorIcon(Drawing& d) {
  d.Box({1.5f, 9}, {22.5f, 16}, 3.5f);
  d.cutting = true;
  d.Line({4, 11}, {9, 11}, 0.9f);
  d.cutting = false;
}

// ---------------------------------------------------------------------------------------------
// catalogue and wardrobe

struct ItemDesign {
  // The offer's name is the item's key: FindDesign looks it up, the icon's sprite is stored under
  // it and the wardrobe object carries it. It must be unique across all slots, since a search
  // stops at the first match.
  ClothesOffer offer;
  void (*build)(Item&);       // null: the body's own (or nothing)
  void (*icon)(Drawing&);     // null: no icon
  // Tints the icon only. It need not match the cloth: the joggers are 0x3B3F58 but their icon is
  // the lighter 0x7C82A8. Items that are "nothing" leave it 0, as it is not read for them.
  unsigned iconColour;
};

struct SlotDesign {
  Customizer::Type type;
  const char* name;
  // Passed to ChangeClothes as the item to start with. Every slot uses 0, so its first entry has
  // to be the free one.
  int defaultID;
  std::vector<ItemDesign> items;
};

// `nothing` marks an empty choice such as "NONE". A free item without it, such as the tee, stands
// for what the body already wears: it has a caption and an icon but no parts.
ClothesOffer Free(const char* name, const char* caption, bool nothing = false) {
  return {name, caption, PriceType::Free, 0, nothing};
}
ClothesOffer Gold(const char* name, const char* caption, int price) {
  return {name, caption, PriceType::Gold, price, false};
}

// The one table behind the shop's offers, the icons and the wardrobe. The slots must stay in the
// order of kCustomizerSlots, because BuildWardrobe uses one index for both. An item's place in its
// list is also its place in the slot's clothes, so inserting one in the middle renumbers those
// after it.
const std::vector<SlotDesign>& Designs() {
  using T = Customizer::Type;
  // Built on the first call and never changed, so pointers to its entries stay valid; FindDesign
  // and the delayed icon drawing depend on that.
  static const std::vector<SlotDesign> designs{
      {T::UpperBody, "TOPS", 0,
       {{Free("Tee", "TEE"), nullptr, TeeIcon, 0xF07A5F},
        {Gold("Hoodie", "HOODIE", 25), Hoodie, HoodieIcon, 0x5FAE6E},
        {Gold("Jersey", "JERSEY", 50), Jersey, JerseyIcon, 0x3E7CC9},
        {Gold("Puffer", "PUFFER", 100), Puffer, PufferIcon, 0xF2A03D}}},
      {T::LowerBody, "BOTTOMS", 0,
       {{Free("Shorts", "SHORTS"), nullptr, ShortsIcon, 0x5F83BF},
        {Gold("Trousers", "TROUSERS", 10), Trousers, TrousersIcon, 0xC9A56B},
        {Gold("Skirt", "SKIRT", 50), Skirt, SkirtIcon, 0xD9577B},
        {Gold("Joggers", "JOGGERS", 100), Joggers, JoggersIcon, 0x7C82A8}}},
      {T::Foot, "SHOES", 0,
       {{Free("Sneakers", "SNEAKERS"), nullptr, SneakerIcon, 0xF6F2E8},
        {Gold("Boots", "BOOTS", 25), Boots, BootIcon, 0xA8703F},
        {Gold("HighTops", "HIGH-TOPS", 50), HighTops, HighTopIcon, 0xE04848},
        {Gold("RainBoots", "WELLIES", 100), RainBoots, RainBootIcon, 0xF2D13D}}},
      {T::Hand, "GLOVES", 0,
       {{Free("NoGloves", "NONE", true), nullptr, nullptr, 0},
        {Gold("Gloves", "GLOVES", 10), Gloves, GloveIcon, 0x4C7BD9},
        {Gold("Mittens", "MITTENS", 25), Mittens, MittenIcon, 0xE3534B},
        {Gold("BoxingGloves", "BOXING", 50), BoxingGloves, BoxingIcon, 0xD63A3A}}},
      {T::Vest, "VESTS", 0,
       {{Free("NoVest", "NONE", true), nullptr, nullptr, 0},
        {Gold("PufferVest", "PUFFER", 25), PufferVest, VestIcon, 0x35A89A},
        {Gold("LifeVest", "LIFE VEST", 50), LifeVest, LifeVestIcon, 0xF26B1D},
        {Gold("Waistcoat", "WAISTCOAT", 100), Waistcoat, WaistcoatIcon, 0x9A6BB8}}},
      {T::BackPack, "BAGS", 0,
       {{Free("NoBag", "NONE", true), nullptr, nullptr, 0},
        {Gold("Backpack", "BACKPACK", 25), Backpack, BackpackIcon, 0xE0533D},
        {Gold("ScoutPack", "SCOUT", 50), ScoutPack, ScoutPackIcon, 0x6FA052},
        {Gold("Jetpack", "JETPACK", 300), Jetpack, JetpackIcon, 0xB8C2CC}}},
      {T::Hair, "HAIR", 0,
       {{Free("Crop", "CROP"), nullptr, CropIcon, 0xA8714F},
        {Gold("Bob", "BOB", 10), Bob, BobIcon, 0xE8B84A},
        {Gold("Spikes", "SPIKES", 25), Spikes, SpikesIcon, 0xD9482B},
        {Gold("Ponytail", "PONYTAIL", 50), Ponytail, PonytailIcon, 0xA66BD9}}},
      {T::Head, "HATS", 0,
       {{Free("NoHat", "NONE", true), nullptr, nullptr, 0},
        {Gold("Cap", "CAP", 10), Cap, CapIcon, 0xE04848},
        {Gold("Beanie", "BEANIE", 25), Beanie, BeanieIcon, 0x3F8FD9},
        {Gold("TopHat", "TOP HAT", 50), TopHat, TopHatIcon, 0x8C8699},
        {Gold("WizardHat", "WIZARD", 100), WizardHat, WizardIcon, 0x7B5FD0}}},
      {T::HeadAttachment, "EXTRAS", 0,
       {{Free("NoExtra", "NONE", true), nullptr, nullptr, 0},
        {Gold("Flower", "FLOWER", 10), Flower, FlowerIcon, 0xF27BA8},
        {Gold("Antennae", "ANTENNAE", 25), Antennae, AntennaeIcon, 0x3DBF6E},
        {Gold("Horns", "HORNS", 50), Horns, HornsIcon, 0xF2EBDD}}},
      {T::Mask, "FACE", 0,
       {{Free("NoMask", "NONE", true), nullptr, nullptr, 0},
        {Gold("Glasses", "GLASSES", 10), Glasses, GlassesIcon, 0x8FB8D9},
        {Gold("Sunglasses", "SHADES", 25), Sunglasses, SunglassesIcon, 0x6D7780},
        {Gold("Visor", "VISOR", 50), Visor, VisorIcon, 0x3FD0E0}}},
  };
  return designs;
}

// Searches slot by slot for an exact match and returns null for an unknown name. The pointer leads
// into the static table, so callers may keep it.
const ItemDesign* FindDesign(const std::string& name) {
  for (const SlotDesign& slot : Designs()) {
    for (const ItemDesign& item : slot.items) {
      if (item.offer.name == name) return &item;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<ClothesSlotOffers>& ClothesCatalogue() {
  // The offers are copied out of the designs once, on the first call, and each later call returns
  // the same list.
  static const std::vector<ClothesSlotOffers> catalogue = [] {
    std::vector<ClothesSlotOffers> all;
    for (const SlotDesign& slot : Designs()) {
      ClothesSlotOffers offers{slot.type, slot.name, "", slot.defaultID, {}};
      // The tab shows the slot's default, or its first item where the default is nothing.
      for (const ItemDesign& item : slot.items) {
        offers.items.push_back(item.offer);
        // Only the first item with an icon is taken, so TOPS shows "Tee" while HATS passes over
        // "NoHat" and shows "Cap". This gives the default's icon because the default is the first
        // item.
        if (offers.icon.empty() && item.icon) offers.icon = item.offer.name;
      }
      all.push_back(std::move(offers));
    }
    return all;
  }();
  return catalogue;
}

// Returns null for an unknown name and for an item without an icon, and decides that before it
// touches the UI system. For any other name a UI system has to exist.
std::shared_ptr<const engine::Sprite> ClothesIcon(const std::string& name) {
  const ItemDesign* design = FindDesign(name);
  if (!design || !design->icon) return nullptr;
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  const std::string key = "clothes/" + name;
  // A sprite registered earlier is reused, so the wardrobe and any other caller asking for this
  // name share one image.
  if (auto found = sprites.Find(key)) return found;
  // Drawn when first shown: the shop's icons wait until the shop opens.
  constexpr int kPixels = 160;
  // The lambda runs later and keeps only the pointer to the static design, not the local name.
  // Scaling by 160 / 24, about 6.67 pixels a unit, puts the grid's middle (12, 12) at pixel (80,
  // 80).
  sprites.Add(key, engine::Sprite::CreateDeferred(key, kPixels, kPixels, [design] {
                Drawing d(kPixels, kPixels, static_cast<float>(kPixels) / 24.0f);
                design->icon(d);
                return d.ToPixels();
              }));
  return sprites.Find(key);
}

// Adds the Customizer, fills a hidden wardrobe with one object per item, then dresses the
// character in the defaults. The attachment points must already exist under `customizerObject`,
// which is why CharacterTemplate calls BuildCharacterModel first.
Customizer& BuildWardrobe(GameObject& customizerObject) {
  engine::Engine& e = customizerObject.engine();
  auto& model = customizerObject.AddComponent<Customizer>();
  GameObject& wardrobe = e.CreateGameObject("Wardrobe", &customizerObject.transform());
  wardrobe.SetActive(false);  // the items are patterns: what is worn is a copy on a point
  const auto& designs = Designs();
  // The same index selects the design, the skin, the clothes list and the slot name, so the loop
  // stops at whichever is shorter, the table or the Customizer's type count.
  for (std::size_t s = 0; s < designs.size() && s < Customizer::kTypeCount; ++s) {
    const SlotDesign& slot = designs[s];
    Customizer::Skin& skin = model.skin[s];
    Customizer::ClothesTypes& types = model.clothesTypes[s];
    skin.name = kCustomizerSlots[s];
    // If the point is missing, the slot's skin simply gets no point here and its shelf is still
    // built.
    if (engine::Transform* point = customizerObject.transform().Find(kCustomizerSlots[s])) {
      skin.point = &point->gameObject();
    }
    types.name = slot.name;
    types.defaultID = slot.defaultID;
    GameObject& shelf = e.CreateGameObject(kCustomizerSlots[s], &wardrobe.transform());
    for (const ItemDesign& design : slot.items) {
      // An object is made even for a "nothing" item, so that positions in `types.clothes` match
      // those in the design list: in BAGS, 0 is the empty "NoBag" and 3 is the jetpack.
      GameObject& item = e.CreateGameObject(design.offer.name, &shelf.transform());
      if (!design.offer.nothing) {
        auto& attachment = item.AddComponent<Mc_Attachment>();
        attachment.type = slot.type;
        attachment.spriteColor = Hex(design.iconColour);
        attachment.displayName = design.offer.caption;
        // ClothesIcon needs a running UI system, so without one the sprite is left unset and the
        // clothes can still be built.
        if (design.icon && engine::UiSystem::Find()) attachment.sprite = ClothesIcon(design.offer.name);
      }
      // Null for the body's own clothes and for "nothing", whose objects stay without parts.
      if (design.build) {
        Item parts(item);
        design.build(parts);
      }
      types.clothes.emplace_back(&item);
    }
  }
  // A separate pass, so that every slot has its point and its clothes before the first change is
  // made.
  for (int s = 0; s < Customizer::kTypeCount; ++s) {
    model.ChangeClothes(s, model.clothesTypes[static_cast<std::size_t>(s)].defaultID);
  }
  return model;
}

}  // namespace content
