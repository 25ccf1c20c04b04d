// The road-network block in a file: a seeded grid of 50,000 nodes compiled from a node and
// link list and written both ways (version 59 bit streams, version 57 zlib) comes back lazily
// cell for cell as it was built, and a struct+zlib walker agrees with the layout; the block's
// versions and options; damaged blocks refused with their text; the temporary-file save; and
// the cell cache: 30 tracked cells without a memory budget and more within one, one network's
// reset leaving another's cells tracked, and two threads reading two maps at once seeing the
// same nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"
#include "support/TestSupport.h"
#include "red_rejilla.h"

using namespace varno_test;

namespace {

// The cache without a memory budget: thirty cells.
struct SinPresupuesto {
  int64_t antes = CacheCeldasRed.presupuesto;
  SinPresupuesto() { CacheCeldasRed.presupuesto = 0; }
  ~SinPresupuesto() { CacheCeldasRed.presupuesto = antes; }
};

const char* const kError = "Error reading routing info";

// Writes the networks after inicio bytes of padding (payload positions are absolute).
bool Escribe(const std::string& fichero, int inicio, TRedMapa* a, TRedMapa* b, int codec, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario, &error)) return false;
  std::string pad((size_t)inicio, 'x');
  if (inicio) f.PonTokenBin(pad.data(), inicio);
  const bool ok = Guarda_Bloque_Redes(f, a, b, codec, nullptr, nullptr, error);
  return f.Cierra(&error) && ok;
}

struct Leido {
  TFicheroThreaded f;
  TRedesMapa redes{new TRedMapa(true, nullptr), new TRedMapa(false, nullptr)};
  bool Abre(const std::string& fichero, int inicio, DString& error, bool lazy = true) {
    if (!f.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario, &error)) return false;
    f.Posicionate64(inicio);
    return redes.Lee_Fitx(f, lazy, 0, nullptr, error);
  }
  TRedMapa& Red(int k = 0) { return *redes.redes[k]; }
};

// The speed class a form keeps: zlib payloads drop its lowest bit; bit streams before
// version 59 halve it and write a 0 as 1, from 59 they write a 0 as 1.
int Velocidad_Leida(int v, int version, int codec) {
  if (codec != 8) return v & ~1;
  if (version < 59) return std::max(1, v >> 1) << 1;
  return std::max(1, v);
}

// Every cell of the read network holds what the built one held (TMC ids and signposts from
// version 57).
void Compara(TRedMapa& hecha, TRedMapa& leida) {
  const int version = leida.version, codec = leida.codec;
  ASSERT_EQ(leida.NumCeldas(), hecha.NumCeldas());
  ASSERT_EQ(leida.num_nodos, hecha.num_nodos);
  for (int c = 0; c < hecha.NumCeldas(); c++) {
    SCOPED_TRACE(c);
    std::shared_ptr<TDataCeldaNodos> a = hecha.Contenido(c), b = leida.Acceso_Celda(c);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(b->ptr_nodos.size(), a->ptr_nodos.size());
    EXPECT_EQ(b->trans.modo22, a->trans.modo22);
    for (size_t i = 0; i < a->ptr_nodos.size(); i++) {
      const TNodoMapa2 &p = *a->ptr_nodos[i], &q = *b->ptr_nodos[i];
      ASSERT_EQ(q.Tamanyo(), p.Tamanyo()) << i;
      ASSERT_EQ(std::memcmp(&p, &q, (size_t)p.Tamanyo()), 0) << i << ": neighbours, links, passing and masks";
    }
    if (a->extra) ASSERT_EQ(std::memcmp(a->extra, b->extra, 2 * a->ptr_nodos.size()), 0);
    ASSERT_EQ(b->num_links, a->num_links);
    for (int i = 0; i < a->num_links; i++) {
      const TUnion2 &p = a->links[i], &q = b->links[i];
      ASSERT_EQ(q.w1, p.w1) << i;
      ASSERT_EQ(q.w0 >> 5, p.w0 >> 5) << i;
      ASSERT_EQ(q.Velocidad(), Velocidad_Leida(p.Velocidad(), version, codec)) << i;
    }
    if (version < 57) continue;
    ASSERT_EQ(b->num_tmc, a->num_tmc);
    for (int i = 1; i < a->num_tmc; i++) ASSERT_EQ(b->tmc[i], a->tmc[i]);
    ASSERT_EQ(b->num_signpost, a->num_signpost);
    if (leida.modo_signpost && a->num_signpost) {
      ASSERT_EQ(b->longitud_textos, a->longitud_textos);
      ASSERT_EQ(std::memcmp(b->textos_signpost.get(), a->textos_signpost.get(), (size_t)a->longitud_textos), 0);
      ASSERT_EQ(std::memcmp(b->signposts.get(), a->signposts.get(), 4 * (size_t)a->num_signpost), 0);
    }
  }
}

TEST(BloqueRed, FiftyThousandNodesWrittenBothWaysComeBackAsBuilt) {
  const TRedCompilar fuente = Rejilla(250, 200, 0.01, 98, 1000);
  TRedesMapa hechas;
  hechas.redes[0] = new TRedMapa(true, &hechas.tmc);
  std::vector<int32_t> id_de, id_rapida;
  DString error;
  ASSERT_TRUE(Compila_Red_Celdas(fuente, *hechas.redes[0], &hechas.tmc, id_de, error)) << error.c_str();
  // The fast network: every fifth row and column.
  TRedCompilar f2 = Rejilla(50, 40, 0.05, 7, 400);
  hechas.redes[1] = new TRedMapa(false, &hechas.tmc);
  ASSERT_TRUE(Compila_Red_Celdas(f2, *hechas.redes[1], nullptr, id_rapida, error)) << error.c_str();
  TRedMapa& red = *hechas.redes[0];
  ASSERT_EQ(red.num_nodos, 50000);
  ASSERT_GT(red.NumCeldas(), 50);
  for (int c = 0; c < red.NumCeldas(); c++) ASSERT_TRUE(red.Contenido(c)->trans.modo22) << "22-bit cells";

  TempDir dir;
  struct Forma {
    int version, codec;
    const char* nombre;
  } const formas[] = {{59, 1, "v59.dat"}, {57, 1, "v57.dat"}};
  for (const Forma& fm : formas) {
    SCOPED_TRACE(fm.nombre);
    for (TRedMapa* r : hechas.redes) r->version = fm.version;
    const std::string fichero = dir.file(fm.nombre);
    ASSERT_TRUE(Escribe(fichero, 100, hechas.redes[0], hechas.redes[1], fm.codec, error)) << error.c_str();
    EXPECT_EQ(red.codec, fm.version >= 58 ? 8 : 1) << "from version 58 always the bit stream";

    RunResult x = varno_test::Run("xxd -p -l 12 -s 100 " + fichero);
    EXPECT_EQ(x.output.substr(0, 24), "124589ff0100000002000000");
    RunResult w = varno_test::Run(std::string(Python()) + " " + SourceDir() + "/tests/MotorVarno/routing/red_bloque.py " + fichero +
                      " 100");
    ASSERT_EQ(w.status, 0) << w.output;
    char esperado[128];
    std::snprintf(esperado, sizeof esperado, "net %d %d %d 50000 %d\nnet %d %d %d 2000 %d\nend %lld\n", fm.version,
                  red.codec, red.NumCeldas(), red.codec == 8 ? 0 : red.NumCeldas(), fm.version, red.codec,
                  hechas.redes[1]->NumCeldas(), red.codec == 8 ? 0 : hechas.redes[1]->NumCeldas(),
                  (long long)ReadFile(fichero).size());
    EXPECT_EQ(w.output, esperado);

    Leido l;
    ASSERT_TRUE(l.Abre(fichero, 100, error)) << error.c_str();
    EXPECT_EQ(l.f.PosActual64(), (int64_t)ReadFile(fichero).size()) << "after the last payload";
    EXPECT_EQ(CacheCeldasRed.Cargadas(), 0) << "a lazy read loads no cell";
    EXPECT_EQ(l.Red().tmc->Numero(), 50);
    ASSERT_TRUE(l.Red().SetModoSignPost(true));
    Compara(red, l.Red());
    Compara(*hechas.redes[1], l.Red(1));
    EXPECT_LE(CacheCeldasRed.Memoria(), CacheCeldasRed.presupuesto + (4 << 20)) << "the budget and a cell";
    // Every node where the list put it.
    for (size_t v = 0; v < fuente.nodos.size(); v += 7) {
      int32_t x_, y_;
      l.Red().GetNodoCoordsI(id_de[v], x_, y_, -1);
      ASSERT_NEAR(TPuntoCoord::Decodifica(x_), fuente.nodos[v].lon, 1e-6) << v;
      ASSERT_NEAR(TPuntoCoord::Decodifica(y_), fuente.nodos[v].lat, 1e-6) << v;
    }
    // A signpost and a TMC code through the node they belong to.
    const TSignpostCompilar& s = fuente.signposts[3];
    TNodoMapa3 n;
    l.Red().GetNodo3(id_de[(size_t)s.nodo], n, -1);
    int slot = -1;
    for (int k = 0; k < n.num_vecinos; k++)
      if (n.vecinos_node(k) == id_de[(size_t)s.vecino]) slot = k;
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(n.vecinos_signpost(slot));
    EXPECT_STREQ(n.vecinos_signpost(slot), s.texto.c_str());
    int codigos = 0;
    for (const TEnlaceCompilar& e : fuente.enlaces) {
      if (e.tmc < 0 || codigos >= 20) continue;
      DString codigo;
      const TPuntoCoord p = l.Red().GetNodoCoords(id_de[(size_t)e.a]);
      if (!l.Red().GetIdTMC(p, e.tramo, codigo)) continue;  // a link of another cell at the same place
      EXPECT_STREQ(codigo.c_str(), std::string(fuente.codigos_tmc[(size_t)e.tmc].c_str()).substr(0, 10).c_str());
      codigos++;
    }
    EXPECT_EQ(codigos, 20);
    l.Red().DescargaCeldas();
    l.Red(1).DescargaCeldas();
  }
}

// A small network of 60 nodes in cells of 20, for the block's options and faults.
struct Pequenya {
  TRedesMapa hechas;
  std::vector<int32_t> ids;
  explicit Pequenya(int version = 59, int max = 20) {
    hechas.redes[0] = new TRedMapa(true, &hechas.tmc);
    DString e;
    EXPECT_TRUE(Compila_Red_Celdas(Rejilla(10, 6, 0.01, 3, max, version), *hechas.redes[0], &hechas.tmc, ids, e))
        << e.c_str();
  }
  TRedMapa& Red() { return *hechas.redes[0]; }
};

TEST(BloqueRed, ThreeNetworksReadTwoAndEndAfterTheThird) {
  Pequenya p;
  TempDir dir;
  DString e;
  const std::string dos = dir.file("dos.dat");
  TRedMapa segunda(false, nullptr);
  std::vector<int32_t> ids;
  ASSERT_TRUE(Compila_Red_Celdas(Rejilla(5, 5, 0.02, 4, 10), segunda, nullptr, ids, e));
  ASSERT_TRUE(Escribe(dos, 0, &p.Red(), &segunda, 8, e)) << e.c_str();
  std::string b = ReadFile(dos);
  // The second network's bytes once more as a third; the count says 3.
  TFicheroThreaded f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(dos.c_str()), mfLectura | mfBinario));
  f.Posicionate64(12);
  TRedMapa primera(true, nullptr);
  ASSERT_TRUE(primera.Lee_Fitx(f, true, 0, nullptr, e));
  const size_t fin_primera = (size_t)f.PosActual64();
  b += b.substr(fin_primera);
  const uint32_t tres = 3;
  std::memcpy(&b[8], &tres, 4);
  WriteFile(dir.file("tres.dat"), b);
  Leido l;
  ASSERT_TRUE(l.Abre(dir.file("tres.dat"), 0, e)) << e.c_str();
  EXPECT_EQ(l.Red(1).num_nodos, 25);
  EXPECT_DOUBLE_EQ(l.Red(1).tolerancia2, 1e-05);
  EXPECT_EQ(l.f.PosActual64(), (int64_t)b.size());
}

// Snapping a cell read from its file tests its decoded positions against the search square in
// whole units; a network built in memory tests each node's record. Points two units inside and
// outside the square's distance from every node, along both axes, snap the same on both.
TEST(BloqueRed, SnappingOnReadCellsFindsWhatTheBuiltNetworkFinds) {
  Pequenya p;
  TempDir dir;
  DString e;
  const std::string fichero = dir.file("red.dat");
  ASSERT_TRUE(Escribe(fichero, 0, &p.Red(), nullptr, 8, e)) << e.c_str();
  Leido l;
  ASSERT_TRUE(l.Abre(fichero, 0, e)) << e.c_str();
  ASSERT_TRUE(l.Red().Acceso_Celda(0)->posiciones) << "positions decoded once";
  const float limite = 2.5e-5f;
  const double r = std::sqrt((double)limite), unidad = 1 / TPuntoCoord::unidades_por_grado;
  const int ejes[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  int hallados = 0, casos = 0;
  for (int32_t id : p.ids) {
    const TPuntoCoord q = p.Red().GetNodoCoords(id);
    for (double d : {r - 2 * unidad, r + 2 * unidad})
      for (const auto& eje : ejes) {
        TPuntoCoord x = q;
        x.lon = TPuntoCoord::Codifica(q.Lon() + eje[0] * d);
        x.lat = TPuntoCoord::Codifica(q.Lat() + eje[1] * d);
        float lim_a = limite, lim_b = limite;
        int nodo_a = -1, nodo_b = -1;
        TCarretPunt ca, cb;
        const bool a = p.Red().Localiza_Nodo_o_Carretera(x, lim_a, true, nodo_a, ca);
        const bool b = l.Red().Localiza_Nodo_o_Carretera(x, lim_b, true, nodo_b, cb);
        ASSERT_EQ(b, a) << id << " " << eje[0] << " " << eje[1] << " " << d;
        ASSERT_EQ(nodo_b, nodo_a) << id << " " << eje[0] << " " << eje[1] << " " << d;
        if (a) EXPECT_EQ(lim_b, lim_a);
        hallados += nodo_a == id;
        casos++;
      }
  }
  // Both sides of the distance were met: some points found their node, others did not.
  EXPECT_GT(hallados, casos / 8);
  EXPECT_LT(hallados, casos / 2);
  l.Red().DescargaCeldas();
}

// A read cell's nodes are looked at by squares of its grid, not in their order. Of nodes as
// near the snap still takes the one the built network takes: nodes sharing a place (the first
// of them without links), and two neighbours from their midpoint in whole units (positions are
// whole multiples of a power-of-two fraction of 45 degrees, so both squared distances are exact
// and equal), on and off a node's place, nodes only and roads (the roads looked at only from the
// nodes within the cell's longest link).
TEST(BloqueRed, SnappingOnReadCellsTakesTheSameOfNodesAsNear) {
  const int nx = 12;
  TRedCompilar f = Rejilla(nx, 9, 0.01, 5, 30);
  const int n = (int)f.nodos.size();
  for (int i = 0; i < n; i += 3) {
    const int copia = (int)f.nodos.size();
    for (int k = 0; k < 3; k++) f.nodos.push_back(f.nodos[(size_t)i]);
    for (int k = 1; k < 3; k++) {
      TEnlaceCompilar e;
      e.a = copia + k, e.b = (i + 1) % n, e.tramo = (int)f.enlaces.size() + 1;
      f.enlaces.push_back(e);
    }
  }
  // Each link as long as its line, so that the longest link bounds the nodes looked at closely.
  for (TEnlaceCompilar& l : f.enlaces)
    l.metros = std::hypot(f.nodos[(size_t)l.a].lon - f.nodos[(size_t)l.b].lon,
                          f.nodos[(size_t)l.a].lat - f.nodos[(size_t)l.b].lat) / 9e-6;
  RedTramosRectos hecha;
  std::vector<int32_t> ids;
  DString e;
  ASSERT_TRUE(Compila_Red_Celdas(f, hecha, nullptr, ids, e)) << e.c_str();
  ASSERT_GT(hecha.NumCeldas(), 4);
  TempDir dir;
  const std::string fichero = dir.file("red.dat");
  ASSERT_TRUE(Escribe(fichero, 0, &hecha, nullptr, 8, e)) << e.c_str();
  TFicheroThreaded lectura;
  ASSERT_TRUE(lectura.Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario, &e)) << e.c_str();
  TRedesMapa redes(new RedTramosRectos(), new TRedMapa(false, nullptr));
  ASSERT_TRUE(redes.Lee_Fitx(lectura, true, 0, nullptr, e)) << e.c_str();
  TRedMapa& leida = *redes.GetRedFastTrack();
  ASSERT_GT(leida.Acceso_Celda(0)->rejilla_lado, 1);
  std::vector<TPuntoCoord> puntos;
  for (int i = 0; i < (int)f.nodos.size(); i++) {
    const TPuntoCoord q = hecha.GetNodoCoords(ids[(size_t)i]);
    puntos.push_back(q);
    TPuntoCoord fuera = q;
    fuera.lon += 9000, fuera.lat -= 4000;
    puntos.push_back(fuera);
  }
  int medios = 0;
  for (int i = 0; i < n; i++)
    for (int j : {i + 1, i + nx}) {
      if (j >= n) continue;
      const TPuntoCoord a = hecha.GetNodoCoords(ids[(size_t)i]), b = hecha.GetNodoCoords(ids[(size_t)j]);
      if ((((int64_t)a.lon + b.lon) & 1) || (((int64_t)a.lat + b.lat) & 1)) continue;
      TPuntoCoord m;
      m.lon = (int32_t)(((int64_t)a.lon + b.lon) / 2), m.lat = (int32_t)(((int64_t)a.lat + b.lat) / 2);
      puntos.push_back(m);
      medios++;
    }
  ASSERT_GT(medios, 20);
  int en_nodo = 0, en_carretera = 0;
  for (const TPuntoCoord& x : puntos)
    for (bool solo_nodos : {true, false}) {
      float lim_a = 1e-4f, lim_b = lim_a;
      int nodo_a = -1, nodo_b = -1;
      TCarretPunt ca, cb;
      const bool a = hecha.Localiza_Nodo_o_Carretera(x, lim_a, solo_nodos, nodo_a, ca);
      const bool b = leida.Localiza_Nodo_o_Carretera(x, lim_b, solo_nodos, nodo_b, cb);
      ASSERT_EQ(b, a) << x.lon << " " << x.lat;
      ASSERT_EQ(nodo_b, nodo_a) << x.lon << " " << x.lat << " " << solo_nodos;
      EXPECT_EQ(lim_b, lim_a);
      EXPECT_EQ(cb.nodo1, ca.nodo1);
      if (ca.nodo1 >= 0) {
        EXPECT_EQ(cb.nodo2, ca.nodo2);
        EXPECT_EQ(cb.posicion, ca.posicion);
        EXPECT_EQ(cb.punto.lon, ca.punto.lon);
        EXPECT_EQ(cb.punto.lat, ca.punto.lat);
        en_carretera++;
      }
      en_nodo += nodo_a >= 0;
    }
  EXPECT_GT(en_nodo, n);
  EXPECT_GT(en_carretera, n / 2);
  leida.DescargaCeldas();
}

TEST(BloqueRed, VersionsToleranceCodecAndSignpostForms) {
  TempDir dir;
  DString e;
  struct Caso {
    int version, codec, registro, codec_leido;
    bool tmc;
  } const casos[] = {{56, 1, 52, 1, false}, {57, 1, 66, 1, true}, {57, 8, 66, 8, true}, {58, 1, 66, 8, true},
                     {59, 1, 66, 8, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.version * 10 + c.codec);
    Pequenya p(c.version);
    p.Red().tolerancia = 0;
    const std::string fichero = dir.file("v.dat");
    ASSERT_TRUE(Escribe(fichero, 0, &p.Red(), nullptr, c.codec, e)) << e.c_str();
    Leido l;
    ASSERT_TRUE(l.Abre(fichero, 0, e)) << e.c_str();
    EXPECT_EQ(l.Red().Get_sizeof_celda(), c.registro);
    EXPECT_EQ(l.Red().codec, c.codec_leido);
    EXPECT_DOUBLE_EQ(l.Red().tolerancia2, 9e-11);
    EXPECT_EQ(l.Red().tmc->Numero(), c.tmc ? 50 : 0);
    EXPECT_EQ(l.Red().SetModoSignPost(true), c.version >= 57);
    Compara(p.Red(), l.Red());
    // The stored signpost texts: raw below 58; later raw with one byte more when they do not
    // shrink, else zlib.
    for (int k = 0; k < p.Red().NumCeldas() && c.version >= 57; k++) {
      std::shared_ptr<TDataCeldaNodos> h = p.Red().Contenido(k), r = l.Red().Acceso_Celda(k);
      if (!h->num_signpost) continue;
      const int T = h->longitud_textos;
      if (c.version == 57)
        EXPECT_EQ(r->bytes_signpost, T);
      else
        EXPECT_TRUE(r->bytes_signpost == T + 1 || r->bytes_signpost < T - 2) << r->bytes_signpost << " " << T;
    }
    l.Red().DescargaCeldas();
  }
}

TEST(BloqueRed, SignpostTextsInTheirCodepage) {
  TempDir dir;
  DString e;
  TRedCompilar f = Rejilla(4, 2, 0.01, 3, 20, 58);
  f.signposts = {{0, 1, DString("~BA\xAC" "7")}, {5, 6, DString("~0Cami\xE9")}};
  TRedMapa red(true, nullptr);
  std::vector<int32_t> ids;
  ASSERT_TRUE(Compila_Red_Celdas(f, red, nullptr, ids, e));
  ASSERT_TRUE(Escribe(dir.file("s.dat"), 0, &red, nullptr, 8, e)) << e.c_str();
  struct Caso {
    int codepage;
    const char* primero;
    const char* segundo;
  } const casos[] = {{1252, "~BA@7", "~0Cami\xC3\xA9"}, {65001, "~BA\xAC" "7", "~0Cami\xE9"}};
  for (const Caso& c : casos) {
    Leido l;
    ASSERT_TRUE(l.Abre(dir.file("s.dat"), 0, e)) << e.c_str();
    l.Red().codepage_signpost = c.codepage;
    ASSERT_TRUE(l.Red().SetModoSignPost(true));
    EXPECT_FALSE(l.Red().vecinos_signpost(ids[0], 0)) << "the lookup loads no cell";
    TNodoMapa3 n;
    l.Red().GetNodo3(ids[0], n, -1);
    EXPECT_STREQ(l.Red().vecinos_signpost(ids[0], 0), c.primero) << c.codepage;
    l.Red().GetNodo3(ids[5], n, -1);
    const char* t = nullptr;
    for (int k = 0; k < n.num_vecinos; k++)
      if (n.vecinos_node(k) == ids[6]) t = n.vecinos_signpost(k);
    ASSERT_TRUE(t);
    EXPECT_STREQ(t, c.segundo) << c.codepage;
    EXPECT_FALSE(l.Red().vecinos_signpost(ids[1], 0)) << "a way without a sign";
    l.Red().DescargaCeldas();
  }
}

// Offsets in the block of a small version-57 network without TMC codes.
std::string Bloque_57(TempDir& dir, int64_t* tabla = nullptr) {
  Pequenya p(57);
  p.hechas.tmc.Vacia();
  p.Red().tmc = nullptr;
  DString e;
  const std::string f = dir.file("b57.dat");
  EXPECT_TRUE(Escribe(f, 0, &p.Red(), nullptr, 1, e));
  if (tabla) *tabla = p.Red().pos_tabla_celdas;
  return ReadFile(f);
}

TEST(BloqueRed, DamagedBlocksAreRefusedWithTheirText) {
  TempDir dir;
  int64_t t = 0;
  const std::string bien = Bloque_57(dir, &t);
  ASSERT_EQ(t, 58);  // header 12, network header 38, empty TMC table 8
  auto I32 = [](std::string& b, size_t o, int32_t v) { std::memcpy(&b[o], &v, 4); };
  auto I64 = [](std::string& b, size_t o, int64_t v) { std::memcpy(&b[o], &v, 8); };
  struct Caso {
    const char* nombre;
    std::function<void(std::string&)> dana;
    bool lee;        // the block reads (the damage shows when the cell loads)
    const char* error;
  } const casos[] = {
      {"magic", [&](std::string& b) { b[0] = 0; }, false, kError},
      {"block version 2", [&](std::string& b) { I32(b, 4, 2); }, false, kError},
      {"no networks", [&](std::string& b) { I32(b, 8, 0); }, false, kError},
      {"version 60", [&](std::string& b) { b[12] = 60; }, false, kError},
      {"version 54", [&](std::string& b) { b[12] = 54; }, false, nullptr},
      {"international size", [&](std::string& b) { I32(b, 46, 13); }, false, kError},
      {"international count", [&](std::string& b) { I32(b, 42, 1 << 28); }, false, kError},
      {"TMC count", [&](std::string& b) { I32(b, 50, 1 << 28), I32(b, 54, 12); }, false, kError},
      {"cell count", [&](std::string& b) { I32(b, 21, 1 << 26); }, false, kError},
      {"no cells", [&](std::string& b) { I32(b, 21, 0); }, false, kError},
      {"rectangle beyond the earth", [&](std::string& b) { const float x = 1.2e6f; std::memcpy(&b[(size_t)t], &x, 4); },
       false, kError},
      {"ids not rising", [&](std::string& b) { I32(b, (size_t)t + 66 + 20, 0); }, false, kError},
      {"packed beyond the file", [&](std::string& b) { I32(b, (size_t)t + 28, 1 << 30); }, false, kError},
      {"payload beyond the file", [&](std::string& b) { I64(b, (size_t)t + 32, 1 << 30); }, true, nullptr},
      {"unpacked larger than inflated", [&](std::string& b) { I32(b, (size_t)t + 24, 4000); }, true, nullptr},
      {"unpacked huge", [&](std::string& b) { I32(b, (size_t)t + 24, 1 << 30); }, true, nullptr},
      {"links past the buffer", [&](std::string& b) { I32(b, (size_t)t + 40, 5000); }, true, nullptr},
      {"link offset in the records", [&](std::string& b) { I32(b, (size_t)t + 44, 4); }, true, nullptr},
      {"first id", [&](std::string& b) { I32(b, (size_t)t + 16, 3); }, true, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string b = bien;
    c.dana(b);
    WriteFile(dir.file("mal.dat"), b);
    Leido l;
    DString e;
    const bool lee = l.Abre(dir.file("mal.dat"), 0, e);
    ASSERT_EQ(lee, c.lee) << e.c_str();
    if (!lee) {
      if (c.error) EXPECT_STREQ(e.c_str(), c.error);
      EXPECT_GT(e.strlen(), 0u);
      continue;
    }
    // The first cell cannot be loaded: a routing error, nothing read or written out of place.
    try {
      l.Red().GetNodo(0, nullptr, nullptr, -1);
      ADD_FAILURE() << "the damaged cell loaded";
    } catch (const TXErrorRouting& x) {
      EXPECT_EQ(x.tipo, 1);
    }
    EXPECT_FALSE(l.Red().Contenido(0));
  }
}

TEST(BloqueRed, WritersLeaveTheNetworkAsItWasAndRefuseWhatTheFieldsCannotHold) {
  TempDir dir;
  Pequenya p(57);
  std::vector<std::vector<uint32_t>> antes;
  for (int c = 0; c < p.Red().NumCeldas(); c++) {
    std::shared_ptr<TDataCeldaNodos> d = p.Red().Contenido(c);
    antes.emplace_back(d->buffer.get(), d->buffer.get() + d->unpacked / 4);
  }
  DString e;
  ASSERT_TRUE(Escribe(dir.file("z.dat"), 0, &p.Red(), nullptr, 1, e));
  for (int c = 0; c < p.Red().NumCeldas(); c++) {
    std::shared_ptr<TDataCeldaNodos> d = p.Red().Contenido(c);
    EXPECT_TRUE(std::equal(antes[(size_t)c].begin(), antes[(size_t)c].end(), d->buffer.get())) << c;
  }
  // A cell of 16384 nodes and one of 256 TMC ids are refused whichever the codec.
  for (int codec : {1, 8}) {
    Pequenya q(codec == 8 ? 59 : 57);
    std::shared_ptr<TDataCeldaNodos> d = q.Red().Contenido(0);
    d->num_tmc = 256;
    EXPECT_FALSE(Escribe(dir.file("t.dat"), 0, &q.Red(), nullptr, codec, e)) << codec;
    EXPECT_NE(std::string(e.c_str()).find("255"), std::string::npos) << e.c_str();
    d->num_tmc = 0;
    TNodoMapa2* n = d->ptr_nodos[0];
    d->ptr_nodos.assign(16384, n);
    EXPECT_FALSE(Escribe(dir.file("t.dat"), 0, &q.Red(), nullptr, codec, e)) << codec;
    EXPECT_NE(std::string(e.c_str()).find("16384"), std::string::npos) << e.c_str();
  }
}

TEST(BloqueRed, ANetworkWaitsInATemporaryFileAndIsCopiedIntoTheMap) {
  static TempDir temporales;
  static int fines = 0;
  Enlaza_Temporales_Red({[](const char* n) { return TStringNomFitx(temporales.file(n).c_str()); },
                         [](const TStringNomFitx& f) {
                           fines++;
                           std::remove(f.c_str());
                         }});
  TempDir dir;
  DString e;
  Pequenya directa, tmp;
  ASSERT_TRUE(tmp.Red().Guarda_En_Temporal(8, nullptr, e)) << e.c_str();
  EXPECT_EQ(tmp.Red().NumCeldas(), 0) << "emptied while it waits";
  EXPECT_TRUE(tmp.Red().EsOk());
  DString stats;
  tmp.Red().GetStatsSaving(stats);
  EXPECT_NE(std::string(stats.c_str()).find("numnodes: 60"), std::string::npos) << stats.c_str();
  ASSERT_TRUE(Escribe(dir.file("m.dat"), 333, &tmp.Red(), nullptr, 8, e)) << e.c_str();
  EXPECT_EQ(fines, 1);
  EXPECT_FALSE(std::ifstream(temporales.file("red.dat")).good());
  Leido l;
  ASSERT_TRUE(l.Abre(dir.file("m.dat"), 333, e)) << e.c_str();
  Compara(directa.Red(), l.Red());
  l.Red().DescargaCeldas();
  Enlaza_Temporales_Red({});
}

// ---- the cell cache

// A network of 200 cells of 50 nodes in a file, read lazily.
struct Mapa200 {
  TRedesMapa hechas;
  std::vector<int32_t> ids;
  TempDir dir;
  Leido l;
  explicit Mapa200(uint32_t semilla) {
    hechas.redes[0] = new TRedMapa(true, &hechas.tmc);
    DString e;
    EXPECT_TRUE(Compila_Red_Celdas(Rejilla(100, 100, 0.01, semilla, 50), *hechas.redes[0], &hechas.tmc, ids, e));
    EXPECT_EQ(hechas.redes[0]->NumCeldas(), 256);
    EXPECT_TRUE(Escribe(dir.file("m.dat"), 0, hechas.redes[0], nullptr, 8, e));
    EXPECT_TRUE(l.Abre(dir.file("m.dat"), 0, e)) << e.c_str();
  }
  TRedMapa& Red() { return l.Red(); }
  // A figure of what a node holds: its position and neighbours.
  static int64_t Huella(TRedMapa& r, int id) {
    TNodoMapa3 n;
    r.GetNodo3(id, n, -1);
    int64_t h = n.nodo->cab;
    for (int k = 0; k < n.num_vecinos; k++) h = h * 31 + n.vecinos_node(k) + 7 * (int64_t)n.links[n.nodo->Enlace(k)].w1;
    int32_t x, y;
    r.GetNodoCoordsI(id, x, y, -1);
    return h * 17 + x + 3 * (int64_t)y;
  }
};

TEST(CacheCeldasRed, RandomAccessKeepsThirtyAndDropsTheLeastRecentlyUsed) {
  SinPresupuesto treinta;
  Mapa200 m(1);
  TRedMapa& r = m.Red();
  std::mt19937 g(5);
  for (int i = 0; i < 3000; i++) {
    r.GetNodo((int)(g() % (uint32_t)r.num_nodos), nullptr, nullptr, -1);
    ASSERT_LE(CacheCeldasRed.Cargadas(), 30) << i;
  }
  r.DescargaCeldas();
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 0);
  // Thirty cells, the first touched again, then a new one: the second goes.
  auto Nodo = [&](int c) { r.GetNodo(r.Celda_n1(c), nullptr, nullptr, -1); };
  for (int c = 0; c < 30; c++) Nodo(c);
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 30);
  Nodo(0);
  Nodo(30);
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 30);
  EXPECT_TRUE(r.Contenido(0));
  EXPECT_FALSE(r.Contenido(1));
  EXPECT_TRUE(r.Contenido(30));
  r.DescargaCeldas();
}

// Within the budget more than thirty cells stay; past it the oldest go, down to thirty.
TEST(CacheCeldasRed, TheMemoryBudgetKeepsMoreThanThirtyCells) {
  Mapa200 m(1);
  TRedMapa& r = m.Red();
  auto Nodo = [&](int c) { r.GetNodo(r.Celda_n1(c), nullptr, nullptr, -1); };
  for (int c = 0; c < 100; c++) Nodo(c);
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 100) << "small cells: all within the default budget";
  const int64_t cien = CacheCeldasRed.Memoria();
  EXPECT_GT(cien, 100 * 1000);
  r.DescargaCeldas();
  const int64_t antes = CacheCeldasRed.presupuesto;
  CacheCeldasRed.presupuesto = cien / 2;
  for (int c = 0; c < 100; c++) {
    Nodo(c);
    ASSERT_LE(CacheCeldasRed.Memoria(), cien / 2 + cien / 50) << c;
  }
  EXPECT_GE(CacheCeldasRed.Cargadas(), 45);
  EXPECT_LE(CacheCeldasRed.Cargadas(), 52);
  EXPECT_TRUE(r.Contenido(99));
  EXPECT_FALSE(r.Contenido(0)) << "the least recently used went";
  r.DescargaCeldas();
  CacheCeldasRed.presupuesto = antes;
}

TEST(CacheCeldasRed, OneNetworksResetLeavesAnothersCellsTracked) {
  SinPresupuesto treinta;
  Mapa200 a(1), b(2);
  for (int c = 0; c < 10; c++) {
    a.Red().GetNodo(a.Red().Celda_n1(c), nullptr, nullptr, -1);
    b.Red().GetNodo(b.Red().Celda_n1(c), nullptr, nullptr, -1);
  }
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 20);
  a.Red().DescargaCeldas();
  EXPECT_EQ(CacheCeldasRed.Cargadas(), 10);
  for (int c = 0; c < 10; c++) EXPECT_TRUE(b.Red().Contenido(c)) << c;
  // Still tracked: loading many of a's cells drops b's, the oldest, and never passes 30.
  for (int c = 10; c < 60; c++) {
    a.Red().GetNodo(a.Red().Celda_n1(c), nullptr, nullptr, -1);
    ASSERT_LE(CacheCeldasRed.Cargadas(), 30);
  }
  for (int c = 0; c < 10; c++) EXPECT_FALSE(b.Red().Contenido(c)) << c;
  // A network read whole keeps its cells through a reset.
  Leido entera;
  DString e;
  ASSERT_TRUE(entera.Abre(a.dir.file("m.dat"), 0, e, false)) << e.c_str();
  entera.Red().DescargaCeldas();
  EXPECT_TRUE(entera.Red().Contenido(100));
  a.Red().DescargaCeldas();
  b.Red().DescargaCeldas();
}

TEST(CacheCeldasRed, TwoThreadsReadingTwoMapsSeeTheSameNodes) {
  SinPresupuesto treinta;
  Mapa200 a(1), b(2);
  // What each node holds, read alone first.
  std::vector<int64_t> ha((size_t)a.Red().num_nodos), hb((size_t)b.Red().num_nodos);
  for (int i = 0; i < a.Red().num_nodos; i++) ha[(size_t)i] = Mapa200::Huella(a.Red(), i);
  for (int i = 0; i < b.Red().num_nodos; i++) hb[(size_t)i] = Mapa200::Huella(b.Red(), i);
  a.Red().DescargaCeldas();
  b.Red().DescargaCeldas();
  std::atomic<int> distintos{0}, errores{0};
  auto Lector = [&](uint32_t semilla) {
    std::mt19937 g(semilla);
    for (int i = 0; i < 20000; i++) {
      const bool en_a = g() & 1;
      Mapa200& m = en_a ? a : b;
      const int id = (int)(g() % (uint32_t)m.Red().num_nodos);
      try {
        if (Mapa200::Huella(m.Red(), id) != (en_a ? ha : hb)[(size_t)id]) distintos++;
      } catch (const TXErrorRouting&) {
        errores++;
      }
    }
  };
  std::thread t1(Lector, 11), t2(Lector, 12);
  t1.join();
  t2.join();
  EXPECT_EQ(distintos.load(), 0);
  EXPECT_EQ(errores.load(), 0);
  EXPECT_LE(CacheCeldasRed.Cargadas(), 30);
  a.Red().DescargaCeldas();
  b.Red().DescargaCeldas();
}

}  // namespace
