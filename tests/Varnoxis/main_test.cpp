// The program started as a user would start it: a fresh home, no settings yet. Without a
// display the start-up runs and the program stops with status 2 before its window opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ModulosComunes/config/configuracion.h"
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
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;

  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  mode_t modo = 0;
  ASSERT_TRUE(EsCarpeta(datos, &modo));
  EXPECT_EQ(modo, 0700u);
  EXPECT_TRUE(EsCarpeta(casa.path() + "/.cache/Varnoxis"));
  // The data folders lie directly in the program's documents folder.
  EXPECT_TRUE(EsCarpeta(casa.path() + "/Documents/Varnoxis/maps"));
  EXPECT_FALSE(EsCarpeta(casa.path() + "/Documents/Varnoxis/Varnoxis"));
  EXPECT_NE(ReadFile(datos + "/varnoxis.log").find("Start-up done"), std::string::npos);

  // A second start over the same home finds what the first one left and still succeeds.
  r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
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
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
  std::string log = ReadFile(datos + "/varnoxis.log");
  EXPECT_NE(log.find("idioma.fst"), std::string::npos) << log;
  EXPECT_NE(log.find("Start-up done"), std::string::npos) << log;
}

TEST(Programa, OlderSettingsWithoutMarkAreReadAsTheirCodePage) {
  // A password kept in clear by an older "gps.ini" (1252 text, no mark) leaves the file
  // enciphered; deciphered, it is the same text.
  TempDir casa;
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  WriteFile(datos + "/gps.ini", "[General]\r\nDropBoxPass=pw\x80\r\n");
  const std::string env = "env -i PATH=/usr/bin:/bin HOME=" + casa.path() +
                          " VARNOXIS_DATA_DIR=" + DataDir() + " ";
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  ASSERT_NE(r.output.find("exit=2"), std::string::npos) << r.output;

  std::string ini = ReadFile(datos + "/gps.ini");
  size_t p = ini.find("DropBoxPass=");
  ASSERT_NE(p, std::string::npos) << ini;
  p += 12;
  std::string cifrado = ini.substr(p, ini.find_first_of("\r\n", p) - p);
  DString claro;
  ASSERT_TRUE(TCryptStringConfig::Desencripta(DString(ReadFile(datos + "/gps.key").c_str()),
                                              DString(cifrado.c_str()), claro))
      << cifrado;
  EXPECT_STREQ(claro.c_str(), "pw\xE2\x82\xAC");
}
