// The level tool's commands, reading from given streams so tests can drive them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class LevelTool {
 public:
  // Runs one command line (without the program name); returns the exit code: 0 fine,
  // 1 a level that fails its check, 2 input or arguments that cannot be used.
  static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

 private:
  static int Check(const std::string& text, bool count, std::ostream& out, std::ostream& err);
  static int Route(std::istream& in, std::ostream& out, std::ostream& err);
  static int Solve(const std::string& text, int world, int level, std::ostream& out,
                   std::ostream& err);
  static int Generate(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);
  static int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static bool ReadText(const std::string& file, std::string& text, std::ostream& err);
};
