// Saving, closing and clearing through the viewer, with real files: a workspace set reopened
// with clearing, the set of the run at shutdown, closing several files with a cancelled
// question, batch saving from the end of the list, and a file deletion that fails on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// The user's side: message boxes answered from a script (OK when it runs out).
struct Usuario {
  std::vector<std::string> cajas;
  std::vector<int> respuestas;
};
Usuario* usuario = nullptr;

bool Ventana_Guardar(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
int Mensaje_Guardar(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  usuario->cajas.push_back(texto ? texto : "");
  if (usuario->respuestas.empty()) return 1;
  int r = usuario->respuestas.front();
  usuario->respuestas.erase(usuario->respuestas.begin());
  return r;
}

std::string Copia_Track_Guardar(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, ReadFile(varno_test::FixturesDir() + "/tracks/completo.trk"));
  return destino;
}

std::string Escribe_Wpt_Guardar(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
  return destino;
}

class VisorGuardar : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    usuario = &u;
    SetCallbackProcesosLentos(Ventana_Guardar, Mensaje_Guardar, nullptr);
    cargar_ultimos = Config.windows.Cargar_Ultimos_Objetos.Get();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    Config.windows.Cargar_Ultimos_Objetos = cargar_ultimos;
    usuario = nullptr;
  }
  TElementoGPS* Abre(visor_prueba::Visor& v, const std::string& f) {
    return v.escritorio.Abre_Archivo(f.c_str(), nullptr, "/nothread", false, -1);
  }
  Usuario u;
  TempDir dir;
  bool cargar_ultimos = true;
};

}  // namespace

TEST_F(VisorGuardar, WorkspaceSetReopensWithClearing) {
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("b.imp"), "b.bmp", 2.05, 41.05), "");
  std::string cjt = dir.file("ws.cjt"), cjt3d = dir.file("ws3d.cjt");
  TRectCoord pantalla;
  {
    visor_prueba::Visor v;
    ASSERT_NE(Abre(v, dir.file("a.imp")), nullptr);
    ASSERT_NE(Abre(v, dir.file("b.imp")), nullptr);
    ASSERT_NE(Abre(v, Copia_Track_Guardar(dir, "guardado.trk")), nullptr);
    ASSERT_NE(Abre(v, Escribe_Wpt_Guardar(dir, "puntos.wpt")), nullptr);
    TElementoGPS* nuevo = v.datos.CreaElementoGPS(TIPO_OBJ_TRACK, nullptr);
    nuevo->nombre = dir.file("nuevo.trk").c_str();
    nuevo->flags |= FLAG_ELEM_GUARDAR_COMO;
    ASSERT_TRUE(v.datos.Anyade_Objeto(*nuevo));
    ASSERT_EQ(v.datos.charts.Numero(), 2);
    v.escritorio.Set_IDC_Projection();
    v.vista.Set_Rect_Vista(TRectCoord(vista_prueba::Grados(2.01, 41.01, 0), vista_prueba::Grados(2.08, 41.06, 0)), false);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    ASSERT_TRUE(v.escritorio.Obten_Rect_Pantalla(pantalla, 1.0f));
    DString err;
    ASSERT_TRUE(v.escritorio.Guarda_Perfil(TStringNomFitx(cjt.c_str()), err)) << err.c_str();

    // The same files in 3D.
    TPuntoCoord ojo = vista_prueba::Grados(2.04, 41.0, 3000), centro = vista_prueba::Grados(2.04, 41.03, 0);
    v.vista.Set_Vista_3D(1, ojo, centro, 0.5f, 0.6f);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    ASSERT_TRUE(v.escritorio.Guarda_Perfil(TStringNomFitx(cjt3d.c_str()), err)) << err.c_str();
  }

  visor_prueba::Visor w;
  ASSERT_NE(Abre(w, Copia_Track_Guardar(dir, "otro.trk")), nullptr);  // cleared by the set
  DString err;
  ASSERT_TRUE(visor_prueba::Abrir_Perfil(w.visor, TStringNomFitx(cjt.c_str()), err, nullptr, true)) << err.c_str();
  ASSERT_EQ(w.datos.charts.Numero(), 2);
  EXPECT_STREQ(w.datos.charts.VecCharts[0].nombre.c_str(), dir.file("a.imp").c_str());
  EXPECT_STREQ(w.datos.charts.VecCharts[1].nombre.c_str(), dir.file("b.imp").c_str());
  ASSERT_EQ(w.datos.vuelos.Numero(), 1);  // the new track has no file to reopen
  EXPECT_STREQ(volgps_prueba::nombre(w.datos.vuelos.vuelos[0]).c_str(), dir.file("guardado.trk").c_str());
  EXPECT_EQ(w.datos.balizas.ficheros.Numero(), 1);
  EXPECT_EQ(w.vista.modo3D, 0);
  // The stored screen rectangle fills the screen again, corner to corner.
  TPointIG a, b;
  ASSERT_TRUE(w.vista.cvar(pantalla.ExtremoSW(), a));
  ASSERT_TRUE(w.vista.cvar(pantalla.ExtremoNE(), b));
  TRectIG r = w.vista.GetClientRect();
  EXPECT_LE(std::abs(std::min(a.x, b.x) - r.left), 1);
  EXPECT_LE(std::abs(std::max(a.x, b.x) - r.right), 1);
  EXPECT_LE(std::abs(std::min(a.y, b.y) - r.top), 1);
  EXPECT_LE(std::abs(std::max(a.y, b.y) - r.bottom), 1);

  // A 3D record comes back in 3D with its heading and tilt.
  ASSERT_TRUE(visor_prueba::Abrir_Perfil(w.visor, TStringNomFitx(cjt3d.c_str()), err, nullptr, true)) << err.c_str();
  EXPECT_EQ(w.datos.charts.Numero(), 2);
  EXPECT_EQ(w.vista.modo3D, 1);
  EXPECT_NEAR(w.vista.rumbo, 0.5, 1e-3);
  EXPECT_NEAR(w.vista.anguloX, 0.6, 1e-3);

  // Refusing the clear question (live input running is not needed: a modified track asks,
  // and Cancel stops) leaves everything as it was.
  volgps_prueba::TeModifique(w.datos.vuelos.vuelos[0], nullptr);
  u.respuestas = {2};
  EXPECT_FALSE(visor_prueba::Abrir_Perfil(w.visor, TStringNomFitx(cjt.c_str()), err, nullptr, true));
  EXPECT_EQ(w.datos.vuelos.Numero(), 1);
  EXPECT_EQ(w.datos.charts.Numero(), 2);
}

TEST_F(VisorGuardar, ShutdownWritesTheSetOfTheRunOnlyWhenAsked) {
  varno_test::EntornoConfig entorno;
  for (bool cargar : {false, true}) {
    Config.windows.Cargar_Ultimos_Objetos = cargar;
    visor_prueba::Visor v;
    ASSERT_NE(Abre(v, Copia_Track_Guardar(dir, "vuelo.trk")), nullptr);
    v.escritorio.Modificado_Objetos(true, nullptr);
    EXPECT_TRUE(v.escritorio.Clear_All_b(true));
    EXPECT_EQ(v.datos.vuelos.Numero(), 0);
    EXPECT_EQ(v.datos.charts.Numero(), 0);
    EXPECT_EQ(TFitxUtils::Verifica_Existencia_Archivo(entorno.App("default.cjt").c_str()), cargar) << cargar;
  }
}

TEST_F(VisorGuardar, AShutdownOnAFullDiskKeepsTheSetAndSaysItWasNotWritten) {
  varno_test::EntornoConfig entorno;
  Config.windows.Cargar_Ultimos_Objetos = true;
  WriteFile(entorno.App("default.cjt"), "old set");
  ASSERT_EQ(symlink("/dev/full", entorno.App("default.cjt.$$$").c_str()), 0);
  visor_prueba::Visor v;
  ASSERT_NE(Abre(v, Copia_Track_Guardar(dir, "vuelo.trk")), nullptr);
  EXPECT_TRUE(v.escritorio.Clear_All_b(true));
  EXPECT_EQ(ReadFile(entorno.App("default.cjt")), "old set");
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0], "These files were not saved:\r\n" + entorno.App("default.cjt"));
}

TEST_F(VisorGuardar, ClosingSeveralFilesStopsAtCancel) {
  visor_prueba::Visor v;
  VectorP<TElementoGPS> lista(3, 3, false);
  for (const char* n : {"uno.trk", "dos.trk", "tres.trk"}) {
    TElementoGPS* e = Abre(v, Copia_Track_Guardar(dir, n));
    ASSERT_NE(e, nullptr);
    lista.Anyade(*e);
  }
  TElementoGPS* medio = &lista[1];
  medio->TeModifique(nullptr);
  u.respuestas = {2};  // Cancel at the save question
  EXPECT_FALSE(v.escritorio.CloseFiles(lista));
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(volgps_prueba::Elem(&v.datos.vuelos.vuelos[0]), medio);
  EXPECT_EQ(u.cajas.size(), 1u);

  // Every track but one: a point of that track is not the track, so all of them close.
  ASSERT_NE(Abre(v, Copia_Track_Guardar(dir, "cuatro.trk")), nullptr);
  medio->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  v.escritorio.Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(volgps_prueba::Elem(&v.datos.vuelos.vuelos[1]));
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_STREQ(volgps_prueba::nombre(v.datos.vuelos.vuelos[0]).c_str(), dir.file("cuatro.trk").c_str());
}

TEST_F(VisorGuardar, BatchSavingStartsAtTheEndOfTheList) {
  visor_prueba::LogCapturado log(dir.file("main.log"));
  visor_prueba::Visor v;
  VectorP<TElementoGPS> lista(3, 3, false);
  for (const char* n : {"a.wpt", "b.wpt", "c.wpt"}) {
    TElementoGPS* e = Abre(v, Escribe_Wpt_Guardar(dir, n));
    ASSERT_NE(e, nullptr);
    // Read from an exchange list, it would ask for a name: here it saves to its own file.
    e->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
    e->TeModifique(nullptr);
    lista.Anyade(*e);
  }
  v.escritorio.SaveFiles(lista);
  std::string texto = ReadFile(log.nombre);
  size_t a = texto.find("---> Save File : " + dir.file("a.wpt"));
  size_t b = texto.find("---> Save File : " + dir.file("b.wpt"));
  size_t c = texto.find("---> Save File : " + dir.file("c.wpt"));
  ASSERT_NE(a, std::string::npos) << texto;
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(c, b);
  EXPECT_LT(b, a);
  EXPECT_EQ(v.escritorio.pila_dlg_stats.Numero(), 0);
  for (int i = 0; i < lista.Numero(); i++) EXPECT_FALSE(lista[i].Modificado()) << i;
  EXPECT_TRUE(u.cajas.empty());
}

TEST_F(VisorGuardar, AFailedDeletionOnDiskGivesTheSystemsReason) {
  visor_prueba::LogCapturado log(dir.file("main.log"));
  visor_prueba::Visor v;
  struct Caso {
    const char* nombre;
    bool solo_lectura;  // the folder is read-only (only when not running as root)
    const char* razon;
  } casos[] = {{"borrado.wpt", false, nullptr},
               {"ido.wpt", false, "No such file or directory"},
               {"fijo.wpt", true, "Permission denied"}};
  for (const Caso& c : casos) {
    if (c.solo_lectura && geteuid() == 0) continue;  // root deletes in read-only folders
    std::string carpeta = dir.file(std::string("d_") + c.nombre);
    ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
    std::string f = carpeta + "/" + c.nombre;
    WriteFile(f, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
    TElementoGPS* e = Abre(v, f);
    ASSERT_NE(e, nullptr);
    if (!c.razon) {
      u.cajas.clear();
      u.respuestas = {6};  // Yes to the question
    } else {
      u.cajas.clear();
      u.respuestas.clear();
    }
    if (c.razon && !c.solo_lectura) TFitxUtils::Delete_File(f.c_str());  // gone behind our back
    if (c.solo_lectura) chmod(carpeta.c_str(), 0555);
    bool ok = v.escritorio.Click_Command_Popup_Archivo_Eliminar_Disk(e, c.razon ? "/force=1" : "");
    chmod(carpeta.c_str(), 0755);
    EXPECT_EQ(v.datos.balizas.ficheros.Numero(), 0) << c.nombre;  // the element stays removed
    EXPECT_EQ(ok, c.razon == nullptr) << c.nombre;
    if (!c.razon) {
      EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(f.c_str()));
      ASSERT_EQ(u.cajas.size(), 1u);  // the question only
      continue;
    }
    ASSERT_EQ(u.cajas.size(), 1u) << c.nombre;
    EXPECT_NE(u.cajas[0].find(c.razon), std::string::npos) << u.cajas[0];
    EXPECT_NE(u.cajas[0].find(c.nombre), std::string::npos) << u.cajas[0];
    EXPECT_EQ(log.Lineas_Con(c.razon), 1);
  }
}

TEST_F(VisorGuardar, AnswersToTheCloseQuestionAndAsynchronousSaveAs) {
  visor_prueba::Visor v;
  TElementoGPS* t = Abre(v, Copia_Track_Guardar(dir, "cerrar.trk"));
  ASSERT_NE(t, nullptr);
  t->TeModifique(nullptr);
  // Cancel keeps the element and drops every pending step.
  v.escritorio.PushDlgStats(DLG_GUARDAR, t, "");
  u.respuestas = {2};
  v.escritorio.AskSaveCloseFile(t);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(v.escritorio.pila_dlg_stats.Numero(), 0);
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_NINGUNO);
  ASSERT_EQ(u.cajas.size(), 1u);
  DString amigo;
  t->Nom__Elemento(amigo);  // the question names the element as the user sees it
  EXPECT_NE(u.cajas[0].find(amigo.c_str()), std::string::npos) << u.cajas[0];
  // A new track answered Yes goes to save-as; without a dialog it is cancelled and stays.
  TElementoGPS* nuevo = v.datos.CreaElementoGPS(TIPO_OBJ_TRACK, nullptr);
  nuevo->flags |= FLAG_ELEM_GUARDAR_COMO;
  ASSERT_TRUE(v.datos.Anyade_Objeto(*nuevo));
  u.respuestas = {6};
  v.escritorio.AskSaveCloseFile(nuevo);
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
  // No closes without saving.
  u.respuestas = {7};
  v.escritorio.AskSaveCloseFile(t);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(volgps_prueba::Elem(&v.datos.vuelos.vuelos[0]), nuevo);

  // The host's save dialog answered later: a name without extension takes the chosen
  // filter's pattern, and state 19 closes the element after the save.
  TVolGPS& dibujado = v.Track({{2.0, 41.0}, {2.01, 41.01}, {2.02, 41.02}});
  volgps_prueba::flags(dibujado) |= FLAG_ELEM_GUARDAR_COMO;
  v.escritorio.estado_dlg = DLG_GUARDAR_COMO_CERRAR;
  v.escritorio.objeto_dlg = volgps_prueba::Elem(&dibujado);
  v.escritorio.texto_dlg = "Track text files|*.trk|GPX files|*.gpx";
  v.escritorio.EndFileOpen(1, dir.file("elegido").c_str(), 1);
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("elegido.gpx").c_str()));
  EXPECT_NE(ReadFile(dir.file("elegido.gpx")).find("<trk"), std::string::npos);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_NINGUNO);
}

TEST_F(VisorGuardar, CommandsReachTheirHandlers) {
  visor_prueba::Visor v;
  TElementoGPS* a = Abre(v, Copia_Track_Guardar(dir, "a.trk"));
  TElementoGPS* b = Abre(v, Copia_Track_Guardar(dir, "b.trk"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Delete with "/force=1" among other text asks nothing.
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Eliminar, a, false, "/x=2 /force=1", -1));
  EXPECT_TRUE(u.cajas.empty());
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  // Without it the question comes first; No keeps the element.
  u.respuestas = {7};
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Eliminar, b, false, "", -1));
  EXPECT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  // Closing all tracks.
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Vuelos_CerrarTodos, false, nullptr, -1));
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  EXPECT_EQ(v.escritorio.ultima_sin_accion, -1);
}

TEST_F(VisorGuardar, RenameTakesTheNewNameInTheSameFolder) {
  visor_prueba::LogCapturado log(dir.file("main.log"));
  visor_prueba::Visor v;
  TElementoGPS* w = Abre(v, Escribe_Wpt_Guardar(dir, "viejo.wpt"));
  ASSERT_NE(w, nullptr);
  struct Respuesta {
    std::string prefijado;
    bool confirma;
  } r{"", false};
  v.escritorio.ctx_Execute_Dialog_Input = &r;
  v.escritorio.fn_Execute_Dialog_Input = [](void* ctx, const char*, const char*, DString& texto) {
    Respuesta& r = *static_cast<Respuesta*>(ctx);
    r.prefijado = texto.c_str();
    texto = "nuevo";
    return r.confirma;
  };
  v.escritorio.Click_Command_Popup_Archivo_Renombrar(w);  // cancelled
  EXPECT_EQ(r.prefijado, "viejo");
  EXPECT_STREQ(w->nombre.c_str(), dir.file("viejo.wpt").c_str());
  r.confirma = true;
  v.escritorio.Click_Command_Popup_Archivo_Renombrar(w);
  EXPECT_STREQ(w->nombre.c_str(), dir.file("nuevo.wpt").c_str());
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("nuevo.wpt").c_str()));
  EXPECT_EQ(log.Lineas_Con("---> Rename Element : " + dir.file("nuevo.wpt")), 1);
  // A read-only element is left alone, without a question.
  w->flags |= FLAG_ELEM_SOLO_LECTURA;
  r.prefijado.clear();
  v.escritorio.Click_Command_Popup_Archivo_Renombrar(w);
  EXPECT_TRUE(r.prefijado.empty());
}
