// The small circuit on top of a cell: a centre point, four half-lines, two bridges and an
// optional energy point, with the base, connected and glowing colours.
#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class LineDrawer : public engine::Component {
 public:
  // Designer-set parts of the cell template.
  engine::Ref<engine::GameObject> innerPoint;  // scale 0.1; 0.2 as a line end; 0.4 necessary
  engine::Ref<engine::GameObject> sideTop;     // bridge to the +y neighbour
  engine::Ref<engine::GameObject> sideRight;   // bridge to the +x neighbour
  engine::Ref<engine::GameObject> innerLineTop, innerLineDown, innerLineLeft, innerLineRight;
  engine::Ref<engine::GameObject> energyPoint;  // optional
  bool connectTop = false, connectDown = false, connectLeft = false, connectRight = false;
  bool isConnected = false;
  bool isGlowing = false;
  bool isOnNecesserayPoint = false;
  glm::vec4 innerBaseColor{1.0f}, innerConnectColor{1.0f}, innerGlowColor{1.0f};

  void Awake() override;

  void OpenSides(bool top, bool right);
  void DrawLines(bool top, bool down, bool left, bool right, float duration = 0.5f);
  void DeleteTopLine(float duration = 0.3f);
  void DeleteDownLine(float duration = 0.3f);
  void DeleteLeftLine(float duration = 0.3f);
  void DeleteRightLine(float duration = 0.3f);
  void DeleteAllLines(float duration = 0.3f);
  void DrawLineOneWay(float duration = 0.2f);
  bool CheckOneConnection(float duration = 0.3f);
  void ConnectColorOn(float duration = 0.1f, float delay = 0.0f);
  void ConnectColorOff(float duration = 0.1f, float delay = 0.0f);
  void GlowColorOn(float duration = 0.2f, float delay = 0.0f);
  void GlowColorOff(float duration = 0.1f, float delay = 0.0f);
  void GlowEnergyPointOn(float duration = 0.1f, float delay = 0.0f);
  void GlowEnergyPointOff(float duration = 0.2f, float delay = 0.0f,
                          bool isConnectedColorOn = false);
  void changeInnerPointToNecessaryPoint();
  void changeNecessaryPointToInnerPoint();
  void changeSideTopColor(const glm::vec4& color);
  void changeSideRightColor(const glm::vec4& color);

  // The renderer that shows a part: the part's own, else the first one below it; null when
  // there is none.
  static engine::MeshRenderer* RendererOf(engine::GameObject* part);
  // Colours a part (every renderer at and below it) at once through their own materials.
  static void PaintPart(engine::GameObject* part, const glm::vec4& color);

 private:
  // The coloured parts, in the order of `renderers_`.
  enum Part { kInnerPoint, kLineTop, kLineDown, kLineLeft, kLineRight, kEnergyPoint, kPartCount };
  struct PartRenderer {
    engine::Ref<engine::GameObject> part;
    engine::Ref<engine::MeshRenderer> renderer;
  };
  // The renderer of a coloured part, looked up once: the glow wave colours hundreds of them.
  engine::MeshRenderer* Renderer(Part slot);
  const engine::Ref<engine::GameObject>& PartObject(Part slot) const;
  bool isStartOfBoard() const;  // the board manager's start object
  bool isEndOfBoard() const;    // the board manager's end object
  bool isEndObject() const;     // carries the end object component
  void TweenParts(const glm::vec4& color, float duration, float delay, bool withEnergyPoint);

  std::array<PartRenderer, kPartCount> renderers_;
};
