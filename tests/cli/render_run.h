// Runs a renderer as a user runs it, from a shell, and catches what it says.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace crystal::test {

struct RunResult {
  int status = -1;
  std::string out, err;
};

[[nodiscard]] inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the shell command `command` in the folder `dir`; its standard output
// and error go to files there, which are read back.
[[nodiscard]] inline RunResult RunIn(const std::filesystem::path& dir, const std::string& command) {
  const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
  const std::string line =
      "cd '" + dir.string() + "' && " + command + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

}  // namespace crystal::test
