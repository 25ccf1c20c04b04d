// The sound service without a player: every request is logged and answers true, muted or
// not; the volume of each kind; the voice notices' files by language; sounds inside a
// multiple-file container are taken out to an owner-only folder, never with a member name
// that leads elsewhere.
#include "MotorVarno/movingmap/thread_pitidos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "tests/support/TestSupport.h"

namespace {

class Sonidos : public ::testing::Test {
 protected:
  // The old paths are read before the new ones are set, since TearDown restores them from these
  // copies. The mute is lifted so that each test starts from the same state.
  void SetUp() override {
    exe = TStringNomFitx::Ret_Path_Exe();
    app = TStringNomFitx::Ret_Path_AppData();
    TStringNomFitx::Set_this_Path_Exe(dir.file("prog/varnoxis").c_str());
    TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/app/").c_str());
    mute = ThreadPitidos.GetSoundMute();
    ThreadPitidos.SetSoundMute(false);
    ThreadPitidos.Olvida_Recientes();
    TRegistra::SetComun(&log);
  }
  // The shared log pointer goes back first, because the member log it points to dies with the
  // fixture. The "/x" gives the setter a program file rather than a folder, as SetUp does with
  // prog/varnoxis.
  void TearDown() override {
    TRegistra::SetComun(antes);
    ThreadPitidos.SetSoundMute(mute);
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
  // Counts occurrences, not lines, and reads the file again on each call, so it sees what was
  // logged up to then.
  int Lineas(const std::string& texto) const {
    const std::string t = varno_test::ReadFile(dir.file("main.log"));
    int n = 0;
    for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) n++;
    return n;
  }

  // Members are built in this order and destroyed in reverse: the log needs the folder to exist,
  // and antes must be taken before SetUp installs the log.
  varno_test::TempDir dir;
  TRegistra* antes = TRegistra::Comun();
  TRegistra log{dir.file("main.log").c_str(), true, true};
  DString exe, app;
  bool mute = false;
};

TEST_F(Sonidos, RequestsAreLoggedAndAnswerTrueAtTheVolumeOfTheirKind) {
  Config.vistas.Volumen = 70;
  Config.vistas.Volumen_Clicks = 75;
  // 75 per cent of 70 is 52.5, expected here as the whole number 52.
  EXPECT_EQ(TThreadPitidos::Volumen_Tipo(1), 52);
  EXPECT_EQ(TThreadPitidos::Volumen_Tipo(0), 70);
  EXPECT_EQ(TThreadPitidos::Volumen_Tipo(3), 70);
  for (bool silencio : {false, true}) {
    ThreadPitidos.SetSoundMute(silencio);
    EXPECT_TRUE(ThreadPitidos.Ejecuta_WAV(TStringNomFitx("/s/beep.wav"), false, 3, 3));
  }
  EXPECT_EQ(Lineas("*** Playing the sound /s/beep.wav"), 2) << "muted too";
  EXPECT_EQ(ThreadPitidos.Recientes().size(), 1u) << "only the unmuted one would have played";
  Vector<TStringNomFitx> varios;
  varios.Anyade(TStringNomFitx("/s/uno.wav"));
  // The loop above ends with the mute on, so this list request is a muted one too.
  EXPECT_TRUE(ThreadPitidos.Ejecuta_WAVs(varios, false, 2, 3));
  EXPECT_EQ(Lineas("  >>>>>>> /s/uno.wav"), 1);
}

TEST_F(Sonidos, VoiceNoticesByLanguageAndMissingFilesSkipped) {
  const int idioma = Config.general.num_idioma.Get();
  ASSERT_EQ(mkdir(dir.file("prog").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("prog/symbols").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("prog/symbols/sounds").c_str(), 0700), 0);
  for (const char* f : {"conngps_es.wav", "conngps_en.wav"}) varno_test::WriteFile(dir.file(std::string("prog/symbols/sounds/") + f), "RIFF");
  struct Caso {
    int idioma, codigo;
    const char* oido;  // null: nothing
  };
  // Language 8 gets the Spanish file and 3 the English one. Only the conngps files are on disk,
  // and codes 1 and 9 must leave the list of recent sounds empty.
  const Caso casos[] = {{8, 2, "conngps_es.wav"}, {3, 2, "conngps_en.wav"}, {1, 1, nullptr}, {1, 9, nullptr}};
  for (const Caso& c : casos) {
    Config.general.num_idioma = c.idioma;
    ThreadPitidos.Olvida_Recientes();
    ThreadPitidos.AvisoVoz(c.codigo);
    const auto r = ThreadPitidos.Recientes();
    ASSERT_EQ(r.size(), c.oido ? 1u : 0u) << c.codigo;
    if (c.oido) {
      EXPECT_NE(r[0].find(std::string("/symbols/sounds/") + c.oido + " 0 3"), std::string::npos) << r[0];
    }
  }
  Config.general.num_idioma = idioma;
}

TEST_F(Sonidos, SoundsInAContainerAreTakenOutOnlyUnderTheirOwnName) {
  StartMultipeFiles();
  {
    // The container must be finished with CloseCreate before it is read; the block also ends the
    // writer's life before that.
    TArchivoMultipleWrite w;
    DString e;
    ASSERT_TRUE(w.Create(dir.file("pack.btrk").c_str(), e));
    TStringNomFitx g;
    ASSERT_TRUE(w.AddFile("ding.wav", "RIFFding", 8, g, e));
    ASSERT_TRUE(w.CloseCreate());
  }
  TStringNomFitx f(dir.file("pack.btrk/ding.wav").c_str());
  // The name is rewritten in place, from container/member to the copy taken out.
  ASSERT_TRUE(ThreadPitidos.TrataMultipleFiles(f)) << f.c_str() << " " << varno_test::ReadFile(dir.file("pack.btrk").c_str()).size();
  EXPECT_EQ(std::string(f.c_str()), dir.file("app/symbols/temp/ding.wav"));
  EXPECT_EQ(varno_test::ReadFile(f.c_str()), "RIFFding");
  struct stat st;
  ASSERT_EQ(stat(dir.file("app/symbols/temp").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Names that climb out, name a subfolder or belong to no container are refused, and the caller's
  // name must stay as it was. The last one is the copy just taken out, an ordinary file.
  for (const char* fuera : {"pack.btrk!/../../x.wav", "pack.btrk!/sub/x.wav", "pack.btrk/..", "nada.wav", "app/symbols/temp/ding.wav"}) {
    TStringNomFitx g(dir.file(fuera).c_str());
    EXPECT_FALSE(ThreadPitidos.TrataMultipleFiles(g)) << fuera;
    EXPECT_EQ(std::string(g.c_str()), dir.file(fuera));
  }
  CloseMultipleFiles();
}

}  // namespace
