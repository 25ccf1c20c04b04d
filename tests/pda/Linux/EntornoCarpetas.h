#pragma once
// Each test gets its own home and a clean set of the variables the folder search reads;
// the environment is put back afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "support/TestSupport.h"

namespace varno_test {

// Permission bits of a folder; -1 when path is not one.
inline int ModoCarpeta(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  return st.st_mode & 07777;
}

// The folder of the running test program.
inline std::string CarpetaExe() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  buf[n > 0 ? n : 0] = 0;
  std::string s(buf);
  return s.substr(0, s.rfind('/'));
}

class EntornoCarpetas : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* x = std::getenv(v);
      if (x) guardadas_[v] = x;
      unsetenv(v);
    }
    home_ = tmp_.path() + "/home";
    mkdir(home_.c_str(), 0755);
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : kVariables) unsetenv(v);
    for (auto& [k, v] : guardadas_) setenv(k.c_str(), v.c_str(), 1);
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                                               "VARNOXIS_DATA_DIR", "PATH"};
  TempDir tmp_;
  std::string home_;
  std::map<std::string, std::string> guardadas_;
};

}  // namespace varno_test
