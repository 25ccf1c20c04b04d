// The least address-index builder inside a written map: the python3 struct parser finds the
// index flag 2, every length mark filled and the POI position inside the file, and the
// map reader takes the countries and the POI position back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/routing/arbol_ternario.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"
#include "tests/mapfactory/geocode_prueba.h"
#include "MotorVarno/avisos/Callback_Warnings.h"

using namespace creador_test;

TEST(IndiceGeoCodesMPVFCreator, VersionsFrom24EndTheIndexWithThePOIs) {
  for (int v : {23, 24, 26}) {
    SCOPED_TRACE(v);
    Escritura w;
    TIndiceGeoCodesMPVFCreatorMinimo indice;
    // Each country is a list of names paired with an index into the map's languages: 0 is English
    // and 1 Catalan here. The reader further down gives back the first name of each country.
    indice.paises = {{{DString("Spain"), 0}, {DString("Espanya"), 1}}, {{DString("Andorra"), 0}}};
    w.c->indice_creador = &indice;
    w.c->version_formato = v;
    w.c->idiomas = {DString("English"), DString("Catalan")};
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    // The file's size bounds the POI position checked below.
    const int64_t tam = (int64_t)varno_test::ReadFile(w.fichero).size();

    varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                                              "/tests/MotorVarno/vectorial_fast/mpvf_layout.py --header " +
                                              w.fichero + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream in(r.output);
    std::string palabra;
    // The start values cannot pass the checks, so a parser that prints neither line fails the test
    // instead of passing by default.
    int flag = -1, marcas = -1;
    long long longitud = 0, pois = 0;
    while (in >> palabra) {
      // The parser's report is read word by word: "index" is followed by three numbers,
      // "placeholders" by one.
      if (palabra == "index") in >> flag >> longitud >> pois;
      if (palabra == "placeholders") in >> marcas;
    }
    EXPECT_EQ(marcas, 0) << "no length mark is left";
    EXPECT_EQ(flag, v >= 24 ? 2 : 1);
    // The block's least length is 12 bytes with the POIs and 8 without.
    EXPECT_GE(longitud, v >= 24 ? 12 : 8);
    if (v >= 24) {
      EXPECT_GT(pois, 0);
      EXPECT_LT(pois, tam);
    } else {
      // Before version 24 there is no POI section, and the parser gives -1 as its position.
      EXPECT_EQ(pois, -1);
    }

    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    ASSERT_TRUE(m.indice);
    // The map reader and the python parser must agree on the position, -1 included.
    EXPECT_EQ(m.indice->pos_pois, pois);
    ASSERT_EQ(m.paises.size(), 2u);
    EXPECT_STREQ(m.paises[0].c_str(), "Spain");
    EXPECT_STREQ(m.paises[1].c_str(), "Andorra");
    DString informe;
    // The writer that used the builder is destroyed first, so the report has to come from what the
    // builder itself holds.
    w.c.reset(new TMapaVectorialFastCreator(nullptr));
    indice.GetStats(informe);
    EXPECT_NE(std::string(informe.c_str()).find("Countries: 2"), std::string::npos) << informe.c_str();
  }
}

TEST(IndiceGeoCodesMPVFCreator, TheStartUpHookMakesOneForASourceWithAnAddressIndex) {
  Enlaza_Indice_GeoCodes_MPVF();
  int fuente = 0;
  // The source is an opaque address, and the address of an int will do: all that matters here is
  // whether it is null. No builder is set by hand, so an index in the file can only come from the
  // hook.
  for (void* indice : {(void*)nullptr, (void*)&fuente}) {
    Escritura w;
    w.c->indice_direcciones = indice;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    EXPECT_EQ(m.indice != nullptr, indice != nullptr);
  }
  // The factory outlives the test, so it is unhooked to keep later tests from getting an index
  // they did not ask for.
  Enlaza_Fabrica_Indice_MPVF(nullptr);
}

namespace {
// The order is west, south, east, north, in degrees.
TRectCoordf Caja(float w, float s, float e, float n) {
  TRectCoordf r;
  r.extremo_sw = vector2Df{w, s};
  r.extremo_ne = vector2Df{e, n};
  return r;
}
using geocode_prueba::Calles;
}  // namespace

// A country, two municipalities (one with a district), streets, a postcode and POIs written
// through the map writer in index versions 4 to 7, reopened lazily and read whole as a zone
// map does: names,
// prefixes, postcodes, POIs and positions answer the same in each.
TEST(IndiceGeoCodesMPVFCreator, ReopenedIndexAnswersAddressesInEveryVersion) {
  for (int v : {23, 24, 25, 26}) {
    SCOPED_TRACE(v);
    Escritura w;
    TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 1252);
    // The index version must be the one that belongs to the file format: formats 23 to 26 give
    // versions 4 to 7. The reopened map is checked against the same function.
    indice.version = TIndiceGeoCodesMPVF::GetVersion(v);
    indice.paises = {{{DString("Spain"), 0}}};
    // Anyade_Area takes a name, a level, the parent's number and a box, and returns the number by
    // which streets, postcodes and child areas refer to it. The country is added first because the
    // others need its number.
    const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(2, 41, 2.2f, 41.1f));
    const int girona = indice.Anyade_Area("Girona", 8, pais, Caja(2, 41, 2.1f, 41.1f));
    const int figueres = indice.Anyade_Area("Figueres", 8, pais, Caja(2.1f, 41, 2.2f, 41.1f));
    indice.Anyade_Area("Barri Vell", 9, girona, Caja(2.0f, 41.05f, 2.05f, 41.1f));
    // Three of the four names begin with "No", so a short prefix has to return several streets
    // while "Major" stays out.
    for (const char* n : {"Nou", "Nord", "Major", "Nou de la Rambla"}) indice.Anyade_Calle(girona, "Carrer", n, "", {});
    // The same name in the other municipality, but without a type word: the answer "Nou" instead
    // of "Carrer Nou" tells the two streets apart.
    indice.Anyade_Calle(figueres, "", "Nou", "", {});
    indice.Anyade_Postcode("17001", girona);
    indice.Anyade_POI("Cafe Central", 0x1A00, Grados(2.05, 41.05));
    indice.Anyade_POI("Cafe Nord", 0x1A05, Grados(2.06, 41.05));
    indice.Anyade_POI("Museu", 0x2F00, Grados(2.07, 41.05));
    w.c->indice_creador = &indice;
    w.c->version_formato = v;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();

    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    ASSERT_TRUE(m.indice);
    ASSERT_TRUE(m.HayInfoGeocoding());
    EXPECT_EQ(m.indice->version, TIndiceGeoCodesMPVF::GetVersion(v));
    // Four streets in Girona and one in Figueres.
    EXPECT_EQ(m.indice->numero_calles, 5);

    // The zone map's reading of the same block: every table read whole, no file kept.
    TMapaVectorial zona(nullptr);
    {
      TFicheroThreaded f;
      ASSERT_TRUE(f.Abre(TStringNomFitx(w.fichero.c_str()), mfLectura | mfBinario));
      // The zone map's reader starts behind the head of the block, which takes 8 bytes from
      // version 24 on and 4 before.
      ASSERT_TRUE(f.Posicionate64(m.indice->posicion + (v >= 24 ? 8 : 4)));
      ASSERT_TRUE(zona.Lee_Indice_Geocodes(f, e)) << e.c_str();
    }
    ASSERT_TRUE(zona.Indice_Zona());
    using Busqueda = std::function<void(TGeoCode&, VectorP<TGeoCode>&)>;
    // Both ways of reading are wrapped in the same signature, so one loop can put the same
    // questions to the map that reads from its file and to the index held whole in memory.
    const Busqueda perezosa = [&](TGeoCode& q, VectorP<TGeoCode>& r) {
      DString siguientes;
      TPuntoCoord p;
      m.Geocode_a_Coords(q, r, 0, 20, siguientes, p);
    };
    const Busqueda entera = [&](TGeoCode& q, VectorP<TGeoCode>& r) {
      DString siguientes;
      TPuntoCoord p;
      zona.Indice_Zona()->Geocode_a_Coords(q, r, 0, 20, siguientes, p);
    };
    for (int modo = 0; modo < 2; modo++) {
      const Busqueda& busca = modo ? entera : perezosa;
      SCOPED_TRACE(modo ? "whole" : "lazy");
      // The cases cover a prefix with several answers, a query in the other letter case, the same
      // street in another town, a postcode in place of the town, and a prefix that no street has.
      struct Caso {
        const char *ciudad, *calle, *postcode;
        std::set<std::string> calles;
      } casos[] = {
          {"Girona", "NO", "", {"Carrer Nou", "Carrer Nord", "Carrer Nou de la Rambla"}},
          {"GIRONA", "nou", "", {"Carrer Nou", "Carrer Nou de la Rambla"}},
          {"Figueres", "Nou", "", {"Nou"}},
          {"", "Major", "17001", {"Carrer Major"}},
          {"Girona", "Z", "", {}},
      };
      for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ciudad) + "/" + k.calle);
        TGeoCode q;
        q.pais = "Spain";
        q.ciudad = k.ciudad;
        q.calle = k.calle;
        q.postcode = k.postcode;
        VectorP<TGeoCode> r(10, 10, true);
        busca(q, r);
        EXPECT_EQ(Calles(r), k.calles);
      }
      // An area by the start of its name.
      TGeoCode q;
      q.pais = "Spain";
      // With no street given the query is for the area itself, and the first three letters of its
      // name are enough.
      q.ciudad = "Fig";
      VectorP<TGeoCode> r(10, 10, true);
      busca(q, r);
      ASSERT_GE(r.Numero(), 1);
      EXPECT_STREQ(r[0].ciudad.c_str(), "Figueres");
    }
    // A POI by a word of its name; the index keeps its place to 2^16 units (about 1 km).
    if (v >= 24) {
      TGeoCode q;
      q.pais = "Spain";
      q.poi_name = "CENTRAL";
      VectorP<TGeoCode> r(10, 10, true);
      DString siguientes;
      TPuntoCoord p = Grados(2.05, 41.05);
      m.Geocode_a_Coords(q, r, 0, 20, siguientes, p);
      ASSERT_GE(r.Numero(), 1);
      EXPECT_LT(Distancia(r[0].posicion, Grados(2.05, 41.05), DIST_CIRCULO_MAXIMO), 1300.0);
    }
    // POIs by type: a category with a zero low byte takes its whole family, 0x100 (not four
    // digits) every type.
    if (v >= 24) {
      // 0x1A00 ends in a zero byte and so takes in 0x1A05, which gives both cafes; 0x1A05 gives
      // its own one alone. The last case asks for a cafe among the 0x2F types and finds none. The
      // names come back in upper case although they were filed in mixed case.
      struct CasoPOI {
        int tipo;
        const char* nombre;
        std::set<std::string> hallados;
      } pois[] = {{0x1A00, "CAFE", {"CAFE CENTRAL", "CAFE NORD"}},
                  {0x1A05, "CAFE", {"CAFE NORD"}},
                  {0x100, "M", {"MUSEU"}},
                  {0x2F00, "CAFE", {}}};
      for (const CasoPOI& k : pois) {
        SCOPED_TRACE(k.tipo);
        TGeoCode q;
        q.pais = "Spain";
        q.poi_type = k.tipo;
        q.poi_name = k.nombre;
        VectorP<TGeoCode> r(10, 10, true);
        DString siguientes;
        TPuntoCoord p = Grados(2.05, 41.05);
        m.Geocode_a_Coords(q, r, 0, 20, siguientes, p);
        std::set<std::string> hallados;
        for (int i = 0; i < r.Numero(); i++)
          if (r.Existe(i)) hallados.insert(r[i].poi_name.c_str());
        EXPECT_EQ(hallados, k.hallados);
      }
    }
    // Reverse: a point in the district gives the municipality; one in the other municipality
    // its own name.
    for (auto [lon, ciudad] : {std::pair<double, const char*>{2.02, "Girona"}, {2.15, "Figueres"}}) {
      TGeoCode g;
      ASSERT_TRUE(m.indice->Coord_a_Geocode(Grados(lon, 41.07), g)) << ciudad;
      EXPECT_NE(std::string(g.ciudad.c_str()).find(ciudad), std::string::npos) << g.ciudad.c_str();
    }
  }
}

// An area of 12,000 streets fills more than one group: every street is counted, and its area
// element shows them all.
TEST(IndiceGeoCodesMPVFCreator, AnAreaOfTwelveThousandStreetsCountsThemAll) {
  Escritura w;
  TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 1252);
  indice.version = 7;
  indice.paises = {{{DString("Spain"), 0}}};
  const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(2, 41, 2.2f, 41.1f));
  const int grande = indice.Anyade_Area("Grande", 8, pais, Caja(2, 41, 2.1f, 41.1f));
  const int pequena = indice.Anyade_Area("Petita", 8, pais, Caja(2.1f, 41, 2.2f, 41.1f));
  // The names are long and all different, so the streets of this one area overflow a single group.
  for (int i = 0; i < 12000; i++) {
    std::string n = "Carrer llarg numero " + std::to_string(i) + " de la ciutat antiga";
    indice.Anyade_Calle(grande, "", n.c_str(), "", {});
  }
  // A second area with one street shows that the count belongs to its area and is not the total of
  // the index.
  indice.Anyade_Calle(pequena, "", "Sola", "", {});
  w.c->indice_creador = &indice;
  w.c->version_formato = 26;
  DString e;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  TMapaVectorialFast m(nullptr);
  Lee(w.fichero, m);
  ASSERT_TRUE(m.indice);
  // Without this check the test could pass with every street in one group and never cross from one
  // group to the next.
  EXPECT_GT(m.indice->numero_grupos, 1);
  EXPECT_EQ(m.indice->Cuenta_Calles(grande), 12000);
  EXPECT_EQ(m.indice->Cuenta_Calles(pequena), 1);
  TAreaElemGPS area(m.indice.get(), grande, nullptr);
  TCampos campos;
  area.Obten_Campos_Props(campos);
  // The field is looked up by its registered name; a negative result would mean that it is not
  // registered.
  const TEnumCampo calles = BuscaCampoRegistrado("IndexGC::nstreets");
  ASSERT_GE((int)calles, 0);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(area.Retorna_Val_Campo_Global2(calles, v, p));
  EXPECT_EQ(v.AsDouble(), 12000);

  // The areas read again: the old elements leave through the viewer's reference cancelling,
  // still whole when it runs.
  VectorP<TElementoGPS> hijos(4, 4, false);
  m.ObtenHijos_Adv(hijos, nullptr);
  // Asking for the map's children has built the area elements, so there is a root to be cancelled
  // below.
  ASSERT_TRUE(m.indice->area_raiz);
  // The callback has no captures, as a plain function pointer requires, so it reaches the list
  // through a static variable.
  static const TElementoGPS* anterior = nullptr;
  static std::vector<const TElementoGPS*> cancelados;
  // Only the address is kept. After the areas are cleared it serves for comparison and must not be
  // dereferenced.
  anterior = m.indice->area_raiz.get();
  cancelados.clear();
  int contexto = 0;
  TIndiceGeoCodesMPVF::Enlaza_Cancela_Referencias(
      [](void*, const TElementoGPS& e) {
        cancelados.push_back(&e);
        // Reading a member inside the callback requires the element to be still alive: the notice
        // has to come before the destruction.
        EXPECT_EQ(static_cast<const TAreaElemGPS&>(e).area, 0);
      },
      &contexto);
  m.indice->ClearAreas();
  m.indice->Lee_Areas();
  // The context's address identifies the hook to remove. It must go before the test ends, since
  // the context is a local variable.
  TIndiceGeoCodesMPVF::Desenlaza_Cancela_Referencias(&contexto);
  // Exactly one notice, and for the old root.
  EXPECT_EQ(cancelados, std::vector<const TElementoGPS*>{anterior});
  ASSERT_TRUE(m.indice->area_raiz);
  EXPECT_STREQ(m.indice->GetNombreArea(grande), "Grande");
}

// Every byte of a written index block damaged in turn: the map opens or fails with the index's
// error, and an index that opens still answers its searches.
TEST(IndiceGeoCodesMPVFCreator, EveryDamagedByteOfTheBlockOpensOrIsRefused) {
  Escritura w;
  TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 1252);
  indice.version = 7;
  indice.paises = {{{DString("Spain"), 0}}};
  const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(2, 41, 2.2f, 41.1f));
  const int girona = indice.Anyade_Area("Girona", 8, pais, Caja(2, 41, 2.1f, 41.1f));
  indice.Anyade_Calle(girona, "Carrer", "Nou", "", {});
  indice.Anyade_Postcode("17001", girona);
  w.c->indice_creador = &indice;
  w.c->version_formato = 26;
  DString e;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  int64_t desde = 0, hasta = 0;
  {
    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    ASSERT_TRUE(m.indice);
    // The damage is limited to the index block, from its position up to its length, so every
    // refusal has to name the index.
    desde = m.indice->posicion;
    hasta = desde + m.indice->longitud;
  }
  // The good bytes are kept in memory, and each turn starts from them: one byte is wrong at a
  // time.
  const std::string bueno = varno_test::ReadFile(w.fichero);
  ASSERT_LE(hasta, (int64_t)bueno.size());
  const std::string danado = w.dir.file("d.mpvf");
  int rechazados = 0;
  for (int64_t i = desde; i < hasta; i++) {
    std::string b = bueno;
    // 0x5A is not zero, so the exclusive or changes the byte whatever its value: 0x00 becomes 0x5A
    // and 0x5A becomes 0x00.
    b[(size_t)i] = (char)(b[(size_t)i] ^ 0x5A);
    varno_test::WriteFile(danado, b);
    TMapaVectorialFast m(nullptr);
    DString error;
    if (!m.Lee_Cabecera(TStringNomFitx(danado.c_str()), error, nullptr, nullptr, false)) {
      rechazados++;
      EXPECT_NE(std::string(error.c_str()).find("Error Reading the geocodes index"), std::string::npos)
          << i << ": " << error.c_str();
      continue;
    }
    // Damage may also leave a map that opens without an index; there is nothing to search then.
    if (!m.indice) continue;
    TGeoCode q;
    q.ciudad = "Girona";
    q.calle = "N";
    VectorP<TGeoCode> r(10, 10, true);
    DString siguientes;
    TPuntoCoord p;
    // The answers are not compared, as damaged data may give different ones. What counts is that
    // both searches come back.
    m.Geocode_a_Coords(q, r, 1, 20, siguientes, p);
    TGeoCode g;
    m.indice->Coord_a_Geocode(Grados(2.05, 41.05), g);
  }
  // At least one byte must be refused, otherwise the damage would not be reaching the reader.
  EXPECT_GT(rechazados, 0);
}

namespace {
// One road segment (id 5): three points along a parallel, 0.01 then 0.02 degrees apart.
struct RedUnTramo : TRedMapa {
  RedUnTramo() : TRedMapa(true, nullptr) {}
  bool GetPolilineaMapa(int& carretera, float, const TPuntoCoord&, const TPuntoCoord&, TPolilineaCoords& salida,
                        int) override {
    // An id other than 5 has no geometry, so an index asking for the wrong road gets nothing.
    if (carretera != 5) return false;
    // The two parts are unequal on purpose: halfway by length is 2.015, while the middle point
    // lies at 2.01. A place counted by points would differ from one measured along the line.
    for (double lon : {2.0, 2.01, 2.03}) salida.Anyade_Punto(Grados(lon, 41.0));
    return true;
  }
};
}  // namespace

// House numbers: the range of the number's parity, the place at its share of the segment's
// length measured along it, and number 0 at the start of the first range.
TEST(IndiceGeoCodesMPVFCreator, AHouseNumberLiesAtItsShareOfItsRange) {
  RedUnTramo red;
  TIndiceGeoCodesMPVFCreatorMinimo indice(&red, 1252);
  indice.version = 7;
  const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(2, 40.9f, 2.1f, 41.1f));
  const int girona = indice.Anyade_Area("Girona", 8, pais, Caja(2, 40.9f, 2.1f, 41.1f));
  TTramoCalle_v2 t;
  t.id_tramo = 5;
  t.id_nodo = 0;
  // Two ranges, each with its first and last number: 2 to 20 for the even side and 1 to 19 for the
  // odd side.
  const int16_t rangos[4] = {2, 20, 1, 19};
  std::copy(rangos, rangos + 4, t.num);
  indice.Anyade_Calle(girona, "", "Nou", "", {t});
  DString e;
  // The index is compiled in memory and searched directly, with no map file in between.
  ASSERT_TRUE(indice.Compila(e)) << e.c_str();
  struct Caso {
    int numero;
    double lon;  // the expected place along the parallel
  } casos[] = {{7, 2.0 + 0.03 / 3}, {4, 2.0 + 0.03 / 9}, {19, 2.03}, {0, 2.0}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.numero);
    TGeoCode q;
    q.pais = "SPAIN";
    q.ciudad = "Girona";
    q.calle = "Nou";
    q.streetnum = k.numero;
    VectorP<TGeoCode> r(4, 4, true);
    DString siguientes;
    TPuntoCoord p;
    ASSERT_GT(indice.Geocode_a_Coords(q, r, 1, 10, siguientes, p), 0);
    ASSERT_TRUE(r[0].posicion.Rellenado());
    // Half a metre is much less than the step between neighbouring numbers of one side, about 280
    // m here.
    EXPECT_LT(Distancia(r[0].posicion, Grados(k.lon, 41.0), DIST_CIRCULO_MAXIMO), 0.5)
        << TPuntoCoord::Decodifica(r[0].posicion.lon);
  }
}

// Reverse: a share of the segment gives the number at that share of its range (past the end,
// the last number) and the segment's municipality (the road's own name comes from the map's
// cells); a point in a region only gives the region's text and leaves the city alone; where
// municipalities overlap the first one answers.
TEST(IndiceGeoCodesMPVFCreator, AShareOfASegmentGivesItsHouseNumber) {
  RedUnTramo red;
  TIndiceGeoCodesMPVFCreatorMinimo indice(&red, 1252);
  indice.version = 7;
  const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(1, 40, 3, 42));
  const int girona = indice.Anyade_Area("Girona", 8, pais, Caja(2, 40.9f, 2.1f, 41.1f));
  indice.Anyade_Area("Salt", 8, pais, Caja(2.05f, 40.9f, 2.2f, 41.1f));  // overlaps Girona
  indice.Anyade_Area("Pirineu", 4, pais, Caja(1, 41.3f, 1.9f, 41.9f));     // a region, no municipality
  TTramoCalle_v2 t;
  t.id_tramo = 5;
  // The first range runs downwards, from 10 to 2, and the second is empty.
  const int16_t rangos[4] = {10, 2, 0, 0};
  std::copy(rangos, rangos + 4, t.num);
  indice.Anyade_Calle(girona, "", "Nou", "", {t});
  DString e;
  ASSERT_TRUE(indice.Compila(e)) << e.c_str();
  // A quarter of the way from 10 to 2 is 10 - 0.25 * 8 = 8. The share 1.5 lies beyond the segment
  // and is held at the last number, 2, instead of going on to -2.
  for (auto [fraccion, numero] : {std::pair<double, int>{0.25, 8}, {0.0, 10}, {1.5, 2}}) {
    SCOPED_TRACE(fraccion);
    TGeoCode g;
    DString texto;
    ASSERT_TRUE(indice.IdTramo_a_Geocode(Grados(2.01, 41.0), 5, fraccion, texto, g));
    EXPECT_EQ(g.streetnum, numero);
    EXPECT_NE(std::string(g.ciudad.c_str()).find("Girona"), std::string::npos) << g.ciudad.c_str();
  }
  TGeoCode g;
  g.ciudad = "untouched";
  // This point lies in the country and in the level 4 area alone. The region's text is filled in,
  // and a city that was already in the record has to survive.
  indice.Coord_a_Geocode(Grados(1.5, 41.5), g);
  EXPECT_STREQ(g.ciudad.c_str(), "untouched");
  EXPECT_NE(std::string(g.region.c_str()).find("> Pirineu"), std::string::npos) << g.region.c_str();
  // A point in the country alone has no area.
  TGeoCode fuera;
  // The point is inside the country's box and outside the other three.
  EXPECT_FALSE(indice.Coord_a_Geocode(Grados(2.5, 41.5), fuera));
  // Where two municipalities overlap, the first in the index answers.
  TGeoCode h;
  // Longitude 2.07 is in Girona (2.0 to 2.1) and in Salt (2.05 to 2.2). Girona was added first.
  ASSERT_TRUE(indice.Coord_a_Geocode(Grados(2.07, 41.0), h));
  EXPECT_STREQ(h.ciudad.c_str(), "Girona");
}

// The index of a map of one town of 1.5 km: its steps are a few 1e-7 degrees, and a point
// inside the town finds it; one outside finds nothing.
TEST(IndiceGeoCodesMPVFCreator, ATownOfAKilometreAndAHalfIsFoundInside) {
  TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 1252);
  indice.version = 7;
  // 0.018 degrees of longitude at latitude 41 and 0.0135 of latitude are both about 1.5 km. The
  // country has the same box, so the index has no wider area to take its scale from.
  const TRectCoordf pueblo = Caja(2.0f, 41.0f, 2.018f, 41.0135f);
  const int pais = indice.Anyade_Area("Spain", 0, 0, pueblo);
  indice.Anyade_Area("Sant Pol", 8, pais, pueblo);
  DString e;
  ASSERT_TRUE(indice.Compila(e)) << e.c_str();
  // One point near the middle and two just 0.0005 degrees inside opposite corners, where a
  // rounding of the box would lose them first.
  for (auto [lon, lat] : {std::pair<double, double>{2.009, 41.007}, {2.0005, 41.0005}, {2.0175, 41.013}}) {
    SCOPED_TRACE(lon);
    TGeoCode g;
    ASSERT_TRUE(indice.Coord_a_Geocode(Grados(lon, lat), g));
    EXPECT_STREQ(g.ciudad.c_str(), "Sant Pol");
  }
  TGeoCode fuera;
  // 2.03 lies 0.012 degrees east of the town's edge, about 1 km.
  EXPECT_FALSE(indice.Coord_a_Geocode(Grados(2.03, 41.007), fuera));
}

// A compiled map holding the streets as drawn roads, their network and the address index the
// network compiler files: a house number lies at its share of its road, not at the road's
// start, and the position gives back its street, number, town and postcode.
TEST(IndiceGeoCodesMPVFCreator, AHouseNumberAndItsPlaceGoBothWaysOnACompiledMap) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("m.mp"),
                        "[Countries]\nCountry1=Spain\n[END]\n[Regions]\nRegion1=Catalunya\nCountryIdx1=1\n[END]\n"
                        "[Cities]\nCity1=Barcelona\nRegionIdx1=1\n[END-Cities]\n"
                        "[POI]\nCity=Y\nData0=(41.03,2.105)\nCityIdx=1\n[END]\n");
  TMapaVectorial m(nullptr);
  m.nombre = TStringNomFitx(dir.file("m.mp").c_str());
  // The layer has to be marked as fit for routing for its lines to become roads of the network.
  // The writer's own layer gets the same mark below.
  m.cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
  const char* nombres[] = {"MAJOR", "MARINA"};
  Escritura w;
  w.lineas.clear();
  for (int i = 0; i < 2; i++) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->capa_id = 1;
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->nombre = nombres[i];
    l->Anyade_Punto(Grados(2.10 + 0.005 * i, 41.02));
    l->Anyade_Punto(Grados(2.10 + 0.005 * i, 41.04));
    TExtRoutingInfo& r = l->Act_Routing();
    // Both sides of the street name the same area id, the one that ties it to the city of the file
    // written above.
    r.lareaId = r.rareaId = 131073;
    r.numeros[0] = 1, r.numeros[1] = 99;
    r.lpostcode = "08001";
    r.polyid = 70 + i;  // the source's own ids, which the map does not carry
    m.cjto.Anyade(l);
    // The writer gets the same two ends as the map, so the stored network and the drawn roads
    // coincide.
    w.lineas.push_back({1, TIPO_LINEA_LINEA, {{2.10 + 0.005 * i, 41.02}, {2.10 + 0.005 * i, 41.04}}});
  }
  TIndiceGeoCodesMPVFCreatorMP b(nullptr, 1252, 1252);
  TRedCreator c;
  // The builder is attached before the network is compiled, because that run is what fills it with
  // areas and streets.
  c.indice = &b;
  c.version_indice = 7;
  TRedesMapa redes;
  redes.redes[0] = new TRedMapa(true, &redes.tmc);
  DString e;
  ASSERT_TRUE(c.Crea_InformacionRed(m, *redes.redes[0], nullptr, e, -1, 0.5, false, 1000, false)) << e.c_str();
  w.c->indice_creador = &b;
  w.c->redes = &redes;
  w.c->capas.Busca(1)->apta_routing = true;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  // The drawn roads in the order (and so with the ids) the network gave them, with their names.
  for (size_t i = 0; i < w.lineas.size(); i++) {
    TPolilineaCoords* l = new TPolilineaCoords(&w.cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = 1;
    l->nombre = nombres[i];
    for (auto [lon, lat] : w.lineas[i].pts) l->Anyade_Punto(Grados(lon, lat));
    w.cjto.Anyade_Linea(*l);
    // The position in the list is passed as the road's id. It must match the id the network gave
    // the same street, or a house number would be placed on the other road.
    w.c->Anyade_Poly_a_MPVF(w.cjto, *l, (int)i, 0, -1, -1, -1, static_cast<TDatosExtraAnyade*>(nullptr));
  }
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  // redes is declared after the writer and so is destroyed before it; the writer must not keep its
  // address.
  w.c->redes = nullptr;
  TMapaVectorialFast f(nullptr);
  Lee(w.fichero, f);
  ASSERT_TRUE(f.indice);
  ASSERT_TRUE(f.HayInfoRed());

  // Neither number is near an end of the range 1 to 99, so an answer at the road's start or end
  // would be hundreds of metres off.
  for (int numero : {25, 75}) {
    SCOPED_TRACE(numero);
    TGeoCode q;
    q.pais = "Spain";
    q.ciudad = "Barcelona";
    q.calle = "MARINA";
    q.streetnum = numero;
    VectorP<TGeoCode> r(4, 4, true);
    DString siguientes;
    TPuntoCoord p;
    f.Geocode_a_Coords(q, r, 1, 1, siguientes, p);
    ASSERT_GE(r.Numero(), 1);
    // The expected place by hand: number 25 is (25 - 1) / 98 of the 0.02 degrees, about 41.0249,
    // and 75 about 41.0351.
    const double lat = 41.02 + 0.02 * (numero - 1) / 98.0;
    // One number is worth about 23 m on this road, so 30 m allows for little more than one.
    EXPECT_LT(Distancia(r[0].posicion, Grados(2.105, lat), DIST_CIRCULO_MAXIMO), 30.0)
        << TPuntoCoord::Decodifica(r[0].posicion.lat);

    TGeoCode g;
    ASSERT_TRUE(f.Coords_a_Geocode(Grados(2.105, lat), 50, g, 16, 0, 1, -1));
    EXPECT_STREQ(g.calle.c_str(), "MARINA");
    EXPECT_NEAR(g.streetnum, numero, 1);
    EXPECT_STREQ(g.ciudad.c_str(), "Barcelona");
    EXPECT_STREQ(g.postcode.c_str(), "08001");
  }
}

// A seeded index of three countries, 200 municipalities of 100 streets (UTF-8 names, some
// accented), postcodes and 5,000 POIs, written in index versions 4 to 7 and reopened lazily:
// every street prefix asked in a municipality finds, among the names it starts, exactly what
// LC_ALL=C look finds in the python-normalised sorted name file, and every version answers
// the same as version 7.
TEST(IndiceGeoCodesMPVFCreator, ASeededIndexFindsEveryPrefixThatLookFinds) {
  // Some literals are split after an escape, as in "\xB1" "a": written together, the letter a
  // would be read as another hexadecimal digit.
  const char* palabras[] = {"Nou",    "Major",  "Mar",       "Sol",  "Pi",   "Roure", "Alzina",
                            "Riu",    "Font",   "Pont",      "Hort", "Forn", "Prat",  "Castell",
                            "Esgl\xC3\xA9sia", "Mol\xC3\xAD", "Pe\xC3\xB1" "a", "\xC3\x80vila", "G\xC3\xB6tzis"};
  const int np = (int)(sizeof palabras / sizeof *palabras);
  const int kMunicipios = 200, kCalles = 100;
  // A fixed seed makes streets and queries the same at each run, so a failure can be repeated.
  std::mt19937 azar(100);
  std::vector<std::vector<std::string>> calles((size_t)kMunicipios);
  // The running number at the end keeps the streets of a municipality distinct even when the two
  // random words repeat.
  for (int m = 0; m < kMunicipios; m++)
    for (int i = 0; i < kCalles; i++)
      calles[(size_t)m].push_back(std::string(palabras[azar() % np]) + " " + palabras[azar() % np] + " " +
                                  std::to_string(i));
  // The oracle: python normalises (NFKD, marks dropped, upper case) and sorts by bytes.
  varno_test::TempDir dir;
  std::string crudo;
  // Adding 1000 gives every municipality four digits, so the key "1012|" cannot be the start of
  // another one's line.
  for (int m = 0; m < kMunicipios; m++)
    for (const std::string& c : calles[(size_t)m]) crudo += std::to_string(1000 + m) + "|" + c + "\n";
  varno_test::WriteFile(dir.file("crudo.txt"), crudo);
  varno_test::RunResult py = varno_test::Run(
      std::string(varno_test::Python()) +
      " -c \"import sys,unicodedata\nn=lambda l:''.join(c for c in unicodedata.normalize('NFKD',l) if not "
      "unicodedata.combining(c)).upper()\nls=sorted(set(n(l).encode() for l in "
      "open(sys.argv[1],encoding='utf-8').read().splitlines()))\nopen(sys.argv[2],'wb').write(b''.join(l+b'\\n' "
      "for l in ls))\" " +
      dir.file("crudo.txt") + " " + dir.file("nombres.txt") + " 2>&1");
  ASSERT_EQ(py.status, 0) << py.output;
  // Prefixes of 1 to 5 letters of the normalised names (ASCII once normalised).
  std::vector<std::pair<int, std::string>> consultas;
  {
    std::istringstream in(varno_test::ReadFile(dir.file("nombres.txt")));
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    // Each query is cut from a name that exists: the number before the bar goes back to 0 to 199,
    // and 1 to 5 letters after the bar form the prefix. It may end in a blank, as "PI " does.
    for (int i = 0; i < 300; i++) {
      const std::string& l = lineas[azar() % lineas.size()];
      const size_t barra = l.find('|');
      consultas.emplace_back(std::stoi(l.substr(0, barra)) - 1000, l.substr(barra + 1, 1 + azar() % 5));
    }
  }
  std::string lista;
  for (auto& [m, p] : consultas) lista += std::to_string(1000 + m) + "|" + p + "\n";
  varno_test::WriteFile(dir.file("prefijos.txt"), lista);
  // look searches by binary division, and LC_ALL=C makes it use the byte order in which python
  // sorted the file. The empty IFS keeps a prefix's trailing blank. The dashes end every answer,
  // even one without lines.
  varno_test::RunResult look = varno_test::Run("while IFS= read -r p; do LC_ALL=C look -- \"$p\" " +
                                               dir.file("nombres.txt") + "; echo ---; done < " +
                                               dir.file("prefijos.txt") + " 2>&1");
  std::vector<std::set<std::string>> esperados(1);
  {
    std::istringstream in(look.output);
    for (std::string l; std::getline(in, l);) {
      if (l == "---")
        esperados.emplace_back();
      else
        esperados.back().insert(l.substr(l.find('|') + 1));
    }
    // The list starts with one empty set and every separator opens another, so one set too many is
    // left after the last answer.
    esperados.pop_back();
  }
  ASSERT_EQ(esperados.size(), consultas.size()) << look.output.substr(0, 500);
  size_t total = 0;
  for (const auto& e : esperados) total += e.size();
  // Guards against an oracle that finds next to nothing, with which the comparisons below would
  // mean little.
  ASSERT_GT(total, 3 * consultas.size()) << "look finds the names";

  std::vector<std::set<std::string>> v7;
  // Format 26, index version 7, goes first because its answers fill the list that the other three
  // are compared with.
  for (int v : {26, 23, 24, 25}) {
    SCOPED_TRACE(v);
    Escritura w;
    TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 65001);
    indice.version = TIndiceGeoCodesMPVF::GetVersion(v);
    const char* paises[] = {"Andorra", "Espanya", "Fran\xC3\xA7" "a"};
    indice.paises = {{{DString(paises[0]), 0}}, {{DString(paises[1]), 0}}, {{DString(paises[2]), 0}}};
    int pais[3];
    for (int p = 0; p < 3; p++) pais[p] = indice.Anyade_Area(paises[p], 0, 0, Caja(2, 41, 2.2f, 41.1f));
    for (int m = 0; m < kMunicipios; m++) {
      // The municipalities form a grid of 20 columns and 10 rows with a step of 0.01 degrees:
      // number 37 is in column 17 of row 1, at 2.17 and 41.01.
      const float x = 2.0f + 0.01f * (float)(m % 20), y = 41.0f + 0.01f * (float)(m / 20);
      // The country goes by the remainder of the number by 3, and the queries below must name it
      // by the same rule.
      const int a = indice.Anyade_Area(("Municipi " + std::to_string(m)).c_str(), 8, pais[m % 3],
                                       Caja(x, y, x + 0.01f, y + 0.01f));
      for (const std::string& c : calles[(size_t)m]) indice.Anyade_Calle(a, "", c.c_str(), "", {});
      indice.Anyade_Postcode(std::to_string(17000 + m).c_str(), a);
      for (int i = 0; i < 25; i++)
        indice.Anyade_POI(("Lloc " + std::to_string(m) + " " + std::to_string(i)).c_str(), 0x2F00 + i % 4,
                          Grados(x + 0.0004 * i, y + 0.005));
    }
    w.c->indice_creador = &indice;
    w.c->version_formato = v;
    // The names are UTF-8, and the builder, the map and the queries must all carry the same code
    // page for the accented ones to match.
    w.c->codepage = 65001;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    TMapaVectorialFast mapa(nullptr);
    Lee(w.fichero, mapa);
    ASSERT_TRUE(mapa.indice);
    // 200 municipalities of 100 streets make 20,000.
    EXPECT_EQ(mapa.indice->numero_calles, kMunicipios * kCalles);
    for (size_t i = 0; i < consultas.size(); i++) {
      const auto& [m, prefijo] = consultas[i];
      SCOPED_TRACE(std::to_string(m) + " " + prefijo);
      TGeoCode q;
      q.codepage = 65001;
      q.pais = paises[m % 3];
      q.ciudad = ("Municipi " + std::to_string(m)).c_str();
      q.calle = prefijo.c_str();
      VectorP<TGeoCode> r(10, 10, true);
      DString siguientes;
      TPuntoCoord p;
      // The limit of 200 answers is twice the streets of a municipality, so no answer is cut
      // short.
      mapa.Geocode_a_Coords(q, r, 0, 2 * kCalles, siguientes, p);
      std::set<std::string> hallados, empiezan;
      for (int k = 0; k < r.Numero(); k++) {
        if (!r.Existe(k)) continue;
        const DString n = TIndiceGeoCodesMPVF::Normaliza(r[k].calle_corta, 65001, true);
        // Two sets are kept. The index may also return streets that contain the prefix further on,
        // and look knows only those that begin with it, so the oracle is compared with the second
        // set and the versions among themselves with the first.
        hallados.insert(n.c_str());
        if (std::string(n.c_str()).rfind(prefijo, 0) == 0) empiezan.insert(n.c_str());
      }
      if (v == 26) {
        EXPECT_EQ(empiezan, esperados[i]);
        v7.push_back(hallados);
      } else {
        EXPECT_EQ(hallados, v7[i]);
      }
    }
    // A postcode names its municipality; from version 5 a POI answers by its name.
    TGeoCode q;
    q.codepage = 65001;
    q.pais = paises[1];
    // Postcode 17037 belongs to municipality 37, and 37 % 3 = 1 makes its country the second one.
    q.postcode = "17037";
    q.calle = calles[37][0].substr(0, 3).c_str();
    VectorP<TGeoCode> r(10, 10, true);
    DString siguientes;
    TPuntoCoord p;
    EXPECT_GT(mapa.Geocode_a_Coords(q, r, 0, 2 * kCalles, siguientes, p), 0);
    // Index version 4, format 23, holds no POIs to ask for.
    if (v >= 24) {
      TGeoCode poi;
      poi.codepage = 65001;
      poi.poi_name = "LLOC 123 7";
      VectorP<TGeoCode> s(10, 10, true);
      mapa.Geocode_a_Coords(poi, s, 0, 10, siguientes, p);
      ASSERT_GE(s.Numero(), 1);
      EXPECT_STREQ(s[0].poi_name.c_str(), "LLOC 123 7");
    }
  }
}

namespace {
// Named roads meeting at four nodes along a parallel; the street's last segment (road 12)
// leads from node 2 to node 3.
struct RedCruces : TRedMapa {
  RedCruces() : TRedMapa(true, nullptr) {}
  void GetAlternativasNodo(int nodo, TAlternativasRuta& a) override {
    // Roads by node number, with nothing at node 0. Road 11 touches nodes 1 and 2 and road 12
    // nodes 2 and 3; the remaining roads are the crossings.
    static const std::vector<std::pair<int, const char*>> vias[] = {
        {}, {{11, "Major"}, {20, "Nou"}, {21, "Sol"}}, {{11, "Major"}, {12, "Major"}, {22, "Nou"}, {23, "Riu"}},
        {{12, "Major"}, {24, "Pi"}}};
    a.Vacia();
    // A node outside 1 to 3 leaves the result empty. Node 9, where the crossing roads lead, is
    // such a dead end.
    if (nodo < 1 || nodo > 3) return;
    a.posicion = Grados(2.0 + 0.01 * nodo, 41.0);
    a.nodo = nodo;
    for (auto [tramo, nombre] : vias[nodo]) {
      TAlternativaRuta* x = new TAlternativaRuta();
      x->geometria.nombre = nombre;
      x->tramo = tramo;
      // Road 12 leads to node 3 from node 2 and back to node 2 from node 3. This is how the far
      // end of the street's last segment is reached.
      x->nodo_fin = tramo == 12 ? (nodo == 2 ? 3 : 2) : 9;
      a.Anyade(x);
    }
  }
};
}  // namespace

// Crossings: "*" lists every named road meeting the street at its nodes and at the far end of
// its last segment, once per name, at the meeting node; a typed text then picks from that list.
TEST(IndiceGeoCodesMPVFCreator, TheCrossingsOfAStreetAreItsMeetingRoads) {
  RedCruces red;
  TIndiceGeoCodesMPVFCreatorMinimo indice(&red, 1252);
  indice.version = 7;
  const int pais = indice.Anyade_Area("Spain", 0, 0, Caja(1, 40, 3, 42));
  const int girona = indice.Anyade_Area("Girona", 8, pais, Caja(2, 40.9f, 2.1f, 41.1f));
  TTramoCalle_v2 a, b;
  // The segments name nodes 1 and 2 only. Node 3, where "Pi" crosses, is not filed and has to be
  // found by following road 12.
  a.id_tramo = 11, a.id_nodo = 1;
  b.id_tramo = 12, b.id_nodo = 2;
  indice.Anyade_Calle(girona, "", "Major", "", {a, b});
  // Of the crossing roads only "Nou" is also a street of the index, so the names of the others
  // must come from the network.
  indice.Anyade_Calle(girona, "", "Nou", "", {});
  DString e;
  ASSERT_TRUE(indice.Compila(e)) << e.c_str();
  auto Cruce = [&](const char* texto, int max, VectorP<TGeoCode>& r) {
    TGeoCode q;
    q.pais = "SPAIN";
    q.ciudad = "Girona";
    q.calle = "Major";
    q.cross_street = texto;
    DString siguientes;
    TPuntoCoord p;
    return indice.Geocode_a_Coords(q, r, 0, max, siguientes, p);
  };
  VectorP<TGeoCode> r(10, 10, true);
  // Nou, Sol, Riu and Pi. "Nou" crosses at nodes 1 and 2 but counts once, and "Major" is not a
  // crossing of itself.
  ASSERT_EQ(Cruce("*", 10, r), 4);
  const std::set<std::string> todas = {"Nou", "Pi", "Riu", "Sol"};
  EXPECT_EQ(Calles(r), todas);
  for (int i = 0; i < r.Numero(); i++) {
    SCOPED_TRACE(r[i].calle.c_str());
    // The answer turns the query round: the crossing road is the street, and the street asked for
    // becomes the cross street.
    EXPECT_STREQ(r[i].cross_street.c_str(), "Major");
    // "Nou" is expected at node 1, the first of its two crossings; "Riu" is met at node 2 and "Pi"
    // at node 3.
    const int nodo = std::string(r[i].calle.c_str()) == "Pi" ? 3 : std::string(r[i].calle.c_str()) == "Riu" ? 2 : 1;
    EXPECT_EQ(r[i].posicion, Grados(2.0 + 0.01 * nodo, 41.0));
  }
  // A typed text selects by the start of the name in either letter case, and a blank lists
  // everything as "*" does. With a limit of 2 the count returned is still 4, and the list holds
  // two streets and the "..." entry.
  struct Caso {
    const char* texto;
    int max, cuenta;
    std::set<std::string> calles;  // "..." marks more than shown
  } casos[] = {{"no", 10, 1, {"Nou"}},  {"R", 10, 1, {"Riu"}},  {" ", 10, 4, todas},
               {"x", 10, 0, {}},        {"*", 2, 4, {}}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    VectorP<TGeoCode> s(10, 10, true);
    EXPECT_EQ(Cruce(k.texto, k.max, s), k.cuenta);
    if (k.max < k.cuenta) {
      // The limit does not count the "..." entry, so the list is one longer than the limit.
      ASSERT_EQ(s.Numero(), k.max + 1);
      EXPECT_STREQ(s[s.Numero() - 1].calle.c_str(), "...");
    } else {
      EXPECT_EQ(Calles(s), k.calles);
    }
  }
}

// Normalised keys equal python3's NFKD with the marks dropped, upper-cased.
TEST(IndiceGeoCodesMPVFCreator, NormalisedKeysMatchUnicodedata) {
  const std::vector<std::string> textos = {"\xC3\x91" "and\xC3\xBA",  "\xC3\x80vila",       "\xC3\x89sser i estar",
                                           "G\xC3\xB6tzis",           "\xC3\x87\xC3\xA0 i ll\xC3\xA0",
                                           "Pe\xC3\xB1" "a Ca\xC3\xB1" "ada", "plain Name 12", "\xC3\xBC" "ber"};
  std::string lista;
  for (const std::string& t : textos) lista += t + "\n";
  varno_test::TempDir dir;
  const std::string f = dir.file("textos.txt");
  varno_test::WriteFile(f, lista);
  varno_test::RunResult r = varno_test::Run(
      std::string(varno_test::Python()) +
      " -c \"import sys,unicodedata\nfor l in open(sys.argv[1],encoding='utf-8').read().splitlines():\n"
      " print(''.join(c for c in unicodedata.normalize('NFKD',l) if not unicodedata.combining(c)).upper())\" " +
      f + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  // python prints one line per text in the order given, so the lines pair up with the texts.
  for (const std::string& t : textos) {
    std::string esperado;
    std::getline(in, esperado);
    for (int cp : {65001, 1252}) {
      DString d(t.c_str());
      // The texts are written in UTF-8. For 1252 they are first converted to single bytes, and the
      // key must come out the same as from UTF-8.
      if (cp == 1252) d.SetCodepage(65001, 1252);
      const DString n = TIndiceGeoCodesMPVF::Normaliza(d, cp, true);
      EXPECT_EQ(std::string(n.c_str()), esperado) << t << " in " << cp;
    }
  }
}

// Stored name trees read by an independent python3 reader of the bit layout: every key comes
// back with its entry count, and the stored-tree searches answer for "*" and "?" patterns
// exactly the keys that fnmatch accepts.
namespace arbol_oracle {

// Serialises a tree into memory and returns its bytes, so that both readers work on the same data.
template <class T>
std::string Guarda(TernarySearchTree<T>& t, bool packed) {
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
  t.Serialize(f, packed);
  int n = 0;
  unsigned char* b = f.Cierra_Retornando_Ptr(n);
  // The string is built with an explicit length, because the bytes may include zeros.
  std::string s(reinterpret_cast<char*>(b), (size_t)n);
  // The buffer handed over on closing belongs to the caller.
  delete[] b;
  return s;
}

// Keys may contain blanks and bytes above 0x7F. In hexadecimal each one is a single plain word,
// which suits the reader's output and the comparison.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string h;
  // The loop variable has to be unsigned: 0xC9 as a signed char would be negative, and so would
  // its index into the digits.
  for (unsigned char c : s) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

struct Lectura {
  // Stays at -1 if the reader prints no count.
  int nodos = -1;
  std::map<std::string, int> claves;  // hex -> count
  std::map<std::string, std::set<std::string>> hallados;  // pattern hex -> keys hex
};

// Runs the python reader on the stored bytes with one pattern per line. It parses lines of three
// kinds: "nodes" with a count, "key" with a key and its number of entries, and "match" with a
// pattern followed by the keys found.
Lectura Lee_Con_Python(const std::string& arbol, int q, int b, const std::vector<std::string>& patrones) {
  varno_test::TempDir dir;
  const std::string fa = dir.file("arbol.bin"), fp = dir.file("patrones.txt");
  varno_test::WriteFile(fa, arbol);
  std::string p;
  for (const std::string& s : patrones) p += s + "\n";
  varno_test::WriteFile(fp, p);
  const varno_test::RunResult r =
      varno_test::Run(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                      "/tests/mapfactory/arbol_ternario_lee.py " + fa + " " + std::to_string(q) + " " +
                      std::to_string(b) + " " + fp + " 2>&1");
  // EXPECT and not ASSERT, as the ASSERT macros return without a value and this function has to
  // return one.
  EXPECT_EQ(r.status, 0) << r.output;
  Lectura l;
  std::istringstream in(r.output);
  std::string linea;
  while (std::getline(in, linea)) {
    std::istringstream w(linea);
    std::string tipo, a;
    w >> tipo;
    if (tipo == "nodes") w >> l.nodos;
    if (tipo == "key") {
      int n = 0;
      w >> a >> n;
      l.claves[a] = n;
    }
    if (tipo == "match") {
      w >> a;
      // Taking the reference creates the entry, so a pattern without any match is present with an
      // empty set.
      std::set<std::string>& s = l.hallados[a];
      std::string k;
      while (w >> k) s.insert(k);
    }
  }
  return l;
}

std::set<std::string> Busca(const std::string& arbol, const std::string& patron, bool packed) {
  TFicheroQRBdatos f(mfLectura | mfBinario, arbol.data(), (int)arbol.size());
  // This tree stays empty. The search walks the stored bytes through the file set in its data, not
  // nodes in memory.
  TernarySearchTree<AreaIdx> t;
  SearchData<AreaIdx> d;
  // A limit far above the 3000 keys, so that no result is cut.
  d.max = 1 << 20;
  d.file = &f;
  t.partialMatchSearch(patron.c_str(), d, packed);
  d.file = nullptr;
  EXPECT_FALSE(d.error) << d.texto_error.c_str();
  std::set<std::string> r;
  // The search sorts its results into exact and prefix matches. For this comparison only the union
  // counts.
  for (const auto& it : d.exact_matches) r.insert(Hex(it.key.c_str()));
  for (const auto& it : d.prefix_matches) r.insert(Hex(it.key.c_str()));
  return r;
}

TEST(IndiceGeoCodesMPVFCreator, PythonReadsEveryKeyAndFnmatchAgreesWithTheStoredSearch) {
  // Upper-case words with accented bytes (Latin-1), bytes above 0x7F and apostrophes.
  std::mt19937 rng(117);
  const std::string letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZ' \xc0\xc9\xd1\xd6\xdc\x80\xff";
  std::map<std::string, int> claves;
  TernarySearchTree<AreaIdx> t;
  for (int i = 0; i < 3000; i++) {
    std::string k;
    const int n = 1 + (int)(rng() % 9);
    for (int j = 0; j < n; j++) k += letras[rng() % letras.size()];
    // Distinct first entries: the search drops longer names whose first entry it has already.
    const int id = i * 50;
    // A repeated random key is skipped, so no key collects the entries of two turns.
    if (t.busca(k.c_str()) >= 0) continue;
    t.add(k.c_str(), AreaIdx(id));
    // A few keys with many entries take the series form.
    if (i % 97 == 0)
      for (int e = 0; e < 40; e++) t.add(k.c_str(), AreaIdx(id + 1 + e));
  }
  // The expected counts come from the tree before it is balanced and stored.
  for (auto& it : t.Items()) claves[Hex(it->key.c_str())] = (int)it->entries.size();
  std::vector<std::string> patrones = {"*", "?", "??", "A*", "*A", "*'*", "?\xc9*", "\xff*", "*E?", "L'*"};
  std::vector<std::string> lista;
  for (auto& it : t.Items()) lista.push_back(it->key.c_str());
  // Every turn derives three patterns from one key: a letter replaced by "?", a beginning followed
  // by "*" and an ending preceded by "*". As they come from existing keys, most have something to
  // find.
  for (int i = 0; i < 60; i++) {
    std::string k = lista[rng() % lista.size()];
    k[rng() % k.size()] = '?';
    patrones.push_back(k);
    patrones.push_back(k.substr(0, 1 + rng() % k.size()) + "*");
    patrones.push_back("*" + k.substr(rng() % k.size()));
  }
  // Balancing comes before storing, so the bytes under test are those of the balanced tree.
  t.buildBalancedTree();
  const std::string arbol = Guarda(t, true);
  Lectura l = Lee_Con_Python(arbol, 16, 20, patrones);
  EXPECT_EQ(l.claves, claves);
  for (const std::string& p : patrones) {
    const std::set<std::string> a = Busca(arbol, p, true), &b = l.hallados[Hex(p)];
    // The differences are collected in both directions, so the message tells which of the two
    // searches found the extra keys.
    std::string solo_a, solo_b;
    for (const std::string& k : a)
      if (!b.count(k)) solo_a += k + " ";
    for (const std::string& k : b)
      if (!a.count(k)) solo_b += k + " ";
    EXPECT_TRUE(solo_a.empty() && solo_b.empty()) << Hex(p) << ": only the search " << solo_a << "; only fnmatch " << solo_b;
  }
}

TEST(IndiceGeoCodesMPVFCreator, SmallStoredTreesHaveTheNodesTheLayoutSays) {
  // The empty tree is the four bytes of -1.
  TernarySearchTree<AreaIdx> vacio;
  EXPECT_EQ(Hex(Guarda(vacio, true)), "ffffffff");
  // "AB" then "A": A's node is shared and A's end hangs below B as its lo child.
  TernarySearchTree<AreaIdx> t;
  t.add("AB", AreaIdx(1));
  t.add("A", AreaIdx(2));
  const Lectura l = Lee_Con_Python(Guarda(t, true), 16, 20, {});
  // A, B and one end node for each of the two keys.
  EXPECT_EQ(l.nodos, 4);
  EXPECT_EQ(l.claves, (std::map<std::string, int>{{Hex("A"), 1}, {Hex("AB"), 1}}));
}

}  // namespace arbol_oracle

// The tree builder's index inside a written map: counties under two states, streets with house
// numbers and postcodes, also loaded into sqlite3; "street, county" and "street, postcode"
// queries through the reopened index answer the rows of the matching SELECTs (the reader
// finds a street by any part of its name).
TEST(IndiceGeoCodesMPVFCreator, TheTreeBuildersIndexAnswersWhatSqliteSelects) {
  std::mt19937 azar(37);
  const int kCondados = 40;
  // Several roots contain others, such as OAK in OAKLEY and PINE in PINEHURST, so a query for the
  // shorter one has to bring the longer ones as well.
  const char* raices[] = {"OAK", "OAKLEY", "ELM", "ELMWOOD", "MAPLE", "PINE", "PINEHURST", "CEDAR", "BIRCH", "ASH"};
  varno_test::TempDir dir;
  std::string filas;
  std::vector<std::string> zips;
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  TAreaAdmin_CRT pais;
  pais.nom = "USA";
  pais.nivel = 0;
  pais.id64 = 1;
  // The second argument is the id of the parent, 0 for the top. A parent has to be added before
  // its children, so the order is country, states, counties.
  ASSERT_TRUE(b.Anyade_Area(pais, 0));
  for (int s = 0; s < 2; s++) {
    TAreaAdmin_CRT estado;
    estado.nom = s ? "South" : "North";
    estado.nivel = 1;
    estado.id64 = 10 + s;
    ASSERT_TRUE(b.Anyade_Area(estado, 1));
  }
  for (int c = 0; c < kCondados; c++) {
    TAreaAdmin_CRT condado;
    condado.nom = ("County" + std::to_string(c)).c_str();
    condado.nivel = 8;
    condado.id64 = 37000 + c;
    // The counties form a grid of 10 columns and 4 rows with a step of 0.1 degrees.
    const float x = -84.0f + 0.1f * (float)(c % 10), y = 35.0f + 0.1f * (float)(c / 10);
    condado.rect.extremo_sw = {x, y};
    condado.rect.extremo_ne = {x + 0.1f, y + 0.1f};
    ASSERT_TRUE(b.Anyade_Area(condado, 10 + c % 2));
    const int n = 5 + (int)(azar() % 20);
    for (int i = 0; i < n; i++) {
      const std::string calle = std::string(raices[azar() % 10]) + std::to_string(azar() % 30);
      // Each county has ten postcodes to itself and uses up to three: county 39 has 27390 to
      // 27392. A postcode therefore belongs to a single county, and the LIMIT 1 of the script
      // below is not ambiguous.
      const std::string zip = std::to_string(27000 + c * 10 + (int)(azar() % 3));
      const int desde = 1 + (int)(azar() % 100);
      const vector2Df punto{x + 0.05f, y + 0.05f};
      // Both sides get the same county. The road id c * 1000 + i cannot repeat, as a county has at
      // most 24 streets. The two sides have ranges shifted by one, so one is odd and the other
      // even.
      ASSERT_TRUE(b.Anyade_Tramo(DString(calle.c_str()), DString(""), DString(""), 37000 + c, 37000 + c, c * 1000 + i, i,
                                 desde, desde + 20, desde + 1, desde + 21, DString(zip.c_str()), DString(""), 1, &punto));
      filas += "County" + std::to_string(c) + "|" + calle + "|" + zip + "\n";
      zips.push_back(zip);
    }
  }
  // No network compiler runs in this test, so the steps after filling are made by hand: the tree
  // is cleaned, the structure unified and only then compiled.
  b.CleanAdministrativeTree();
  b.UnificaEstructura();
  DString e;
  ASSERT_TRUE(b.Crea_Estructura_Compilada(e, 7)) << e.c_str();
  Escritura w;
  w.c->indice_creador = &b;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  TMapaVectorialFast m(nullptr);
  Lee(w.fichero, m);
  ASSERT_TRUE(m.indice);

  // 200 queries: a street prefix in a county, or in the county of a postcode.
  struct Consulta {
    std::string condado, zip, prefijo;
  };
  std::vector<Consulta> consultas;
  std::string texto;
  for (int i = 0; i < 200; i++) {
    Consulta q;
    const int c = (int)(azar() % kCondados);
    // Odd queries give a postcode and no county, even ones the reverse. The postcode is taken from
    // the filed rows, so the SELECT for its county always finds one.
    if (i % 2)
      q.zip = zips[azar() % zips.size()];
    else
      q.condado = "County" + std::to_string(c);
    q.prefijo = std::string(raices[azar() % 10]).substr(0, 1 + azar() % 5);
    texto += q.condado + "|" + q.zip + "|" + q.prefijo + "\n";
    consultas.push_back(q);
  }
  varno_test::WriteFile(dir.file("filas.txt"), filas);
  varno_test::WriteFile(dir.file("consultas.txt"), texto);
  // The postcode serves only to find the county. The streets then come from the whole county,
  // including those filed under its other postcodes. The "%" on both sides of the text matches it
  // anywhere in the name.
  const char* py =
      "import sqlite3,sys\n"
      "db=sqlite3.connect(':memory:')\n"
      "db.execute('CREATE TABLE s(county TEXT, street TEXT, zip TEXT)')\n"
      "db.executemany('INSERT INTO s VALUES(?,?,?)',[l.split('|') for l in open(sys.argv[1]).read().splitlines()])\n"
      "for l in open(sys.argv[2]).read().splitlines():\n"
      "  c,z,p=l.split('|')\n"
      "  if z: c=db.execute('SELECT county FROM s WHERE zip=? LIMIT 1',(z,)).fetchone()[0]\n"
      "  r=db.execute('SELECT DISTINCT street FROM s WHERE county=? AND street LIKE ? ORDER BY street',(c,'%'+p+'%'))\n"
      "  print(' '.join(x[0] for x in r))\n";
  varno_test::WriteFile(dir.file("q.py"), py);
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("q.py") + " " +
                                                  dir.file("filas.txt") + " " + dir.file("consultas.txt") + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  size_t halladas = 0;
  for (const Consulta& q : consultas) {
    std::string linea;
    // The script prints one line per query in the same order, and an empty line when nothing
    // matches.
    std::getline(in, linea);
    std::istringstream w2(linea);
    std::set<std::string> esperadas;
    for (std::string s; w2 >> s;) esperadas.insert(s);
    TGeoCode g;
    g.pais = "USA";
    g.ciudad = q.condado.c_str();
    g.postcode = q.zip.c_str();
    g.calle = q.prefijo.c_str();
    VectorP<TGeoCode> res(10, 10, true);
    DString siguientes;
    TPuntoCoord p;
    m.Geocode_a_Coords(g, res, 0, 100, siguientes, p);
    EXPECT_EQ(Calles(res), esperadas) << q.condado << q.zip << " " << q.prefijo;
    halladas += esperadas.size();
  }
  // Without this, two sides that both found nothing would agree.
  EXPECT_GT(halladas, 200u) << "the queries find streets";
  // Reverse: the middle of a county gives its name and its state.
  for (int c : {0, 7, 39}) {
    TGeoCode g;
    // The middle of county c by the same grid rule; odd counties were placed under South and even
    // ones under North.
    ASSERT_TRUE(m.indice->Coord_a_Geocode(Grados(-84.0 + 0.1 * (c % 10) + 0.05, 35.0 + 0.1 * (c / 10) + 0.05), g)) << c;
    EXPECT_STREQ(g.ciudad.c_str(), ("County" + std::to_string(c)).c_str());
    EXPECT_NE(std::string(g.region.c_str()).find(c % 2 ? "South" : "North"), std::string::npos) << g.region.c_str();
  }
}

// Area shapefiles written by ogr2ogr from python-made GeoJSON: a state and its counties by
// their "lareaId" and "rareaId" fields; malformed definitions and missing maps stop the tree
// with warning 12001.
TEST(IndiceGeoCodesMPVFCreator, RXAreaShapefilesMadeByOgr2ogrBuildTheTree) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "ogr2ogr (gdal-bin) missing";
  varno_test::TempDir dir;
  // The script writes a state, four counties and three city centres. "Nowhere" names a parent that
  // does not exist and "No id" has the id 0, so just two counties are fit for the tree.
  const char* py =
      "import json,sys\n"
      "def sq(x,y,d): return [[[x,y],[x,y+d],[x+d,y+d],[x+d,y],[x,y]]]\n"
      "def fc(fs): return {'type':'FeatureCollection','features':[{'type':'Feature','properties':p,"
      "'geometry':{'type':'Polygon','coordinates':g}} for p,g in fs]}\n"
      "d=sys.argv[1]\n"
      "json.dump(fc([({'NAME':'North Carolina','lareaId':37,'rareaId':0},sq(-84,33,10))]),open(d+'/a0.geojson','w'))\n"
      "json.dump(fc([({'NAME':'Ashe','lareaId':37009,'rareaId':37},sq(-81.7,36.2,0.5)),"
      "({'NAME':'Wake','lareaId':37183,'rareaId':37},sq(-78.9,35.5,0.5)),"
      "({'NAME':'Nowhere','lareaId':99001,'rareaId':99},sq(-80,35,0.1)),"
      "({'NAME':'No id','lareaId':0,'rareaId':37},sq(-80,34,0.1))]),open(d+'/a1.geojson','w'))\n"
      "pt=lambda p,x,y:({'type':'Feature','properties':p,'geometry':{'type':'Point','coordinates':[x,y]}})\n"
      "json.dump({'type':'FeatureCollection','features':[pt({'lareaId':37183,'lpostcode':'27601'},-78.6,35.7),"
      "pt({'lareaId':37183,'lpostcode':''},-78.7,35.7),pt({'lareaId':55555,'lpostcode':'99999'},-78.7,35.7)]},"
      "open(d+'/cc.geojson','w'))\n";
  varno_test::WriteFile(dir.file("mk.py"), py);
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("mk.py") + " " +
                                            dir.path() + " && cd " + dir.path() +
                                            " && ogr2ogr -f 'ESRI Shapefile' a0.shp a0.geojson && ogr2ogr -f 'ESRI "
                                            "Shapefile' a1.shp a1.geojson && ogr2ogr -f 'ESRI Shapefile' cc.shp "
                                            "cc.geojson 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  // The test never creates this map file. Its path serves to find the area maps, which lie in the
  // same folder.
  const TStringNomFitx mapa(dir.file("map.mpv").c_str());
  TIndiceGeoCodesMPVFCreatorRX b(nullptr, 1252, 1252);
  // Definitions are separated by commas, and each is a map name and a level: a0 gives the areas of
  // level 0 and a1 those of level 8.
  b.definiciones_areas = "a0|0,a1|8";
  b.mapa_centros = "cc";
  DString e;
  ASSERT_TRUE(b.CreateAdministrativeTree(nullptr, mapa, e)) << e.c_str();
  ASSERT_EQ(b.raiz.hijos.size(), 1u);
  EXPECT_STREQ(b.raiz.hijos[0]->nom.c_str(), "North Carolina");
  std::vector<std::string> condados;
  for (const auto& h : b.raiz.hijos[0]->hijos) condados.push_back(h->nom.c_str());
  EXPECT_EQ(condados, (std::vector<std::string>{"Ashe", "Wake"})) << "no parent, no id: no area";
  TAreaAdmin_CRT* wake = b.Busca_Area_Id64_f9(37183, 10);
  ASSERT_NE(wake, nullptr);
  EXPECT_EQ(wake->nivel, 8);
  // The box comes from the polygon: a square of 0.5 degrees from -78.9, 35.5, whose north edge is
  // at 36.0.
  EXPECT_NEAR(wake->rect.extremo_sw.x, -78.9, 1e-4);
  EXPECT_NEAR(wake->rect.extremo_ne.y, 36.0, 1e-4);
  EXPECT_TRUE(wake->poligono);
  // City centres: a postcode for its area; an empty one or an unknown area adds nothing.
  EXPECT_EQ(wake->zips.size(), 1u);
  EXPECT_EQ(wake->zips.count("27601"), 1u);

  // A trailing comma leaves an empty definition, the next two have a bar too few and a bar too
  // many, and the last is well formed but names a map that is not there.
  struct Caso {
    const char *definiciones, *texto;
  } casos[] = {{"a0|0,", "Incorrect administrative map definition "},
               {"a0", "Incorrect administrative map definition a0"},
               {"a0|0|1", "Incorrect administrative map definition a0|0|1"},
               {"zz|0", "Fichero no encontraro (index areas) "}};
  for (const Caso& c : casos) {
    TIndiceGeoCodesMPVFCreatorRX x(nullptr, 1252, 1252);
    x.definiciones_areas = c.definiciones;
    // The count of warnings goes on from earlier tests, so only its increase says something about
    // this call.
    const int antes = Numero_Avisos_Varnoxis();
    EXPECT_FALSE(x.CreateAdministrativeTree(nullptr, mapa, e)) << c.definiciones;
    EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
    EXPECT_EQ(Ultimo_Aviso_Codigo(), 12001);
    // rfind with position 0 tests whether the text begins this way; what follows, such as a file
    // path, is left open.
    EXPECT_EQ(std::string(Ultimo_Aviso_Texto().c_str()).rfind(c.texto, 0), 0u) << Ultimo_Aviso_Texto().c_str();
  }
}

// A grid of counties under a state and their streets, as shapefiles that ogr2ogr writes from
// python-made GeoJSON, the streets' house numbers, areas, postcodes and ids in their tables
// and in sqlite3: the network compiler fills the RX builder from them, and through the written
// map "street, county" and postcode queries answer the rows of the matching SELECTs, a road
// id and a point give the street's county and house number back. A trailing comma in the
// area definitions stops the compilation with warning 12001.
TEST(IndiceGeoCodesMPVFCreator, TheNetworkCompilerFillsTheRXIndexThatSqliteAgreesWith) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "ogr2ogr (gdal-bin) missing";
  varno_test::TempDir dir;
  // The script makes 20 counties in a grid of 5 by 4 and 8 streets in each, none touching another.
  // Of every three streets one has a 28xxx postcode and the others 27xxx. The "Q" lines carry a
  // query and its streets, the "R" lines a street's middle point, county and middle house number.
  const char* py =
      "import json,random,sqlite3,sys\n"
      "d=sys.argv[1]; R=random.Random(41)\n"
      "def sq(x,y,s): return [[[x,y],[x,y+s],[x+s,y+s],[x+s,y],[x,y]]]\n"
      "def fc(fs,t='Polygon'): return {'type':'FeatureCollection','features':[{'type':'Feature','properties':p,"
      "'geometry':{'type':t,'coordinates':g}} for p,g in fs]}\n"
      "names=['Alamance','Alexander','Anson','Ashe','Avery','Beaufort','Bertie','Bladen','Burke','Cabarrus',"
      "'Caldwell','Camden','Carteret','Caswell','Catawba','Chatham','Cherokee','Chowan','Clay','Cleveland']\n"
      "json.dump(fc([({'NAME':'North Carolina','lareaId':37,'rareaId':0},sq(-81,35,1.2))]),open(d+'/a0.geojson','w'))\n"
      "cs=[]; pts=[]; ss=[]; db=sqlite3.connect(':memory:')\n"
      "db.execute('CREATE TABLE s(county TEXT,street TEXT,zip TEXT,polyid INT,a INT,b INT,x REAL,y REAL)')\n"
      "roots=['OAK','OAKLEY','ELM','ELMWOOD','MAPLE','PINE','PINEHURST','CEDAR','BIRCH','ASH']\n"
      "pid=1000\n"
      "for k in range(20):\n"
      "  x,y=-81+0.2*(k%5),35+0.2*(k//5); fips=37001+2*k\n"
      "  cs.append(({'NAME':names[k],'lareaId':fips,'rareaId':37},sq(x,y,0.2)))\n"
      "  pts.append(({'lareaId':fips,'lpostcode':'27%03d'%k},[x+0.1,y+0.1]))\n"
      "  for i in range(8):\n"
      "    n=R.choice(roots)+str(R.randrange(12)); z=('27%03d' if i%3 else '28%03d')%k\n"
      "    a=1+2*R.randrange(200); b=a+2*R.randrange(1,50); sx=x+0.02+0.02*i\n"
      "    ss.append(({'NAME':n,'LAYER':1,'laddrA':a,'laddrB':b,'raddrA':a+1,'raddrB':b+1,'lareaId':fips,"
      "'rareaId':fips,'lpostcode':z,'polyid':pid},[[sx,y+0.03],[sx,y+0.17]]))\n"
      "    db.execute('INSERT INTO s VALUES(?,?,?,?,?,?,?,?)',(names[k],n,z,pid,a,b,sx,y+0.1)); pid+=1\n"
      "json.dump(fc(cs),open(d+'/a1.geojson','w'))\n"
      "json.dump(fc(pts,'Point'),open(d+'/cc.geojson','w'))\n"
      "json.dump(fc(ss,'LineString'),open(d+'/calles.geojson','w'))\n"
      "out=open(d+'/esperado.txt','w')\n"
      "zips=[r[0] for r in db.execute('SELECT DISTINCT zip FROM s ORDER BY zip')]\n"
      "for q in range(200):\n"
      "  p=R.choice(roots)[:R.randrange(1,6)]\n"
      "  if q%2: z=R.choice(zips); c=db.execute('SELECT county FROM s WHERE zip=? LIMIT 1',(z,)).fetchone()[0]; qc=''\n"
      "  else: z=''; c=R.choice(names); qc=c\n"
      "  r=db.execute('SELECT DISTINCT street FROM s WHERE county=? AND street LIKE ? ORDER BY street',(c,'%'+p+'%'))\n"
      "  out.write('Q|%s|%s|%s|%s\\n'%(qc,z,p,' '.join(x[0] for x in r)))\n"
      "for c,pid,a,b,x,y in db.execute('SELECT county,polyid,a,b,x,y FROM s WHERE polyid%13=0'):\n"
      "  out.write('R|%d|%r|%r|%s|%d\\n'%(pid,x,y,c,a+(b-a)//2))\n";
  varno_test::WriteFile(dir.file("mk.py"), py);
  std::string cmd = std::string(varno_test::Python()) + " " + dir.file("mk.py") + " " + dir.path() + " && cd " +
                    dir.path();
  for (const char* n : {"a0", "a1", "cc", "calles"})
    cmd += std::string(" && ogr2ogr -f 'ESRI Shapefile' ") + n + ".shp " + n + ".geojson";
  const varno_test::RunResult r = varno_test::Run(cmd + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;

  // The network is kept outside the lambda because the road ids are looked up in it after the
  // compilation.
  TRedMapa red;
  auto Compila = [&](const char* definiciones, TIndiceGeoCodesMPVFCreatorRX& b, DString& e) {
    TMapaVectorial m(nullptr);
    m.cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
    EXPECT_TRUE(m.Lee_Vectores(TStringNomFitx(dir.file("calles.shp").c_str()), TProyeccion(), 0, e, nullptr, ""))
        << e.c_str();
    // The mark is set again on the layer as it stands after the shapefile has been read; without
    // it the streets would not count as roads.
    if (TCapaPolilineas* c = m.cjto.capas.Busca(1)) c->apta_routing = true;
    b.definiciones_areas = definiciones;
    b.mapa_centros = "cc";
    TRedCreator c;
    c.indice = &b;
    c.version_indice = 7;
    return c.Crea_InformacionRed(m, red, nullptr, e, -1, 0.5, false, 1000, false);
  };
  // The id the network (and the drawn map) give the road starting at a point: the index files
  // the road's segments under it.
  auto Tramo_En = [&](const TPuntoCoord& extremo) {
    // A tiny search limit, so that only a node at the very point is accepted.
    float lim = 1e-8f;
    int nodo = -1;
    TCarretPunt cp;
    // A hit along a road instead of at a node leaves the node negative and counts as not found.
    if (!red.Localiza_Nodo_o_Carretera(extremo, lim, true, nodo, cp) || nodo < 0) return -1;
    TNodoMapa3 v;
    red.GetNodo3(nodo, v, -1);
    // The streets do not meet, so the node at a street's start has a single link, and the first
    // one is the street itself.
    return v.num_vecinos > 0 ? v.links[v.nodo->Enlace(0)].IdTramo() : -1;
  };
  {
    TIndiceGeoCodesMPVFCreatorRX b(nullptr, 1252, 1252);
    DString e;
    const int antes = Numero_Avisos_Varnoxis();
    // The error of the area definitions must stop the whole compilation and leave its text in the
    // error string, besides the warning.
    EXPECT_FALSE(Compila("a0|0,a1|8,", b, e));
    EXPECT_NE(std::string(e.c_str()).find("Error generatin Administrative Tree"), std::string::npos) << e.c_str();
    EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
    EXPECT_EQ(Ultimo_Aviso_Codigo(), 12001);
  }
  TIndiceGeoCodesMPVFCreatorRX b(nullptr, 1252, 1252);
  DString e;
  ASSERT_TRUE(Compila("a0|0,a1|8", b, e)) << e.c_str();
  Escritura w;
  w.c->indice_creador = &b;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  TMapaVectorialFast m(nullptr);
  Lee(w.fichero, m);
  ASSERT_TRUE(m.indice);

  std::ifstream in(dir.file("esperado.txt"));
  size_t consultas = 0, halladas = 0, inversas = 0;
  for (std::string linea; std::getline(in, linea);) {
    std::vector<std::string> p;
    std::stringstream ss(linea);
    // getline yields no last field when the line ends in the separator, so a query without streets
    // has four fields. The size check below covers that case.
    for (std::string c; std::getline(ss, c, '|');) p.push_back(c);
    if (p[0] == "Q") {
      std::set<std::string> esperadas;
      std::istringstream w2(p.size() > 4 ? p[4] : "");
      for (std::string s; w2 >> s;) esperadas.insert(s);
      TGeoCode g;
      // The state is filed at level 0, so it takes the place of the country in queries.
      g.pais = "North Carolina";
      g.ciudad = p[1].c_str();
      g.postcode = p[2].c_str();
      g.calle = p[3].c_str();
      VectorP<TGeoCode> res(10, 10, true);
      DString siguientes;
      TPuntoCoord punto;
      m.Geocode_a_Coords(g, res, 0, 100, siguientes, punto);
      EXPECT_EQ(Calles(res), esperadas) << linea;
      consultas++;
      halladas += esperadas.size();
    } else {
      const TPuntoCoord punto = Grados(std::stod(p[2]), std::stod(p[3]));
      TGeoCode g, h;
      DString t;
      // The point of an "R" line is the middle of the street, 0.1 degrees above the county's south
      // edge, and the street starts at 0.03. Going down by 0.07 gives its first node.
      const int tramo = Tramo_En(Grados(std::stod(p[2]), std::stod(p[3]) - 0.07));
      ASSERT_TRUE(m.indice->IdTramo_a_Geocode(punto, tramo, 0.5, t, g)) << linea;
      EXPECT_STREQ(g.ciudad.c_str(), p[4].c_str()) << linea;
      // Halfway along the road is the middle of its first range: from 11 to 31 it would be 21.
      EXPECT_EQ(g.streetnum, std::stoi(p[5])) << linea;
      ASSERT_TRUE(m.indice->Coord_a_Geocode(punto, h)) << linea;
      EXPECT_STREQ(h.ciudad.c_str(), p[4].c_str()) << linea;
      EXPECT_NE(std::string(h.region.c_str()).find("North Carolina"), std::string::npos) << h.region.c_str();
      inversas++;
    }
  }
  EXPECT_EQ(consultas, 200u);
  EXPECT_GT(halladas, 200u) << "the queries find streets";
  // The "R" lines are the streets whose id divides by 13. Ids 1000 to 1159 contain 13 of them,
  // from 1001 to 1157.
  EXPECT_GT(inversas, 8u);
}

// The MP builder driven by the network compiler: the MP file's country, region and city, the
// streets of the city by its area id in their routing records; the written map finds them.
TEST(IndiceGeoCodesMPVFCreator, TheNetworkCompilerFillsTheMPIndexUnderTheFilesCities) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("m.mp"),
                        "[Countries]\nCountry1=Spain\n[END]\n[Regions]\nRegion1=Catalunya\nCountryIdx1=1\n[END]\n"
                        "[Cities]\nCity1=Barcelona\nRegionIdx1=1\n[END-Cities]\n"
                        "[POI]\nCity=Y\nData0=(41.38,2.17)\nCityIdx=1\n[END]\n");
  TMapaVectorial m(nullptr);
  m.nombre = TStringNomFitx(dir.file("m.mp").c_str());
  m.cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
  // The name MAJOR is repeated on purpose: the third road has a name that the index knows but an
  // area that it does not.
  const char* nombres[] = {"MAJOR", "MARINA", "MAJOR"};
  for (int i = 0; i < 3; i++) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->capa_id = 1;
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->nombre = nombres[i];
    l->Anyade_Punto(Grados(2.16 + 0.005 * i, 41.37));
    l->Anyade_Punto(Grados(2.16 + 0.005 * i, 41.39));
    TExtRoutingInfo& r = l->Act_Routing();
    r.lareaId = r.rareaId = i < 2 ? 131073 : 999;  // the last names no area: not filed
    r.numeros[0] = 1, r.numeros[1] = 99;
    r.polyid = 70 + i;
    m.cjto.Anyade(l);
  }
  TIndiceGeoCodesMPVFCreatorMP b(nullptr, 1252, 1252);
  TRedCreator c;
  c.indice = &b;
  c.version_indice = 7;
  TRedMapa red;
  DString e;
  ASSERT_TRUE(c.Crea_InformacionRed(m, red, nullptr, e, -1, 0.5, false, 1000, false)) << e.c_str();
  Escritura w;
  w.c->indice_creador = &b;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  TMapaVectorialFast f(nullptr);
  Lee(w.fichero, f);
  ASSERT_TRUE(f.indice);
  TGeoCode g;
  g.pais = "Spain";
  g.ciudad = "Barcelona";
  // "MA" begins both names, so the answer has to contain the two filed streets.
  g.calle = "MA";
  VectorP<TGeoCode> res(10, 10, true);
  DString siguientes;
  TPuntoCoord p;
  f.Geocode_a_Coords(g, res, 0, 100, siguientes, p);
  EXPECT_EQ(Calles(res), (std::set<std::string>{"MAJOR", "MARINA"}));
  // A road's segments are filed under the road's id as the network (and the drawn map) carry
  // it, not the source's polyid: the road the network finds at a point is the index's.
  auto Tramo_En = [&](const TPuntoCoord& extremo) {
    float lim = 1e-8f;
    int nodo = -1;
    TCarretPunt cp;
    // The road is looked up by the node at its start. Each of these roads stands alone, so the
    // first link of that node is the road itself.
    if (!red.Localiza_Nodo_o_Carretera(extremo, lim, true, nodo, cp) || nodo < 0) return -1;
    TNodoMapa3 v;
    red.GetNodo3(nodo, v, -1);
    return v.num_vecinos > 0 ? v.links[v.nodo->Enlace(0)].IdTramo() : -1;
  };
  TGeoCode h;
  DString t;
  const int marina = Tramo_En(Grados(2.165, 41.37));
  ASSERT_GE(marina, 0);
  EXPECT_NE(marina, 71) << "the source's id";
  ASSERT_TRUE(f.indice->IdTramo_a_Geocode(Grados(2.165, 41.38), marina, 0.5, t, h));
  EXPECT_STREQ(h.ciudad.c_str(), "Barcelona");
  // Halfway from 1 to 99 is 1 + 0.5 * 98 = 50.
  EXPECT_EQ(h.streetnum, 50);
  // The third road exists in the network, but its area id 999 kept it out of the index, so its id
  // leads to no address.
  EXPECT_FALSE(f.indice->IdTramo_a_Geocode(Grados(2.17, 41.38), Tramo_En(Grados(2.17, 41.37)), 0.5, t, h));
}
