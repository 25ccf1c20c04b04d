// Address searches of a compiled map whose names hold accented letters in the map's code page
// (1252): typed as the windows give them (UTF-8), with or without their accents, in any case,
// or in the map's code page, they find the same places, and the answers come in the query's
// code page.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "tests/support/TestSupport.h"

namespace {

TRectCoordf Caja_Busquedas(float w, float s, float e, float n) {
  TRectCoordf r;
  r.extremo_sw = vector2Df{w, s};
  r.extremo_ne = vector2Df{e, n};
  return r;
}

// The names of the answers, in UTF-8.
std::set<std::string> Nombres_Busquedas(const VectorP<TGeoCode>& r, bool calles) {
  std::set<std::string> s;
  for (int i = 0; i < r.Numero(); i++) {
    if (!r.Existe(i)) continue;
    DString n = calles ? r[i].calle : r[i].ciudad;
    n.ChangeCodepage(65001);
    s.insert(n.c_str());
  }
  return s;
}

struct MapaAcentos {
  creador_test::Escritura w;
  TMapaVectorialFast m{nullptr};
  // The names written in the map's code page cp.
  MapaAcentos(int version, int cp) {
    auto N = [cp](const char* utf8) {
      DString t(utf8);
      t.ChangeCodepage(cp);
      return std::string(t.c_str());
    };
    TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, cp);
    indice.version = TIndiceGeoCodesMPVF::GetVersion(version);
    indice.paises = {{{DString("Spain"), 0}}};
    const int pais = indice.Anyade_Area("Spain", 0, 0, Caja_Busquedas(2, 41, 2.2f, 41.1f));
    const int cervello = indice.Anyade_Area(N("Cervelló").c_str(), 8, pais, Caja_Busquedas(2, 41, 2.1f, 41.1f));
    const int molins = indice.Anyade_Area("Molins", 8, pais, Caja_Busquedas(2.1f, 41, 2.2f, 41.1f));
    for (const char* n : {"de l'Església", "de l'Àngel", "del Molí", "Major"})
      indice.Anyade_Calle(cervello, "Carrer", N(n).c_str(), "", {});
    indice.Anyade_Calle(molins, "Carrer", N("del Molí").c_str(), "", {});
    w.c->indice_creador = &indice;
    w.c->version_formato = version;
    w.c->codepage = cp;
    DString e;
    EXPECT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    EXPECT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    w.c->indice_creador = nullptr;
    EXPECT_TRUE(m.Lee_Cabecera(TStringNomFitx(w.fichero.c_str()), e, nullptr, nullptr, false)) << e.c_str();
  }
  // The names (streets, or towns without a street) the search finds.
  std::set<std::string> Busca(const DString& ciudad, const DString& calle, int codepage = 0) {
    TGeoCode q;
    q.codepage = codepage;
    q.pais = "Spain";
    q.ciudad = ciudad;
    q.calle = calle;
    VectorP<TGeoCode> r(10, 10, true);
    DString siguientes;
    TPuntoCoord p;
    m.Geocode_a_Coords(q, r, 0, 20, siguientes, p);
    return Nombres_Busquedas(r, calle.strlen() > 0);
  }
};

// A text in the map's code page, as an answer carries it.
DString En_1252(const char* utf8) {
  DString t(utf8);
  t.ChangeCodepage(1252);
  return t;
}

TEST(IndiceGeoCodesMPVFBusquedas, AccentedStreetsAndTownsMatchWithAndWithoutTheirAccents) {
  for (int cp : {1252, 65001})
  for (int v : {23, 24, 25, 26}) {
  SCOPED_TRACE(::testing::Message() << "version " << v << " code page " << cp);
  MapaAcentos mapa(v, cp);
  ASSERT_TRUE(mapa.m.HayInfoGeocoding());
  struct Caso {
    const char *ciudad, *calle;
    std::set<std::string> calles;
  } casos[] = {
      {"Cervelló", "de l'Església", {"Carrer de l'Església"}},
      {"Cervelló", "DE L'ESGLESIA", {"Carrer de l'Església"}},
      {"Cervello", "de l'Àngel", {"Carrer de l'Àngel"}},
      {"CERVELLÓ", "de l'angel", {"Carrer de l'Àngel"}},
      {"cervelló", "del Molí", {"Carrer del Molí"}},
      {"Cervelló", "del moli", {"Carrer del Molí"}},
      {"Cervelló", "Major", {"Carrer Major"}},
      {"Cervelló", "Església", {"Carrer de l'Església"}},
      {"Molins", "del Molí", {"Carrer del Molí"}},
      {"Cervelló", "del Molins", {}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.ciudad) + "/" + k.calle);
    EXPECT_EQ(mapa.Busca(k.ciudad, k.calle), k.calles);
  }
  // A query in the map's code page, as an answer in it is, searches as it stands.
  EXPECT_EQ(mapa.Busca(En_1252("Cervelló"), En_1252("de l'Església"), 1252),
            (std::set<std::string>{"Carrer de l'Església"}));
  // Towns by their names, accented or not.
  for (const char* t : {"Cervelló", "cervello", "CERVELL"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(mapa.Busca(t, ""), (std::set<std::string>{"Cervelló"}));
  }
  }
}

// A town's street search against the names themselves: every street holding the text anywhere
// is counted, the characters after its first place are offered, and the answers are all of them
// when they are few, else the ending ones and, since an exact name counts as exact and as ending,
// as many of the others (the first in the town's order) as there are exact names; the same again
// after the street records are given back, with the file closed, and in a second town of the same
// index.
TEST(IndiceGeoCodesMPVFBusquedas, StreetTextsAnswerAsTheNamesSay) {
  const char* palabras[] = {"NOU", "MAJOR", "MAR", "SOL", "PI", "ROURE", "FONT", "PONT"};
  std::mt19937 g(5);
  std::map<std::string, std::vector<std::string>> calles;
  TIndiceGeoCodesMPVFCreatorMinimo b(nullptr, 1252);
  b.version = 7;
  const int pais = b.Anyade_Area("Pais", 0, 0, Caja_Busquedas(1, 40, 1.4f, 40.2f));
  for (int t = 0; t < 2; t++) {
    const std::string ciudad = "Vila " + std::to_string(t);
    const int a = b.Anyade_Area(ciudad.c_str(), 8, pais, Caja_Busquedas(1 + 0.2f * t, 40, 1.2f + 0.2f * t, 40.2f));
    for (int i = 0; i < 300 + 200 * t; i++) {
      std::string n = std::string(palabras[g() % 8]) + " " + palabras[g() % 8] + " " + std::to_string(i);
      if (i == 7) n = "SOL";
      calles[ciudad].push_back(n);
      b.Anyade_Calle(a, "", n.c_str(), "", {});
    }
  }
  varno_test::TempDir d;
  const std::string fichero = d.file("indice.bin");
  DString e;
  {
    TFicheroQRB w;
    ASSERT_TRUE(w.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario, &e)) << e.c_str();
    ASSERT_TRUE(b.Guarda_Fitx(w, 1, e, nullptr)) << e.c_str();
    w.Cierra();
  }
  TFicheroThreaded f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario));
  TIndiceGeoCodesMPVF indice(nullptr, 1252);
  ASSERT_TRUE(indice.Lee_Fitx(f, true, 0, e)) << e.c_str();
  const int max = 20;
  // Last, with the file closed: the towns searched before answer from what their names keep.
  for (int vuelta = 0; vuelta < 3; vuelta++) {
    if (vuelta == 2) f.Cierra();
    for (const auto& c : calles)
      for (const char* texto : {"M", "MA", "AJ", "R 1", "SOL", "OL 12", "12", "SOL 299", "PONT PONT", "ZZ", "U "}) {
        SCOPED_TRACE(c.first + " / " + texto + (vuelta == 1 ? " (records given back)" : vuelta ? " (file closed)" : ""));
        const std::string T = texto;
        int cuenta = 0;
        std::set<char> siguientes;
        std::set<std::string> todas, al_final;
        std::vector<std::string> otras;
        size_t exactas = 0;
        for (const std::string& n : c.second) {
          const size_t k = n.find(T);
          if (k == std::string::npos) continue;
          cuenta++;
          if (k + T.size() < n.size()) siguientes.insert(n[k + T.size()]);
          todas.insert(n);
          if (k + T.size() == n.size())
            al_final.insert(n);
          else
            otras.push_back(n);
          if (n == T) exactas++;
        }
        for (size_t i = 0; i < exactas && i < otras.size(); i++) al_final.insert(otras[i]);
        if (vuelta) indice.ClearCache();
        TGeoCode q;
        q.ciudad = c.first.c_str();
        q.calle = texto;
        VectorP<TGeoCode> r(20, 20, true);
        DString sig;
        TPuntoCoord p;
        const int n = indice.Geocode_a_Coords(q, r, 0, max, sig, p);
        std::set<std::string> halladas;
        for (int i = 0; i < r.Numero(); i++)
          if (r.Existe(i) && std::string(r[i].calle.c_str()) != "...") halladas.insert(r[i].calle.c_str());
        EXPECT_EQ(n, cuenta);
        EXPECT_EQ(std::string(sig.c_str()), std::string(siguientes.begin(), siguientes.end()));
        EXPECT_EQ(halladas, cuenta <= max ? todas : al_final);
      }
  }
}

}  // namespace
