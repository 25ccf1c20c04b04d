// The smaller viewer operations: references dropped before a deletion, point reduction through
// its dialog step, replacing the reliefs by a new one, and the slow-process workers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/envio_posiciones.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_resto.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::TempDir;

namespace {

// Texts of the message boxes in the order shown. They are global because the callback is a plain
// function, and SetUp empties them for each test.
std::vector<std::string> cajas_Resto;
// Answers for the coming boxes, taken from the front, one per box.
std::vector<int> respuestas;

bool Ventana_Resto(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
// Records the text, with null stored as an empty string, and answers without waiting. With
// respuestas = {7} the first box gets 7 and the following ones 1, the answer when the queue is
// empty.
int Mensaje_Resto(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  cajas_Resto.push_back(texto ? texto : "");
  if (respuestas.empty()) return 1;
  int r = respuestas.front();
  respuestas.erase(respuestas.begin());
  return r;
}

// What the viewer passed to the input dialog, handed to Dialogo_Resto through its context pointer.
struct Pregunta_Resto {
  std::string prompt, defecto;
};
// Returns at once without giving an answer. The test sends it later through EndInputTextC, which
// lets it check or change the document while the question is still open.
bool Dialogo_Resto(void* ctx, const char*, const char* prompt, const char* texto, int, int) {
  *static_cast<Pregunta_Resto*>(ctx) = {prompt ? prompt : "", texto ? texto : ""};
  return true;
}

class VisorResto : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    cajas_Resto.clear();
    respuestas.clear();
    SetCallbackProcesosLentos(Ventana_Resto, Mensaje_Resto, nullptr);
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
  }
  // The framework builds a new fixture for each test, so files of the same name in different tests
  // do not meet.
  TempDir dir;
};

TEST_F(VisorResto, DeletingAnElementDropsTheViewersReferences) {
  // The writer returns an empty text on success, so a failure prints its reason here.
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
  visor_prueba::Visor v;
  TElementoGPS* mapa = v.Abre_Archivo(dir.file("a.imp").c_str(), nullptr, "/nothread", false, -1);
  ASSERT_NE(mapa, nullptr);
  // The polylines edited belong to the map: closing the map ends the editing.
  TCjtoPolilineasCoords lineas(mapa);
  v.comun.polilineas_editando = &lineas;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.01, 41.01}, {2.02, 41.0}});
  // The camera follows the track and the polylines belong to the map, so closing the map must
  // clear one reference and leave the other.
  v.comun.elemento_camara = volgps_prueba::Elem(&t);
  TElementoGPS* otro = volgps_prueba::Elem(&v.Track({{2.0, 41.0}, {2.03, 41.03}}));
  ASSERT_TRUE(v.comun.Cierra_Mapa(*(TMapa*)mapa));
  EXPECT_EQ(v.comun.polilineas_editando, nullptr);
  EXPECT_EQ(v.comun.elemento_camara, volgps_prueba::Elem(&t));
  // Another element leaves the camera alone; the one it follows frees it.
  v.comun.Cancela_Referencias_A(*otro);
  EXPECT_EQ(v.comun.elemento_camara, volgps_prueba::Elem(&t));
  // A replay mobile of the fleet drops the track too.
  auto* movil = static_cast<TDatosMovilMovingMapPlayTrack*>(v.datos.flota.Ini_Simulador_1(volgps_prueba::Elem(&t)));
  ASSERT_NE(movil, nullptr);
  EXPECT_TRUE(v.comun.Elimina_Objeto(volgps_prueba::Elem(t), false));
  EXPECT_EQ(v.comun.elemento_camara, nullptr);
  // The mobile stays in the fleet after its track is gone, so its pointer has to be cleared and
  // not left on a deleted element.
  EXPECT_EQ(movil->animado, nullptr);
}

TEST_F(VisorResto, PointReductionRunsAtTheDialogsAnswer) {
  visor_prueba::Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.01, 41.02}, {2.02, 41.0}, {2.03, 41.03}, {2.04, 41.0},
                        {2.05, 41.04}, {2.06, 41.0}, {2.07, 41.05}, {2.08, 41.0}, {2.09, 41.06}});
  Pregunta_Resto p;
  // The function and its context go in before the command, which calls the dialog during its own
  // run.
  v.comun.fn_Dialog_Input = Dialogo_Resto;
  v.comun.ctx_Dialog_Input = &p;
  // The command only asks: the track keeps its points until EndInputTextC brings the answer, and
  // meanwhile estado_dlg and objeto_dlg hold what was asked and for which element.
  EXPECT_TRUE(v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Reducir_Puntos, volgps_prueba::Elem(&t), false, "", -1));
  EXPECT_EQ(p.defecto, "10");
  EXPECT_FALSE(p.prompt.empty());
  ASSERT_EQ(v.comun.estado_dlg, DLG_REDUCIR_PUNTOS);
  EXPECT_EQ(v.comun.objeto_dlg, volgps_prueba::Elem(&t));
  // The first argument is the button: 1 accepts and 2 cancels. The text is the number of points to
  // keep, so the ten points become 4.
  v.comun.EndInputTextC(1, "4");
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 4);
  EXPECT_EQ(v.comun.estado_dlg, DLG_NINGUNO);
  // Cancelled: nothing changes.
  v.comun.Click_Command_Popup_Vuelos_Reducir_Puntos(volgps_prueba::Elem(&t));
  // The text would be a valid number of points, so it is the button alone that keeps the track at
  // 4.
  v.comun.EndInputTextC(2, "2");
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 4);
  EXPECT_EQ(v.comun.estado_dlg, DLG_NINGUNO);
  // A track deleted while its question is open is not touched by the late answer.
  v.comun.Click_Command_Popup_Vuelos_Reducir_Puntos(volgps_prueba::Elem(&t));
  ASSERT_EQ(v.comun.objeto_dlg, volgps_prueba::Elem(&t));
  ASSERT_TRUE(v.comun.Elimina_Objeto(volgps_prueba::Elem(t), false));
  // From the deletion on, t refers to an object that is gone, so only the viewer's state can be
  // checked after this answer.
  v.comun.EndInputTextC(1, "2");
  EXPECT_EQ(v.comun.estado_dlg, DLG_NINGUNO);
}

TEST_F(VisorResto, ANewReliefReplacesEveryLoadedOneAfterTheSaveQuestion) {
  visor_prueba::Visor v;
  for (const char* n : {"a.3dr", "b.3dr"}) {
    TRelieve* r = new TRelieve(&v.datos.relieves);
    // The names lie in the test's folder, but no file is written: the reliefs exist in memory
    // only.
    r->nombre = TStringNomFitx(dir.file(n).c_str());
    v.datos.relieves.Anyade(*r);
  }
  // Only one of the two is modified, so a single question is expected below.
  v.datos.relieves[1].flags |= FLAG_ELEM_MODIFICADO;
  // Cancel keeps both.
  respuestas = {2};
  EXPECT_FALSE(v.comun.Crear_Nuevo_Relieve_3dr());
  EXPECT_EQ(cajas_Resto.size(), 1u);
  EXPECT_EQ(v.datos.relieves.Numero(), 2);
  // No: both go, one new unsaved relief stands alone.
  respuestas = {7};
  EXPECT_TRUE(v.comun.Crear_Nuevo_Relieve_3dr());
  ASSERT_EQ(v.datos.relieves.Numero(), 1);
  EXPECT_STREQ(v.datos.relieves[0].nombre.c_str(), "New Landscape.3dr");
  EXPECT_TRUE(v.datos.relieves[0].flags & FLAG_ELEM_GUARDAR_COMO);
  // Editing the terrain: without a map, with one relief that cannot be edited, with two.
  cajas_Resto.clear();
  // The command returns true in these three cases although each ends in a refusal, so the result
  // does not tell whether the editing began; the text of the box does.
  EXPECT_TRUE(v.comun.Ejecuta_Comanda(Command_Mapa3D_Editar, false, nullptr, -1));
  ASSERT_EQ(cajas_Resto.size(), 1u);
  EXPECT_EQ(cajas_Resto[0], "Open a map first.");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
  ASSERT_NE(v.Abre_Archivo(dir.file("a.imp").c_str(), nullptr, "/nothread", false, -1), nullptr);
  EXPECT_TRUE(v.comun.Ejecuta_Comanda(Command_Mapa3D_Editar, false, nullptr, -1));
  ASSERT_EQ(cajas_Resto.size(), 2u);
  EXPECT_EQ(cajas_Resto[1], "This elevation model cannot be edited.");
  // With a map open and a second relief loaded, the command gets past the first refusal and stops
  // at the number of reliefs.
  v.datos.relieves.Anyade(*new TRelieve(&v.datos.relieves));
  EXPECT_TRUE(v.comun.Ejecuta_Comanda(Command_Mapa3D_Editar, false, nullptr, -1));
  ASSERT_EQ(cajas_Resto.size(), 3u);
  EXPECT_NE(cajas_Resto[2].find("Only one elevation model"), std::string::npos);
  EXPECT_EQ(v.datos.relieves.Numero(), 2);
}

TEST_F(VisorResto, WorkersAnswerAsTheirServices) {
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
  visor_prueba::Visor v;
  TElementoGPS* mapa = v.Abre_Archivo(dir.file("a.imp").c_str(), nullptr, "/nothread", false, -1);
  ASSERT_NE(mapa, nullptr);
  // The reports go to the application-data folder: the test's own.
  DString app = TStringNomFitx::Ret_Path_AppData();
  // This folder is a static setting shared with the other tests; the earlier one was kept in app
  // and is put back after the reports.
  TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
  DString error;
  // A map set without routable maps: the worker says what the set says.
  EXPECT_EQ(func_quality_control_international(&v.datos.charts, error, nullptr),
            v.datos.charts.QualityControl(nullptr));
  // The worker receives the map as its untyped argument and must return what the set returns when
  // asked directly.
  EXPECT_EQ(func_quality_control(mapa, error, nullptr), v.datos.charts.QualityControl(*(TMapa*)mapa, nullptr));
  // A map without an owner, never added to the document, makes the worker return false.
  TMapa suelto(nullptr);
  EXPECT_FALSE(func_quality_control(&suelto, error, nullptr));
  TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  // No importer bound: a failure with its text.
  SetFuncImportaMapas(nullptr);
  // Emptied so that the text searched for below can only come from this call.
  error = "";
  // Here the untyped argument is a file name. The file need not exist, since this call has no
  // importer and the next one throws before reading anything.
  EXPECT_FALSE(func_import_maps((void*)"x.txt", error, nullptr));
  EXPECT_NE(std::string(error.c_str()).find("func_import_maps"), std::string::npos);
  // A bound importer that throws a text gives that text.
  SetFuncImportaMapas([](const char*, TMonitorProc*, DString&) -> bool { throw DString("bad creator file"); });
  EXPECT_FALSE(func_import_maps((void*)"x.txt", error, nullptr));
  // The worker catches the thrown text and turns it into a false result with that message, so the
  // exception does not reach its caller.
  EXPECT_STREQ(error.c_str(), "bad creator file");
  SetFuncImportaMapas(nullptr);
}

// The upload thread seen through its least interface.
struct EnvioFalso : TEnvioPosiciones {
  // Running and failed at once: the viewer must act on the error without waiting for the upload to
  // end.
  bool Ejecutandose() const override { return true; }
  bool HayError() const override { return true; }
  DString TextoError() const override { return DString(""); }
  DString Descripcion() const override { return DString("port 80"); }
};

TEST_F(VisorResto, AnUploadErrorStopsTheSendingAndIsShown) {
  visor_prueba::Visor v;
  const bool antes = Config.gprs.GPRS_Sending_Enabled.Get();
  Config.gprs.GPRS_Sending_Enabled = true;
  // The upload is reached through a global pointer, which the viewer must leave null once it has
  // handled the error.
  PtrEnvioPosiciones = new EnvioFalso;
  v.comun.Verifica_Errores_MLP();
  EXPECT_EQ(PtrEnvioPosiciones, nullptr);
  EXPECT_FALSE(Config.gprs.GPRS_Sending_Enabled.Get());
  ASSERT_EQ(cajas_Resto.size(), 1u);
  EXPECT_EQ(cajas_Resto[0], "Error NULL! port 80");
  // With the pointer null there is nothing left to report, so repeated checks do not show the same
  // error again.
  v.comun.Verifica_Errores_MLP();
  EXPECT_EQ(cajas_Resto.size(), 1u);
  Config.gprs.GPRS_Sending_Enabled = antes;
}

}  // namespace
