#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "MotorVarno/config/config_gps.h"
#include "support/TestSupport.h"

TEST(TGestorArchivosTemporales, PrivateFolderSafeNamesAndCleanUp) {
  varno_test::TempDir dir;
  DString antes = Config.Temporal.Get();
  Config.Temporal = dir.path().c_str();
  TGestorArchivosTemporales g;
  struct Caso {
    const char* nombre;
    const char* esperado;
  } casos[] = {{"tile.png", "tile.png"}, {"../../etc/passwd", "passwd"}, {"a b;c.png", "a_b_c.png"},
               {"..", "tmp.."}, {"", "tmp"}};
  for (const Caso& c : casos) {
    TStringNomFitx f = g.Nuevo(c.nombre);
    EXPECT_STREQ(f.nom_fitx_ext().c_str(), c.esperado) << c.nombre;
    EXPECT_STREQ(f.npath().c_str(), g.Carpeta().c_str());
    varno_test::WriteFile(f.c_str(), "x");
  }
  struct stat st;
  std::string carpeta = g.Carpeta();
  ASSERT_EQ(carpeta.rfind(dir.path() + "/varnoxis-", 0), 0u);
  ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  g.Borra_Todos();
  EXPECT_NE(::stat(carpeta.c_str(), &st), 0);
  Config.Temporal = antes.c_str();
}
