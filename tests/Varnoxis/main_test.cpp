// The program started as a user would start it: a fresh home, no settings yet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TestSupport.h"

using namespace varno_test;

namespace {

bool EsCarpeta(const std::string& path, mode_t* modo = nullptr) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (modo) *modo = st.st_mode & 0777;
  return true;
}

}  // namespace

TEST(Programa, ArrancaEnUnaCasaNuevaYSale) {
  TempDir casa;
  const std::string env = "env -i PATH=/usr/bin:/bin HOME=" + casa.path() +
                          " VARNOXIS_DATA_DIR=" + DataDir() + " ";
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output;

  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  mode_t modo = 0;
  ASSERT_TRUE(EsCarpeta(datos, &modo));
  EXPECT_EQ(modo, 0700u);
  EXPECT_TRUE(EsCarpeta(casa.path() + "/.cache/Varnoxis"));
  EXPECT_NE(ReadFile(datos + "/varnoxis.log").find("Start-up done"), std::string::npos);

  // A second start over the same home finds what the first one left and still succeeds.
  r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output;
}

TEST(Programa, StartsWhenTheLanguageCacheCannotBeWritten) {
  // A full disk for the language cache alone: the texts load, the log warns, the start goes on.
  TempDir casa;
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && ln -s /dev/full '" + datos +
                            "/idioma.fst.$$$' && echo ok").output, "ok\n");
  const std::string env = "env -i PATH=/usr/bin:/bin HOME=" + casa.path() +
                          " VARNOXIS_DATA_DIR=" + DataDir() + " ";
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output;
  std::string log = ReadFile(datos + "/varnoxis.log");
  EXPECT_NE(log.find("idioma.fst"), std::string::npos) << log;
  EXPECT_NE(log.find("Start-up done"), std::string::npos) << log;
}
