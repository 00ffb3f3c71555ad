// trailmaze-levels: checks level texts, answers route questions, solves levels at their anchors.
#include <iostream>
#include <string>
#include <vector>

#include "app/levels/LevelTool.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);  // the tool reports on its own streams
  std::vector<std::string> args(argv + 1, argv + argc);
  return LevelTool::Run(args, std::cin, std::cout, std::cerr);
}
