// Two runs with the same seed are the same run: random numbers drawn in Update, in a routine
// and in a timer, with objects made and destroyed on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/TimerSystem.h"

using namespace engine;

namespace {

std::string Exact(const glm::vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%a,%a,%a", v.x, v.y, v.z);  // every bit counts
  return buf;
}

struct Spark : Component {
  void Start() override { Destroy(gameObject(), Random::Range(0.05f, 0.4f)); }
};

struct Wanderer : Component {
  std::string* trace;
  explicit Wanderer(std::string* t) : trace(t) {}
  void Update() override {
    const glm::vec3 step(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f));
    transform().Translate(step * Time::deltaTime());
    if (Random::Range(0, 100) < 5) {
      Template spark{"Spark", [](GameObject& o) { o.AddComponent<Spark>(); }};
      GameObject& s = Instantiate(spark);
      s.transform().SetPosition(transform().position());
    }
  }
  Routine Wander() {
    for (;;) {
      co_await WaitForSeconds(Random::Range(0.05f, 0.3f));
      *trace += name() + " r" + std::to_string(Time::frameCount()) + "@" +
                Exact(transform().position()) + ";";
      if (Random::value() < 0.5f) {
        co_await NextFrame();
      } else {
        const int until = Time::frameCount() + Random::Range(1, 4);
        co_await WaitUntil([until] { return Time::frameCount() >= until; });
      }
    }
  }
  void Start() override {
    StartCoroutine(Wander());
    InvokeRepeating(*this, "pulse", 0.1f, 0.25f, [this] {
      *trace += name() + " p" + std::to_string(Time::frameCount()) + ":" +
                std::to_string(Random::Range(0, 1000)) + ";";
    });
  }
};

std::string PlayRun(std::uint64_t seed) {
  std::string trace;
  Engine e;
  Random::InitState(seed);
  // Several walkers, so the order in which routines and timers resume shows in the trace.
  e.RegisterScene(1, "Water", [&] {
    for (int i = 0; i < 3; ++i) {
      e.CreateGameObject("Player" + std::to_string(i)).AddComponent<Wanderer>(&trace);
    }
  });
  e.LoadScene(1);
  for (int frame = 0; frame < 300; ++frame) {
    e.Frame(1.0f / 60);
    trace += std::to_string(e.objectCount()) + ",";
  }
  trace += Exact(e.Find("Player2")->transform().position());
  return trace;
}

}  // namespace

TEST(Determinism, TheSameSeedGivesTheSameRun) {
  const std::string first = PlayRun(42);
  EXPECT_EQ(first, PlayRun(42));
  EXPECT_NE(first, PlayRun(43));  // the trace does depend on the seed
  EXPECT_NE(first.find('r'), std::string::npos);
  EXPECT_NE(first.find('p'), std::string::npos);
}
