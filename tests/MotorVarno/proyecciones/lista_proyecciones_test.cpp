/*
 * Checks the registry of map projections, from its start-up with built-in classes and definition
 * files to its lookups, and the store that hands out shared projection handles. The registry tests
 * build a CarpetasProyecciones, which points two process-wide folders at temporary ones, and write
 * any definition files before calling Init, which loads them. Projections from files are expected
 * after the built-in ones, with kinds numbered from 100. Outside the full-table test, expected
 * counts start from the kinds that Crea_Proyeccion_Interna can really build, so they hold when
 * some are absent.
 */
#include "MotorVarno/proyecciones/lista_proyecciones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_latlon.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/TestSupport.h"

namespace {

// Points the program data folder and the application-data folder at two fresh folders for
// the life of the object; with_folder creates "projections" in the data one.
class CarpetasProyecciones {
 public:
  explicit CarpetasProyecciones(bool with_folder = true) {
    Carga_Tabla_Datums();
    const char* antes = std::getenv("VARNOXIS_DATA_DIR");
    // An unset variable and an empty one are different states, so the flag is kept beside the
    // text. The text is copied into a string because setenv below may invalidate the pointer from
    // getenv.
    habia_ = antes != nullptr;
    if (antes) datos_antes_ = antes;
    app_antes_ = TStringNomFitx::Ret_Path_AppData().c_str();
    setenv("VARNOXIS_DATA_DIR", datos_.path().c_str(), 1);
    TStringNomFitx::Set_this_Path_de_AppData(app_.path().c_str());
    // Without the folder, Init has no definition files to find and has to succeed with the
    // built-in kinds alone.
    if (with_folder) mkdir(carpeta().c_str(), 0700);
  }
  // The body runs before the members are destroyed, so both settings point back to their former
  // folders before the temporary ones go away. Two of these objects must not overlap unless they
  // end in reverse order, as nested scopes do.
  ~CarpetasProyecciones() {
    if (habia_) setenv("VARNOXIS_DATA_DIR", datos_antes_.c_str(), 1);
    else unsetenv("VARNOXIS_DATA_DIR");
    TStringNomFitx::Set_this_Path_de_AppData(app_antes_.c_str());
  }
  std::string carpeta() const { return datos_.path() + "/projections"; }
  // Needs the "projections" folder, so it is of use only when with_folder was true. Writing the
  // same name again replaces the earlier content.
  void Escribe(const std::string& nombre, const std::string& texto) const {
    varno_test::WriteFile(carpeta() + "/" + nombre, texto);
  }
  // The application-data folder, outside the one with the definitions, so a log written here does
  // not lie among them.
  const std::string& temp() const { return app_.path(); }

 private:
  varno_test::TempDir datos_, app_;
  bool habia_ = false;
  std::string datos_antes_, app_antes_;
};

// Tries to build each kind of the table and keeps those that give an object, in table order. The
// trial objects are freed at once; only the kinds are returned.
std::vector<EProyeccion> Tipos_Disponibles() {
  std::vector<EProyeccion> t;
  for (EProyeccion k : TListaProyecciones::tipos_internos) {
    std::unique_ptr<TProyeccionVirtual> p(Crea_Proyeccion_Interna(k));
    if (p) t.push_back(k);
  }
  return t;
}

// A full definition except for the NAME, which each test appends. The appended text may repeat a
// key, as PROJECTION=Nowhere does to spoil an otherwise valid file.
const char* const kTM = "VERSION=1\nPROJECTION=Transversal Mercator\nLON_ORIGIN=-3\nLAT_ORIGIN=0\n"
                        "SCALE_FACTOR=0.9996\nFN=0\nFE=500000\n";

}  // namespace

TEST(ListaProyecciones, FullBuiltInTableInItsOrder) {
  // Gathers every absent kind before failing, so one run names them all instead of stopping at the
  // first.
  std::string faltan;
  for (EProyeccion k : TListaProyecciones::tipos_internos) {
    std::unique_ptr<TProyeccionVirtual> p(Crea_Proyeccion_Interna(k));
    if (!p) faltan += " " + std::to_string(k);
  }
  ASSERT_TRUE(faltan.empty()) << "built-in projection kinds missing:" << faltan;

  CarpetasProyecciones carpetas(false);  // no "projections" folder at all
  TListaProyecciones lista;
  DString error;
  ASSERT_TRUE(lista.Init(error)) << error.c_str();
  // The index is the position in the registry and the value is the kind; the two differ. Kind 27
  // sits at position 14 and kind 14 at position 15, so a kind must go through PosVec_EProyeccion
  // before it is used as a position.
  const EProyeccion esperados[24] = {19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 27, 14, 18, 25, 26, 28, 29, 31, 32, 30};
  ASSERT_EQ(lista.Numero(), 24);
  for (int i = 0; i < 24; i++) {
    EXPECT_EQ(lista.GetEProyeccion(i), esperados[i]) << i;
    EXPECT_EQ(lista.PosVec_EProyeccion(esperados[i]), i);
    // An empty file name is what tells a built-in projection from one read from a file.
    EXPECT_TRUE(lista[i].archivo.strlen() == 0) << i;
  }
  // Neither the earth-centred kinds nor the degrees-only class are registered.
  for (EProyeccion k : {17, 23, 24}) EXPECT_EQ(lista.Proyeccion_Tipo(k), nullptr) << k;
  TProyeccionVirtual* albers = lista.Proyeccion_Nombre("albers conical");
  ASSERT_NE(albers, nullptr);
  EXPECT_EQ(albers->tipo, 25);
}

TEST(ListaProyecciones, LookupsByKindPositionAndName) {
  CarpetasProyecciones carpetas;
  TListaProyecciones lista;
  // Before start-up the registry knows nothing.
  EXPECT_EQ(lista.Numero(), 0);
  EXPECT_EQ(lista.Proyeccion_Tipo(2), nullptr);
  // A failed position search gives -1, as 0 is a valid position, while the searches for an object
  // give a null pointer.
  EXPECT_EQ(lista.PosVec_EProyeccion(2), -1);
  EXPECT_EQ(lista.Proyeccion_Nombre("Mercator"), nullptr);
  EXPECT_EQ(lista.Proyeccion_Config(), nullptr);

  DString error;
  ASSERT_TRUE(lista.Init(error)) << error.c_str();
  // Missing families close up: the kinds present keep the order of the table.
  std::vector<EProyeccion> tipos = Tipos_Disponibles();
  ASSERT_EQ(lista.Numero(), (int)tipos.size());
  for (int i = 0; i < lista.Numero(); i++) EXPECT_EQ(lista.GetEProyeccion(i), tipos[i]) << i;
  EXPECT_EQ(lista.GetEProyeccion(0), 19);
  EXPECT_EQ(lista.GetEProyeccion(3), 2);

  // A main name has to match as a whole, whatever its case: "MERCATOR" finds kind 2, but "Merc"
  // finds nothing.
  struct Caso {
    const char* nombre;
    EProyeccion tipo;  // -1: not found
  } casos[] = {
      {"Mercator", 2}, {"mercator", 2}, {"MERCATOR", 2}, {"UTM", 0}, {"utm", 0},
      {"lat/long", 1}, {"Automatic", 19}, {"transversal mercator", 3}, {"Elliptical Mercator", 30},
      {"Equirectangular", 29}, {"TRANSVERSE MERCATOR", -1}, {"Merc", -1}, {"", -1}, {"nowhere", -1},
  };
  for (const Caso& c : casos) {
    TProyeccionVirtual* p = lista.Proyeccion_Nombre(c.nombre);
    if (c.tipo < 0) {
      EXPECT_EQ(p, nullptr) << c.nombre;
    } else {
      ASSERT_NE(p, nullptr) << c.nombre;
      EXPECT_EQ(p->tipo, c.tipo) << c.nombre;
    }
  }
  // Alternative names of the built-in classes match anywhere inside.
  if (lista.PosVec_EProyeccion(25) >= 0) {
    // Checked only where kind 25 can be built. The assertion comes first because the next line
    // follows the pointer.
    ASSERT_NE(lista.Proyeccion_Nombre("albers conical"), nullptr);
    EXPECT_EQ(lista.Proyeccion_Nombre("albers conical")->tipo, 25);
  }
  EXPECT_STREQ(lista.NomProyeccion(3).c_str(), lista[3].Nombre_Trad().c_str());
  // These two queries take a position, not a kind, so the kind is converted first.
  EXPECT_TRUE(lista.Proyeccion_Publica(lista.PosVec_EProyeccion(2), true));
  EXPECT_TRUE(lista.Proyeccion_Con_Sistema_Publico(lista.PosVec_EProyeccion(0)));
  EXPECT_EQ(lista.Proyeccion_Tipo(100), nullptr);
  // Compares addresses: the lookup returns the registered object itself, not a copy, so a change
  // made through the pointer is a change to the registry. Kind 1 is at position 2.
  EXPECT_EQ(lista.Proyeccion_Tipo(1), &lista[2]);
  // One past the last position throws, unlike an unknown kind or name, which is answered with
  // null.
  EXPECT_ANY_THROW(lista.GetEProyeccion(lista.Numero()));

  // The display system setting picks the projection.
  EXPECT_EQ(lista.Proyeccion_Config()->tipo, 1);
  // The setting is read at each query, so the change shows without another Init.
  Ajuste_Set_Int("Coordenadas", "Sistema", 2);
  EXPECT_EQ(lista.Proyeccion_Config()->tipo, 2);
  // No registered projection has kind 57, so the answer is null even after a good start-up, and
  // callers have to allow for it.
  Ajuste_Set_Int("Coordenadas", "Sistema", 57);
  EXPECT_EQ(lista.Proyeccion_Config(), nullptr);
  Ajustes_Vacia_Memoria();
}

TEST(ListaProyecciones, OtherNamesMatchAnywhereIgnoringCaseAndAccents) {
  CarpetasProyecciones carpetas;
  // The two OTHER_NAMES lines add up: a later one does not replace the first, as "coast" and
  // "reseau" must both find the grid.
  carpetas.Escribe("VarnoTMProy_a.dat", "NAME=Grid A\nOTHER_NAMES=Réseau Côtier\nOTHER_NAMES=Coast grid\n");
  TListaProyecciones lista;
  DString error;
  ASSERT_TRUE(lista.Init(error)) << error.c_str();
  // "t gri" crosses the blank inside "Coast grid", which shows that the match ignores word limits.
  // "grid a" is the main name in another case.
  for (const char* n : {"reseau cotier", "RÉSEAU", "réseau côtier", "coast", "t gri", "grid a"}) {
    TProyeccionVirtual* p = lista.Proyeccion_Nombre(n);
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(p->tipo, 100) << n;
  }
  // The search text has to be contained in the name, not the reverse, so a longer word that begins
  // with "coast" fails.
  EXPECT_EQ(lista.Proyeccion_Nombre("coastal"), nullptr);
}

TEST(ListaProyecciones, DefinitionFilesRegisterInLoadOrder) {
  CarpetasProyecciones carpetas;
  std::string log_nombre = carpetas.temp() + "/proy.log";
  // The shared log is kept aside while a local one takes its place, so that the messages of Init
  // can be read back from a file.
  TRegistra* comun = TRegistra::Comun();
  TRegistra log(log_nombre.c_str(), true, true);
  TRegistra::SetComun(&log);

  // This family of files may leave out keys: there is no PROJECTION, scale or FN here and it still
  // loads. The VarnoProy_ files are stricter, as the one without FN below shows.
  carpetas.Escribe("VarnoTMProy_b.dat", "NAME=Local TM\nLON_ORIGIN=9\nFE=200000\n");
  carpetas.Escribe("VarnoTMProy_a.dat", "NAME=Bad TM\nUNIT=FEET\n");  // unknown key: logged, skipped
  carpetas.Escribe("VarnoProy_c.dat", std::string(kTM) + "NAME=Grid Feet\nUNIT=feet\nVERIF_POINT=N40,W3,500000,4427757\n");
  carpetas.Escribe("VarnoProy_d.dat", std::string(kTM) + "NAME=Wrong base\nPROJECTION=Nowhere\n");
  carpetas.Escribe("VarnoProy_e.dat", std::string(kTM) + "NAME=No equals\nthis line has none\n");
  carpetas.Escribe("VarnoProy_f.dat", std::string(kTM) + "NAME=Missing FN\n");  // rewritten below
  carpetas.Escribe("VarnoProy_f.dat", "VERSION=1\nPROJECTION=Transversal Mercator\nNAME=Missing FN\nLON_ORIGIN=1\n");
  // Keys and the name of the base projection are accepted in lower case.
  carpetas.Escribe("VarnoProy_g.dat",
                   "version=1\nprojection=lambert 2sp\nname=Cone\nlon_origin=3\nlat_origin=46.5\nscale_factor=1\n"
                   "fn=6600000\nfe=700000\nlat1=44\nlat2=49\n");
  // An unknown unit does not reject the file: it is registered in metres, unlike an unknown base
  // projection or a line without an equals sign.
  carpetas.Escribe("VarnoProy_h.dat", std::string(kTM) + "NAME=Metres\nUNIT=yards\n");

  TListaProyecciones lista;
  DString error;
  bool ok = lista.Init(error);
  // Put back before the first assertion, because a failed ASSERT leaves the function and the
  // shared pointer would then refer to a destroyed local log.
  TRegistra::SetComun(comun);
  ASSERT_TRUE(ok) << error.c_str();

  const int base = (int)Tipos_Disponibles().size();
  struct Esperado {
    const char* id;
    const char* archivo;
    EProyeccion tipo;
    TEnumUnidades unidad;
  } esperados[] = {
      {"Local TM", "VarnoTMProy_b.dat", 100, UNI_M},
      {"Grid Feet", "VarnoProy_c.dat", 101, UNI_PIE},
      {"Cone", "VarnoProy_g.dat", 102, UNI_M},
      {"Metres", "VarnoProy_h.dat", 103, UNI_M},
  };
  // Eight files are in the folder and four are refused: a, d, e and f.
  ASSERT_EQ(lista.Numero(), base + 4);
  for (int i = 0; i < 4; i++) {
    const Esperado& e = esperados[i];
    TProyeccionVirtual& p = lista[base + i];
    EXPECT_STREQ(p.Nombre_ID().c_str(), e.id) << i;
    EXPECT_STREQ(p.archivo.c_str(), e.archivo) << i;
    EXPECT_EQ(p.tipo, e.tipo) << i;
    EXPECT_EQ(p.offsets_proy.unidad_xy, e.unidad) << i;
    // A unit other than the metre also switches the offsets on; in metres they stay inactive.
    EXPECT_EQ(p.offsets_proy.activos, e.unidad != UNI_M) << i;
    // Projections from VarnoProy_ files must be marked as standard; the entry at 0, from the other
    // family, is exempt from this check.
    EXPECT_TRUE(p.estandar || i == 0) << i;
    EXPECT_EQ(lista.Proyeccion_Tipo(e.tipo), &p) << i;
  }
  auto* tm = dynamic_cast<TProyeccion_TM_File*>(&lista[base]);
  ASSERT_NE(tm, nullptr);
  EXPECT_DOUBLE_EQ(tm->datos_tm.lon0, 9);
  EXPECT_DOUBLE_EQ(tm->datos_tm.falso_este, 200000);
  // Each verification point is stored with a closing semicolon that the file does not contain.
  EXPECT_STREQ(lista[base + 1].puntos_verif.c_str(), "N40,W3,500000,4427757;");
  // The registered base projections are templates: they stay as they were.
  EXPECT_EQ(lista.Proyeccion_Nombre("Transversal Mercator")->tipo, 3);
  EXPECT_FALSE(lista.Proyeccion_Nombre("Transversal Mercator")->estandar);

  std::string texto = varno_test::ReadFile(log_nombre);
  EXPECT_NE(texto.find("Error reading TM proy:  VarnoTMProy_a.dat"), std::string::npos) << texto;
  // Only the refused file of the TM family leaves a message; refused VarnoProy_ files are skipped
  // without a trace in the log.
  EXPECT_EQ(texto.find("VarnoProy_"), std::string::npos) << texto;
}

TEST(ListaProyecciones, DuplicateIdentifiersAreReportedAndKept) {
  // The message gives the repeated identifier, then in brackets the file of the projection
  // registered first, then that of the repeated one. "UTM ()" has empty brackets because the first
  // is built in and has no file.
  struct Caso {
    std::vector<std::pair<std::string, std::string>> ficheros;
    const char* error;
  } casos[] = {
      {{{"VarnoProy_1.dat", "NAME=UTM\n"}},
       "Error: duplicated projections: UTM ()  (VarnoProy_1.dat) "},
      {{{"VarnoProy_1.dat", "NAME=Same\n"}, {"VarnoProy_2.dat", "NAME=Other\n"}, {"VarnoProy_3.dat", "NAME=Same\n"}},
       "Error: duplicated projections: Same (VarnoProy_1.dat)  (VarnoProy_3.dat) "},
      {{{"VarnoTMProy_1.dat", "NAME=Twice\n"}, {"VarnoProy_1.dat", "NAME=Twice\n"}},
       "Error: duplicated projections: Twice (VarnoTMProy_1.dat)  (VarnoProy_1.dat) "},
      // Identifiers compare byte by byte: case makes them different.
      {{{"VarnoProy_1.dat", "NAME=utm\n"}}, ""},
  };
  for (const Caso& c : casos) {
    CarpetasProyecciones carpetas;
    for (const auto& f : c.ficheros) {
      // The prefix decides the content: TM files stand on their own short text, while the others
      // need the whole of kTM to be accepted.
      bool tm = f.first.rfind("VarnoTMProy_", 0) == 0;
      carpetas.Escribe(f.first, tm ? f.second : std::string(kTM) + f.second);
    }
    TListaProyecciones lista;
    DString error;
    bool ok = lista.Init(error);
    // An empty expected message means that Init has to succeed.
    EXPECT_EQ(ok, c.error[0] == 0) << c.error;
    EXPECT_STREQ(error.c_str(), c.error);
    // Duplicates are reported but not dropped, so every file counts even when Init answers false.
    EXPECT_EQ(lista.Numero(), (int)(Tipos_Disponibles().size() + c.ficheros.size())) << c.error;
  }
  // The first registered of two duplicates answers the name.
  CarpetasProyecciones carpetas;
  carpetas.Escribe("VarnoProy_1.dat", std::string(kTM) + "NAME=UTM\n");
  TListaProyecciones lista;
  DString error;
  EXPECT_FALSE(lista.Init(error));
  EXPECT_EQ(lista.Proyeccion_Nombre("UTM")->tipo, 0);
  // The second UTM is hidden from the search by name but can still be reached through its own
  // kind.
  EXPECT_EQ(lista.Proyeccion_Tipo(100)->archivo, DString("VarnoProy_1.dat"));
}

TEST(GestorProyecciones, PrefilledPositionsAndSharedHandles) {
  Carga_Tabla_Datums();
  TGestorProyecciones g;
  // Three entries exist from the start, at fixed handles: 0 and 1 are both of kind 1, with 1 the
  // one in degrees, and 2 is Mercator.
  ASSERT_EQ(g.Numero(), 3);
  EXPECT_EQ(g[0].tipo, 1);
  EXPECT_EQ(g[1].tipo, 1);
  EXPECT_FALSE(g[1].usa_metros);
  EXPECT_EQ(g[2].tipo, 2);

  // A null projection is answered with handle 0 and adds no entry.
  EXPECT_EQ(g.Busca_o_Crea(nullptr), 0);
  TProyeccionLatLon grados;
  grados.SetUnidadMetros(false);
  EXPECT_EQ(g.Busca_o_Crea(grados), 1);
  TProyeccionMercator mercator;
  EXPECT_EQ(g.Busca_o_Crea(mercator), 2);
  EXPECT_EQ(g.Numero(), 3);

  TProyeccionLatLon metros;
  metros.SetUnidadMetros(true);
  TProyeccionUTM u31(31, true), otra31(31, true), u30(30, true);
  // Gets a new handle, so lat/long in metres equals neither of the prefilled entries of the same
  // kind.
  EXPECT_EQ(g.Busca_o_Crea(metros), 3);
  EXPECT_EQ(g.Busca_o_Crea(u31), 4);
  // A different object with equal parameters shares handle 4, while another zone, though of the
  // same kind, gets its own.
  EXPECT_EQ(g.Busca_o_Crea(otra31), 4);
  EXPECT_EQ(g.Busca_o_Crea(u30), 5);
  EXPECT_EQ(g.Busca_o_Crea(metros), 3);
  // The store keeps its own copy: the caller's object stays the caller's.
  EXPECT_NE(&g[4], static_cast<TProyeccionVirtual*>(&u31));
  // Offsets take part in the comparison.
  TProyeccionMercator pies;
  // Same class as the entry at 2, but the unit in feet makes it a separate projection with handle
  // 6.
  pies.offsets_proy.unidad_xy = UNI_PIE;
  pies.offsets_proy.activos = true;
  EXPECT_EQ(g.Busca_o_Crea(pies), 6);
  EXPECT_EQ(g[6].offsets_proy.unidad_xy, UNI_PIE);

  // The store receives the pointer itself and the test never deletes it. The new entry takes the
  // next handle, 7, so 8 is the first invalid one.
  g.Anyade(new TProyeccionUTM(12, false));
  EXPECT_EQ(g.Numero(), 8);
  EXPECT_EQ(g.Objeto(7).tipo, 0);
  EXPECT_ANY_THROW(g.Objeto(8));

  // The program's own store starts the same way.
  ASSERT_NE(GestorProyecciones, nullptr);
  // A lower bound, not an exact count: this store is global and other code in the same process may
  // have added entries. The handles of the prefilled ones do not move.
  EXPECT_GE(GestorProyecciones->Numero(), 3);
  EXPECT_EQ(GestorProyecciones->Busca_o_Crea(grados), 1);
  EXPECT_EQ(GestorProyecciones->Busca_o_Crea(mercator), 2);
}

TEST(ListaProyecciones, AzimuthalEqualAreaDefinitionsKeepTheClassName) {
  CarpetasProyecciones carpetas;
  const std::string base = "VERSION=1\nPROJECTION=Lambert AzimuthalEqualArea\nNAME=Europe\nLON_ORIGIN=10\n"
                           "LAT_ORIGIN=52\nSCALE_FACTOR=1\nFN=3210000\nFE=4321000\nLAT1=0\n";
  carpetas.Escribe("VarnoProy_1.dat", base + "LAT2=0\n");
  // Without LAT2 this file is refused, which is why only one entry is added to the built-in ones
  // below.
  carpetas.Escribe("VarnoProy_2.dat", base);  // the unused second parallel is still required
  TListaProyecciones lista;
  DString error;
  // The file's NAME is not taken: its identifier repeats the built-in class's.
  EXPECT_FALSE(lista.Init(error));
  // The name shown is that of the class, not "Europe", so any file based on this projection
  // collides with the built-in entry and makes Init answer false.
  EXPECT_STREQ(error.c_str(), "Error: duplicated projections: Lambert AzimuthalEqualArea ()  (VarnoProy_1.dat) ");
  EXPECT_EQ(lista.Numero(), (int)Tipos_Disponibles().size() + 1);
  TProyeccionVirtual* p = lista.Proyeccion_Tipo(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->archivo, DString("VarnoProy_1.dat"));
  TPuntoGrados g;
  // The entry works despite the reported error, and uses the origin from the file: x lies
  // 358200.55 west of the false easting 4321000 and y lies 210281.15 south of 3210000, which leads
  // from 10 E, 52 N to 5 E, 50 N. In the result, x is the longitude and y the latitude.
  ASSERT_TRUE(p->Proyeccion_a_Grados(vector3D(3962799.45, 2999718.85, 0), g, 0));
  EXPECT_NEAR(g.x, 5, 1e-6);
  EXPECT_NEAR(g.y, 50, 1e-6);
}
