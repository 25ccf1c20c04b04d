#pragma once
// Helpers for the test suite: temporary folders, fixture paths and independent tools.
#include <string>
#include <vector>

namespace varno_test {

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;     // exit status, -1 when the command could not run
  std::string output;  // standard output
};

// Runs a command line through /bin/sh (tests only) and collects its standard output.
RunResult Run(const std::string& command);

// True when an executable of that name is on PATH.
bool HaveTool(const std::string& name);

// Debian's Python, which sees the python3-* packages the test tools install.
const char* Python();

// Feeds input to a command line's standard input and answers each output line split into
// numbers (for tools such as cs2cs, GeodSolve, CartConvert).
std::vector<std::vector<double>> RunNumbers(const std::string& command, const std::string& input);

// Peak resident memory of this process in KiB since the last ReiniciaPicoMemoria (Linux's
// high-water mark, reset through /proc/self/clear_refs).
void ReiniciaPicoMemoria();
long PicoMemoriaKb();

// A TCP port on 127.0.0.1 that nothing listens on at the time of the call.
int PuertoLocalLibre();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// The checkout, the build folder, the program data folder of the build and the fixtures. Kept
// out of the header so that no test object depends on where the tree lies.
std::string SourceDir();
std::string BinaryDir();
std::string DataDir();
std::string FixturesDir();

// The start of a command line that runs the program as a user would, in a bare environment:
// "env -i" with the system PATH, the home and the build's data folder, and the sanitizer
// settings of this run (so a sanitized run keeps its options and suppressions). Ends with a
// blank.
std::string EntornoPrograma(const std::string& home);

}  // namespace varno_test

// Skips the current test when an independent tool is missing.
#define VARNO_REQUIRE_TOOL(name)                                     \
  do {                                                               \
    if (!::varno_test::HaveTool(name)) GTEST_SKIP() << name << " not installed"; \
  } while (0)
