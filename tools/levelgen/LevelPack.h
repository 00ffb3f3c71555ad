// One complete level text from a base text (the built-in one) and new records per world: each
// world keeps the base's records first, byte for byte and in their order (saved progress is a
// level index), and the new ones follow.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/RemoteLevelCollection.h"

class LevelPack {
 public:
  // Records of each world key as written in the text, in order; none where a key is absent
  // or null. False, with why, when the text is not a JSON object whose world keys hold arrays.
  using RecordTexts = std::array<std::optional<std::vector<std::string>>,
                                 RemoteLevelCollection::worldCount>;
  static bool Split(const std::string& text, RecordTexts& out, std::string& fault);

  // The records a file adds to world `orderIndex`: its array under that world's key, else its
  // only world array. False, with why, when it has neither.
  static bool RecordsFor(const std::string& text, int orderIndex, std::vector<std::string>& out,
                         std::string& fault);

  // The base's worlds with the additions after their records, written as the built-in text
  // is: one record a line, worlds in key order. Additions to a world the base lacks open it.
  static std::string Join(const RecordTexts& base, const RecordTexts& additions);

  // The text as the game reads it, then every record solvable at its anchors with every piece
  // needed and no remote id twice in a world. "" when it passes, else the first fault.
  static std::string Check(const std::string& text);
};
