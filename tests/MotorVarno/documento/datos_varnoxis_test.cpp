// The document: its factory, the opening and filing of elements by kind, map opening with
// the catalogue, membership, renaming, the empty test, the extent, its fields and the node
// of loaded elements; and the viewer's check that an element still exists.
#include "MotorVarno/documento/datos_varnoxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/cjto_fotos.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/documento/manager_files.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "Protocolos_GPS/protocolos.h"
#include "Protocolos_GPS/storage_elements.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/elementos/elemento_prueba.h"
#include "tests/MotorVarno/visor/visor_aparte.h"

namespace {

// A stand-in for the open and save service: it records what it was asked and reads or
// writes by a few rules of the file name.
struct ServicioPrueba {
  // Paths in the order the calls came. Failed attempts are recorded too, so the size of the list
  // is the number of tries.
  std::vector<std::string> abiertos;
  std::vector<int> bloqueos_durante;  // write locks held on the element's parent while reading
  std::vector<std::string> guardados;
};
// The service table holds plain function pointers, which carry no state of their own, so the
// functions below reach the record of the current test through this pointer. It is null outside
// the life of a ConServicio.
ServicioPrueba* servicio = nullptr;

// Nothing is read from disk: a path with "malo" anywhere in it, folder included, fails, and
// another one succeeds by giving the element its name. The attempt is recorded before the rule is
// applied. The error text is assigned first and then extended, so earlier text is lost:
// "/x/malo.trk" gives "cannot read /x/malo.trk".
bool Abre(TElementoGPS& e, TStringNomFitx& nombre, const char*, DString& error, TMonitorProc*) {
  servicio->abiertos.push_back(nombre.c_str());
  // An element without a parent records -1, which keeps "no parent" apart from 0, a parent that is
  // not locked.
  servicio->bloqueos_durante.push_back(e.Padre() ? e.Padre()->bloqueos_escritura : -1);
  if (std::string(nombre.c_str()).find("malo") != std::string::npos) {
    error = "cannot read ";
    error << nombre;
    return false;
  }
  e.nombre = nombre;
  return true;
}

// Uses the same "malo" rule as Abre, and refuses before it touches the disk. Otherwise it writes a
// real file holding "saved", so a test can tell a newly written file from one it made itself with
// other content.
bool Guarda(const TStringNomFitx& nombre, TElementoGPS&, const char*) {
  servicio->guardados.push_back(nombre.c_str());
  if (std::string(nombre.c_str()).find("malo") != std::string::npos) return false;
  varno_test::WriteFile(nombre.c_str(), "saved");
  return true;
}

int Tipo(const TStringNomFitx&, int, int) { return 0; }

const TServiciosArchivos kServicios = {Tipo, Abre, Guarda, nullptr};

// Binds the service for one scope. Tests declare it before the document, so it is destroyed after
// it and the service is still bound while the document goes. Two must not overlap, because the
// destructor sets the pointer to null and does not bring back an earlier one.
struct ConServicio {
  ServicioPrueba s;
  ConServicio() {
    // The record is in place before the functions that use it are bound, and the destructor undoes
    // this in reverse, so a bound function does not meet a null pointer.
    servicio = &s;
    Enlaza_Servicios_Archivos(&kServicios);
  }
  ~ConServicio() {
    Enlaza_Servicios_Archivos(nullptr);
    servicio = nullptr;
  }
};

// A map that counts as empty, as a placeholder does.
class TMapaVacio : public TMapa {
 public:
  TMapaVacio() : TMapa(nullptr) {}
  bool Es_Vacio() const override { return true; }
};

// An element kept in a file of its own that may be renamed.
class TFicheroPrueba : public TElementoGPS {
 public:
  // The two answers are fixed by the test that builds the element. In the initialiser list the
  // name outside the parentheses is the member and the one inside is the parameter of the same
  // name.
  TFicheroPrueba(bool fichero, bool permiso) : TElementoGPS(TIPO_OBJ_BALIZAS, nullptr), fichero(fichero), permiso(permiso) {}
  bool IsFile() const override { return fichero; }
  bool PermisoBorrarArchivo() override { return permiso; }
  bool fichero, permiso;
};

}  // namespace

// Walks the table of kinds and checks class, kind number and parent of what the factory returns,
// then the numbers for which it must return null.
TEST(TDatos_Varnoxis, FactoryMakesEachKindOfItsTable) {
  TDatos_Varnoxis d;
  TVecVuelos padre(nullptr, &d);
  struct Caso {
    int tipo;
    bool (*clase)(TElementoGPS*);
    bool con_padre;
  };
  // Lambdas without captures convert to function pointers, so each row can carry its own class
  // test. A dynamic_cast also accepts derived classes, which is why the loop checks the kind
  // number as well.
  const Caso casos[] = {
      {0, [](TElementoGPS* e) { return dynamic_cast<TVolGPS*>(e) != nullptr; }, true},
      {1, [](TElementoGPS* e) { return dynamic_cast<TRuta*>(e) != nullptr; }, true},
      {2, [](TElementoGPS* e) { return dynamic_cast<TBaliza*>(e) != nullptr; }, true},
      {3, [](TElementoGPS* e) { return dynamic_cast<TBalizas*>(e) != nullptr; }, true},
      {6, [](TElementoGPS* e) { return dynamic_cast<TRelieve*>(e) != nullptr; }, true},
      {7, [](TElementoGPS* e) { return dynamic_cast<TPolilineaCoords*>(e) != nullptr; }, true},
      {8, [](TElementoGPS* e) { return dynamic_cast<TMapa*>(e) != nullptr; }, true},
      {18, [](TElementoGPS* e) { return dynamic_cast<TElementoCapaPolilineas*>(e) != nullptr; }, true},
      {31, [](TElementoGPS* e) { return dynamic_cast<TElementoCapasPolilineas*>(e) != nullptr; }, true},
      {33, [](TElementoGPS* e) { return dynamic_cast<TPuntVol*>(e) != nullptr; }, true},
      {35, [](TElementoGPS* e) { return dynamic_cast<TFotos*>(e) != nullptr; }, true},
      {36, [](TElementoGPS* e) { return dynamic_cast<TFoto*>(e) != nullptr; }, true},
      {48, [](TElementoGPS* e) { return dynamic_cast<TContenedor*>(e) != nullptr; }, true},
      {51, [](TElementoGPS* e) { return dynamic_cast<TElementoGPSMultipleProps*>(e) != nullptr; }, false},
      {53, [](TElementoGPS* e) { return dynamic_cast<TManagerFiles*>(e) != nullptr; }, true},
      {59, [](TElementoGPS* e) { return dynamic_cast<TConjuntoElemsGPS*>(e) != nullptr; }, true},
  };
  for (const Caso& c : casos) {
    TElementoGPS* e = d.CreaElementoGPS(c.tipo, &padre);
    ASSERT_NE(e, nullptr) << c.tipo;
    EXPECT_TRUE(c.clase(e)) << c.tipo;
    EXPECT_EQ(e->Tipo(), c.tipo);
    // Kind 51 is the one row that comes out without a parent although one was passed in.
    EXPECT_EQ(e->Padre(), c.con_padre ? &padre : nullptr) << c.tipo;
    // The factory does not put the element into the parent's list, so the caller owns it and
    // deletes it here.
    delete e;
  }
  // A new track has no file yet.
  TElementoGPS* track = TDatos_Varnoxis::Crea_Elemento(TIPO_OBJ_TRACK, nullptr);
  EXPECT_TRUE(track->flags & FLAG_ELEM_GUARDAR_COMO);
  delete track;
  // Unknown kinds give null and not some default element: gaps inside the table such as 4 and 5,
  // numbers beyond it, and a negative one.
  for (int t : {4, 5, 255, 24, 200, -1}) EXPECT_EQ(d.CreaElementoGPS(t, nullptr), nullptr) << t;
}

TEST(TDatos_Varnoxis, ConstructionLinksTheListsAndSetsThePickRadius) {
  // The scale has to be set before the document is built, because the pick radius is worked out
  // during construction. It is back at 1 before the check, so the 20 that is read is a stored
  // value and not one computed on reading.
  Config.windows.UIWindowsScale = 2.0f;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis d(&visor);
  Config.windows.UIWindowsScale = 1.0f;
  EXPECT_FLOAT_EQ(Config.ToleranciaClick, 20.0f);
  // Maps and reliefs point at each other, and the maps also point at the catalogue. These links
  // are raw addresses of members of the same document, so they hold as long as the document stays
  // where it is.
  EXPECT_EQ(d.charts.Relieves, &d.relieves);
  EXPECT_EQ(d.charts.IndiceMapas, &d.Indice());
  EXPECT_EQ(d.relieves.Charts, &d.charts);
  for (TElementoGPS* e : std::vector<TElementoGPS*>{&d.charts, &d.vuelos, &d.balizas, &d.balizas_pois, &d.rutas,
                                                    &d.relieves, &d.flota, &d.conjunto, &d.Indice(), &d.simulador})
    EXPECT_EQ(e->Padre(), &visor) << e->Tipo();
  EXPECT_EQ(d.vuelos.documento, &d);
  EXPECT_EQ(d.flota.documento, &d);
  EXPECT_TRUE(d.conjunto.raiz);
  EXPECT_FALSE(d.conjunto.IsFile());
  EXPECT_STREQ(d.info_puntos.nombre.c_str(), "Navionics POI info");
  EXPECT_EQ(d.info_puntos.Tipo(), TIPO_OBJ_BALIZAS);
  // -1 stands for no category; the field test below shows how it is displayed.
  EXPECT_EQ(d.categoria_red, -1);
  EXPECT_EQ(d.animador.periodo, 1.0);
  // These helpers are absent until somebody sets them, so code that asks for them has to expect
  // null.
  EXPECT_EQ(d.GetEvento(), nullptr);
  EXPECT_EQ(d.GetStorage(), nullptr);
  EXPECT_EQ(d.GetLoadedElements(), nullptr);
  EXPECT_EQ(d.func_play_adjunto, nullptr);
}

// When the factory has no class for the kind, opening stops before the read service is called.
TEST(TDatos_Varnoxis, AbreArchivoPrFailsForKindsWithoutAClass) {
  ConServicio cs;
  TDatos_Varnoxis d;
  for (int t : {4, 5, 255}) {
    TStringNomFitx f("/x/a.trk");
    // The text is filled beforehand to prove that the failure replaces it and does not append to
    // it.
    DString error("previous");
    EXPECT_EQ(d.Abre_Archivo_pr(t, f, "", error, nullptr), nullptr) << t;
    EXPECT_STREQ(error.c_str(), "Fallo en DatosC->CreaElementoGPS") << t;
  }
  EXPECT_TRUE(cs.s.abiertos.empty());  // nothing was read
}

// Opening a file here goes in three steps: the factory makes an element without a parent, the
// service reads into it, and only then does Anyade_Objeto file it and give it its parent.
TEST(TDatos_Varnoxis, AbreArchivoPrFilesEachKindInItsList) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  TStringNomFitx trk("/x/a.trk"), rte("/x/b.rte"), malo("/x/malo.trk");
  TElementoGPS* t = d.Abre_Archivo_pr(TIPO_OBJ_TRACK, trk, "", error, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Padre(), &d.vuelos);
  ASSERT_EQ(d.vuelos.Numero(), 1);
  EXPECT_EQ(d.vuelos.Vuelo(0), t);
  EXPECT_EQ(cs.s.bloqueos_durante[0], -1);  // a private element: no parent, no lock

  // The parent is the list of the element's own kind, so a route does not end up among the tracks.
  TElementoGPS* r = d.Abre_Archivo_pr(TIPO_OBJ_RUTA, rte, "", error, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Padre(), &d.rutas);
  EXPECT_EQ(d.rutas.Numero(), 1);

  // A failed read leaves the reader's text and adds nothing.
  EXPECT_EQ(d.Abre_Archivo_pr(TIPO_OBJ_TRACK, malo, "", error, nullptr), nullptr);
  EXPECT_STREQ(error.c_str(), "cannot read /x/malo.trk");
  // Still the one track from before: an element whose reading failed is not filed.
  EXPECT_EQ(d.vuelos.Numero(), 1);
  EXPECT_TRUE(d.Verifica_Objeto(t));
  EXPECT_TRUE(d.Verifica_Objeto(r));
}

// The refusal comes from Anyade_Objeto, which does not take maps. They enter the document through
// Abrir_Archivo_Chart, which also handles the lock and the catalogue.
TEST(TDatos_Varnoxis, AbreArchivoPrReadsAMapThenRefusesToFileIt) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  TStringNomFitx f("/x/m.imp");
  EXPECT_EQ(d.Abre_Archivo_pr(TIPO_OBJ_MAPA, f, "", error, nullptr), nullptr);
  ASSERT_EQ(cs.s.abiertos.size(), 1u);  // the file was read first
  // The two blanks after "en" are part of the text, and the comparison is exact.
  EXPECT_STREQ(error.c_str(), "Fallo en  DatosC->Anyade_Objeto");
  EXPECT_EQ(d.charts.Numero(), 0);
  EXPECT_TRUE(d.DatosVacio());
}

// The kind number alone is not believed: each of these elements claims a kind but is of a plain
// test class, and is refused. They live on the stack, so a refusal must also leave ownership with
// the caller; a document that kept one would later delete memory it does not own.
TEST(TDatos_Varnoxis, AnyadeObjetoChecksTheClassOfTheKind) {
  TDatos_Varnoxis d;
  prueba::TElemPrueba falso_track(TIPO_OBJ_TRACK, nullptr), falsa_ruta(TIPO_OBJ_RUTA, nullptr),
      falso_fichero(TIPO_OBJ_BALIZAS, nullptr), falso_relieve(TIPO_OBJ_RELIEVE, nullptr), grupo(59, nullptr);
  for (TElementoGPS* e : std::vector<TElementoGPS*>{&falso_track, &falsa_ruta, &falso_fichero, &falso_relieve, &grupo})
    EXPECT_FALSE(d.Anyade_Objeto(*e)) << e->Tipo();
  TMapa mapa(nullptr);
  // A genuine map is refused as well, so here the reason is the kind and not the class.
  EXPECT_FALSE(d.Anyade_Objeto(mapa));
  EXPECT_TRUE(d.DatosVacio());
}

// Covers both sides of one rule: a file that is empty and unnamed is a placeholder which the next
// file replaces, while a name is enough to keep it.
TEST(TDatos_Varnoxis, AWaypointFileReplacesTheEmptyDefaultAndGetsADefaultName) {
  TDatos_Varnoxis d;
  TBalizas* defecto = new TBalizas(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(*defecto));  // empty and unnamed: it gets a name
  EXPECT_GT(defecto->nombre.strlen(), 0u);
  EXPECT_NE(std::string(defecto->nombre.c_str()).find(".wpt"), std::string::npos);
  // Named now, so the next file goes beside it.
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/x/b.wpt";
  ASSERT_TRUE(d.Anyade_Objeto(*b));
  EXPECT_EQ(d.balizas.Numero(), 2);

  TDatos_Varnoxis d2;
  // The placeholder goes straight into the list, because Anyade_Objeto would have given it a name
  // and it would no longer count as a placeholder.
  TBalizas* vacio = new TBalizas(&d2.balizas);
  d2.balizas.ficheros.Anyade(*vacio);
  d2.balizas.activo = vacio;
  TBalizas* c = new TBalizas(nullptr);
  c->nombre = "/x/c.wpt";
  ASSERT_TRUE(d2.Anyade_Objeto(*c));
  ASSERT_EQ(d2.balizas.Numero(), 1);  // the empty, unnamed default was dropped
  EXPECT_EQ(&d2.balizas.ficheros[0], c);
  // The active pointer referred to the dropped file, so it has to be cleared with it or it would
  // dangle.
  EXPECT_EQ(d2.balizas.activo, nullptr);
  EXPECT_EQ(c->Padre(), &d2.balizas);
  EXPECT_STREQ(c->nombre.c_str(), "/x/c.wpt");
}

TEST(TDatos_Varnoxis, AReliefGoesToTheReliefListAndBehindTheMaps) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  // A map is loaded first so that there is something for the relief to be placed behind.
  ASSERT_NE(d.Abrir_Archivo_Chart("/x/m.imp", error, nullptr, "/noindex"), nullptr);
  TRelieve* r = new TRelieve(nullptr);
  r->nombre = "/x/r.dem";
  ASSERT_TRUE(d.Anyade_Objeto(*r));
  // A relief is held in two places, the relief list and the drawing order of the maps, but it has
  // one parent, the map set.
  EXPECT_EQ(r->Padre(), &d.charts);
  EXPECT_EQ(d.relieves.Numero(), 1);
  // The search by path ignores case: the name was stored as "/x/r.dem".
  EXPECT_EQ(d.relieves.Busca_Relieve("/X/R.DEM"), r);
  ASSERT_EQ(d.charts.VecOrden.Numero(), 2);
  EXPECT_EQ(&d.charts.VecOrden[1], r);
  EXPECT_TRUE(d.Verifica_Objeto(r));
  EXPECT_TRUE(d.HayElementos3DReal());
  EXPECT_FALSE(d.DatosVacio());
}

// Unlike Abre_Archivo_pr, this path gives the map its parent before reading. That is why the
// service sees the map set with a lock count of 1 here, where it saw -1 for a track.
TEST(TDatos_Varnoxis, AbrirArchivoChartLoadsUnderTheWriteLockAndCatalogues) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  TMapa* m = d.Abrir_Archivo_Chart("/a/uno.imp", error, nullptr, "");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Padre(), &d.charts);
  EXPECT_EQ(cs.s.bloqueos_durante[0], 1);  // the map set was write-locked while reading
  EXPECT_EQ(d.charts.bloqueos_escritura, 0);
  EXPECT_EQ(d.charts.Numero(), 1);
  EXPECT_TRUE(d.Indice().Contiene("/a/uno.imp"));
  EXPECT_TRUE(d.Verifica_Objeto(m));

  // The option is found among others in the same string. It keeps the map out of the catalogue but
  // not out of the document, so there are two maps and one catalogue entry.
  TMapa* sin = d.Abrir_Archivo_Chart("/a/dos.imp", error, nullptr, "/x=1 /noindex");
  ASSERT_NE(sin, nullptr);
  EXPECT_EQ(d.charts.Numero(), 2);
  EXPECT_FALSE(d.Indice().Contiene("/a/dos.imp"));
  EXPECT_EQ(d.Indice().Numero_Mapas(), 1);
}

// The second attempt looks for the same file name in the catalogue, whatever the folder and the
// case: "/malo/mapa.imp" fails, the entry "/b/MAPA.imp" matches, and it is read instead.
TEST(TDatos_Varnoxis, AbrirArchivoChartRetriesTheCataloguedPathOfTheSameName) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  d.Indice().Anyade_Chart_Lista_Marcos("/b/MAPA.imp", true);
  // The file was moved: the catalogue knows it elsewhere.
  TMapa* m = d.Abrir_Archivo_Chart("/malo/mapa.imp", error, nullptr, "");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(cs.s.abiertos.size(), 2u);
  EXPECT_EQ(cs.s.abiertos[1], "/b/MAPA.imp");
  // The map takes the path that really opened, not the one that was asked for.
  EXPECT_STREQ(m->nombre.c_str(), "/b/MAPA.imp");
  EXPECT_EQ(d.charts.Numero(), 1);

  // Both fail: the first failure's text stays, nothing is loaded.
  d.Indice().Anyade_Chart_Lista_Marcos("/malo2/otro.imp", true);
  // Cleared so that text from an earlier call cannot satisfy the check below. Both paths of this
  // case contain "malo", so both attempts fail.
  error = "";
  EXPECT_EQ(d.Abrir_Archivo_Chart("/malo/otro.imp", error, nullptr, ""), nullptr);
  EXPECT_STREQ(error.c_str(), "cannot read /malo/otro.imp");
  EXPECT_EQ(d.charts.Numero(), 1);
  // Unknown to the catalogue: one attempt only.
  cs.s.abiertos.clear();
  EXPECT_EQ(d.Abrir_Archivo_Chart("/malo/nadie.imp", error, nullptr, ""), nullptr);
  EXPECT_EQ(cs.s.abiertos.size(), 1u);
}

// After the call the same two tracks are held by the group and by the track list at once, so the
// group must be emptied before it is destroyed. It was declared after the document and therefore
// goes first.
TEST(TDatos_Varnoxis, AnyadeTrackConjuntoDeVuelosMovesTheTracksOfAGroup) {
  TDatos_Varnoxis d;
  TConjuntoElemsGPS g(nullptr);
  DString error;
  TVolGPS* a = new TVolGPS(nullptr);
  TVolGPS* b = new TVolGPS(nullptr);
  TRuta* r = new TRuta(nullptr);
  // The route stands between the two tracks to show that other kinds are skipped and that the
  // order of the tracks is kept.
  for (TElementoGPS* e : std::vector<TElementoGPS*>{a, r, b}) ASSERT_TRUE(g.Inserta_Hijo(*e, TPosInsertaHijo(), error));
  EXPECT_TRUE(d.Anyade_Track_Conjunto_de_Vuelos(g));
  ASSERT_EQ(d.vuelos.Numero(), 2);
  EXPECT_EQ(d.vuelos.Vuelo(0), a);
  EXPECT_EQ(d.vuelos.Vuelo(1), b);
  EXPECT_EQ(a->Padre(), &g);  // the parent pointer stays as it was
  EXPECT_EQ(d.rutas.Numero(), 0);
  // The tracks belong to the track list now; the group lets go of its members.
  for (TElementoGPS* e : std::vector<TElementoGPS*>{a, r, b}) ASSERT_TRUE(g.Saca_Hijo(*e));
  // Taken out of the group and not moved to any list, the route has no owner left, so the test
  // deletes it.
  delete r;
  // The tracks still name the group as their parent. They are pointed at the track list before the
  // group goes out of scope.
  a->Set_Padre(&d.vuelos);
  b->Set_Padre(&d.vuelos);
}

// Renaming a file of its own saves under the new name first and removes the old file only after
// the save succeeded, so a failure at any point leaves one complete file and a name that matches
// it.
TEST(TDatos_Varnoxis, RenombraElementoSavesUnderTheNewNameAndDropsTheOldFile) {
  ConServicio cs;
  varno_test::TempDir dir;
  TDatos_Varnoxis d;
  std::string viejo = dir.file("viejo.wpt");
  // The content differs from what the service writes, so "saved" in the new file can only come
  // from the save.
  varno_test::WriteFile(viejo, "old");

  TFicheroPrueba f(true, true);
  f.nombre = viejo.c_str();
  d.Renombra_Elemento(&f, "nuevo");  // no extension: the old one stays
  EXPECT_EQ(std::string(f.nombre.c_str()), dir.file("nuevo.wpt"));
  EXPECT_EQ(varno_test::ReadFile(dir.file("nuevo.wpt")), "saved");
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(viejo.c_str()));

  // An extension given in the new name wins over the old one: nuevo.wpt becomes otro.gpx, not
  // otro.gpx.wpt.
  d.Renombra_Elemento(&f, "otro.gpx");
  EXPECT_EQ(std::string(f.nombre.c_str()), dir.file("otro.gpx"));

  // A failed save keeps the old name and the old file.
  d.Renombra_Elemento(&f, "malo");
  EXPECT_EQ(std::string(f.nombre.c_str()), dir.file("otro.gpx"));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("otro.gpx").c_str()));

  // Names that leave the folder, read-only elements and elements that may not be renamed.
  size_t guardados = cs.s.guardados.size();
  // All four names are turned down before the service is asked. The count was taken after the
  // failed save, since the service records that attempt too, and it must not move from here on.
  for (const char* n : {"../fuera.wpt", "sub/x.wpt", "", ".."}) d.Renombra_Elemento(&f, n);
  // The flag stays on this element, so the later cases use elements of their own.
  f.flags |= FLAG_ELEM_SOLO_LECTURA;
  d.Renombra_Elemento(&f, "x");
  TFicheroPrueba sin_permiso(true, false);
  sin_permiso.nombre = "/x/a.wpt";
  d.Renombra_Elemento(&sin_permiso, "b");
  EXPECT_EQ(cs.s.guardados.size(), guardados);
  EXPECT_EQ(std::string(f.nombre.c_str()), dir.file("otro.gpx"));
  EXPECT_STREQ(sin_permiso.nombre.c_str(), "/x/a.wpt");

  // Not a file of its own: only the name changes and the element is modified.
  TFicheroPrueba dentro(false, true);
  // Folder and extension come from the old name: "/x/a.wpt" renamed to "b" gives "/x/b.wpt". No
  // file is written, and the change is left for a later save through the modified mark.
  dentro.nombre = "/x/a.wpt";
  d.Renombra_Elemento(&dentro, "b");
  EXPECT_STREQ(dentro.nombre.c_str(), "/x/b.wpt");
  EXPECT_TRUE(dentro.Modificado());
  EXPECT_EQ(cs.s.guardados.size(), guardados);
}

// Membership covers the document's own lists, the elements in them and, through the groups, their
// members. Null is a valid question and gets the answer no.
TEST(TDatos_Varnoxis, VerificaObjetoFindsEveryListAndNothingElse) {
  ConServicio cs;
  TDatos_Varnoxis d;
  DString error;
  EXPECT_FALSE(d.Verifica_Objeto(nullptr));
  for (TElementoGPS* e : std::vector<TElementoGPS*>{&d.charts, &d.vuelos, &d.balizas, &d.balizas_pois, &d.rutas,
                                                    &d.relieves, &d.flota, &d.conjunto, &d.Indice(), &d.info_puntos})
    EXPECT_TRUE(d.Verifica_Objeto(e)) << e->Tipo();
  TVolGPS suelto(nullptr);
  EXPECT_FALSE(d.Verifica_Objeto(&suelto));
  // The simulator is a member of the document and has the same parent as the lists, but it is not
  // counted among its elements.
  EXPECT_FALSE(d.Verifica_Objeto(&d.simulador));
  // The track sits two levels down, in a group inside the root group, so the search has to
  // descend.
  TVolGPS* en_grupo = new TVolGPS(nullptr);
  TConjuntoElemsGPS* g = new TConjuntoElemsGPS(nullptr);
  ASSERT_TRUE(g->Inserta_Hijo(*en_grupo, TPosInsertaHijo(), error));
  ASSERT_TRUE(d.conjunto.Inserta_Hijo(*g, TPosInsertaHijo(), error));
  EXPECT_TRUE(d.Verifica_Objeto(en_grupo));
  TPuntVol* punto = new TPuntVol(nullptr);
  TVolGPS* t = new TVolGPS(nullptr);
  t->Anyade_Punto(*punto);
  ASSERT_TRUE(d.Anyade_Objeto(*t));
  EXPECT_TRUE(d.Verifica_Objeto(t));
}

TEST(TDatos_Varnoxis, DatosVacioHoldsForAnEmptyDocumentOrOneEmptyMap) {
  TDatos_Varnoxis d;
  EXPECT_TRUE(d.DatosVacio());
  DString error;
  // One map that reports itself as empty does not make the document count as filled, although the
  // map set then holds an element.
  TMapaVacio* vacio = new TMapaVacio;
  ASSERT_TRUE(d.charts.Anyade_Chart(*vacio, error, nullptr, ""));
  EXPECT_TRUE(d.DatosVacio());
  EXPECT_FALSE(d.HayElementos3DReal());
  // Any real element makes it not empty.
  TDatos_Varnoxis con_track, con_grupo, con_ruta;
  // Each document gets one element in one place, so each list is shown to be enough without help
  // from another.
  ASSERT_TRUE(con_track.Anyade_Objeto(*new TVolGPS(nullptr)));
  ASSERT_TRUE(con_ruta.Anyade_Objeto(*new TRuta(nullptr)));
  ASSERT_TRUE(con_grupo.conjunto.Inserta_Hijo(*new TVolGPS(nullptr), TPosInsertaHijo(), error));
  for (TDatos_Varnoxis* x : {&con_track, &con_grupo, &con_ruta}) EXPECT_FALSE(x->DatosVacio());
  TDatos_Varnoxis con_nombre;
  // This file has no waypoints; its name alone makes the document count as not empty.
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/x/b.wpt";
  ASSERT_TRUE(con_nombre.Anyade_Objeto(*b));
  EXPECT_FALSE(con_nombre.DatosVacio());
}

TEST(TDatos_Varnoxis, IncreExtremosGrowsASinglePointAndLeavesAnEmptyDocumentUnset) {
  TDatos_Varnoxis d;
  // The rectangle starts unset, and an empty document must leave it so, since a zero rectangle
  // would look like a real place.
  TRectCoord r;
  d.Incre_Extremos(r, true);
  EXPECT_FALSE(r.lleno);

  // A single point has neither width nor height, so it is widened to a usable extent.
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = "/x/b.wpt";
  TBaliza* w = new TBaliza(b);
  w->posicion.lat = TPuntoCoord::Codifica(41.5);
  w->posicion.lon = TPuntoCoord::Codifica(2.5);
  b->Anyade(*w, -1, false);
  b->flags |= FLAG_ELEM_VISIBLE;
  ASSERT_TRUE(d.Anyade_Objeto(*b));
  for (bool por_ajustes : {true, false}) {
    TRectCoord p;
    d.Incre_Extremos(p, por_ajustes);
    ASSERT_TRUE(p.lleno);
    // 5000 m each way; the same angle east-west is narrower at this latitude.
    EXPECT_NEAR(p.Alto(), 10000, 200) << por_ajustes;
    // The cosine of 41.5 degrees is about 0.749, so the expected width is near 7490 m against a
    // height of 10000 m.
    EXPECT_NEAR(p.Ancho(), 10000 * std::cos(41.5 * M_PI / 180), 200) << por_ajustes;
  }
  // With waypoints not centred by the settings the second pass still finds them.
  Config.vistas.Centrar_Waypoints = false;
  TRectCoord q;
  d.Incre_Extremos(q, true);
  // The setting is global, so it is put back at once and later tests find it as it was.
  Config.vistas.Centrar_Waypoints = true;
  EXPECT_TRUE(q.lleno);
}

// The return value says whether the document knows the field, and the value travels in the second
// argument. The first loop uses a fresh value per field; the later checks reuse one, which each
// answer overwrites.
TEST(TDatos_Varnoxis, FieldsOfTheDocument) {
  TDatos_Varnoxis d;
  TParamsRetValCampo p;
  struct Caso {
    int campo;
    bool respuesta;
  };
  for (const Caso& c : {Caso{80, true}, Caso{2207, true}, Caso{0, true}, Caso{19, true}, Caso{23, true},
                        Caso{41, true}, Caso{5, false}, Caso{700, false}}) {
    TValCampo v;
    EXPECT_EQ(d.Retorna_Val_Campo_Global2(c.campo, v, p), c.respuesta) << c.campo;
  }
  TValCampo v;
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(218, v, p));
  // With no category the text is a pair of dashes while the number still carries the raw -1.
  EXPECT_STREQ(v.texto.c_str(), "--");
  EXPECT_EQ(v.numero, -1);
  d.categoria_red = 3;
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(218, v, p));
  EXPECT_EQ(v.numero, 3);
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(1502, v, p));
  // The number is the plain factor and the text is the same factor as a percentage, 1.0 against
  // "100%".
  EXPECT_EQ(v.numero, 1.0);
  EXPECT_STREQ(v.texto.c_str(), "100%");
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(1503, v, p));
  EXPECT_EQ(v.numero, 1.0);
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(2209, v, p));
  EXPECT_NE(std::string(v.texto.c_str()).find(" Kb"), std::string::npos);
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(98, v, p));
  EXPECT_GT(v.texto.strlen(), 0u);
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(375, v, p));
  for (int c : {824, 838, 853}) EXPECT_TRUE(d.Retorna_Val_Campo_Global2(c, v, p)) << c;

  // The protocols' messages, once the protocol layer is bound.
  Protocolos.ultimos_rx = "$GPRMC";
  Protocolos.ultimos_rx_erroneos = "$GPbad";
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(604, v, p));
  // The message is already there, but the document reaches it only through the bound links. Until
  // then the field is still answered, with an empty text.
  EXPECT_STREQ(v.texto.c_str(), "");
  Enlaza_Documento_Protocolos();
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(604, v, p));
  EXPECT_STREQ(v.texto.c_str(), "$GPRMC");
  ASSERT_TRUE(d.Retorna_Val_Campo_Global2(603, v, p));
  EXPECT_STREQ(v.texto.c_str(), "$GPbad");
  // The binding is global and sets both the links and the maker of the device list, so both are
  // reset or they would reach later tests.
  Enlaces_Documento_Protocolos() = TEnlacesDocumentoProtocolos();
  Enlaza_Crea_Storage_Elements(nullptr);
}

TEST(TDatos_Varnoxis, InitNombresNamesTheNodesFromTheDictionary) {
  Enlaza_Textos_Idioma([](const char* seccion, int n, DString& t) {
    t = "";
    t << "&" << (std::string(seccion) == "MovingMap" ? "f" : "m") << "n" << n;
    return true;
  });
  TDatos_Varnoxis d;
  d.Init_Nombres();
  Enlaza_Textos_Idioma(nullptr);
  // Three treatments are visible. Tracks and maps lose the "&" and get a capital, "&mn42" to
  // "Mn42"; waypoints, routes and reliefs only lose the "&"; the root group and the fleet keep the
  // text unchanged.
  EXPECT_STREQ(d.vuelos.nombre.c_str(), "Mn42");
  EXPECT_STREQ(d.charts.nombre.c_str(), "Mn5");
  EXPECT_STREQ(d.balizas.nombre.c_str(), "mn17");
  EXPECT_STREQ(d.rutas.nombre.c_str(), "mn20");
  EXPECT_STREQ(d.relieves.nombre.c_str(), "mn61");
  EXPECT_STREQ(d.conjunto.nombre.c_str(), "&mn27");
  EXPECT_STREQ(d.flota.nombre.c_str(), "&fn53");
}

// The helpers passed in here are not deleted by the test: the setters hand them over to the
// document.
TEST(TDatos_Varnoxis, OwnedHelpersAndTheDeviceListGoWithTheDocument) {
  TDatos_Varnoxis d;
  TListStorageElements* s = new TListStorageElements(nullptr);
  d.SetStorage(s);
  d.SetEvento(new TEventoDatos);
  d.SetLoadedElements(new TLoadedElements(&d));
  EXPECT_TRUE(d.ClearManagerFiles());
  // Clearing the file managers also tells the device list to forget its scans, once per call.
  EXPECT_EQ(s->scans_olvidados, 1);
  EXPECT_GT(d.Memoria_Usada(), (int64_t)sizeof(TDatos_Varnoxis) - 1);
  EXPECT_TRUE(d.Cambia_Datums_Todo(0, 0));
  EXPECT_FALSE(d.Crea_WPT_AssociadoA("/x/a.wpt"));
  EXPECT_FALSE(d.Envia_Archivo_Email("/x/a.wpt"));
  // The viewer makes the device list through the protocol layer's maker.
  Enlaza_Documento_Protocolos();
  TDatos_Varnoxis d2;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  // The list is made at this moment, with the binding in force. The binding is removed right after
  // and the document keeps the list.
  visor.SetDatos(&d2);
  Enlaces_Documento_Protocolos() = TEnlacesDocumentoProtocolos();
  Enlaza_Crea_Storage_Elements(nullptr);
  ASSERT_NE(d2.GetStorage(), nullptr);
  EXPECT_EQ(d2.GetStorage()->Tipo(), TIPO_OBJ_LISTA_DISPOSITIVOS);
}

TEST(TLoadedElements, ListsTheDocumentsNodesInOrder) {
  // The dictionary is bound only around the two constructors, because the node looks up its name
  // by its kind, 255, while it is being built.
  Enlaza_Textos_Idioma([](const char*, int n, DString& t) {
    t = "";
    t << "H" << n;
    return true;
  });
  TDatos_Varnoxis d;
  TLoadedElements l(&d);
  Enlaza_Textos_Idioma(nullptr);
  EXPECT_EQ(l.Tipo(), 255);
  EXPECT_EQ(l.Padre(), nullptr);
  EXPECT_STREQ(l.nombre.c_str(), "H255");
  EXPECT_TRUE(l.flags & 0x08);
  EXPECT_TRUE(l.TieneHijos());
  int icono = 0;
  TStringNomFitx f("x");
  // The return value is false although the icon number is filled in; the two have to be read
  // separately.
  EXPECT_FALSE(l.GetIcon(icono, f));
  EXPECT_EQ(icono, 32);
  VectorP<TElementoGPS> hijos{0, 10, false};
  hijos.Anyade(d.simulador);  // appended after what the list holds
  // The result is the size of the whole list, not the number added: one element that was there
  // plus six nodes makes 7.
  EXPECT_EQ(l.ObtenHijos_Adv(hijos, nullptr), 7);
  std::vector<TElementoGPS*> esperados = {&d.simulador, &d.charts, &d.vuelos, &d.balizas, &d.rutas, &d.flota, &d.conjunto};
  for (int i = 0; i < 7; i++) EXPECT_EQ(&hijos[i], esperados[i]) << i;
}

// Without a document the viewer knows only itself; with one it passes the question on, so the same
// track changes from unknown to known once it is filed.
TEST(TVisor_Varnoxis, VerificaObjeto) {
  TDatos_Varnoxis d;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  EXPECT_EQ(visor.Tipo(), TIPO_OBJ_VISOR);
  TVolGPS* track = new TVolGPS(nullptr);
  TVolGPS suelto(nullptr);
  EXPECT_FALSE(visor.Verifica_Objeto(nullptr));
  EXPECT_TRUE(visor.Verifica_Objeto(&visor));
  EXPECT_FALSE(visor.Verifica_Objeto(track));
  // Only the pointer is set here, so this test does not depend on what SetDatos does besides.
  visor.datos = &d;
  ASSERT_TRUE(d.Anyade_Objeto(*track));
  EXPECT_TRUE(visor.Verifica_Objeto(track));
  EXPECT_FALSE(visor.Verifica_Objeto(&suelto));
}

// Two viewers share one document. The first to arrive owns the undo stack and causes the clipboard
// to be made; the second changes neither.
TEST(TVisor_Varnoxis, SetDatosOwnsTheUndoStackAndMakesTheClipboardOnce) {
  TDatos_Varnoxis d;
  EXPECT_EQ(d.Undo().Propietario(), nullptr);
  EXPECT_EQ(d.Clipboard(), nullptr);
  EXPECT_EQ(d.Multiple().Tipo(), TIPO_OBJ_MULTIPLE);
  TClipboardObjsVarno* clip = nullptr;
  {
    // The inner block ends the viewers before the document, which is what lets the checks after it
    // see the stack without an owner.
    visor_prueba::VisorPropio propio1 = visor_prueba::Nuevo_Visor(), propio2 = visor_prueba::Nuevo_Visor();
    TVisor_Escritorio& primero = *Escritorio_Visor(propio1.get());
    TVisor_Escritorio& segundo = *Escritorio_Visor(propio2.get());
    primero.SetDatos(&d);
    clip = d.Clipboard();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(&clip->datos, &d);
    segundo.SetDatos(&d);
    EXPECT_EQ(d.Undo().Propietario(), &primero);  // the stack had an owner already
    EXPECT_EQ(d.Clipboard(), clip);
  }
  EXPECT_EQ(d.Undo().Propietario(), nullptr);  // its owner is gone
  // The clipboard belongs to the document and outlives the viewers, so the pointer is still good.
  // With no viewer left its operations answer false.
  EXPECT_FALSE(clip->Paste_Enabled());
  EXPECT_FALSE(clip->Paste_Enabled_Text());
  EXPECT_FALSE(clip->Copy(nullptr, "x"));
  EXPECT_FALSE(clip->Cut(nullptr));
}

// The removed track is the single selection and also part of the multiple one. Both must let go of
// it before it is deleted, or they would keep a dangling pointer.
TEST(TVisor_Varnoxis, EliminaObjetoDropsTheElementFromSelectionsAndDeletesIt) {
  TDatos_Varnoxis d;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  visor.SetDatos(&d);
  TVolGPS* a = new TVolGPS(nullptr);
  TVolGPS* b = new TVolGPS(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(*a));
  ASSERT_TRUE(d.Anyade_Objeto(*b));
  d.SetElemSelect(a);
  d.Multiple().seleccionados.Anyade(*a);
  d.Multiple().seleccionados.Anyade(*b);
  visor.Elimina_Objeto(*a, false);
  EXPECT_EQ(d.vuelos.Numero(), 1);
  EXPECT_EQ(d.vuelos.Vuelo(0), b);
  EXPECT_EQ(d.GetElemSelect(), nullptr);
  ASSERT_EQ(d.Multiple().seleccionados.Numero(), 1);
  EXPECT_EQ(&d.Multiple().seleccionados[0], b);
  TVolGPS suelto(nullptr);
  // This track lives on the stack, so deleting it would be an error; the viewer deletes only what
  // the document holds.
  visor.Elimina_Objeto(suelto, false);  // held by nobody: left alone
  EXPECT_EQ(d.vuelos.Numero(), 1);
}

// Nesting is root group, g, dentro, a. Deleting g destroys all three lower elements, so selections
// have to be searched for members at any depth and not just for g itself.
TEST(TVisor_Varnoxis, EliminaObjetoOfAGroupDropsSelectionsOfItsMembers) {
  TDatos_Varnoxis d;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  visor.SetDatos(&d);
  TConjuntoElemsGPS* g = new TConjuntoElemsGPS(nullptr);
  TConjuntoElemsGPS* dentro = new TConjuntoElemsGPS(nullptr);
  TVolGPS* a = new TVolGPS(nullptr);
  TVolGPS* fuera = new TVolGPS(nullptr);
  DString error;
  ASSERT_TRUE(dentro->Inserta_Hijo(*a, TPosInsertaHijo(), error));
  ASSERT_TRUE(g->Inserta_Hijo(*dentro, TPosInsertaHijo(), error));
  ASSERT_TRUE(d.GetConjuntoRaiz().Inserta_Hijo(*g, TPosInsertaHijo(), error));
  ASSERT_TRUE(d.Anyade_Objeto(*fuera));
  d.SetElemSelect(a);
  d.Multiple().seleccionados.Anyade(*a);
  d.Multiple().seleccionados.Anyade(*fuera);
  d.Multiple().seleccionados.Anyade(*dentro);
  visor.Elimina_Objeto(*g, false);  // deletes the members too
  EXPECT_EQ(d.GetElemSelect(), nullptr);
  // Of the three selected elements, the track and the inner group were inside g and are gone; the
  // one outside stays.
  ASSERT_EQ(d.Multiple().seleccionados.Numero(), 1);
  EXPECT_EQ(&d.Multiple().seleccionados[0], fuera);
  EXPECT_EQ(d.GetConjuntoRaiz().NumeroMiembros(), 0);
}
