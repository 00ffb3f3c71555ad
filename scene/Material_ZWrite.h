// Makes every renderer of its object and of the objects below it write depth: when first
// enabled, each renderer's own material gets "_ZWrite" = 1. See-through scenery carries it, so
// a bank of mist shows one layer rather than its far side through its near side.
#pragma once

#include "engine/core/Component.h"

class Material_ZWrite : public engine::Component {
 public:
  void OnEnable() override;

 private:
  bool done_ = false;
};
