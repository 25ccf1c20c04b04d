// The address-index builder: the ".admxml" tree in either spelling, the compiled area, name
// and postcode tables, the limits of the stored slots, the POI index and the country list.
#include "mapfactory/indice_geocodes_mpvf_creator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

// Small area trees, streets and POIs are built in memory, run through the index builder, and
// compared with literal tables, lookup keys and bytes. Most tests follow the order the builder
// works in: areas first, then the streets and extra names that hang on them, then
// Crea_Estructura_Compilada, whose tables and keys are checked afterwards. They reach straight
// into members such as raiz, areas2 and pois, so a change of numbering or layout shows up here.
// The function below flattens a tree into one string, so that a whole hierarchy can be compared at
// once.
std::string Arbol_Texto(const TAreaAdmin_CRT& a) {
  std::string s = std::string(a.nom.c_str()) + "/" + a.id.c_str() + "/" + std::to_string(a.nivel);
  if (!a.hijos.empty()) {
    s += "(";
    // A comma follows each child, the last one included, so two cities give
    // "(Girona/GI/8,Figueres/FI/8,)".
    for (const auto& h : a.hijos) s += Arbol_Texto(*h) + ",";
    s += ")";
  }
  return s;
}

// An area takes its level from the category at its own depth: Spain, at the first depth, gets 0
// and the cities below it get 8. The root element's name differs between the two spellings and
// makes no difference.
TEST(IndiceGeoCodesMPVFCreatorArbol, TheAdmxmlTreeReadsAttributesOrElementsAndRefusesDeepAreas) {
  const char* atributos =
      "<?xml version=\"1.0\"?><AdministrationAreasInfo>"
      "<Category name=\"Country\" level=\"0\"/><Category name=\"City\" level=\"8\"/>"
      "<Area id=\"ES\" name=\"Spain\"><Area id=\"GI\" name=\"Girona\"/><Area id=\"FI\" name=\"Figueres\"/></Area>"
      "</AdministrationAreasInfo>";
  const char* elementos =
      "<Other><Category><name>Country</name><level>0</level></Category>"
      "<Category><name>City</name><level>8</level></Category>"
      "<Area><id>ES</id><name>Spain</name><Area><id>GI</id><name>Girona</name></Area>"
      "<Area><id>FI</id><name>Figueres</name></Area></Area></Other>";
  for (const char* x : {atributos, elementos}) {
    TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
    DString t(x), e;
    ASSERT_TRUE(b.Lee_Arbol_Admin_Xml_Str(t, e)) << e.c_str();
    // The unnamed root prints as "//-1": empty name, empty id and level -1.
    EXPECT_EQ(Arbol_Texto(b.raiz), "//-1(Spain/ES/0(Girona/GI/8,Figueres/FI/8,),)");
    // A path is made of area ids joined by a backslash, starting below the root.
    EXPECT_EQ(b.raiz.Busca_Area_Path_Hijos("ES\\FI")->nom.c_str(), std::string("Figueres"));
  }
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  // One category but two nested areas: the inner one has no level to take, so the read fails.
  DString hondo("<A><Category name=\"Country\" level=\"0\"/><Area id=\"1\"><Area id=\"2\"/></Area></A>"), e;
  EXPECT_FALSE(b.Lee_Arbol_Admin_Xml_Str(hondo, e));
  EXPECT_NE(std::string(e.c_str()).find("only 1 categories"), std::string::npos) << e.c_str();
}

TEST(IndiceGeoCodesMPVFCreatorArbol, LanguageCodesAndVersions) {
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  std::vector<DString> lista;
  b.idiomas = &lista;
  // The code is rewritten in place, and the answer only tells whether it was known: "hu" comes
  // back unchanged with false.
  struct Caso {
    const char *entra, *sale;
    bool conocido;
  } casos[] = {{"GER", "de", true}, {"BAK", "eu", true}, {"hu", "hu", false}, {"Spa", "es", true}};
  for (const Caso& c : casos) {
    DString d(c.entra);
    EXPECT_EQ(b.LangCodeConversion(d), c.conocido) << c.entra;
    EXPECT_STREQ(d.c_str(), c.sale);
  }
  DString hu("hu");
  // With true, a code the conversion does not know is refused and the list stays as it was; with
  // false the same code is appended.
  EXPECT_FALSE(b.LandCodeAdd(hu, true));
  EXPECT_TRUE(lista.empty());
  EXPECT_TRUE(b.LandCodeAdd(hu, false));
  EXPECT_EQ(b.GetLandCodePos(DString("hu")), 0);
  // A missing code throws a DString instead of returning a negative position.
  EXPECT_THROW(b.GetLandCodePos(DString("xx")), DString);
  // The result does not simply grow with the input: 35 gives 8, but 36 goes back to 3.
  for (auto v : {std::pair<int, int>{22, 3}, {23, 4}, {35, 8}, {36, 3}}) EXPECT_EQ(TIndiceGeoCodesMPVF::GetVersion(v.first), v.second);
}

TRectCoordf Caja(float x0, float y0, float x1, float y1) {
  TRectCoordf r;
  r.extremo_sw = {x0, y0};
  r.extremo_ne = {x1, y1};
  return r;
}

TEST(IndiceGeoCodesMPVFCreatorArbol, CompiledNamesAndPostcodes) {
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  TAreaAdmin_CRT pais;
  pais.nom = "Spain";
  pais.nivel = 0;
  pais.id64 = 1;
  ASSERT_TRUE(b.Anyade_Area(pais, 0));
  for (const char* n : {"Cat#alunya", "CATALUNYA"}) {
    TAreaAdmin_CRT r;
    r.nom = n;
    r.nivel = 1;
    // Only the first spelling has "#" at index 3, so it gets id 2 and its twin gets 3.
    r.id64 = n[3] == '#' ? 2 : 3;
    ASSERT_TRUE(b.Anyade_Area(r, 1));
  }
  TAreaAdmin_CRT c;
  c.nom = "Girona";
  c.nivel = 8;
  c.id64 = 4;
  c.rect = Caja(2, 41, 2.2f, 41.2f);
  // 3 is the id of the second twin, so the city has to find its place under the merged region
  // later.
  ASSERT_TRUE(b.Anyade_Area(c, 3));
  const vector2Df p{2.1f, 41.1f};
  // Both sides of the segment are Girona (4), and the point lies inside the box given to it above.
  ASSERT_TRUE(b.Anyade_Tramo(DString("Major"), DString("Carrer"), DString(""), 4, 4, 7, 70, 1, 9, 2, 10,
                             DString("17001"), DString(""), 1, &p));
  // Each twin holds one postcode of its own, so a merge that kept only one region's table would
  // lose a code.
  b.raiz.hijos[0]->hijos[0]->zips["08001"] = 5;
  b.raiz.hijos[0]->hijos[1]->zips["2500123"] = 5;
  // Written straight into the tree, past Anyade_Area, so the merge meets exactly these spellings.
  b.raiz.hijos[0]->hijos[0]->nom = "CAT#ALUNYA";  // merged with its twin only by "~" and case
  b.raiz.hijos[0]->hijos[1]->nom = "CAT#A~LUNYA";
  b.UnificaEstructura();
  DString e;
  ASSERT_TRUE(b.Crea_Estructura_Compilada(e, 7)) << e.c_str();
  // Root, Spain, the merged region and Girona, numbered 0 to 3 in that order.
  ASSERT_EQ(b.numero_areas, 4);
  EXPECT_EQ(b.areas2[2].padre, 1);
  EXPECT_EQ(b.areas2[3].padre, 2);
  // The names with their own terminators: the "#" stays; the reference is the offset.
  EXPECT_EQ(b.nombres, std::string("\0Spain\0CAT#ALUNYA\0Girona\0", 25));
  // The root's empty name takes byte 0, and "Spain" with its terminator takes 1 to 6, so the
  // region starts at 7.
  EXPECT_EQ(b.areas2[2].nombre, 7u);
  EXPECT_STREQ(b.GetNombreArea(2), "CAT#ALUNYA");
  // Both postcodes of the merged regions, by area; slot 8 for 5 and 7 characters.
  EXPECT_EQ(b.numero_postcodes, 3);
  EXPECT_EQ(b.ancho_postcode, 8u);
  EXPECT_EQ(b.areas_postcodes, (std::vector<int32_t>{2, 2, 3}));
  EXPECT_EQ(b.numero_calles, 1);
  // Keys are in capitals and start with the country; "#" introduces a city or a postcode, "@" a
  // region.
  EXPECT_GE(b.arbol_areas.busca("SPAIN#GIRONA"), 0);
  EXPECT_GE(b.arbol_areas.busca("SPAIN@CAT#ALUNYA"), 0);
  EXPECT_GE(b.arbol_areas.busca("SPAIN#17001"), 0) << "postcodes are keys too";

  TIndiceGeoCodesMPVFCreator vacio(nullptr, 1252, 1252);
  ASSERT_TRUE(vacio.Crea_Estructura_Compilada(e, 7));
  // Without a single postcode the slot is still 4 wide, not 0.
  EXPECT_EQ(vacio.ancho_postcode, 4u);
}

// The same tree is compiled twice. An area may have a number above 65,535, but a street that hangs
// on such an area makes the compilation fail.
TEST(IndiceGeoCodesMPVFCreatorArbol, SeventyThousandAreasUseTheExtensionByteAndStreetsMustFit) {
  for (bool con_calle : {false, true}) {
    TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
    TAreaAdmin_CRT* pais = b.raiz.Anyade_Area();
    pais->nom = "LAND";
    pais->nivel = 0;
    TAreaAdmin_CRT* ultima = nullptr;
    // Root is 0 and LAND is 1, so these cities take the numbers 2 to 70,000.
    for (int i = 0; i < 69999; i++) {
      ultima = pais->Anyade_Area();
      ultima->nom = "C";
      ultima->nivel = 8;
    }
    TAreaAdmin_CRT* barrio = ultima->Anyade_Area();  // number 70,001, child of 70,000
    barrio->nom = "B";
    barrio->nivel = 9;
    if (con_calle) barrio->Anyade_Tramo(DString("MAJOR"), -1, -1, 1, 1, 1, 2, 0, 0);
    // The warning counter is shared with whatever ran before, so only the difference counts.
    const int antes = Numero_Avisos_Varnoxis();
    DString e;
    if (con_calle) {
      EXPECT_FALSE(b.Crea_Estructura_Compilada(e, 8));
      // The text gives the area's number and the total, which includes the root.
      EXPECT_NE(std::string(e.c_str()).find("70001 of 70002"), std::string::npos) << e.c_str();
      continue;
    }
    ASSERT_TRUE(b.Crea_Estructura_Compilada(e, 8)) << e.c_str();
    EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
    EXPECT_EQ(Ultimo_Aviso_Codigo(), 26002);
    // 70,000 is 65,536 + 4,464: the low 16 bits stay in padre, the bit above them goes into flags
    // as 0x20, and GetParent puts the two together.
    EXPECT_EQ(b.areas2[70001].padre, 4464);
    EXPECT_EQ(b.areas2[70001].flags, 0x20);
    EXPECT_EQ(b.areas2[70001].GetParent(b.numero_areas), 70000);
  }
}

// Freeing the returned buffer is the caller's job. The string is built with the length, since the
// data contains zero bytes that would otherwise cut it short.
std::string Bytes(TFicheroQRBdatos& f) {
  int n = 0;
  unsigned char* p = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<char*>(p), (size_t)n);
  delete[] p;
  return s;
}

TEST(IndiceGeoCodesMPVFCreatorArbol, POIsMergeByNameAndLayerAndACrowdedWordKeepsWhatFits) {
  TIndiceGeoCodesMPVFCreatorMinimo m(nullptr, 1252);
  try {
    // 0x123 is 291 in decimal, which is how the error text prints the refused layer.
    m.Anyade_POI("Bad", 0x123, TPuntoCoord());
    ADD_FAILURE() << "accepted";
  } catch (const DString& t) {
    EXPECT_STREQ(t.c_str(), "POI con capa incorrecta.291");
  }
  TPuntoCoord a, b;
  a.lon = TPuntoCoord::Codifica(2.0);
  a.lat = TPuntoCoord::Codifica(41.0);
  b.lon = TPuntoCoord::Codifica(2.1);
  b.lat = TPuntoCoord::Codifica(41.1);
  // Same name and layer make one POI with two points; the third call differs only in its layer and
  // makes a second POI.
  m.Anyade_POI("L'Arc (Nou)", 0x1A00, a);
  m.Anyade_POI("L'Arc (Nou)", 0x1A00, b);
  m.Anyade_POI("L'Arc (Nou)", 0x1A01, b);
  ASSERT_EQ(m.pois.size(), 2u);
  EXPECT_EQ(m.pois[0].puntos.size(), 2u);
  // The key is the layer in hex followed by the name in capitals, here from its second word on,
  // without the parentheses. It can be found straight after the additions, with no separate
  // compile step.
  EXPECT_GE(m.arbol_pois.busca("1A00ARC NOU"), 0) << "keys from each word on";

  // The points of a vector map: the text before "|" names them, lines are no POIs.
  {
    TMapaVectorial mapa(nullptr);
    struct Ent {
      int tipo, capa;
      const char* nombre;
    } ents[] = {{TIPO_LINEA_PUNTO, 0x2F00, "Museu|extra"}, {TIPO_LINEA_PUNTO, 0x2F00, "museu"},
                {TIPO_LINEA_LINEA, 0x2F00, "Museu"}, {TIPO_LINEA_PUNTO, 0x2F01, ""}};
    // The first two entities fold to the same name, "MUSEU", and become one POI; the line and the
    // nameless point add nothing.
    for (const Ent& x : ents) {
      TPolilineaCoords* l = new TPolilineaCoords(&mapa.cjto);
      l->tipo_linea = (uint8_t)x.tipo;
      l->capa_id = x.capa;
      l->nombre = x.nombre;
      l->Anyade_Punto(a);
      l->Anyade_Punto(b);
      mapa.cjto.Anyade_Linea(*l);
    }
    TIndiceGeoCodesMPVFCreator p(nullptr, 1252, 1252);
    ASSERT_TRUE(p.AddPOIs(mapa, nullptr, true));
    ASSERT_EQ(p.pois.size(), 1u);
    EXPECT_STREQ(p.pois[0].nombre.c_str(), "MUSEU");
    EXPECT_EQ(p.pois[0].puntos.size(), 2u);
    EXPECT_EQ(p.pois[0].puntos[0].lat, b.lat) << "the entity's last point";
    // A bad layer inside a map must throw, not be skipped, even though the same map was accepted
    // before.
    mapa.cjto.lineas[0].capa_id = 0x123;
    try {
      p.AddPOIs(mapa, nullptr, true);
      ADD_FAILURE() << "accepted";
    } catch (const DString& t) {
      EXPECT_STREQ(t.c_str(), "POI con capa incorrecta.291");
    }
  }

  TIndiceGeoCodesMPVFCreator c(nullptr, 1252, 1252);
  // The first words all differ, P0 to P19999, while "PLAZA" is shared by all 20,000.
  for (int i = 0; i < 20000; i++) c.AddPOI(DString(("P" + std::to_string(i) + " PLAZA").c_str()), DString(""), a);
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
  TRectCoord r;
  r.Incrementa(a, 0, false);
  r.Incrementa(b, 0, false);
  const int antes = Numero_Avisos_Varnoxis();
  ASSERT_TRUE(c.Guarda_Fitx_POIs(f, 0, r, nullptr)) << c.error_pois.c_str();
  // One warning for the whole word, not one for each POI left out, and the save still succeeds.
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 30001);
  const int item = c.arbol_pois.busca("PLAZA");
  ASSERT_GE(item, 0);
  // 16,383 is 2^14 - 1; the remaining 3,617 POIs are not listed under this word.
  EXPECT_EQ(c.arbol_pois.Items()[(size_t)item]->entries.size(), 16383u);
}

TEST(IndiceGeoCodesMPVFCreatorArbol, TheCountryListByVersion) {
  TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252);
  // The position in this list is what gets stored for a name: "en" is 0 and "ca" is 1.
  std::vector<DString> lista = {DString("en"), DString("ca")};
  b.idiomas = &lista;
  b.sufijo_paises = "X";
  TAreaAdmin_CRT p;
  p.nom = "Spain";
  p.nivel = 0;
  p.idioma = "ENG";
  ASSERT_TRUE(b.Anyade_Area(p, 0));
  b.raiz.hijos[0]->AddName(DString("Espanya"), DString("ca"));
  DString e;
  ASSERT_TRUE(b.Crea_Estructura_Compilada(e, 7));
  EXPECT_STREQ(b.GetNombreArea(1), "Spain X") << "the suffix is in the area table too";
  TFicheroQRBdatos f25(mfEscritura | mfBinario, 1 << 10), f26(mfEscritura | mfBinario, 1 << 10);
  ASSERT_TRUE(b.Guarda_PreListaPaises(f25, 25));
  ASSERT_TRUE(b.Guarda_PreListaPaises(f26, 26));
  // A 16-bit count of countries, then the 16-bit length 7, the text and a zero: 2 + 2 + 7 + 1 = 12
  // bytes.
  EXPECT_EQ(Bytes(f25), std::string("\x01\x00\x07\x00Spain X\x00", 12));
  // From 26 on, a country has a byte with its number of names, and a language position follows
  // each name's zero. The literal is split before "Espanya" because its E would otherwise be read
  // as part of the hex escape.
  EXPECT_EQ(Bytes(f26), std::string("\x01\x00\x02\x07\x00Spain X\x00\x00\x09\x00" "Espanya X\x00\x01", 27));
}

}  // namespace

namespace {

TEST(IndiceGeoCodesMPVFCreatorArbol, AreasByPathExcludedCountriesAndSegmentsBetweenTwoAreas) {
  // Value 2 makes a segment between two areas count in both; with 0 it goes to the first one only.
  for (unsigned opciones : {0u, 2u}) {
    TIndiceGeoCodesMPVFCreator b(nullptr, 1252, 1252, nullptr, opciones, "France,Andorra");
    const DString nada("");
    EXPECT_FALSE(b.Anyade_Area(0, DString("Andorra"), DString("AD"), nada, nullptr, "CAT", 5, 0));
    EXPECT_FALSE(b.Anyade_Area(1, DString("Ordino"), DString("O"), DString("AD"), nullptr, "CAT", 6, 0))
        << "its regions find no parent";
    ASSERT_TRUE(b.Anyade_Area(0, DString("Spain"), DString("ES"), nada, nullptr, "SPA", 1, 0));
    ASSERT_TRUE(b.Anyade_Area(8, DString("Girona"), DString("GI"), DString("ES"), nullptr, "CAT", 2, 0));
    ASSERT_TRUE(b.Anyade_Area(8, DString("Salt"), DString("SA"), DString("ES"), nullptr, "CAT", 3, 0));
    EXPECT_TRUE(b.Anyade_Area(8, DString("Salt"), DString("SA"), DString("ES"), nullptr, "CAT", 3, 0))
        << "an id already there answers true and adds nothing";
    EXPECT_EQ(b.raiz.hijos[0]->hijos.size(), 2u);
    // Girona has level 8, beyond the limit of 7. This miss must not be remembered, or the next
    // lookup would fail too.
    EXPECT_EQ(b.Busca_Area_Id64_f9(2, 7), nullptr);
    EXPECT_NE(b.Busca_Area_Id64_f9(2, 9), nullptr) << "the same id again, with a higher limit";
    ASSERT_TRUE(b.Anyade_Tramo(DString("Major"), nada, nada, 2, 3, 9, 90, 1, 9, 2, 10, nada, nada, 1, nullptr));
    // An unknown first area refuses the segment, even though the second one, Salt, exists.
    EXPECT_FALSE(b.Anyade_Tramo(DString("Major"), nada, nada, 77, 3, 9, 90, 1, 9, 2, 10, nada, nada, 1, nullptr));
    EXPECT_EQ(b.Busca_Area_Id64_f9(2, 9)->Numero_Calles(), 1);
    EXPECT_EQ(b.Busca_Area_Id64_f9(3, 9)->Numero_Calles(), opciones & 2 ? 1 : 0) << opciones;
    // A borough of one of the cities kept whole: the street goes to the city, the borough's
    // name once into its suffix.
    ASSERT_TRUE(b.Anyade_Area(7, DString("LONDON"), DString("LDN"), DString("ES"), nullptr, "ENG", 20337454, 0));
    ASSERT_TRUE(b.Anyade_Area(8, DString("CAMDEN"), DString("CMD"), DString("ES\\LDN"), nullptr, "ENG", 40, 0));
    ASSERT_TRUE(b.Anyade_Tramo(DString("High"), nada, DString("St"), 40, 40, 5, 50, 1, 9, 2, 10, nada, nada, 1, nullptr));
    TAreaAdmin_CRT* londres = b.Busca_Area_Id64_f9(20337454, 9);
    ASSERT_TRUE(londres && londres->calles);
    // The streets must be moved into the vector before they can be read by position.
    londres->calles->Arbol_a_Vec();
    ASSERT_EQ(londres->calles->calles.size(), 1u);
    // A street holds an index into the builder's suffixes, not the text itself.
    EXPECT_STREQ(b.suffixes[(size_t)londres->calles->calles[0]->sufijo].c_str(), "St CAMDEN");
    EXPECT_TRUE(b.BorraArea(3));
    // The id must stop resolving once the area is gone, or the lookup would hand out a dangling
    // pointer.
    EXPECT_EQ(b.Busca_Area_Id64_f9(3, 9), nullptr);
    EXPECT_EQ(b.raiz.hijos[0]->hijos.size(), 2u) << "Girona and London stay";
  }
}

}  // namespace

namespace {

// A stored tree past 64 MiB cannot reach its last nodes with 26-bit offsets: it fails with a
// text instead of storing cut offsets.
TEST(IndiceGeoCodesMPVFCreatorArbol, ATreeBeyondTheOffsetRangeFailsWithAText) {
  TernarySearchTree<AreaIdx> t;
  for (int k = 0; k < 540; k++) {
    char clave[8];
    std::snprintf(clave, sizeof clave, "K%03d", k);
    t.add(clave, AreaIdx(k));
  }
  // 540 unpacked items of 32,768 ids: 4 bytes each, about 70 MB in all.
  for (auto& it : t.Items()) it->entries.resize(32768, AreaIdx(7));
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
  try {
    // The failure arrives as a plain const char*, not as the DString thrown elsewhere in these
    // tests, so the handler must match that type.
    t.Serialize(f, false);
    ADD_FAILURE() << "stored";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Size error, packet bits del arbol ternario");
  }
}

}  // namespace
