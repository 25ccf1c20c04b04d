// The viewer's operations on whole maps: the options of a conversion, the conversion's flow
// (the rectangle and version reach the writer, the compiled file replaces its source, a
// failure is shown and leaves the source), map save-as by extension, and the track download
// over the protocols of this platform.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "Protocolos_GPS/protocolos.h"
#include "support/TestSupport.h"

namespace {

// One message the program tried to show, kept so that a test can check its text and flags.
struct Caja_Visor_conversion {
  std::string texto;
  int flags;
};
std::vector<Caja_Visor_conversion> cajas_Visor_conversion;
// Names the file dialog will answer with, in order; an empty list means the user cancels.
std::vector<std::string> respuestas_dialogo;

int Mensaje_Visor_conversion(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Visor_conversion.push_back({texto ? texto : "", flags});
  return 1;
}
bool Ventana_Conversion(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
// Each request uses up the first queued name. With none left it returns false and adds no name, so
// a test must queue one answer for each dialog it expects to accept.
bool Dialogo(TPeticionDialogoArchivo& p) {
  if (respuestas_dialogo.empty()) return false;
  p.nombres.Anyade(DString(respuestas_dialogo.front().c_str()));
  respuestas_dialogo.erase(respuestas_dialogo.begin());
  return true;
}

TPolilineaCoords* Entidad(uint8_t tipo, const std::vector<std::pair<double, double>>& puntos) {
  TPolilineaCoords* l = new TPolilineaCoords(nullptr);
  l->tipo_linea = tipo;
  for (auto [lon, lat] : puntos) l->Anyade_Punto(vista_prueba::Grados(lon, lat));
  // The rectangles are made last, when all the points are in the line.
  l->Crea_Rects();
  return l;
}

// What the recording writer was handed.
struct Registro {
  TRectCoord extremos;
  int version = -1;
  bool todas_capas = false;
  int niveles = 0;
};
// Global because the conversion creates and owns the writer through a plain function, so a test
// never holds the writer itself. SetUp resets it, and a second conversion within a test overwrites
// it.
Registro registro;

// A writer that stores no geometry. Crea notes what it was asked for, the calls for entities and
// layers just succeed, and Cierra leaves a file with a known text, so a test can tell that the
// conversion went through to its last step.
class CreadorPrueba : public TMapaVectorialFastCreator {
 public:
  using TMapaVectorialFastCreator::TMapaVectorialFastCreator;
  bool Crea(const TStringNomFitx& f, const TRectCoord& r, const TProyeccion&, DString&, const TParamsCreateVect& p,
            TMonitorProc*) override {
    registro.extremos = r;
    registro.version = p.version;
    registro.todas_capas = p.todas_capas;
    registro.niveles = (int)p.niveles.size();
    // Kept for Cierra, which receives no name of its own; Crea therefore has to run first.
    fichero = f;
    return true;
  }
  bool Anyade_Poly_a_MPVF(TCjtoPolilineasCoords&, TPolilineaCoords&, int, int, int, int, int,
                          TExtRoutingInfo*) override {
    return true;
  }
  bool Reordena_Por_Capa(int, TMonitorProc*, int, int, const std::vector<int32_t>&) override { return true; }
  bool Cierra(TMonitorProc*, DString&) override {
    varno_test::WriteFile(fichero.c_str(), "whole");
    return true;
  }
  TStringNomFitx fichero;
};

// The message, dialog and writer hooks belong to the program, not to a viewer. SetUp binds the
// first two and clears what they recorded; TearDown unbinds all three, so nothing bound here
// reaches the next test.
class VisorConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(Ventana_Conversion, Mensaje_Visor_conversion, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo);
    cajas_Visor_conversion.clear();
    respuestas_dialogo.clear();
    registro = Registro();
  }
  void TearDown() override {
    // Tests bind the writer themselves and never unbind it. Doing it here also covers a test that
    // an ASSERT ends early.
    Enlaza_Creador_Vectorial_Fast(nullptr);
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
  }
  // An editable vector map file (a square polygon and a line near lon 2, lat 41) opened in
  // the viewer.
  TMapa* Abre_Vectorial(visor_prueba::Visor& v, const std::string& nombre) {
    {
      // This map serves only to write the file. It is destroyed at the end of the block, before
      // the viewer opens the file, so the map returned holds what was read from disk.
      TMapa m(nullptr);
      m.nombre = dir.file(nombre).c_str();
      TMapaVectorial* e = m.GetMapaVectorialEd();
      e->nombre = m.nombre;
      // The ring repeats its first corner as the last, so it has five points for four corners; the
      // line below has three.
      e->cjto.Anyade(Entidad(TIPO_LINEA_POLIGONO, {{2, 41}, {2.012, 41}, {2.012, 41.009}, {2, 41.009}, {2, 41}}));
      e->cjto.Anyade(Entidad(TIPO_LINEA_LINEA, {{2, 41}, {2.001, 41.0001}, {2.02, 41.02}}));
      e->cjto.Crea_Rects(nullptr);
      DString error;
      EXPECT_TRUE(e->Guarda_MPV(m.nombre, error, nullptr)) << error.c_str();
    }
    TElementoGPS* e = v.escritorio.Abre_Archivo(dir.file(nombre).c_str(), nullptr, "/nothread", false, -1);
    // Null when the file did not open, which is why callers assert on the result before using it.
    return e ? v.datos.Busca_Mapa(e) : nullptr;
  }
  // Searches the viewer's map set by full path. A null result is how the tests see that a map was
  // closed, and a pointer that it is still open or was opened.
  TMapa* Mapa_Llamado(visor_prueba::Visor& v, const std::string& nombre) {
    return v.datos.charts.Busca_Mapa(TStringNomFitx(dir.file(nombre).c_str()));
  }
  // GoogleTest builds a new fixture for each test, so names such as a.mpv can be reused without
  // one test finding another's files.
  varno_test::TempDir dir;
};

TEST(OpcionesConversion, TheRectangleNeedsAllFourAndTakesTheEquator) {
  struct Caso {
    const char* texto;
    bool rectangulo;
    double lat1, lat2, lon1, lon2;
    bool todas;
    int version;
  } casos[] = {
      {"/lat1=0 /lat2=45 /lon1=-3 /lon2=3", true, 0, 45, -3, 3, false, 0},
      {"/lon1=-3 /lat1=-0.5 /lon2=3.25 /lat2=0", true, -0.5, 0, -3, 3.25, false, 0},
      {"/lat1=0 /lat2=45", false, 0, 0, 0, 0, false, 0},
      {"/lat1= /lat2=45 /lon1=1 /lon2=2", false, 0, 0, 0, 0, false, 0},
      {"/lat1=x1 /lat2=45 /lon1=1 /lon2=2", false, 0, 0, 0, 0, false, 0},
      {"/lat1=95 /lat2=45 /lon1=1 /lon2=2", false, 0, 0, 0, 0, false, 0},
      {"/lat1=10 /lat2=10 /lon1=1 /lon2=2", false, 0, 0, 0, 0, false, 0},
      {"/CopyAllLayers=1 /version=24", false, 0, 0, 0, 0, true, 24},
      {"/CopyAllLayers=0 /version=-3", false, 0, 0, 0, 0, false, 0},
      {"", false, 0, 0, 0, 0, false, 0},
      {nullptr, false, 0, 0, 0, 0, false, 0},
  };
  // A rectangle is dropped as a whole when a bound is missing, empty, not a number or out of range
  // (latitude 95), or when both latitudes are equal; the four values then read 0. That is why
  // con_rectangulo is checked apart from the values: 0 is also a valid bound. A negative version
  // reads as 0, like an absent one.
  for (const Caso& c : casos) {
    // The null text gets a name of its own, so a failure there is not confused with the row of the
    // empty text.
    SCOPED_TRACE(c.texto ? c.texto : "(null)");
    auto o = visor_prueba::Lee_Opciones_Conversion(c.texto);
    EXPECT_EQ(o.con_rectangulo, c.rectangulo);
    EXPECT_DOUBLE_EQ(o.lat1, c.lat1);
    EXPECT_DOUBLE_EQ(o.lat2, c.lat2);
    EXPECT_DOUBLE_EQ(o.lon1, c.lon1);
    EXPECT_DOUBLE_EQ(o.lon2, c.lon2);
    EXPECT_EQ(o.todas_capas, c.todas);
    EXPECT_EQ(o.version, c.version);
  }
}

TEST_F(VisorConversion, TheWriterGetsTheRectangleAndVersionAndTheFileReplacesItsSource) {
  // The factory is a lambda without captures, so the writer it returns can report back only
  // through the global registro.
  Enlaza_Creador_Vectorial_Fast([](TElementoGPS* p) -> TMapaVectorialFastCreator* { return new CreadorPrueba(p); });
  visor_prueba::Visor v;
  TMapa* mapa = Abre_Vectorial(v, "a.mpv");
  ASSERT_NE(mapa, nullptr);
  TStringNomFitx destino(dir.file("a.mpvf").c_str());
  ASSERT_TRUE(visor_prueba::Convierte_Mapa_MPVF(v.visor, *mapa, destino,
                                                "/lat1=0 /lat2=1 /lon1=2 /lon2=3 /version=24 "
                                                "/CopyAllLayers=1",
                                                false, nullptr));
  double w, s, e, n;
  // The bounds come out in the order west, south, east, north, unlike the order of the options.
  registro.extremos.Exporta_LatLon84(w, s, e, n);
  EXPECT_NEAR(s, 0, 1e-6) << "a zero latitude is the equator, not a missing value";
  EXPECT_NEAR(n, 1, 1e-6);
  EXPECT_NEAR(w, 2, 1e-6);
  EXPECT_NEAR(e, 3, 1e-6);
  EXPECT_EQ(registro.version, 24);
  EXPECT_TRUE(registro.todas_capas);
  EXPECT_GE(registro.niveles, 1);
  EXPECT_EQ(Mapa_Llamado(v, "a.mpv"), nullptr) << "the source map is closed";
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("a.mpv").c_str())) << "its file stays";

  // Half a rectangle: the map's own extent.
  TMapa* b = Abre_Vectorial(v, "b.mpv");
  ASSERT_NE(b, nullptr);
  TStringNomFitx otro(dir.file("b.mpvf").c_str());
  ASSERT_TRUE(visor_prueba::Convierte_Mapa_MPVF(v.visor, *b, otro, "/lat1=0 /lat2=45", true, nullptr));
  registro.extremos.Exporta_LatLon84(w, s, e, n);
  // South is 41 and not the 0 given in the options, so the lone latitudes were ignored. East is
  // 2.02, the end of the line, which reaches further than the square's 2.012.
  EXPECT_NEAR(s, 41, 0.01);
  EXPECT_NEAR(e, 2.02, 0.01);
  // The first conversion left 24 here; 0 shows that this one, without a version option, passed its
  // own value.
  EXPECT_EQ(registro.version, 0);
}

TEST_F(VisorConversion, AFailedConversionIsShownAndKeepsTheSource) {
  visor_prueba::Visor v;
  TMapa* mapa = Abre_Vectorial(v, "a.mpv");
  ASSERT_NE(mapa, nullptr);
  // The folder does not exist, so the destination cannot be created. No recording writer is bound
  // in this test.
  TStringNomFitx destino(dir.file("no/such/folder/a.mpvf").c_str());
  // Cleared after the map is opened, so the count below covers the conversion alone.
  cajas_Visor_conversion.clear();
  EXPECT_FALSE(visor_prueba::Convierte_Mapa_MPVF(v.visor, *mapa, destino, nullptr, false, nullptr));
  ASSERT_EQ(cajas_Visor_conversion.size(), 1u);
  EXPECT_EQ(cajas_Visor_conversion[0].flags, 16);
  EXPECT_FALSE(cajas_Visor_conversion[0].texto.empty());
  // The same pointer, not just the same name: the source was never closed and opened again.
  EXPECT_EQ(Mapa_Llamado(v, "a.mpv"), mapa);
  EXPECT_GT(mapa->GetMapaVectorialEd()->cjto.Numero(), 0) << "the editable data stays";
}

// Runs without the recording writer, so the compiled file is a real one that the viewer opens and
// the reader can go through.
TEST_F(VisorConversion, AVectorMapConvertedOpensWithTheReader) {
  visor_prueba::Visor v;
  TMapa* mapa = Abre_Vectorial(v, "a.mpv");
  ASSERT_NE(mapa, nullptr);
  TStringNomFitx destino(dir.file("a.mpvf").c_str());
  ASSERT_TRUE(visor_prueba::Convierte_Mapa_MPVF(v.visor, *mapa, destino, nullptr, false, nullptr))
      << (cajas_Visor_conversion.empty() ? "" : cajas_Visor_conversion[0].texto);
  TMapa* nuevo = Mapa_Llamado(v, "a.mpvf");
  ASSERT_NE(nuevo, nullptr) << (cajas_Visor_conversion.empty() ? "" : cajas_Visor_conversion[0].texto);
  ASSERT_NE(nuevo->MapaVectorial, nullptr);
  EXPECT_TRUE(nuevo->MapaVectorial->EsFast());
  // Indexing the first message is valid although the list is normally empty, because GoogleTest
  // evaluates the streamed text only when the check fails.
  EXPECT_TRUE(cajas_Visor_conversion.empty()) << cajas_Visor_conversion[0].texto;
  // Both entities are in the finest level of the file, with all their points.
  TMapaVectorialFast lector(nullptr);
  // A multiset keeps equal counts as separate entries and sorts them, so the size is the number of
  // entities, the first entry is the line and the last the square.
  std::multiset<size_t> puntos;
  for (const creador_test::Leida& l : creador_test::Lee(dir.file("a.mpvf"), lector))
    if (l.nivel == 0) puntos.insert(l.pts.size());
  ASSERT_EQ(puntos.size(), 2u);
  EXPECT_EQ(*puntos.begin(), 3u) << "the line";
  // Four corners are the least a square can have; a fifth point is accepted because the source
  // ring repeats its first corner.
  EXPECT_GE(*puntos.rbegin(), 4u) << "the square's ring";
}

// The steps build on each other: the map starts as a.mpv, stays so after the failed save, becomes
// b.mpv and is then converted to c.mpvf.
TEST_F(VisorConversion, SaveAsByExtension) {
  visor_prueba::Visor v;
  TMapa* mapa = Abre_Vectorial(v, "a.mpv");
  ASSERT_NE(mapa, nullptr);
  // The file's bytes before any save, compared after the failed save and again after the one under
  // a new name.
  const std::string antes = varno_test::ReadFile(dir.file("a.mpv"));

  // A failed save keeps the map's name and its file.
  respuestas_dialogo = {dir.file("no/such/folder/b.mpv")};
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Guardar_Como, mapa, false, nullptr, 0);
  EXPECT_STREQ(mapa->nombre.c_str(), dir.file("a.mpv").c_str());
  EXPECT_EQ(varno_test::ReadFile(dir.file("a.mpv")), antes);
  EXPECT_FALSE(cajas_Visor_conversion.empty()) << "the failure is reported";

  // A new name: the map takes it, the old file stays as it was.
  respuestas_dialogo = {dir.file("b.mpv")};
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Guardar_Como, mapa, false, nullptr, 0);
  EXPECT_STREQ(mapa->nombre.c_str(), dir.file("b.mpv").c_str());
  EXPECT_FALSE(mapa->Modificado());
  EXPECT_EQ(varno_test::ReadFile(dir.file("a.mpv")), antes);
  // A separate map reads the new file, so the two entities counted come from disk and not from the
  // map in memory.
  TMapaVectorial relee(nullptr);
  DString error;
  ASSERT_TRUE(relee.Lee_MPV(TStringNomFitx(dir.file("b.mpv").c_str()), error, nullptr)) << error.c_str();
  EXPECT_EQ(relee.cjto.Numero(), 2);

  // "mpvf" converts; the only map of the set is taken without an element.
  Enlaza_Creador_Vectorial_Fast([](TElementoGPS* p) -> TMapaVectorialFastCreator* { return new CreadorPrueba(p); });
  respuestas_dialogo = {dir.file("c.mpvf")};
  visor_prueba::Click_Command_Popup_Mapas_Guardar_Como(v.visor, nullptr);
  // Only the recording writer's Cierra produces this text, so the save went through the conversion
  // and finished it.
  EXPECT_EQ(varno_test::ReadFile(dir.file("c.mpvf")), "whole");
  // The conversion closes its source, which by now carries the name b.mpv.
  EXPECT_EQ(Mapa_Llamado(v, "b.mpv"), nullptr);

  // Cancelled: nothing happens.
  cajas_Visor_conversion.clear();
  // The previous step used up the last queued name, so a dialog asked for now answers false.
  visor_prueba::Click_Command_Popup_Mapas_Guardar_Como(v.visor, nullptr);
  EXPECT_TRUE(cajas_Visor_conversion.empty());
}

TEST_F(VisorConversion, ARasterSaveAsksTheCompressionOfJp2AndNewEcw) {
  visor_prueba::Visor v;
  // The helper returns an error text, so an empty string means the raster and its calibration file
  // were written.
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("r.imp"), "r.bmp", 2.0, 41.0), "");
  TElementoGPS* e = v.escritorio.Abre_Archivo(dir.file("r.imp").c_str(), nullptr, "/nothread", false, -1);
  ASSERT_NE(e, nullptr);
  TMapa* r = v.datos.Busca_Mapa(e);
  // Static because a lambda without captures can use it; it is set to 0 on a line of its own since
  // a static's initialiser runs only once, even if the test is repeated.
  static int preguntas;
  preguntas = 0;
  v.escritorio.fn_Pregunta_Compresion = [](void*) {
    preguntas++;
    // A negative ratio is the answer for a cancelled question.
    return -1.0f;
  };
  // A cancelled ratio saves nothing and keeps the name; unbound the question counts as cancelled.
  for (const char* f : {"x.JP2", "x.jp2", "y.ecw"}) {
    respuestas_dialogo = {dir.file(f)};
    visor_prueba::Click_Command_Popup_Mapas_Guardar_Como(v.visor, r);
  }
  // One question for each of the three names: the extension is recognised in either case, and ecw
  // asks too because the file would be new.
  EXPECT_EQ(preguntas, 3);
  v.escritorio.fn_Pregunta_Compresion = nullptr;
  respuestas_dialogo = {dir.file("z.ecw")};
  visor_prueba::Click_Command_Popup_Mapas_Guardar_Como(v.visor, r);
  for (const char* f : {"x.JP2", "x.jp2", "y.ecw", "z.ecw"})
    EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(f).c_str())) << f;
  // After four saves that wrote nothing, the map must still carry the name of the file it came
  // from.
  EXPECT_STREQ(r->nombre.c_str(), dir.file("r.imp").c_str());
}

TEST_F(VisorConversion, ClosingTheMapsOfAnExtension) {
  visor_prueba::Visor v;
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("r.imp"), "r.bmp", 2.0, 41.0), "");
  ASSERT_NE(v.escritorio.Abre_Archivo(dir.file("r.imp").c_str(), nullptr, "/nothread", false, -1), nullptr);
  TMapa* a = Abre_Vectorial(v, "a.mpv");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(Abre_Vectorial(v, "b.mpv"), nullptr);
  // The viewer now points at a map that is about to be closed. If it kept the pointer, later use
  // would reach a destroyed object, so closing has to reset it.
  v.escritorio.objeto_senyalado = a;
  // The extension goes without its dot. Both .mpv maps must go and the .imp raster must stay.
  visor_prueba::Cierra_Todos_Mapas_Ext(v.visor, "mpv");
  EXPECT_EQ(Mapa_Llamado(v, "a.mpv"), nullptr);
  EXPECT_EQ(Mapa_Llamado(v, "b.mpv"), nullptr);
  EXPECT_NE(Mapa_Llamado(v, "r.imp"), nullptr);
  EXPECT_EQ(v.escritorio.objeto_senyalado, nullptr) << "the viewer let go of the closed map";
}

TEST_F(VisorConversion, TheTrackDownloadOverThisPlatformsProtocolsAddsNothing) {
  // The protocol layer's hooks and device-list maker are unbound again for the tests after
  // this one, which bind fakes of their own.
  struct Desenlaza {
    // The copy is taken before the real hooks are bound, and the destructor puts it back however
    // the test ends. Being declared before the viewer, this object is destroyed after it, so the
    // hooks stay bound for the viewer's whole life.
    TEnlacesDocumentoProtocolos antes = Enlaces_Documento_Protocolos();
    ~Desenlaza() {
      Enlaces_Documento_Protocolos() = antes;
      Enlaza_Crea_Storage_Elements(nullptr);
    }
  } desenlaza;
  Enlaza_Documento_Protocolos();
  visor_prueba::Visor v;
  v.Track({{2.0, 41.0}, {2.01, 41.01}});
  // The count after the one track added above; every download below must leave it unchanged.
  const int tracks = v.datos.vuelos.Numero();
  visor_prueba::Bajarse_Track(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), tracks);
  EXPECT_EQ(v.escritorio.vuelos_abiertos.Numero(), 0);
  // The pointer to the track being received must not outlive the download.
  EXPECT_EQ(v.escritorio.vuelo_bajando, nullptr);
  EXPECT_TRUE(cajas_Visor_conversion.empty()) << cajas_Visor_conversion[0].texto;

  // While the download runs, the new track is drawn from the document's list, marked and red.
  static visor_prueba::Visor* visto;
  static bool en_lista;
  visto = &v;
  en_lista = false;
  auto antes = Enlaces_Documento_Protocolos().bajar_track;
  // Stands in for the protocol and looks at the state from inside the download: one track in the
  // list, the same one the viewer holds as vuelo_bajando, present in the document, and n still -1.
  Enlaces_Documento_Protocolos().bajar_track = [](VectorP<TVolGPS>& l, bool, int& n) {
    TVolGPS* t = visto->escritorio.vuelo_bajando;
    bool en_documento = false;
    for (int i = 0; i < visto->datos.vuelos.Numero(); i++) en_documento |= visto->datos.vuelos.Vuelo(i) == t;
    en_lista = n == -1 && l.Numero() == 1 && t == &l[0] && volgps_prueba::flag_reserva2(*t) && volgps_prueba::color_vol(*t).color == 0x0000FF &&
               en_documento;
    // Reports a download that received nothing, so the temporary track must be gone from the
    // document afterwards, as the unchanged count shows.
    return false;
  };
  visor_prueba::Bajarse_Track(v.visor);
  // Puts the real hook back before the checks, so the fake is not left bound for the steps that
  // follow.
  Enlaces_Documento_Protocolos().bajar_track = antes;
  EXPECT_TRUE(en_lista);
  EXPECT_EQ(v.datos.vuelos.Numero(), tracks);

  // Another window state: nothing starts.
  v.escritorio.estado = 5;
  visor_prueba::Bajarse_Track(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), tracks);
  v.escritorio.estado = 0;

  // The protocol itself gives an empty list one empty track, and reports nothing received.
  auto lista_propio = volgps_prueba::Nueva_Lista(1, 1, true);
  // A reference into the list owned by lista_propio, which must stay alive as long as it is used.
  VectorP<TVolGPS>& lista = *lista_propio;
  int n = -1;
  EXPECT_FALSE(Protocolos.Bajar_Track(lista, true, n));
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(lista[0]), 0);
  // The list already holds a track this time, so the second call must reuse it and not add
  // another.
  EXPECT_FALSE(Protocolos.Bajar_Track(lista, true, n));
  EXPECT_EQ(lista.Numero(), 1);
}

}  // namespace
