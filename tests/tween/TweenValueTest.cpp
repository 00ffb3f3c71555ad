// Each kind of value a getter and setter can tween, halfway and at the end.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Tweens a 2D vector, a 4D vector and a quaternion side by side on one component, through member
// pointers and through a getter and setter, and checks them halfway and at the end. A second test
// asks for a field tween on a null target and expects an inactive handle.
struct Panel : public Component {
  glm::vec2 size{0.0f, 0.0f};
  glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
  // The constructor takes w first, so this is no rotation.
  glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace

TEST_F(TweenTest, EveryValueKindRunsFromStartToEnd) {
  Panel& p = box.AddComponent<Panel>();
  Tween::Field(&p, &Panel::size, glm::vec2(4, 2), 1.0f).SetEase(Ease::Linear);
  Tween::To(&p, [&p] { return p.color; }, [&p](const glm::vec4& c) { p.color = c; },
            glm::vec4(0, 0, 1, 0), 1.0f)
      .SetEase(Ease::Linear);
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Tween::Field(&p, &Panel::frame, quarterTurn, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(p.size, glm::vec2(2, 1));
  EXPECT_EQ(p.color, glm::vec4(0.5f, 0, 0.5f, 0.5f));
  const glm::quat eighth = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::abs(glm::dot(p.frame, eighth)), 1.0f, 1e-5f);
  Frames(2);
  EXPECT_EQ(p.size, glm::vec2(4, 2));
  EXPECT_EQ(p.color, glm::vec4(0, 0, 1, 0));
  EXPECT_NEAR(std::abs(glm::dot(p.frame, quarterTurn)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, AFieldTweenWithoutATargetIsRefused) {
  Log::SetEcho(false);
  Tween none = Tween::Field(static_cast<Panel*>(nullptr), &Panel::size, glm::vec2(1), 1.0f);
  Log::SetEcho(true);
  EXPECT_FALSE(none.IsActive());
  // Stepping once more shows that nothing was left behind to write through the null target.
  Frames(1);
}
