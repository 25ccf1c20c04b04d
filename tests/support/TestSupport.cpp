/*
 * Runs outside programs through the shell and gives tests the folders, files, waits and ports they
 * need around them. RunNumbers ties most of it together: it writes its input to a file in a
 * TempDir, has Run execute the command with that file as standard input, and parses the captured
 * text into rows. The folder lives until the rows are built, then goes with its contents.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varno_test {

TempDir::TempDir() {
  std::string templ = (fs::temp_directory_path() / "varno_test_XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
  char* made = mkdtemp(templ.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

RunResult Run(const std::string& command) {
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int st = pclose(p);
  // A shell killed by a signal gives -1; a command the shell cannot find gives 127.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

bool HaveTool(const std::string& name) {
  return Run("command -v '" + name + "' >/dev/null 2>&1 && echo y").output == "y\n";
}

const char* Python() { return "/usr/bin/python3"; }

void ReiniciaPicoMemoria() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

long PicoMemoriaKb() {
  std::ifstream f("/proc/self/status");
  std::string clave;
  long kb = -1;
  while (f >> clave) {
    if (clave == "VmHWM:") {
      f >> kb;
      break;
    }
  }
  return kb;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace varno_test

namespace varno_test {

std::vector<std::vector<double>> RunNumbers(const std::string& command, const std::string& input) {
  TempDir dir;
  WriteFile(dir.file("in.txt"), input);
  // The redirection binds to the last command of a pipeline in the given text.
  RunResult r = Run(command + " < " + dir.file("in.txt"));
  EXPECT_EQ(r.status, 0) << command;
  std::vector<std::vector<double>> rows;
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> v;
    // Reading stops at the first field that is not a number: "1.5 x 2" gives {1.5}, and a blank
    // line an empty row.
    double x;
    while (fields >> x) v.push_back(x);
    rows.push_back(v);
  }
  return rows;
}

bool Espera_Hasta(const std::function<bool()>& hecho, double segundos, int paso_ms) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
  while (!hecho()) {
    // One last check, since the condition may have come true during the final sleep.
    if (std::chrono::steady_clock::now() >= fin) return hecho();
    std::this_thread::sleep_for(std::chrono::milliseconds(paso_ms));
  }
  return true;
}

int PuertoLocalLibre() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  // The port is still zero here, so the kernel picks a free one, which getsockname reads back.
  bind(s, (sockaddr*)&a, sizeof a);
  getsockname(s, (sockaddr*)&a, &n);
  close(s);
  return ntohs(a.sin_port);
}

std::string SourceDir() { return VARNO_SOURCE_DIR; }
std::string BinaryDir() { return VARNO_BINARY_DIR; }
std::string DataDir() { return VARNO_DATA_DIR; }
std::string FixturesDir() { return VARNO_FIXTURES_DIR; }

std::string EntornoPrograma(const std::string& home) {
  auto comillas = [](const std::string& v) {
    std::string r = "'";
    // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : v) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
  };
  std::string e = "env -i PATH=/usr/bin:/bin HOME=" + comillas(home) + " VARNOXIS_DATA_DIR=" + comillas(DataDir()) + " ";
  for (const char* n : {"TSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = std::getenv(n)) e += std::string(n) + "=" + comillas(v) + " ";
  return e;
}

}  // namespace varno_test
