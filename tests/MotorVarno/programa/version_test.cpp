// The version, the memory budget and the command line.
#include "MotorVarno/programa/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/gestion_RAM.h"

TEST(Version, TextNumberAndParameters) {
  DString v;
  GetSWVersion(v);
  EXPECT_STREQ(v.c_str(), "7.1.8.m");
  EXPECT_EQ(Version_Programa_100(), 718);
  EXPECT_EQ(Version_Programa_100_General(), 718);
  unsigned a = 0, b = 0;
  GetVersionParams(a, b);
  // The expected value holds 718 from bit 16 up and 8 in bits 8 to 15, with the low byte zero:
  // 47054848 + 2048 = 47056896.
  EXPECT_EQ(a, 718u * 65536u + 8u * 256u);
  EXPECT_EQ(b, 0x10000000u);
  EXPECT_EQ(Version_Fecha_Programa.anyo, 2011);
  EXPECT_EQ(Version_Fecha_Programa.mes, 5);
  EXPECT_EQ(Version_Fecha_Programa.dia, 3);
}

TEST(Version, FormatAndMajorChange) {
  // Short texts are filled with zeros up to three digits ("71" gives "710"), and a fourth digit
  // rounds the third ("7185" gives "719").
  const std::pair<const char*, const char*> formatos[] = {
      {"7", "700"}, {"71", "710"}, {"718", "718"}, {"7185", "719"}, {"9", "900"}, {"12345", "129"}, {"7a", "700"}};
  for (const auto& f : formatos) {
    DString s(f.first);
    Formatear_Version(s);
    EXPECT_STREQ(s.c_str(), f.second) << f.first;
  }
  // Argument order matters: 718 against 650 counts as a major change, the reverse does not, and
  // 718 against 701 shares the same hundreds.
  EXPECT_TRUE(Is_Major_Version_Changed(718, 650));
  EXPECT_FALSE(Is_Major_Version_Changed(650, 718));
  EXPECT_FALSE(Is_Major_Version_Changed(718, 701));
  EXPECT_FALSE(Is_Major_Version_Changed(7, 71));
}

namespace {
// The value is read through the pointer on each call, so a test can change its variable after Init
// and the manager sees the new figure.
unsigned int Usada(void* ctx) { return *static_cast<unsigned int*>(ctx); }
}  // namespace

TEST(GestorRAM, TheSettingOrTheTotalLimitsMaps) {
  varno_test::EntornoConfig env;
  TGestorRAM g;  // zero storage, as the global
  g.contexto = nullptr;
  g.func_usada = nullptr;
  g.memoria_total = 0;
  Config.mapa.Maximum_MegaRAM_for_Maps = 0;
  // No setting, no total: everything fits.
  EXPECT_TRUE(g.HayMemoriaTotal(2147483647));
  EXPECT_TRUE(g.HayMemoriaDisponible(2147483647));
  // Zero free bytes goes together with "everything fits" here, so without a limit this figure
  // cannot be read as memory being full.
  EXPECT_EQ(g.GetFreeMemBytes(), 0u);

  Config.mapa.Maximum_MegaRAM_for_Maps = 64;
  // 64 MB is 64 * 1048576 = 67108864 bytes, and the limit itself is already too much.
  EXPECT_TRUE(g.HayMemoriaTotal(67108863));
  EXPECT_FALSE(g.HayMemoriaTotal(67108864));
  unsigned int usada = 67108000;
  g.Init(Usada, &usada);
  // 67108000 + 863 = 67108863 stays below the limit; one byte more reaches it.
  EXPECT_TRUE(g.HayMemoriaDisponible(863));
  EXPECT_FALSE(g.HayMemoriaDisponible(864));
  // Used memory near 4 GB does not wrap around.
  usada = 0xFFFFFFF0u;
  // In 32 bits, 0xFFFFFFF0 + 100 would wrap to 84 and seem to fit.
  EXPECT_FALSE(g.HayMemoriaDisponible(100));

  // Without the setting, a measured total is the limit.
  Config.mapa.Maximum_MegaRAM_for_Maps = 0;
  g.memoria_total = 1000;
  usada = 0;
  EXPECT_TRUE(g.HayMemoriaTotal(999));
  EXPECT_FALSE(g.HayMemoriaTotal(1000));
}

TEST(LineaComandos, FilesAndOptions) {
  struct Caso {
    std::vector<const char*> args;
    std::vector<const char*> ficheros;
  };
  const Caso casos[] = {
      // An absolute path is a file; options begin with "-".
      {{"varnoxis", "a.gpx", "/tmp/b.gpx", "-x"}, {"a.gpx", "/tmp/b.gpx"}},
      {{"varnoxis", "track.trk", "-debug"}, {"track.trk"}},
      {{"varnoxis", "-a", "", "--b=1"}, {}},
      {{"varnoxis"}, {}},
  };
  for (const Caso& c : casos) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(Ejecuta_CmdLineP((int)argv.size(), argv.data()), 0);
    Vector<TStringNomFitx> f(0, 10);
    // This entry shows that files are appended, not replaced: hence the + 1 in the count and the i
    // + 1 below. The result tells whether the command line gave files, not whether the vector
    // holds something.
    f.Anyade(TStringNomFitx("kept.gpx"));
    EXPECT_EQ(GetFiles_CmdLine(f), !c.ficheros.empty());
    ASSERT_EQ(f.Numero(), (int)c.ficheros.size() + 1) << c.args.size();
    for (size_t i = 0; i < c.ficheros.size(); i++) EXPECT_STREQ(f[i + 1].c_str(), c.ficheros[i]);
  }
}
