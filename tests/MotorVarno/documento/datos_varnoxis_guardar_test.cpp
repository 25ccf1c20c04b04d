// Modified elements of the document: what a save-all collects and writes, the save
// questions, automatic saving, and dropping elements whose files disappeared.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/tracks/tracks_prueba.h"

namespace {

// The answers for the next questions, taken from the front. The pointer leads to a member of the
// running fixture, because the callback is a plain function without access to it.
std::vector<int>* respuestas = nullptr;
int preguntas = 0;
bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
// Boxes with flags 35 or 33 count as questions; the others get 1 and are not counted. With an
// empty queue the answer is 6, taken as yes, so a test only lists the answers that differ. With
// {2} the first question is cancelled and the following ones are accepted.
int Mensaje_Guardar(void*, const char*, const char*, int flags, int, TCallbackVarno*) {
  if (flags != 35 && flags != 33) return 1;  // outcome boxes
  preguntas++;
  if (!respuestas || respuestas->empty()) return 6;
  int r = respuestas->front();
  respuestas->erase(respuestas->begin());
  return r;
}

class GuardarPrueba : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so the queue starts empty, but the counter is global
  // and has to be set back to zero.
  void SetUp() override {
    preguntas = 0;
    respuestas = &r;
    SetCallbackProcesosLentos(Ventana, Mensaje_Guardar, nullptr);
  }
  // The callbacks and the pointer are cleared here because the queue dies with the fixture, while
  // the globals stay for the next test.
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    respuestas = nullptr;
  }

  // A waypoint file with one waypoint, saved on disk and loaded unmodified.
  TBalizas& Fichero(TDatos_Varnoxis& d, const std::string& nombre) {
    TBalizas* b = new TBalizas(nullptr, 0);
    TBaliza* w = new TBaliza(b);
    w->posicion = TPuntoGrados(2, 41, 0);
    w->SetSubString(TBaliza::TXT_NOMBRE, "uno");
    b->Anyade(*w, -1, false);
    DString error;
    // GravateComo writes the file to the path it is given. The name and the saved state are then
    // set by hand, so the element looks like one opened from that path and a later save goes to
    // the same file.
    EXPECT_TRUE(b->GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, "")) << error.c_str();
    b->nombre = nombre.c_str();
    b->TeGuarde();
    EXPECT_TRUE(d.Anyade_Objeto(*b));
    return *b;
  }

  // Unlike the loading helper, this adds the waypoint with the default arguments, which leaves the
  // file marked as modified. The name passed in ends up in the saved text, so a test can look for
  // it to learn whether the file was written.
  void Modifica(TBalizas& b, const char* nombre) {
    TBaliza* w = new TBaliza(&b);
    w->posicion = TPuntoGrados(2.1, 41, 0);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
    b.Anyade(*w);
  }

  std::vector<int> r;
  varno_test::TempDir dir;
};

}  // namespace

TEST_F(GuardarPrueba, SaveAllWritesTheModifiedAndLeavesTheRestUntouched) {
  TDatos_Varnoxis d;
  TBalizas& a = Fichero(d, dir.file("a.wpt"));
  TBalizas& b = Fichero(d, dir.file("b.wpt"));
  const std::string antes_a = varno_test::ReadFile(dir.file("a.wpt"));
  // b's file is left behind as a marker: a save would write the waypoints over it.
  varno_test::WriteFile(dir.file("b.wpt"), "untouched");
  // The marker check at the end means something only if b does not count as modified after its
  // file was replaced behind its back.
  ASSERT_FALSE(b.Modificado());

  // Nothing modified: no question, true.
  EXPECT_TRUE(d.Guardar_Todo(true));
  EXPECT_EQ(preguntas, 0);

  Modifica(a, "dos");
  VectorP<TElementoGPS> lista{10, 10, false};
  // The list holds just the elements that need saving, so b is absent from it and its file keeps
  // the marker.
  d.GetElemParaGuardar(lista);
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(&lista[0], &a);
  // Saving a list given by the caller asks nothing: the counter is still 0 after this call, which
  // is why the next save-all brings it to exactly 1.
  EXPECT_TRUE(d.Guarda_Elementos(lista, true));
  EXPECT_FALSE(a.Modificado());
  const std::string despues_a = varno_test::ReadFile(dir.file("a.wpt"));
  EXPECT_NE(despues_a, antes_a);
  EXPECT_NE(despues_a.find("dos"), std::string::npos);
  EXPECT_EQ(varno_test::ReadFile(dir.file("b.wpt")), "untouched");

  // The question answered yes saves; cancel stops with false and keeps it modified.
  Modifica(a, "tres");
  EXPECT_TRUE(d.Guardar_Todo(true));
  EXPECT_EQ(preguntas, 1);
  EXPECT_NE(varno_test::ReadFile(dir.file("a.wpt")).find("tres"), std::string::npos);
  Modifica(a, "cuatro");
  // A single 2 cancels the only question. The save-all must then return false, so that a caller
  // about to close the document knows that changes are still pending.
  r = {2};
  EXPECT_FALSE(d.Guardar_Todo(true));
  EXPECT_TRUE(a.Modificado());
  // "cuatro" is absent from the file while the element stays modified, so the change lives in
  // memory only and can still be saved later.
  EXPECT_EQ(varno_test::ReadFile(dir.file("a.wpt")).find("cuatro"), std::string::npos);
  EXPECT_EQ(varno_test::ReadFile(dir.file("b.wpt")), "untouched");
}

TEST_F(GuardarPrueba, AFailedSaveKeepsTheOldFileAndLosesTheSilentFlag) {
  TDatos_Varnoxis d;
  TBalizas& a = Fichero(d, dir.file("a.wpt"));
  const std::string antes = varno_test::ReadFile(dir.file("a.wpt"));
  // The temporary file cannot be made: a folder holds its name.
  ASSERT_EQ(mkdir((dir.file("a.wpt") + ".$$$").c_str(), 0755), 0);
  Modifica(a, "dos");
  // Flag 0x02 lets an element be saved without a question. It is set here so that the failed save
  // can be seen to remove it.
  a.flags |= 0x02;
  EXPECT_FALSE(d.Guardar_Todo(true));
  // The new text goes first to a temporary file beside the old one, here blocked by the folder, so
  // a failure before the replacement leaves the old contents whole.
  EXPECT_EQ(varno_test::ReadFile(dir.file("a.wpt")), antes);
  EXPECT_TRUE(a.Modificado());
  // Without the flag the element needs a question again, so automatic saving does not repeat the
  // same failure in silence.
  EXPECT_EQ(a.flags & 0x02, 0);
  // Automatic saving now skips it.
  EXPECT_FALSE(d.Guarda_Elementos_autoguardar());
}

TEST_F(GuardarPrueba, AutomaticSavingWritesOnlyElementsThatNeedNoQuestion) {
  TDatos_Varnoxis d;
  TBalizas& a = Fichero(d, dir.file("a.wpt"));
  TBalizas& b = Fichero(d, dir.file("b.wpt"));
  Modifica(a, "dos");
  Modifica(b, "dos");
  // Both files are modified but neither has the flag, so nothing is written and the result is
  // false.
  EXPECT_FALSE(d.Guarda_Elementos_autoguardar());
  EXPECT_TRUE(a.Modificado());
  b.flags |= 0x02;
  // True means that something was written, not that nothing is left to save: a is still modified
  // after the call.
  EXPECT_TRUE(d.Guarda_Elementos_autoguardar());
  EXPECT_TRUE(a.Modificado());
  EXPECT_FALSE(b.Modificado());
  EXPECT_EQ(preguntas, 0);
}

TEST_F(GuardarPrueba, TheLiveTrackIsNeverPartOfASaveAll) {
  TDatos_Varnoxis d;
  auto* vivo = volgps_prueba::Crea(nullptr);
  auto* otro = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(*volgps_prueba::Elem(vivo)));
  ASSERT_TRUE(d.Anyade_Objeto(*volgps_prueba::Elem(otro)));
  // Both tracks are modified and differ only in this mark, so it alone explains why one of them is
  // missing from the list to save.
  volgps_prueba::track_vivo(*vivo) = true;
  volgps_prueba::TeModifique(*vivo);
  volgps_prueba::TeModifique(*otro);
  VectorP<TElementoGPS> lista{10, 10, false};
  d.GetElemParaGuardar(lista);
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(&lista[0], volgps_prueba::Elem(otro));
  VectorP<TElementoGPS> todos{10, 10, false};
  d.Obten_Modificados(todos);
  // The plain list of modified elements still includes the live track. Only the list made for
  // saving leaves it out.
  EXPECT_EQ(todos.Numero(), 2);
}

TEST_F(GuardarPrueba, CierraElementosInexistentesKeepsNewUnsavedElements) {
  TDatos_Varnoxis d;
  TBalizas& queda = Fichero(d, dir.file("queda.wpt"));
  Fichero(d, dir.file("borrado.wpt"));
  // New elements: no file name yet, or one that must still be chosen.
  auto* nuevo_track = Como_Track(TDatos_Varnoxis::Crea_Elemento(TIPO_OBJ_TRACK, nullptr));
  // This file is never written. The track must stay all the same, because it is new and its name
  // is only a proposal; a missing file alone is not a reason to drop an element.
  volgps_prueba::nombre(*nuevo_track) = dir.file("nuevo.plt").c_str();
  ASSERT_TRUE(d.Anyade_Objeto(*volgps_prueba::Elem(nuevo_track)));
  auto* nueva_ruta = new TRuta(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(*nueva_ruta));
  auto* ruta_borrada = new TRuta(nullptr);
  ruta_borrada->nombre = dir.file("borrada.rte").c_str();
  // Clearing the flag is what separates this route from the new ones: its name now stands for a
  // real file, and as that file does not exist the route is dropped.
  ruta_borrada->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;  // as opened from its file
  ASSERT_TRUE(d.Anyade_Objeto(*ruta_borrada));
  ASSERT_EQ(std::remove(dir.file("borrado.wpt").c_str()), 0);
  // The selected element is one that will be dropped, so the selection has to become null;
  // otherwise it would point to a route no longer in the document.
  d.SetElemSelect(ruta_borrada);

  d.Cierra_Elementos_Inexistentes();
  ASSERT_EQ(d.balizas.ficheros.Numero(), 1);
  EXPECT_EQ(&d.balizas.ficheros[0], &queda);
  ASSERT_EQ(d.vuelos.Numero(), 1);
  EXPECT_EQ(d.vuelos.Vuelo(0), nuevo_track);
  ASSERT_EQ(d.rutas.Numero(), 1);
  EXPECT_EQ(&d.rutas.rutas[0], nueva_ruta);
  EXPECT_EQ(d.GetElemSelect(), nullptr);
}

namespace {
// The closing gpx tag is left out so that the track can be appended before it. The tests add the
// tag themselves.
const char* const kGpxRuta =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<rte><name>R</name><rtept lat=\"41\" lon=\"2\"/><rtept lat=\"41.01\" lon=\"2\"/></rte>\n";
const char* const kGpxTrack =
    "<trk><name>T</name><trkseg><trkpt lat=\"41\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>"
    "<trkpt lat=\"41.001\" lon=\"2\"><time>2020-01-01T00:00:10Z</time></trkpt></trkseg></trk>\n";
}  // namespace

TEST_F(GuardarPrueba, AGpxSetAddsALoneElementOrAGroupThatStillSavesTheTracksMovedOut) {
  TDatos_Varnoxis d;
  varno_test::WriteFile(dir.file("uno.gpx"), std::string(kGpxRuta) + "</gpx>\n");
  varno_test::WriteFile(dir.file("dos.gpx"), std::string(kGpxRuta) + kGpxTrack + "</gpx>\n");
  DString error;
  TElementoGPS* e = d.Abrir_Perfil_xml(TStringNomFitx(dir.file("uno.gpx").c_str()), error, nullptr);
  ASSERT_NE(e, nullptr) << error.c_str();
  ASSERT_EQ(d.rutas.Numero(), 1);
  // A set with a single element is not wrapped in a group: the route goes straight to the list of
  // routes, takes the name of the file and counts as unmodified.
  EXPECT_EQ(e, &d.rutas.rutas[0]);
  EXPECT_EQ(std::string(e->nombre.c_str()), dir.file("uno.gpx"));
  EXPECT_FALSE(e->Modificado());
  EXPECT_EQ(d.conjunto.NumeroMiembros(), 0);

  TElementoGPS* g = d.Abrir_Perfil_xml(TStringNomFitx(dir.file("dos.gpx").c_str()), error, nullptr);
  ASSERT_NE(g, nullptr) << error.c_str();
  EXPECT_EQ(g->Tipo(), TIPO_OBJ_CONJUNTO);
  ASSERT_EQ(d.conjunto.NumeroMiembros(), 1);
  EXPECT_EQ(&d.conjunto.Miembro(0), g);
  auto* grupo = static_cast<TConjuntoElemsGPS*>(g);
  // The file holds a route and a track, but the group keeps only the route as a member. The track
  // moves to the track list, which becomes its parent, and the count of loose routes stays at 1,
  // from the first file.
  ASSERT_EQ(grupo->NumeroMiembros(), 1);
  EXPECT_EQ(grupo->Miembro(0).Tipo(), TIPO_OBJ_RUTA);
  ASSERT_EQ(d.vuelos.Numero(), 1);
  EXPECT_EQ(volgps_prueba::Padre(*d.vuelos.Vuelo(0)), &d.vuelos);
  EXPECT_EQ(d.rutas.Numero(), 1);

  // Saved, the group writes back its route and the track the track list holds; once the
  // track is closed, only the route.
  for (bool cerrado : {false, true}) {
    // The order matters, since closing the track cannot be undone. The group must look for the
    // track again at each save and not keep using one that has been closed.
    SCOPED_TRACE(cerrado);
    if (cerrado) volgps_prueba::Elimina(d.vuelos.vuelos, 0);
    const std::string copia = dir.file(cerrado ? "tres.gpx" : "dos_copia.gpx");
    ASSERT_TRUE(grupo->GravateComo(TStringNomFitx(copia.c_str()), error, nullptr, nullptr)) << error.c_str();
    const std::string escrito = varno_test::ReadFile(copia);
    EXPECT_NE(escrito.find("<rte>"), std::string::npos);
    EXPECT_EQ(escrito.find("<trk>") != std::string::npos, !cerrado) << escrito;
  }

  EXPECT_EQ(d.Abrir_Perfil_xml(TStringNomFitx(dir.file("no_hay.gpx").c_str()), error, nullptr), nullptr);
}

namespace {
// An element signed (1) or sealed (2) until its signature is dropped.
class TFirmado : public TElementoGPS {
 public:
  explicit TFirmado(int firma) : TElementoGPS(TIPO_OBJ_TRACK, nullptr), firma(firma) { nombre = "/x/vuelo.igc"; }
  int Tipo_Firma() const override { return firma; }
  // Dropping the signature sets it to 0, so a second query sees an unsigned element. The argument
  // is kept to let the test check what was passed.
  bool Cancela_Firma(int n) override {
    cancelada_con = n;
    firma = 0;
    return true;
  }
  int firma, cancelada_con = 0;
};
int preguntas_firma = 0;
int respuesta_firma = 6;
int Mensaje_Firma(void*, const char*, const char*, int flags, int, TCallbackVarno*) {
  if (flags == 4) preguntas_firma++;
  return respuesta_firma;
}
}  // namespace

TEST_F(GuardarPrueba, EditingASignedElementAsksOnceAndDropsTheSignature) {
  SetCallbackProcesosLentos(Ventana, Mensaje_Firma, nullptr);
  TDatos_Varnoxis d;
  preguntas_firma = 0;
  TFirmado sin(0), leve(1);
  // No question is due for an unsigned element, nor for signature 1 when the second argument is
  // false.
  EXPECT_TRUE(d.Pregunta_Firma_Editable(sin, true));
  EXPECT_TRUE(d.Pregunta_Firma_Editable(leve, false));
  EXPECT_EQ(preguntas_firma, 0);

  TFirmado no(2);
  respuesta_firma = 7;
  // Signature 2 asks even with the second argument false. The answer 7 refuses, so editing is
  // denied and the signature stays.
  EXPECT_FALSE(d.Pregunta_Firma_Editable(no, false));
  EXPECT_EQ(no.firma, 2);

  TFirmado si(1);
  respuesta_firma = 6;
  EXPECT_TRUE(d.Pregunta_Firma_Editable(si, true));
  EXPECT_EQ(si.cancelada_con, 1);
  EXPECT_TRUE(d.Pregunta_Firma_Editable(si, true));
  // One question for the refused element and one for the accepted one. The second query on the
  // latter adds none, because its signature was already gone.
  EXPECT_EQ(preguntas_firma, 2);

  TFirmado solo_lectura(0);
  solo_lectura.flags |= FLAG_ELEM_SOLO_LECTURA;
  // Being read-only is enough to refuse editing, even without a signature.
  EXPECT_FALSE(d.Pregunta_Firma_Editable(solo_lectura, false));
}
