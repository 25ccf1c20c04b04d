#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_general.h"
#include "tests/MotorVarno/visor/visor_adjuntos_prueba.h"
#include "tests/MotorVarno/visor/visor_prueba.h"
#include "tests/support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using adjuntos_prueba::AjustesPlay;
using DocumentoAdjuntos = adjuntos_prueba::Documento;
using adjuntos_prueba::Sonidos;
using VisorAdjuntos = adjuntos_prueba::Visor;
using Lista = std::vector<std::string>;

// Member order matters: datos is built on the address of visor, so visor must come first and is
// destroyed after it. The destructor detaches the document while both still exist. Building
// ajustes turns all playback on and empties the sound record, so a new Entorno starts with nothing
// noted.
struct Entorno {
  varno_test::TempDir dir;
  VisorAdjuntos visor;
  DocumentoAdjuntos datos{&visor};
  AjustesPlay ajustes;
  Entorno() { visor.SetDatosC(&datos); }
  ~Entorno() { visor.SetDatosC(nullptr); }
  // An attached file that exists on disk.
  std::string F(const std::string& nombre) {
    // One byte is enough, since the recording viewers never read the content.
    varno_test::WriteFile(dir.file(nombre), "x");
    return dir.file(nombre);
  }
};

// Entry number -1 plays the whole container and -2 leaves the sound out. Origin 6 keeps only the
// sound, so with -2 nothing remains and the call returns false. The photo and the text are both
// titled with the first entry's name, foto.jpg, not with the title passed in.
TEST(VisorAdjuntos, PlayingAllFollowsTheOriginAndTheSoundRule) {
  struct Caso {
    int origen, n;
    Lista hechos, sonidos;
  };
  const Caso casos[] = {
      // A proximity alarm plays only the sound.
      {6, -1, {}, {"ding.wav 0 3"}},
      {5, -1, {"foto foto.jpg [foto.jpg]", "texto nota.txt [foto.jpg]"}, {"ding.wav 0 3"}},
      // -2: everything but the sound.
      {5, -2, {"foto foto.jpg [foto.jpg]", "texto nota.txt [foto.jpg]"}, {}},
      {6, -2, {}, {}},
  };
  for (const Caso& c : casos) {
    Entorno x;
    TContenedor cont(nullptr);
    cont.Anyade_Archivo(x.F("foto.jpg").c_str(), "", TipoCont_Foto);
    cont.Anyade_Archivo(x.F("ding.wav").c_str(), "", TipoCont_Sonido);
    cont.Anyade_Archivo(x.F("nota.txt").c_str(), "", TipoCont_Texto);
    DString error;
    bool r = x.visor.Ejecuta_Contenedor(&cont, c.origen, error, c.n, nullptr, "titulo");
    EXPECT_EQ(x.visor.hechos, c.hechos) << c.origen << " " << c.n;
    EXPECT_EQ(Sonidos(), c.sonidos) << c.origen << " " << c.n;
    // True only when something was shown or queued: origin 6 with -2 has both lists empty and
    // expects false.
    EXPECT_EQ(r, !c.hechos.empty() || !c.sonidos.empty());
  }
}

// Entries are added with the default type, so the extension alone decides, in upper or lower case.
// A text takes the caller's title here, while a photo keeps its own file name.
TEST(VisorAdjuntos, OneEntryGoesToTheViewerOfItsExtension) {
  struct Caso {
    const char* fichero;
    Lista hechos, sonidos;
    bool resultado;
  };
  const Caso casos[] = {
      {"NOTA.TXT", {"texto NOTA.TXT [titulo]"}, {}, true},
      {"plano.PNG", {"foto plano.PNG [plano.PNG]"}, {}, true},
      {"aviso.wav", {}, {"aviso.wav 0 3"}, true},
      {"informe.pdf", {"externo informe.pdf"}, {}, true},
      // Programs and scripts are never handed on.
      {"instala.sh", {}, {}, false},
      {"lanza.desktop", {}, {}, false},
      {"setup.exe", {}, {}, false},
  };
  for (const Caso& c : casos) {
    Entorno x;
    TContenedor cont(nullptr);
    cont.Anyade_Archivo(x.F(c.fichero).c_str(), "", TipoCont_Default);
    DString error;
    // Entry number 0 picks the first entry, the only one in this container.
    EXPECT_EQ(x.visor.Ejecuta_Contenedor(&cont, 5, error, 0, nullptr, "titulo"), c.resultado) << c.fichero;
    EXPECT_EQ(x.visor.hechos, c.hechos) << c.fichero;
    EXPECT_EQ(Sonidos(), c.sonidos) << c.fichero;
    if (!c.resultado) {
      EXPECT_NE(std::string(error.c_str()).find(c.fichero), std::string::npos) << error.c_str();
    }
  }
}

// Origin 5 opens a document without asking; origins 2 and 9 open it only when the answer is 6.
// With guia.pdf from origin 2, answer 7 leaves one question and no opening, and answer 6 gives one
// question and "externo guia.pdf".
TEST(VisorAdjuntos, ExternalDocumentsFromProximityAndAnimationNeedAYes) {
  struct Caso {
    const char* fichero;
    int origen, respuesta;
    bool pregunta, abierto;
  };
  const Caso casos[] = {
      {"guia.pdf", 5, 7, false, true},  {"guia.pdf", 2, 7, true, false}, {"guia.pdf", 2, 6, true, true},
      {"guia.pdf", 9, 7, true, false},  {"guia.htm", 9, 6, true, true},
      // An attached program is refused before anyone is asked.
      {"troyano.exe", 5, 6, false, false}, {"troyano.exe", 2, 6, false, false},
  };
  for (const Caso& c : casos) {
    Entorno x;
    x.datos.respuesta = c.respuesta;
    TContenedor cont(nullptr);
    cont.Anyade_Archivo(x.F(c.fichero).c_str(), "", TipoCont_Externo);
    DString error;
    x.visor.Ejecuta_Contenedor(&cont, c.origen, error, -1, nullptr, nullptr);
    EXPECT_EQ(x.datos.preguntas.size(), c.pregunta ? 1u : 0u) << c.fichero << " " << c.origen;
    if (c.pregunta) {
      EXPECT_NE(x.datos.preguntas[0].find("|36"), std::string::npos) << x.datos.preguntas[0];
    }
    EXPECT_EQ(x.visor.hechos, c.abierto ? Lista{std::string("externo ") + c.fichero} : Lista{})
        << c.fichero << " " << c.origen;
  }
}

// The parameter selects what plays: a file path plays that entry, an empty string plays
// everything, and "-2" opens the list when there is more than one playable attachment. The logo
// does not count as playable and is never shown.
TEST(VisorAdjuntos, SelectionCommandPlaysOneEntryOrOpensTheList) {
  struct Caso {
    const char* parametro;
    Lista hechos, sonidos;
  };
  // One environment serves all the cases, so the viewer's notes must be cleared before each
  // command. The strings declared next must outlive the table, which keeps a pointer into sonido.
  Entorno x;
  const std::string foto = x.F("foto.jpg"), sonido = x.F("ding.wav");
  const Caso casos[] = {
      {"-2", {"lista 56"}, {}},  // two playable attachments: the list, nothing played
      {sonido.c_str(), {}, {"ding.wav 0 3"}},
      {"", {"foto foto.jpg [foto.jpg]"}, {"ding.wav 0 3"}},
  };
  for (const Caso& c : casos) {
    TBaliza w;
    TContenedor* cont = w.CreateContenedor();
    cont->Anyade_Archivo(foto.c_str(), "", TipoCont_Foto);
    cont->Anyade_Archivo(sonido.c_str(), "", TipoCont_Sonido);
    cont->Anyade_Archivo(x.F("logo.png").c_str(), "", TipoCont_Logo);
    x.visor.hechos.clear();
    EXPECT_TRUE(x.visor.Ejecuta_Comanda_Obj(Command_Pupup_Vistas_EjecutaAsociado, &w, false, c.parametro, 0));
    EXPECT_EQ(x.visor.hechos, c.hechos) << c.parametro;
    EXPECT_EQ(Sonidos(), c.sonidos) << c.parametro;
  }
  // With one playable attachment beside the logo, "-2" plays it.
  TBaliza w;
  w.CreateContenedor()->Anyade_Archivo(sonido.c_str(), "", TipoCont_Sonido);
  w.GetContenedor(-1)->Anyade_Archivo(x.F("logo.png").c_str(), "", TipoCont_Logo);
  x.visor.Ejecuta_Comanda_Obj(Command_Pupup_Vistas_EjecutaAsociado, &w, false, "-2", 0);
  EXPECT_EQ(Sonidos(), Lista{"ding.wav 0 3"});

  // Command 2000 on an entry plays that entry; a script entry is not run and says why.
  TFitxCont& script = w.GetContenedor(-1)->Anyade_Archivo(x.F("borra.sh").c_str(), "", TipoCont_Default);
  x.visor.hechos.clear();
  // Entry 0 is ding.wav, the first one added to this waypoint.
  x.visor.Ejecuta_Comanda_Obj(Command_Contenedor_Ejecuta, &w.GetContenedor(-1)->Archivo(0), false, nullptr, 0);
  x.visor.Ejecuta_Comanda_Obj(Command_Contenedor_Ejecuta, &script, false, nullptr, 0);
  EXPECT_EQ(Sonidos(), Lista{"ding.wav 0 3"});
  EXPECT_TRUE(x.visor.hechos.empty());
  // The questions are never cleared in this test, so a count of one also shows that none of the
  // earlier commands asked anything.
  ASSERT_EQ(x.datos.preguntas.size(), 1u);
  EXPECT_NE(x.datos.preguntas[0].find("borra.sh|16"), std::string::npos) << x.datos.preguntas[0];
}

// Program path and language are global, so they are fixed for the expected paths and put back at
// the end. An ASSERT in between would return early and leave them changed for later tests.
TEST(VisorAdjuntos, ClickCommandsQueueTheInterfaceSounds) {
  Entorno x;
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  const int idioma = Config.general.num_idioma.Get();
  TStringNomFitx::Set_this_Path_Exe("/prog/varnoxis");
  Config.general.num_idioma = 1;
  visor_prueba::LogCapturado log(x.dir.file("main.log"));
  for (int c : {Command_Audio_Click, Command_Audio_Click_Voz, Command_Audio_Click_Velocidad_Maxima,
                Command_Audio_Click_Volumen}) x.visor.Ejecuta_Comanda(c, false, nullptr, 0);
  Lista esperado = {"/prog/symbols/sounds/soundClick.wav 0 3", "/prog/symbols/sounds/store/es1.tar/300.mp3 2 3",
                    "/prog/symbols/sounds/soundMaxVelocityReached.wav 3 3", "/prog/symbols/sounds/soundClick.wav 1 3"};
  // Read directly instead of through Sonidos(), which would cut the folders off and empty the
  // record.
  EXPECT_EQ(ThreadPitidos.Recientes(), esperado);
  // No player here: the main log says what would have been heard.
  EXPECT_EQ(log.Lineas_Con("*** Playing the sound /prog/symbols/sounds/soundClick.wav"), 2);
  // Muted, nothing is queued.
  ThreadPitidos.Olvida_Recientes();
  // The record was emptied just before, so finding it empty after the click shows that muting kept
  // the sound out. The destructor of ajustes restores the earlier mute state.
  ThreadPitidos.Set_Mute(true);
  x.visor.Ejecuta_Comanda(Command_Audio_Click, false, nullptr, 0);
  EXPECT_TRUE(ThreadPitidos.Recientes().empty());
  Config.general.num_idioma = idioma;
  // The setter takes the path of a program file and its last part is dropped, as /prog/varnoxis
  // giving /prog/symbols shows, so a dummy name is appended to the saved folder.
  TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
}

}  // namespace
