// The shipped voice packs and turn pictures hold every file the guidance names, as an
// independent archiver lists them, and the program's own readers open them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/simbolos_navegacion.h"
#include "tests/support/TestSupport.h"

namespace {

// The same command lists tar and zip archives, one member per line. A failed run is recorded but
// does not stop the test; the missing names then show up as further failures.
std::set<std::string> Lista_Bsdtar(const std::string& archivo) {
  varno_test::RunResult r = varno_test::Run("bsdtar -tf '" + archivo + "'");
  EXPECT_EQ(r.status, 0) << archivo;
  std::set<std::string> s;
  std::istringstream in(r.output);
  for (std::string l; std::getline(in, l);) s.insert(l);
  return s;
}

// The member part of a file name inside archivo.
std::string Miembro(const TStringNomFitx& f, const std::string& archivo) {
  std::string s = f.c_str();
  // The returned text is no member name, so the caller's lookup fails and its message shows the
  // stray path.
  if (s.compare(0, archivo.size() + 1, archivo + "/") != 0) return "outside " + archivo + ": " + s;
  return s.substr(archivo.size() + 1);
}

// Opens a member through the program's reader, with the archive used like a folder in the path.
// The size is tested first, so four bytes are read only when more than four exist.
bool Se_Abre(const TStringNomFitx& f) {
  TFicheroQRB q;
  if (!q.Abre(f, mfLectura | mfBinario, nullptr)) return false;
  char b[4];
  return q.FileSize64() > 4 && q.LeeTokenBin(b, 4);
}

// The settings changed here are global and are put back by hand at the end. The checks in between
// must therefore be EXPECTs: an ASSERT would return early and leave the changes to later tests.
TEST(SimbolosNavegacionOracle, ShippedArchivesHoldEveryNamedFile) {
  if (!varno_test::HaveTool("bsdtar")) GTEST_SKIP() << "bsdtar (libarchive-tools) not installed";
  const std::string datos = varno_test::DataDir();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  const int idioma = Config.general.num_idioma.Get(), voz = Config.general.voice.Get(), noche = Config.windows.Vision_Nocturna.Get();
  const DString iconos = Config.directorios.IconosBalizas_Tot_2.Get();
  TStringNomFitx::Set_this_Path_Exe((datos + "/varnoxis").c_str());
  Config.directorios.IconosBalizas_Tot_2 = (datos + "/symbols").c_str();
  Config.general.voice = 1;

  for (int idi : {1, 0}) {  // es1.tar, en1.tar
    Config.general.num_idioma = idi;
    const std::string pack = datos + "/symbols/sounds/store/" + Nombre_Pack_Voces().c_str();
    const std::set<std::string> miembros = Lista_Bsdtar(pack);
    Vector<TStringNomFitx> v;
    for (int code = 0; code <= 2100; code++) {
      TStringNomFitx f;
      if (GetNavigateSound((TEnumSymbolsNav)code, f)) v.Anyade(f);
      // The direction cycles through 559 to 566 as the code advances; code 505 gives 559 + 1 =
      // 560.
      GetNavigateSounds((TEnumSymbolsNav)code, v, (TEnumSymbolsNav)(559 + code % 8));
    }
    // Steps of 7 metres are fine enough to land in the narrow bands at short range.
    for (float m = 0; m < 2500; m += 7) GetDistanceSounds(m, v);
    TStringNomFitx trescientos;
    Set_Voice_Sound_Path("300", trescientos);
    // Added directly, so the count below does not depend on some distance announcing it.
    v.Anyade(trescientos);
    std::set<std::string> vistos;
    for (int i = 0; i < v.Numero(); i++) {
      std::string m = Miembro(v[i], pack);
      // Many codes share a voice; each member is checked and opened once.
      if (!vistos.insert(m).second) continue;
      EXPECT_TRUE(miembros.count(m)) << m << " missing from " << pack;
      EXPECT_TRUE(Se_Abre(v[i])) << v[i].c_str();
    }
    // Since the names seen must all be members, equal counts mean that both sets are the same.
    EXPECT_EQ(vistos.size(), miembros.size()) << "the pack holds voices nothing names";
  }

  for (int n : {0, 1}) {
    Config.windows.Vision_Nocturna = n;
    const std::string zip = datos + (n ? "/symbols/navigation_night.zip" : "/symbols/navigation.zip");
    const std::set<std::string> miembros = Lista_Bsdtar(zip);
    for (int code = 0; code <= 2100; code++) {
      TStringNomFitx f;
      // Codes without a picture leave nothing to look up.
      if (!GetNavigateSymbol((TEnumSymbolsNav)code, f)) continue;
      EXPECT_TRUE(miembros.count(Miembro(f, zip))) << f.c_str();
      EXPECT_TRUE(Se_Abre(f)) << f.c_str();
    }
  }

  // The interface sounds are WAV files, as sox reads them.
  for (const char* s : {"Alarm1.wav", "soundClick.wav", "soundMaxVelocityReached.wav"}) {
    varno_test::RunResult r = varno_test::Run("sox --i -t '" + datos + "/symbols/sounds/" + s + "'");
    EXPECT_EQ(r.output, "wav\n") << s;
  }

  Config.general.num_idioma = idioma;
  Config.general.voice = voz;
  Config.windows.Vision_Nocturna = noche;
  Config.directorios.IconosBalizas_Tot_2 = iconos.c_str();
  // The setter expects a program path and keeps its folder, so a dummy name is appended to the
  // saved folder.
  TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
}

}  // namespace
