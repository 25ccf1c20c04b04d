// The file manager lists the files of its kind found in its folders, GPX files by what they
// hold, and folders as nodes of their own or flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/manager_files.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/tracks/tracks_prueba.h"

namespace {

// Sorted, so the expected lists do not depend on the order of the folder. The order is by bytes:
// digits, then capitals, then small letters.
std::vector<std::string> Nombres_Files(VectorP<TElementoGPS>& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Numero(); i++) {
    DString n;
    l[i].Nom__Elemento(n);
    r.push_back(n.c_str());
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(ManagerFiles, ListsTheFilesOfItsKind) {
  varno_test::TempDir dir;
  const std::string rte = "<gpx><rte><rtept lat=\"1\" lon=\"1\"/></rte></gpx>";
  // Each file tests one rule for a route root: b.RTE the extension in capitals, c.gpx and d.gpx
  // the contents of a GPX, .e.rte a hidden name, f.txt a foreign extension, and sub/g.rte a file
  // one level down.
  varno_test::WriteFile(dir.file("a.wpt"), "W\r\n");
  varno_test::WriteFile(dir.file("b.RTE"), "R\r\n");
  varno_test::WriteFile(dir.file("c.gpx"), rte);
  varno_test::WriteFile(dir.file("d.gpx"), "<gpx><wpt lat=\"1\" lon=\"1\"/></gpx>");
  varno_test::WriteFile(dir.file(".e.rte"), "R\r\n");
  varno_test::WriteFile(dir.file("f.txt"), "x");
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("sub") + "'").status, 0);
  varno_test::WriteFile(dir.file("sub/g.rte"), "R\r\n");

  TManagerFilesMain raiz(nullptr, TIPO_OBJ_RUTA);
  raiz.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> hijos(10, 10, false);
  raiz.ObtenHijos_Adv(hijos, nullptr);
  // The folder sub is listed without looking at whether it holds files of the kind.
  EXPECT_EQ(Nombres_Files(hijos), (std::vector<std::string>{"b.RTE", "c.gpx", "sub"}));
  EXPECT_TRUE(raiz.TieneHijos());
  for (int i = 0; i < hijos.Numero(); i++) {
    TManagerFiles& h = static_cast<TManagerFiles&>(hijos[i]);
    int icono = 0;
    TStringNomFitx f;
    h.GetIcon(icono, f);
    const bool fichero = h.tipo_nodo == TManagerFiles::NODO_FICHERO;
    EXPECT_TRUE(h.IsFile());  // every node is its own file or folder
    EXPECT_EQ(icono, fichero ? 5 : 9);
    EXPECT_TRUE(raiz.Busca_Elemento_GPS(h));
    // Only files offer the visible and modifiable marks; a folder does not.
    EXPECT_EQ(h.Visible_Modificable(), fichero);
    if (!fichero) EXPECT_TRUE(h.TieneHijos());  // not scanned yet: offers to expand
  }

  VectorP<TElementoGPS> planos(10, 10, false);
  // With false the folders are opened and give their files in place of themselves, so g.rte
  // appears and sub goes.
  raiz.ObtenHijos_MF(planos, false);
  EXPECT_EQ(Nombres_Files(planos), (std::vector<std::string>{"b.RTE", "c.gpx", "g.rte"}));

  // Waypoint files, with tracks as the second kind.
  TManagerFilesMain wpts(nullptr, TIPO_OBJ_BALIZAS);
  wpts.tipo_secundario = TIPO_OBJ_TRACK;
  wpts.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> w(10, 10, false);
  wpts.ObtenHijos_MF(w, false);
  EXPECT_EQ(Nombres_Files(w), (std::vector<std::string>{"a.wpt", "d.gpx"}));
  TManagerFiles otro(&wpts, nullptr);
  // The search goes by the node, and a node of another root is not found even though both roots
  // scan the same folder.
  EXPECT_FALSE(raiz.Busca_Elemento_GPS(otro));
}

TEST(ManagerFiles, ManyDatedFilesAreGroupedByYearMonthAndDay) {
  struct Caso {
    // Two more files are added to this number. With 11 there are 13 and the dated ones are
    // grouped; with 8 there are 10, which is still not enough.
    int ficheros;
    std::vector<std::string> raiz;
  } casos[] = {{11, {"2010", "notes.trk"}}, {8, {}}};  // 10 files in all: not grouped
  for (const Caso& c : casos) {
    varno_test::TempDir dir;
    for (int d = 5; d < 5 + c.ficheros; d++) {
      char n[64];
      std::snprintf(n, sizeof n, "2010-01-%02d flight.trk", d);
      varno_test::WriteFile(dir.file(n), "x");
    }
    varno_test::WriteFile(dir.file("notes.trk"), "x");
    // 1899 is outside the years taken as dates, so this file stays beside the groups like
    // notes.trk.
    varno_test::WriteFile(dir.file("1899-01-01.trk"), "x");
    TManagerFilesMain raiz(nullptr, TIPO_OBJ_TRACK);
    raiz.ScanDataTree(dir.path().c_str());
    VectorP<TElementoGPS> hijos(10, 10, false);
    raiz.ObtenHijos_MF(hijos, true);
    if (c.raiz.empty()) {
      EXPECT_EQ(hijos.Numero(), c.ficheros + 2);  // not grouped
      continue;
    }
    std::vector<std::string> esperado = c.raiz;
    // Goes first because the names are compared sorted, and 1 comes before 2.
    esperado.insert(esperado.begin(), "1899-01-01.trk");
    ASSERT_EQ(Nombres_Files(hijos), esperado);
    TManagerFiles* anyo = nullptr;
    for (int i = 0; i < hijos.Numero(); i++)
      if (static_cast<TManagerFiles&>(hijos[i]).tipo_nodo != TManagerFiles::NODO_FICHERO)
        anyo = static_cast<TManagerFiles*>(&hijos[i]);
    // The year is the only node here that is not a file, so the loop above finds it by its type.
    ASSERT_NE(anyo, nullptr);
    VectorP<TElementoGPS> meses(10, 10, false);
    anyo->ObtenHijos_MF(meses, true);
    // Month and day names are built from the numbers, without leading zeros: 2010-01 in the file
    // name becomes 2010-1.
    ASSERT_EQ(Nombres_Files(meses), (std::vector<std::string>{"2010-1"}));
    VectorP<TElementoGPS> dias(10, 10, false);
    static_cast<TManagerFiles&>(meses[0]).ObtenHijos_MF(dias, true);
    ASSERT_EQ(dias.Numero(), 11);
    DString n;
    dias[0].Nom__Elemento(n);
    // Taken without sorting, so this also checks that the days come in date order. By text
    // 2010-1-10 would go before 2010-1-5.
    EXPECT_STREQ(n.c_str(), "2010-1-5");
    // Flat, every file is there once.
    VectorP<TElementoGPS> planos(10, 10, false);
    raiz.ObtenHijos_MF(planos, false);
    // The 11 dated files plus the two loose ones. The date groups are not files and must neither
    // appear nor hide any.
    EXPECT_EQ(planos.Numero(), 13);
  }
}

TEST(ManagerFiles, ARestrictedRootOffersOnlyOpeningAFile) {
  TManagerFilesMain raiz(nullptr, TIPO_OBJ_RUTA);
  TManagerFiles fichero(&raiz, &raiz);
  TVectorComandas completo;
  fichero.SetMenuPopup(completo, CMENU_NINGUNO, 0);
  EXPECT_EQ(completo.Numero(), 4);
  // Defecto gives an index into the menu, so it is checked before it is used as one.
  ASSERT_GE(completo.Defecto(), 0);
  EXPECT_EQ(completo[completo.Defecto()].comanda, 597);
  // The flag is read when the menu is built, so the same node gives a shorter menu from now on.
  raiz.restringido = true;
  TVectorComandas menu;
  fichero.SetMenuPopup(menu, CMENU_NINGUNO, 0);
  ASSERT_EQ(menu.Numero(), 1);
  EXPECT_EQ(menu[0].comanda, 597);
}

namespace {

// Finds a child by its shown name, or null. Each call lists the node again and can set off a
// rescan, so a pointer from an earlier call should be fetched again after one. The result is used
// after l is gone, so the list must not delete its elements.
TManagerFiles* Hijo(TManagerFiles& nodo, const char* nombre) {
  VectorP<TElementoGPS> l(10, 10, false);
  nodo.ObtenHijos_MF(l, true);
  for (int i = 0; i < l.Numero(); i++) {
    DString n;
    l[i].Nom__Elemento(n);
    if (n == DString(nombre)) return static_cast<TManagerFiles*>(&l[i]);
  }
  return nullptr;
}

// Keeps the order of the menu, so the comparisons check the order of the commands as well as the
// set.
std::vector<int> Comandas_Files(TVectorComandas& menu) {
  std::vector<int> r;
  for (int i = 0; i < menu.Numero(); i++) r.push_back(menu[i].comanda);
  return r;
}

// A device node that keeps its files where the file browser cannot show them.
struct DispositivoSinCarpetas : TStorageElementDocumento {
  DispositivoSinCarpetas() : TStorageElementDocumento(nullptr) {}
  bool Permite_Explorador_Ficheros() const override { return false; }
};

// The list owning a root: keeps what is dropped on it.
struct ListaPropietaria : TElementoGPS {
  ListaPropietaria() : TElementoGPS(TIPO_OBJ_LISTA_TRACKS, nullptr) {}
  // Answers false even though it keeps the element. That lets the test tell the list's own answer
  // from the true that a read-only node gives by itself.
  bool Inserta_Hijo(TElementoGPS& e, TPosInsertaHijo, DString&) override {
    recibidos.push_back(&e);
    return false;
  }
  std::vector<TElementoGPS*> recibidos;
};

}  // namespace

TEST(ManagerFiles, DateValuesOfNames) {
  // Depth 0 asks for the year, 1 for the month and 2 for the day. The value is -1 for a deeper
  // level, for a part the name does not have, for a name that does not begin with the date, and
  // for the years 1899 and 2101.
  struct Caso {
    const char* nombre;
    int profundidad, valor;
  } casos[] = {{"2010-03-07 vuelo.trk", 0, 2010}, {"2010-03-07 vuelo.trk", 1, 3},
               {"2010-03-07 vuelo.trk", 2, 7},    {"2010-3-07.trk", 1, 3},
               {"1899-01-01.trk", 0, -1},         {"2101-01-01.trk", 0, -1},
               {"vuelo 2010.trk", 0, -1},         {"2010", 1, -1},
               {"2010-03-07 vuelo.trk", 3, -1}};
  for (const Caso& c : casos)
    EXPECT_EQ(TManagerFiles::GetLevelFechaValue(c.nombre, c.profundidad), c.valor)
        << c.nombre << " " << c.profundidad;
}

TEST(ManagerFiles, ALoadedTrackIsNotListedAgain) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("cargado.trk"), "x");
  varno_test::WriteFile(dir.file("libre.trk"), "x");
  // The main element answers for the document, as the viewer does.
  struct Principal : TElementoGPS {
    Principal() : TElementoGPS(TIPO_OBJ_VISOR, nullptr) {}
    TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& f) override {
      return doc->Busca_Elemento_GPS_nom(f);
    }
    TDatos_Varnoxis* doc = nullptr;
  } principal;
  TDatos_Varnoxis d(&principal);
  // The document needs the main element to be built and the main element needs the document to
  // answer, so the pointer is set in a second step. It has to be in place before the root looks
  // for loaded files, as the search goes through doc.
  principal.doc = &d;
  auto* v = volgps_prueba::Crea(nullptr);
  tracks_prueba::Llena(*v, {{40, 2, 0, tracks_prueba::k2020}, {40.001, 2, 0, tracks_prueba::k2020 + 10}});
  // The track gets the full path of the file, which is how the listing recognises it as already
  // loaded.
  volgps_prueba::nombre(*v) = dir.file("cargado.trk").c_str();
  ASSERT_TRUE(d.Anyade_Objeto(volgps_prueba::Elem(*v)));

  TManagerFilesMain raiz(&d.vuelos, TIPO_OBJ_TRACK);
  raiz.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> l(10, 10, false);
  raiz.ObtenHijos_MF(l, true);
  EXPECT_EQ(Nombres_Files(l), std::vector<std::string>{"libre.trk"});
  // Shown with duplicates, its node knows the loaded track.
  raiz.oculta_duplicados = false;
  TManagerFiles* h = Hijo(raiz, "cargado.trk");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->elemento, volgps_prueba::Elem(v));
}

TEST(ManagerFiles, ListingRescansAfterTwentySecondsAndKeepsExpandedFolders) {
  varno_test::TempDir dir;
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("sub") + "'").status, 0);
  // The files are 2011-02-11 to 2011-02-21. Eleven of them are enough to be grouped, which gives
  // the node 2011 used below.
  for (int d = 1; d <= 11; d++)
    varno_test::WriteFile(dir.file("2011-02-" + std::to_string(10 + d) + ".trk"), "x");
  TManagerFilesMain raiz(nullptr, TIPO_OBJ_TRACK);
  raiz.ScanDataTree(dir.path().c_str());
  TManagerFiles* sub = Hijo(raiz, "sub");
  TManagerFiles* anyo = Hijo(raiz, "2011");
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(anyo, nullptr);
  sub->flags |= TManagerFiles::FLAG_EXPANDIDO;
  anyo->flags |= TManagerFiles::FLAG_EXPANDIDO;

  varno_test::WriteFile(dir.file("nuevo.trk"), "x");
  // Moves the time of the scan back instead of waiting. One second is left before the limit of 20,
  // which the two calls below have to fit in.
  raiz.hora_escaneo.SetSegs1970(raiz.hora_escaneo.Segs1970() - 19);
  EXPECT_EQ(Hijo(raiz, "nuevo.trk"), nullptr);  // within 20 s: the same nodes
  // The same pointer, not just the same name, shows that the tree was not built anew.
  EXPECT_EQ(Hijo(raiz, "sub"), sub);

  // Now 21 seconds in all, so the next listing scans the folder again.
  raiz.hora_escaneo.SetSegs1970(raiz.hora_escaneo.Segs1970() - 2);
  EXPECT_NE(Hijo(raiz, "nuevo.trk"), nullptr);
  for (const char* n : {"sub", "2011"}) {
    TManagerFiles* h = Hijo(raiz, n);
    ASSERT_NE(h, nullptr) << n;
    // The flag has to survive both for a real folder and for a date group, which exists only in
    // the tree.
    EXPECT_TRUE(h->flags & TManagerFiles::FLAG_EXPANDIDO) << n;
  }
  // Taken back: a second rescan finds the folders collapsed unless expanded again.
  Hijo(raiz, "sub")->flags &= (uint8_t)~TManagerFiles::FLAG_EXPANDIDO;
  Hijo(raiz, "2011")->flags &= (uint8_t)~TManagerFiles::FLAG_EXPANDIDO;
  // The rescan set a new time, so the whole 21 seconds are taken off again. The flag must come
  // from the last state of the node: a folder collapsed since then stays collapsed.
  raiz.hora_escaneo.SetSegs1970(raiz.hora_escaneo.Segs1970() - 21);
  EXPECT_FALSE(Hijo(raiz, "sub")->flags & TManagerFiles::FLAG_EXPANDIDO);
  EXPECT_FALSE(Hijo(raiz, "2011")->flags & TManagerFiles::FLAG_EXPANDIDO);
}

TEST(ManagerFiles, FolderLinksBackUpTheTreeAreNotEntered) {
  varno_test::TempDir dir;
  // a/arriba leads back to the top folder, b is another way into a.
  const std::string orden = "mkdir '" + dir.file("a") + "' && ln -s '" + dir.path() + "' '" +
                            dir.file("a/arriba") + "' && ln -s '" + dir.file("a") + "' '" + dir.file("b") + "'";
  ASSERT_EQ(varno_test::Run(orden).status, 0);
  varno_test::WriteFile(dir.file("raiz.trk"), "x");
  varno_test::WriteFile(dir.file("a/dentro.trk"), "x");
  TManagerFilesMain raiz(nullptr, TIPO_OBJ_TRACK);
  raiz.ScanDataTree(dir.path().c_str());
  VectorP<TElementoGPS> planos(10, 10, false);
  // Without a check on links this listing would go round for ever: a holds arriba, which leads
  // back to the top folder, which holds a.
  raiz.ObtenHijos_MF(planos, false);
  // Through a and through its link b, the folder is entered once.
  EXPECT_EQ(Nombres_Files(planos), (std::vector<std::string>{"dentro.trk", "raiz.trk"}));
  TManagerFiles* a = Hijo(raiz, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(Hijo(raiz, "b"), nullptr);  // a linked folder is a folder
  VectorP<TElementoGPS> en_a(10, 10, false);
  a->ObtenHijos_MF(en_a, true);
  // The link arriba is left out of the list, as it points to a folder above a. The link b is
  // listed because it does not lead upwards.
  EXPECT_EQ(Nombres_Files(en_a), std::vector<std::string>{"dentro.trk"});
}

TEST(ManagerFiles, TheRecordedTracksFolderShowsOnlyUnderTheTrackRoot) {
  varno_test::TempDir dir;
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("grabados") + "'").status, 0);
  // Config is shared by the whole program, so its two values are kept here and put back at the
  // end. The loop uses EXPECT and not ASSERT, since a return in the middle would leave them
  // changed for the tests that follow.
  const DString antes_carpeta = Config.directorios.Recorded_Tracks3.Get();
  const bool antes_ocultar = Config.directorios.Hide_Recorded_Tracks.Get();
  Config.directorios.Recorded_Tracks3.SetValorStr((dir.file("grabados") + "/").c_str(), false);
  struct Caso {
    TTipoObjetoGPS tipo;
    bool ocultar, mostrada;
  } casos[] = {
      {TIPO_OBJ_TRACK, false, true}, {TIPO_OBJ_TRACK, true, false}, {TIPO_OBJ_BALIZAS, false, false}};
  for (const Caso& c : casos) {
    // Set before the root is made and scanned, so that the scan finds the value of this case.
    Config.directorios.Hide_Recorded_Tracks.SetValorStr(c.ocultar ? "1" : "0", false);
    TManagerFilesMain raiz(nullptr, c.tipo);
    raiz.ScanDataTree(dir.path().c_str());
    // The folder really is inside the scanned one. It shows under a track root unless the setting
    // hides it, and under a waypoint root it does not show even with the setting off.
    EXPECT_EQ(Hijo(raiz, "grabados") != nullptr, c.mostrada) << c.tipo << " " << c.ocultar;
  }
  Config.directorios.Recorded_Tracks3.SetValorStr(antes_carpeta.c_str(), false);
  Config.directorios.Hide_Recorded_Tracks.SetValorStr(antes_ocultar ? "1" : "0", false);
}

TEST(ManagerFiles, MenusByRootAndDevice) {
  struct Caso {
    bool restringido, dispositivo_sin_carpetas, fichero;
    // A file has 597 and 598, which a folder lacks. 2609 goes away when the device does not let
    // its folders be browsed. A restricted root leaves 597 on files and nothing on folders.
    std::vector<int> comandas;
  } casos[] = {{false, false, true, {597, 598, 2609, 151}},
               {true, false, true, {597}},
               {false, true, true, {597, 598, 151}},
               {false, false, false, {2609, 151}},
               {true, false, false, {}}};
  for (const Caso& c : casos) {
    DispositivoSinCarpetas dispositivo;
    TManagerFilesMain raiz(c.dispositivo_sin_carpetas ? &dispositivo : nullptr, TIPO_OBJ_RUTA);
    raiz.restringido = c.restringido;
    TManagerFiles nodo(&raiz, &raiz);
    nodo.tipo_nodo = c.fichero ? TManagerFiles::NODO_FICHERO : TManagerFiles::NODO_CARPETA;
    TVectorComandas menu;
    nodo.SetMenuPopup(menu, CMENU_NINGUNO, 0);
    EXPECT_EQ(Comandas_Files(menu), c.comandas) << c.restringido << c.dispositivo_sin_carpetas << c.fichero;
    TCampos campos;
    nodo.Obten_Campos_Props(campos);
    // A restricted root also takes away the one property field.
    EXPECT_EQ(campos.Numero(), c.restringido ? 0 : 1);
  }
}

TEST(ManagerFiles, DropsGoToTheOwningListUnlessReadOnly) {
  ListaPropietaria lista;
  TManagerFilesMain raiz(&lista, TIPO_OBJ_TRACK);
  TManagerFiles carpeta(&raiz, &raiz), fichero(&raiz, &carpeta), grupo(&raiz, &carpeta);
  carpeta.tipo_nodo = TManagerFiles::NODO_CARPETA;
  grupo.tipo_nodo = TManagerFiles::NODO_GRUPO_FECHAS;
  fichero.tipo_fichero = TIPO_OBJ_TRACK;
  // A second root of another kind, whose node brings a route file to be refused by the track
  // folders.
  TManagerFilesMain otra(nullptr, TIPO_OBJ_RUTA);
  TManagerFiles ruta(&otra, &otra);
  ruta.tipo_fichero = TIPO_OBJ_RUTA;
  TElementoGPS track(TIPO_OBJ_TRACK, nullptr), baliza(TIPO_OBJ_BALIZA, nullptr);

  EXPECT_TRUE(carpeta.Aceptas_Drag(fichero, true));
  EXPECT_TRUE(raiz.Aceptas_Drag(track, true));
  // The second argument alone makes the difference here: the same track on the same folder is
  // refused with false.
  EXPECT_FALSE(carpeta.Aceptas_Drag(track, false));
  EXPECT_FALSE(carpeta.Aceptas_Drag(ruta, true));
  EXPECT_FALSE(carpeta.Aceptas_Drag(baliza, true));
  EXPECT_FALSE(fichero.Aceptas_Drag(track, true));
  // A date group looks like a folder but is no place on the disk, so nothing can be dropped on it.
  EXPECT_FALSE(grupo.Aceptas_Drag(track, true));
  EXPECT_TRUE(fichero.Dragable(0, 0));
  EXPECT_FALSE(carpeta.Dragable(0, 0));
  EXPECT_TRUE(fichero.PermisoBorrarArchivo());
  EXPECT_FALSE(carpeta.PermisoBorrarArchivo());

  DString error;
  EXPECT_FALSE(carpeta.Inserta_Hijo(track, TPosInsertaHijo(), error));  // the list's answer
  EXPECT_EQ(lista.recibidos, std::vector<TElementoGPS*>{&track});
  raiz.flags |= FLAG_ELEM_SOLO_LECTURA;
  // Read only, the node answers true without asking the list, so true does not mean the track was
  // taken. The count below, still 1, is what shows it.
  EXPECT_TRUE(carpeta.Inserta_Hijo(track, TPosInsertaHijo(), error));
  EXPECT_EQ(lista.recibidos.size(), 1u);
  EXPECT_FALSE(carpeta.Aceptas_Drag(track, true));
  EXPECT_FALSE(fichero.PermisoBorrarArchivo());
  // Cleared first, so that the refusal below comes from acepta_drag alone.
  raiz.flags &= (uint8_t)~FLAG_ELEM_SOLO_LECTURA;
  raiz.acepta_drag = false;
  EXPECT_FALSE(carpeta.Aceptas_Drag(track, true));
}

TEST(ManagerFiles, ANodeWithoutRootListsNothing) {
  // The element factory makes such nodes.
  TManagerFiles nodo(nullptr, nullptr);
  nodo.tipo_nodo = TManagerFiles::NODO_CARPETA;
  // The node is a folder with a real path, so the empty list comes from the missing root and not
  // from a folder that cannot be read.
  nodo.nombre = "/tmp";
  VectorP<TElementoGPS> l(10, 10, false);
  EXPECT_EQ(nodo.ObtenHijos_MF(l, false), 0);
  TVectorComandas menu;
  EXPECT_FALSE(nodo.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  TElementoGPS track(TIPO_OBJ_TRACK, nullptr);
  EXPECT_FALSE(nodo.Aceptas_Drag(track, true));
  EXPECT_FALSE(nodo.Load());
}
