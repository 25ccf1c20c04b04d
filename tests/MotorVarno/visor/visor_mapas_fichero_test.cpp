// The viewer's map file commands: web-map tiles (exact size, either corner order, malformed
// requests, names a script may write), the merge of vector maps, the batch conversion's
// questions, the one-map rule of the map picture, the download page's address and a download
// of the screen area from a loopback map server.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// Runs the map commands on viewers while message boxes, file dialogs, choice lists, the browser
// and the map server are replaced by test functions that give prepared answers and record what
// they were asked. The fixture installs the common hooks and points the user's map folder to a
// temporary one; a test then prepares answers, gives a command and looks at the files, the
// viewer's data and the records. Records and hooks are global, so they are cleared or unhooked
// around each test, and an answer still waiting at the end proves that no dialog was opened.
struct Caja_Fichero {
  std::string texto;
  int flags;
};
std::vector<Caja_Fichero> cajas_Fichero;
// A null text is kept as an empty string, since a std::string cannot be built from a null pointer.
// Returning at once lets a command go on without a user.
int Mensaje_Fichero(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Fichero.push_back({texto ? texto : "", flags});
  return 1;
}
bool Ventana_Fichero(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
std::vector<std::string> respuestas_dialogo_Fichero;
// With no prepared answer the dialog counts as cancelled. Otherwise it hands over the whole list
// and empties it, so one prepared answer serves one dialog, and a list that is still full tells a
// test that nobody asked.
bool Dialogo_Fichero(TPeticionDialogoArchivo& p) {
  if (respuestas_dialogo_Fichero.empty()) return false;
  for (const std::string& r : respuestas_dialogo_Fichero) p.nombres.Anyade(DString(r.c_str()));
  respuestas_dialogo_Fichero.clear();
  return true;
}

// A latitude/longitude map of a w x h picture whose pixel (x, y) has the colour x + 256 y:
// one pixel is 0.001 degree, the top-left corner at (lon, lat + h / 1000).
std::unique_ptr<TMapa> Mapa_Numerado(int w, int h, double lon, double lat) {
  Registro_Iniciado();
  auto m = std::make_unique<TMapa>(nullptr);
  m->Proyeccion.Set_Proyeccion(PROY_LATLON);
  m->Datum = 0;
  m->Dib = new TDibIGformat;
  // The negative height stores the top row first; the bottom-up picture in the tile test uses a
  // positive one.
  EXPECT_TRUE(m->Dib->Crea(w, -h, 24, 0, nullptr, false));
  // For columns and rows below 256 the red byte is the column and the green byte the row. Beyond
  // that the values carry over: pixels (256, 0) and (0, 1) are both 256, so tests that identify
  // pixels must stay in the first 256 columns.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) m->Dib->SetPixel(x, y, TColorIG((uint32_t)(x + 256 * y)), 255);
  m->BitmapWidth = w;
  m->BitmapHeight = h;
  // Three corners fix the map: top left, top right and bottom left. Pixel rows grow downwards and
  // latitudes upwards, so for 400 by 300 at (2.0, 41.0) pixel (0, 0) is at latitude 41.3 and pixel
  // (0, 300) at 41.0.
  const double px[3][2] = {{0, 0}, {(double)w, 0}, {0, (double)h}};
  const double dd[3][2] = {{0, h / 1000.0}, {w / 1000.0, h / 1000.0}, {0, 0}};
  for (int i = 0; i < 3; i++) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)px[i][0];
    p->y = (float)px[i][1];
    p->coordenadas = TPuntoGrados(lon + dd[i][0], lat + dd[i][1]);
    m->Puntos.Anyade(*p);
  }
  DString e;
  // The points' projections come before the matrix, and the && keeps the matrix from being made if
  // they fail.
  EXPECT_TRUE(m->Calcula_Proyecciones_Calibracion(e) && m->Crea_Matriz()) << e.c_str();
  return m;
}

class VisorMapasFichero : public ::testing::Test {
 protected:
  // The old map folder is remembered before it is replaced by the temporary one. Clearing the
  // records here keeps the boxes and answers of an earlier test out of this one.
  void SetUp() override {
    Carga_Tabla_Datums();
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(Ventana_Fichero, Mensaje_Fichero, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo_Fichero);
    cajas_Fichero.clear();
    respuestas_dialogo_Fichero.clear();
    mapas = Config.directorios.Mapas.Get();
    Config.directorios.Mapas = dir.path().c_str();
  }
  // Also removes the hooks that only some tests install, so they need not clean up themselves,
  // even when an ASSERT ends them early.
  void TearDown() override {
    Config.directorios.Mapas = mapas.c_str();
    Enlaza_Pregunta_Radios(nullptr);
    TEnlacesVisor::Enlaza_Convierte_Charts(nullptr);
    TEnlacesVisor::Enlaza_Descargador_Mapas(nullptr);
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
  }
  // An editable vector map of two lines in layer `capa` (named nombre_capa), opened in the viewer.
  TMapa* Abre_Vectorial(visor_prueba::Visor& v, const std::string& nombre, int capa, const char* nombre_capa) {
    {
      // The map is built and saved in a scope of its own, so this first object is gone before the
      // file is opened in the viewer.
      TMapa m(nullptr);
      m.nombre = dir.file(nombre).c_str();
      TMapaVectorial* e = m.GetMapaVectorialEd();
      e->nombre = m.nombre;
      // Two lines of two points each, the second 0.01 degree further east. The submap test relies
      // on that gap to select the first line alone.
      for (double d : {0.0, 0.01}) {
        TPolilineaCoords* l = new TPolilineaCoords(nullptr);
        l->Anyade_Punto(vista_prueba::Grados(2 + d, 41));
        l->Anyade_Punto(vista_prueba::Grados(2.005 + d, 41.004));
        l->Crea_Rects();
        e->cjto.Anyade(l);
      }
      // Each line has computed its rectangles by now; those of the whole set follow, before the
      // map is written.
      e->cjto.Crea_Rects(nullptr);
      DString error;
      EXPECT_TRUE(e->Guarda_MPV(m.nombre, error, nullptr)) << error.c_str();
    }
    TElementoGPS* e = v.escritorio.Abre_Archivo(dir.file(nombre).c_str(), nullptr, "/nothread", false, -1);
    // Both a file that did not open and an element without a map end as a null result, which the
    // callers check.
    TMapa* m = e ? v.datos.Busca_Mapa(e) : nullptr;
    if (!m) return nullptr;
    // The layers that came with the file are replaced by the single one asked for. Every line then
    // gets both the new number and the new pointer, since a pointer to a removed layer must not
    // remain.
    TCjtoPolilineasCoords& cjto = m->GetMapaVectorialEd()->cjto;
    while (cjto.capas.Numero() > 0) cjto.capas.Elimina(&cjto.capas[0]);
    TCapaPolilineas& c = cjto.capas.Anyade_Capa(capa, nombre_capa);
    for (int i = 0; i < cjto.lineas.Numero(); i++) {
      cjto.lineas[i].capa_id = capa;
      cjto.lineas[i].capa = &c;
    }
    return m;
  }
  // Serves both as the user's map folder and as the place for the files that the tests make.
  TempDir dir;
  DString mapas;
};

TEST_F(VisorMapasFichero, TilesAreExactlyTheSizeAskedAndMalformedRequestsWriteNothing) {
  // The picture spans longitudes 2.0 to 2.4 and latitudes 41.0 to 41.3.
  auto m = Mapa_Numerado(400, 300, 2.0, 41.0);
  // Columns 100..163 and rows 50..97 of the picture.
  const std::string caja = "bbox=2.1,41.202,2.164,41.25";
  // The first three cases name the same box by different corners, the second also with capital
  // keys and an SRS. The fourth shows that the proportions need not match the box. The others
  // break one thing each: a zero, negative, missing, unreadable or huge size, a box of three or
  // five numbers, one that is not a number, or no box.
  struct Caso {
    std::string peticion;
    bool ok;
    int ancho, alto;
  } casos[] = {
      {caja + "&width=64&height=48", true, 64, 48},
      {"BBOX=2.164,41.25,2.1,41.202&WIDTH=64&HEIGHT=48&SRS=EPSG:4326", true, 64, 48},
      {"bbox=2.164,41.202,2.1,41.25&width=64&height=48", true, 64, 48},
      {caja + "&width=200&height=7", true, 200, 7},
      {caja + "&width=0&height=48", false, 0, 0},
      {caja + "&width=64&height=-3", false, 0, 0},
      {caja + "&width=64", false, 0, 0},
      {caja + "&width=6x4&height=48", false, 0, 0},
      {caja + "&width=100000&height=100000", false, 0, 0},
      {"bbox=2.1,41.202,2.164&width=64&height=48", false, 0, 0},
      {"bbox=2.1,41.202,2.164,41.25,3&width=64&height=48", false, 0, 0},
      {"bbox=2.1,41.202,nan,41.25&width=64&height=48", false, 0, 0},
      {"width=64&height=48", false, 0, 0},
  };
  std::string primera;
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.peticion);
    // Each case writes to its own file name, so a tile left by an earlier case cannot be taken for
    // the output of a malformed request.
    TStringNomFitx f(dir.file("tile" + std::to_string(n++) + ".png").c_str());
    DString peticion(c.peticion.c_str()), error("before");
    EXPECT_EQ(visor_prueba::CreateTileWMS(*m, peticion, f, error), c.ok);
    if (!c.ok) {
      EXPECT_STREQ(error.c_str(), "before") << "a malformed request leaves the text";
      EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(f.c_str()));
      continue;
    }
    TDibIGformat t;
    DString e;
    ASSERT_TRUE(t.Lee(f.c_str(), e, nullptr, nullptr)) << e.c_str();
    EXPECT_EQ(t.Width(), c.ancho);
    EXPECT_EQ(t.AbsHeight(), c.alto);
    // The 200 by 7 tile is checked for its size only; the pixel comparison needs one tile pixel
    // for each source pixel.
    if (c.ancho != 64) continue;
    // Each tile pixel is the source pixel under its centre; both corner orders agree.
    const std::string rgb = varno_test::Rgb(t);
    if (primera.empty()) {
      primera = rgb;
      for (int j : {0, 20, 47})
        for (int i : {0, 33, 63}) {
          // Three bytes a pixel and 64 pixels a row. For i = 33 and j = 20 the offset is 3939, and
          // the source pixel is column 133 and row 70, so red must be 133 and green 70.
          const size_t k = 3 * ((size_t)j * 64 + i);
          EXPECT_EQ((uint8_t)rgb[k], (uint8_t)((100 + i) & 0xFF)) << i << "," << j;
          EXPECT_EQ((uint8_t)rgb[k + 1], (uint8_t)(50 + j)) << i << "," << j;
        }
    }
    EXPECT_EQ(rgb, primera);
  }
  // A picture read in cells, and one stored bottom-up, give the same tile.
  for (int k = 0; k < 2; k++) {
    SCOPED_TRACE(k ? "bottom-up" : "in cells");
    // A new map for each pass, because the pass changes how its picture is stored.
    auto otro = Mapa_Numerado(400, 300, 2.0, 41.0);
    if (k == 0) {
      ASSERT_TRUE(otro->Dib->FragmentaEnCeldas());
    } else {
      TDibIGformat* abajo = new TDibIGformat;
      ASSERT_TRUE(abajo->Crea(400, 300, 24, 0, nullptr, false));
      // Row y is written at 299 - y, so the picture stays the same although its rows are stored in
      // the opposite order.
      for (int y = 0; y < 300; y++)
        for (int x = 0; x < 400; x++) abajo->SetPixel(x, 299 - y, TColorIG((uint32_t)(x + 256 * y)), 255);
      // The numbered picture is deleted before the map is given the new one, so that its memory is
      // not lost.
      delete otro->Dib;
      otro->Dib = abajo;
    }
    TStringNomFitx f(dir.file("otro.png").c_str());
    DString peticion((caja + "&width=64&height=48").c_str()), error;
    ASSERT_TRUE(visor_prueba::CreateTileWMS(*otro, peticion, f, error)) << error.c_str();
    TDibIGformat t;
    ASSERT_TRUE(t.Lee(f.c_str(), error, nullptr, nullptr)) << error.c_str();
    EXPECT_EQ(varno_test::Rgb(t), primera);
  }
  // No picture, no tile.
  TMapa vacio(nullptr);
  TStringNomFitx f(dir.file("v.png").c_str());
  DString peticion((caja + "&width=8&height=8").c_str()), error;
  EXPECT_FALSE(visor_prueba::CreateTileWMS(vacio, peticion, f, error));
}

TEST_F(VisorMapasFichero, AScriptTileMayOnlyBeWrittenInsideTheUsersFolders) {
  visor_prueba::Visor v;
  auto m = Mapa_Numerado(400, 300, 2.0, 41.0);
  m->nombre = dir.file("n.imp").c_str();
  DString error;
  // The unique_ptr gives the map up before the viewer receives it, so it is not deleted at the end
  // of the test while the viewer still refers to it.
  TMapa* mapa = m.release();
  ASSERT_TRUE(v.datos.charts.Anyade_Chart(*mapa, error, nullptr, nullptr)) << error.c_str();
  TempDir fuera;
  const std::string req = "&bbox=2.1,41.2,2.2,41.25&width=16&height=16";
  // The third name begins with the permitted folder and then climbs out of it into the
  // neighbouring temporary folder, so comparing only the beginning of the path would let it
  // through. The last one names no file.
  struct Caso {
    std::string fichero;
    bool ok;
  } casos[] = {
      {dir.file("t.png"), true},
      {fuera.file("t.png"), false},
      {dir.file("../" + fuera.path().substr(fuera.path().rfind('/') + 1) + "/u.png"), false},
      {"", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    DString e;
    EXPECT_EQ(
        visor_prueba::Ejecuta_Funcion_Script_Mapas(v.visor, "CreateTileWMS", ("file=" + c.fichero + req).c_str(), e),
        c.ok)
        << e.c_str();
    // A refused name must be explained, unlike a malformed request given straight to the tile
    // function, which leaves the text as it was.
    if (!c.ok) EXPECT_GT(e.strlen(), 0);
    if (!c.fichero.empty()) EXPECT_EQ(TFitxUtils::Verifica_Existencia_Archivo(c.fichero.c_str()), c.ok);
  }
  DString e;
  // The same well-formed arguments under an unknown function name are refused too, and nothing is
  // written in the permitted folder.
  EXPECT_FALSE(visor_prueba::Ejecuta_Funcion_Script_Mapas(v.visor, "NoSuchFunction",
                                                          ("file=" + dir.file("z.png") + req).c_str(), e));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("z.png").c_str()));
}

TEST_F(VisorMapasFichero, MergedVectorMapsKeepEveryLineAndOneLayerPerMapUnlessIdsCollide) {
  // The first map has its lines in layer 1. With layer 2 in the second map the numbers differ, and
  // the result has one top layer for each source map, named after its file. With layer 1 in both,
  // one message appears and a single top layer named "Layer-1" is left.
  struct Caso {
    int capa_b;
    bool aviso;
    std::set<std::string> capas;  // the merged map's top layers
  } casos[] = {
      {2, false, {"a", "b"}},
      {1, true, {"Layer-1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.capa_b);
    visor_prueba::Visor v;
    TMapa* a = Abre_Vectorial(v, "a.mpv", 1, "roads");
    ASSERT_NE(Abre_Vectorial(v, "b.mpv", c.capa_b, "rivers"), nullptr);
    ASSERT_NE(a, nullptr);
    // Boxes shown while the two maps were opened must not be counted with those of the merge.
    cajas_Fichero.clear();
    respuestas_dialogo_Fichero = {dir.file("u.mpv")};
    ASSERT_TRUE(visor_prueba::Unifica_Vectoriales(v.visor));
    EXPECT_EQ(cajas_Fichero.size(), c.aviso ? 1u : 0u);
    // The merged map is expected in the first place of the viewer's list, carrying the file name
    // that the dialog gave.
    TMapa& primero = v.datos.charts.Mapa(0);
    TCjtoPolilineasCoords& cjto = primero.GetMapaVectorialEd()->cjto;
    // Two lines from each map, whether or not the layer numbers collide.
    EXPECT_EQ(cjto.lineas.Numero(), 4);
    EXPECT_STREQ(primero.nombre.c_str(), dir.file("u.mpv").c_str());
    std::set<std::string> capas;
    for (int i = 0; i < cjto.capas.Numero(); i++) capas.insert(cjto.capas[i].nombre.c_str());
    EXPECT_EQ(capas, c.capas);
    if (!c.aviso) {
      // The list walked above holds only the top layers "a" and "b", so finding layer 2 here shows
      // that Busca also looks below them.
      ASSERT_NE(cjto.capas.Busca(11101), nullptr);
      EXPECT_STREQ(cjto.capas.Busca(11101)->nombre.c_str(), "b");
      ASSERT_NE(cjto.capas.Busca(2), nullptr) << "the source map's layer sits below its map's";
    }
    // A line without a layer would mean that its link was lost in the merge.
    for (int i = 0; i < cjto.lineas.Numero(); i++) EXPECT_NE(cjto.lineas[i].capa, nullptr) << i;
  }
  // A raster map among them: nothing is merged and nothing asked.
  visor_prueba::Visor v;
  ASSERT_NE(Abre_Vectorial(v, "c.mpv", 1, "x"), nullptr);
  auto r = Mapa_Numerado(10, 10, 2, 41);
  DString e;
  // As the viewer takes the raw pointer, the unique_ptr must let go of it first.
  TMapa* raster = r.release();
  ASSERT_TRUE(v.datos.charts.Anyade_Chart(*raster, e, nullptr, nullptr)) << e.c_str();
  respuestas_dialogo_Fichero = {dir.file("w.mpv")};
  EXPECT_FALSE(visor_prueba::Unifica_Vectoriales(v.visor));
  // The prepared answer is still in the list, so the refusal came before the dialog.
  EXPECT_EQ(respuestas_dialogo_Fichero.size(), 1u) << "no file was asked";
}

std::string formato_convertido;
int conversiones = 0;
// Converts nothing; it keeps the format and the number of files for the test and reports success.
bool Convierte(const Vector<TStringNomFitx>& f, const char* formato, const char*) {
  formato_convertido = formato;
  conversiones = f.Numero();
  return true;
}
int respuesta_radios_Fichero = 0;
std::vector<std::string> opciones_vistas;
// Records the options before deciding, so a cancelled question still shows what was offered. The
// choice must arrive as 0; a prepared negative answer plays the part of a cancel.
bool Radios_Fichero(const Vector<DString>& o, int& elegido, const char*, const char*) {
  opciones_vistas.clear();
  for (int i = 0; i < o.Numero(); i++) opciones_vistas.push_back(o[i].c_str());
  if (elegido != 0 || respuesta_radios_Fichero < 0) return false;  // the first choice comes preselected
  elegido = respuesta_radios_Fichero;
  return true;
}

TEST_F(VisorMapasFichero, ConversionAsksFilesThenTheFormat) {
  TEnlacesVisor::Enlaza_Convierte_Charts(Convierte);
  Enlaza_Pregunta_Radios(Radios_Fichero);
  struct Caso {
    int radio;
    // The position of the choice decides the format name handed on, so changing the order of the
    // options would break these pairs. With -1 the question is cancelled and the converter is not
    // called.
    const char* formato;
  } casos[] = {{0, "RMAP"}, {1, "ecw"}, {2, "JP2"}, {-1, ""}};
  for (const Caso& c : casos) {
    visor_prueba::Visor v;
    // Reset for each case; otherwise the cancelled one would still see the format and count of the
    // case before it.
    formato_convertido.clear();
    conversiones = 0;
    respuesta_radios_Fichero = c.radio;
    respuestas_dialogo_Fichero = {dir.file("a.imp"), dir.file("b.imp")};
    v.escritorio.Ejecuta_Comanda(Command_Mapas_ConvertirDir, false, nullptr, -1);
    EXPECT_EQ(opciones_vistas.size(), 3u);
    EXPECT_EQ(formato_convertido, c.formato);
    EXPECT_EQ(conversiones, c.radio < 0 ? 0 : 2);
  }
  // A cancelled file dialog asks nothing more.
  visor_prueba::Visor v;
  // No file names are prepared here, so Dialogo_Fichero reports a cancel and the list of formats
  // must stay unseen.
  opciones_vistas.clear();
  v.escritorio.Ejecuta_Comanda(Command_Mapas_ConvertirDir, false, nullptr, -1);
  EXPECT_TRUE(opciones_vistas.empty());
}

TEST_F(VisorMapasFichero, TheMapPictureNeedsItsMapAloneInTheViewer) {
  visor_prueba::Visor v;
  TMapa* a = Abre_Vectorial(v, "a.mpv", 1, "x");
  ASSERT_NE(Abre_Vectorial(v, "b.mpv", 2, "y"), nullptr);
  ASSERT_NE(a, nullptr);
  // The command is given on a line of the first map, and the map has to be found from it. As two
  // maps are loaded, the only outcome is the message.
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Guardar_Como_Manchando, &a->GetMapaVectorialEd()->cjto.lineas[0],
                                   false, nullptr, -1);
  ASSERT_EQ(cajas_Fichero.size(), 1u);
  EXPECT_EQ(cajas_Fichero[0].texto, "This operation can only be made with one map loaded");
  EXPECT_EQ(cajas_Fichero[0].flags, 16);
  // An element that is not inside a map: nothing at all.
  cajas_Fichero.clear();
  TVolGPS& t = v.Track({{2, 41}, {2.01, 41.01}});
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Guardar_Como_Manchando, volgps_prueba::Elem(&t), false, nullptr, -1);
  EXPECT_TRUE(cajas_Fichero.empty());
}

TEST_F(VisorMapasFichero, ASubMapOfTheSelectionAndTheSaveOfTheSelectedElement) {
  visor_prueba::Visor v;
  ASSERT_NE(Abre_Vectorial(v, "a.mpv", 1, "x"), nullptr);
  // No selected rectangle: nothing is asked.
  visor_prueba::CrearSubmapaSelect(v.visor, false);
  respuestas_dialogo_Fichero = {dir.file("sub.mpv")};
  // Emptied first, then grown by two opposite corners. The box from (1.99, 40.99) to (2.006,
  // 41.005) holds the whole line from (2, 41) to (2.005, 41.004), while the other line starts
  // outside it, at 2.01.
  v.escritorio.rect_seleccion.Vacia();
  v.escritorio.rect_seleccion.Incrementa(vista_prueba::Grados(1.99, 40.99), 0, true);
  v.escritorio.rect_seleccion.Incrementa(vista_prueba::Grados(2.006, 41.005), 0, true);
  // Marks the geographic rectangle as the one to use; cleared further down, it leaves the choice
  // to the rectangle on the view.
  v.escritorio.rect_seleccion_activo = true;
  visor_prueba::CrearSubmapaSelect(v.visor, false);
  EXPECT_TRUE(respuestas_dialogo_Fichero.empty()) << "the file was asked";
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("sub.mpv").c_str()));
  EXPECT_EQ(v.datos.charts.Numero(), 1) << "the cut map is written, not opened";
  // Without the geographic rectangle, the one the selection tool dragged on the view.
  v.escritorio.rect_seleccion_activo = false;
  // The view needs its centre pixel, centre, scale and matrices before cvar can turn coordinates
  // into pixels.
  v.vista.SetCenterPixel(TPointIG(400, 300));
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2, 41), 0.1f);
  v.vista.Calcula_Matrices();
  TPointIG a, b;
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Grados(1.99, 41.005), a));
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Grados(2.006, 40.99), b));
  // The same box as before in pixels. Its north-west corner comes first because rows grow
  // downwards.
  v.vista.rectSeleccion = TRectIG(a, b);
  respuestas_dialogo_Fichero = {dir.file("sub2.mpv")};
  visor_prueba::CrearSubmapaSelect(v.visor, false);
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("sub2.mpv").c_str()));

  // 374 saves the selected element under its own name.
  TVolGPS& t = v.Track({{2, 41}, {2.01, 41.01}});
  // The command opens no dialog for a name, so the track is given a path in the temporary folder
  // beforehand.
  volgps_prueba::nombre(t) = dir.file("t.gpx").c_str();
  v.escritorio.SetObjetoSeleccionado(volgps_prueba::Elem(&t));
  v.escritorio.Ejecuta_Comanda(Command_Popup_Mapas_Guardar, false, nullptr, -1);
  EXPECT_NE(ReadFile(dir.file("t.gpx")).find("<trkpt"), std::string::npos);
}

std::string navegado;
// Keeps the address instead of opening a browser; a null address becomes an empty text.
void Navega_Fichero(void*, const char* d, bool, const char*) { navegado = d ? d : ""; }

TEST_F(VisorMapasFichero, TheDownloadPageNamesTheAreaAndAnInstallationIdOfItsOwn) {
  {
    // Nothing loaded: the page opens without the corners.
    visor_prueba::VisorUtm v;
    // The hook belongs to this viewer's desk, so it goes away with the viewer, while the address
    // kept in navegado is still read after this block.
    v.escritorio.fn_Start_Web_Navigator = Navega_Fichero;
    navegado.clear();
    v.escritorio.Ejecuta_Comanda(Command_Mapas_Descargar_Mapas, false, nullptr, -1);
    EXPECT_EQ(navegado.find("http://"), 0u) << navegado;
    EXPECT_NE(navegado.find("/mapserver/index.php?lang="), std::string::npos) << navegado;
    EXPECT_NE(navegado.find("&varno=1&qvprod="), std::string::npos) << navegado;
    EXPECT_EQ(navegado.find("&lat1="), std::string::npos) << navegado;
    EXPECT_NE(navegado.find("&publ=1"), std::string::npos) << navegado;
  }
  const std::string id = visor_prueba::Id_Instalacion().c_str();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  // The closing & makes sure that the whole identifier was sent and not just its beginning.
  // Reading it after the page was opened shows that it did not change in between.
  EXPECT_NE(navegado.find("&instid=" + id + "&"), std::string::npos) << "kept and sent as it was made";
  EXPECT_NE(id, std::string(32, '0'));

  // With a view: the four corners, six decimals each.
  visor_prueba::VisorPuntero v;
  DString d;
  visor_prueba::Direccion_Descargador(v.visor, d);
  const std::string s = d.c_str();
  for (const char* k : {"&lat1=", "&lon1=", "&lat2=", "&lon2="}) {
    size_t p = s.find(k);
    ASSERT_NE(p, std::string::npos) << k << " " << s;
    // Each key is 6 characters long, so the value starts at p + 6 and runs to the next &. For
    // 41.123456 the length is 9 and the point is at 2, which gives 9 - 2 - 1 = 6 decimals.
    const std::string valor = s.substr(p + 6, s.find('&', p + 1) - p - 6);
    EXPECT_EQ(valor.size() - valor.find('.') - 1, 6u) << valor;
  }
}

// The loopback map server: every request answers the file "answer" and is written down.
class ServidorMapas {
 public:
  // The script runs in the background, so the constructor waits for the file in which it leaves
  // its port and process number. It looks up to 800 times, 25 ms apart, about 20 seconds in all.
  // If the port stays 0 the server did not start, which the test checks first.
  ServidorMapas() {
    varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                    "/tests/MotorVarno/visor/servidor_mapas.py' '" + dir.path() + "' >/dev/null 2>&1 &");
    for (int i = 0; i < 800 && port == 0; i++) {
      std::ifstream f(dir.file("port"));
      if (!(f >> port >> pid)) {
        // A file caught half written may give the port but not the process number; going back to 0
        // makes the loop read both again.
        port = 0;
        usleep(25000);
      }
    }
  }
  ~ServidorMapas() {
    // The check is needed because kill with process 0 would signal the whole process group, the
    // test itself included.
    if (pid > 0) kill(pid, SIGTERM);
  }
  // The folder shared with the script: the test leaves the answer and its name there, and the
  // script its port and the list of requests.
  TempDir dir;
  int port = 0, pid = 0;
};

const char* kGpx_Fichero =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><name>T</name><trkseg><trkpt lat=\"41.0\" lon=\"2.0\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
    "</gpx>\n";

// Downloads within the call itself, so the file is complete and opened by the time the command
// returns and the test can check it without waiting.
bool Descarga_Ya(TVisor_Varnoxis& visor, int tipo, const TRectCoord& r, double m, DString& f, bool) {
  return Escritorio_Visor(&visor)->Descarga_Zona_Internet(tipo, r, m, f);
}

TEST_F(VisorMapasFichero, TheScreenAreaIsDownloadedIntoTheMapFolderAndOpened) {
  ServidorMapas srv;
  ASSERT_GT(srv.port, 0) << "the loopback server did not start";
  // The server name is a global reached by reference; the old one is kept and written back at the
  // end of the test.
  const DString host = visor_prueba::Servidor_Mapas_Fijo();
  visor_prueba::Servidor_Mapas_Fijo() = ("127.0.0.1:" + std::to_string(srv.port)).c_str();
  WriteFile(srv.dir.file("answer"), kGpx_Fichero);
  // The announced name loses its folders and does not replace the user's file of that name.
  WriteFile(srv.dir.file("answer.name"), "../../area.gpx");
  WriteFile(dir.file("area.gpx"), "mine");
  TEnlacesVisor::Enlaza_Descargador_Mapas(Descarga_Ya);
  visor_prueba::VisorPuntero v;
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Descargar_DEM_SRTM_30m, false, nullptr, -1);
  // The text after << is evaluated only when the check fails, so the first box is read only if
  // there is one.
  EXPECT_TRUE(cajas_Fichero.empty()) << cajas_Fichero[0].texto;
  EXPECT_EQ(ReadFile(dir.file("area.gpx")), "mine");
  // The announced "../../area.gpx" becomes "area.gpx"; that name is taken in the map folder, so
  // the download goes to "area(1).gpx".
  EXPECT_EQ(ReadFile(dir.file("area(1).gpx")), kGpx_Fichero);
  EXPECT_STREQ(v.escritorio.nom_mapa_descargando.c_str(), dir.file("area(1).gpx").c_str());
  EXPECT_EQ(v.datos.vuelos.Numero(), 1) << "the downloaded file is opened";
  // The record is kept as it stands now, to show later that the second command added nothing to
  // it.
  const std::string pedido = ReadFile(srv.dir.file("requests"));
  EXPECT_EQ(pedido.find("/mapserver/download.php?kind=5&lat1="), 0u) << pedido;
  EXPECT_NE(pedido.find("&res=1.000000&"), std::string::npos) << pedido;

  // Without anything in the view the area cannot be named: nothing is asked of the server.
  visor_prueba::VisorUtm vacio;
  cajas_Fichero.clear();
  vacio.escritorio.Ejecuta_Comanda(Command_Mapas_Descargar_DEM_SRTM_90m, false, nullptr, -1);
  // The user is told with one box, and the unchanged record below confirms that the command
  // stopped before contacting the server.
  EXPECT_EQ(cajas_Fichero.size(), 1u);
  EXPECT_EQ(ReadFile(srv.dir.file("requests")), pedido);
  visor_prueba::Servidor_Mapas_Fijo() = host;
}

}  // namespace
