/*
 * Checks the joining of simplified road pieces and the building of the road graph against data
 * made outside the program. Python writes binary tables, shapefiles and dBase tables into a
 * temporary folder, the readers load them, and the results are compared with struct, networkx or
 * values that follow from the rows. Two tests take the chain table from triplets to joined lines.
 * The others drive the graph builder, whose joints, roads and id tables are shared by its readers:
 * junctions go in before the roads that refer to them, and the network is built before manoeuvres
 * and signs are put on its nodes.
 */
#include "mapfactory/red_creator_teleatlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Runs a Python script (Debian's) that writes into the folder given as its first argument.
bool PythonTA(const std::string& carpeta, const std::string& script) {
  const std::string f = carpeta + "/gen.py";
  WriteFile(f, script);
  // The script's own output is thrown away, so the text is "ok\n" only when Python ends with
  // status 0; an exception in the script gives an empty string and false.
  return Run(std::string(Python()) + " " + f + " " + carpeta + " >/dev/null 2>&1 && echo ok").output == "ok\n";
}

// Triplets written by Python's struct, in the file's layout.
std::string TablaPy(int magia, const std::string& cuenta, const std::string& tripletes) {
  // The "<" in the format means little-endian without padding: a header of 8 bytes, then 5 * 8 + 2
  // = 42 bytes per triplet. The count is pasted in as Python source, so it can be "len(t)" or a
  // number that disagrees with the rows.
  return "import struct,sys\nt=" + tripletes + "\nb=struct.pack('<ii'," + std::to_string(magia) + "," + cuenta +
         ")\nfor r in t: b+=struct.pack('<qqqqqbb',*r)\nopen(sys.argv[1]+'/t.tabla_sim','wb').write(b)\n";
}

// Element ids in chain order, so that a whole chain can be compared with one list.
std::vector<int64_t> Elementos(const TTablaSimplific::TTramoUnido& t) {
  std::vector<int64_t> v;
  for (const auto& p : t.tramitos) v.push_back(p.elem);
  return v;
}

}  // namespace

// Chains from triplets written by another program: in either order one chain from J0 to J3,
// a ring stays one chain closing on itself; a bad magic and a count beyond the file are
// refused with the table's text.
TEST(TablaSimplific, ChainsFromAFileWrittenByPython) {
  // (key, first, second, first far, second far, dir1, dir2); J0..J3 are 1000..1003.
  const std::string t1 = "(1001,11,12,1000,1002,1,1)", t2 = "(1002,12,13,1001,1003,1,1)",
                    t3 = "(1000,13,11,1002,1001,1,1)";
  // Triplets t1 and t2 share element 12: t1 joins 11 and 12 at 1001, t2 joins 12 and 13 at 1002,
  // and the outer far ends 1000 and 1003 remain. In the ring the third triplet's far end is 1000
  // instead, so the chain starts at the first triplet's 13 and both its ends are 1002.
  struct Caso {
    std::string tripletes;
    std::vector<int64_t> cadena;
    int64_t a, b;
  } casos[] = {
      {"[" + t1 + "," + t2 + "]", {11, 12, 13}, 1000, 1003},
      {"[" + t2 + "," + t1 + "]", {11, 12, 13}, 1000, 1003},
      {"[" + t3 + "," + t1 + ",(1002,12,13,1001,1000,1,1)]", {13, 11, 12}, 1002, 1002},
  };
  for (const Caso& k : casos) {
    TempDir d;
    ASSERT_TRUE(PythonTA(d.path(), TablaPy(31415, "len(t)", k.tripletes))) << "python";
    TTablaSimplific s;
    ASSERT_TRUE(s.Lee((d.path() + "/t.tabla_sim").c_str()));
    // A slot of the table may be null, so the chains are counted by looking at each slot instead
    // of trusting NumTramos(). The count must be 1 before u is dereferenced below.
    int vivos = 0;
    const TTablaSimplific::TTramoUnido* u = nullptr;
    for (int i = 0; i < s.NumTramos(); i++)
      if (s.Tramo(i)) vivos++, u = s.Tramo(i);
    ASSERT_EQ(vivos, 1) << k.tripletes;
    EXPECT_EQ(Elementos(*u), k.cadena) << k.tripletes;
    EXPECT_EQ(u->extremo_a, k.a) << k.tripletes;
    EXPECT_EQ(u->extremo_b, k.b) << k.tripletes;
  }
  // Each file holds the single row t1. The first has only the magic wrong; the others announce 2
  // rows, a count whose size at 42 bytes a row does not fit in 32 bits, and a negative count.
  struct Malo {
    int magia, cuenta;
  } malos[] = {{31414, 1}, {31415, 2}, {31415, 0x7FFFFFFF}, {31415, -1}};
  for (const Malo& m : malos) {
    TempDir d;
    ASSERT_TRUE(PythonTA(d.path(), TablaPy(m.magia, std::to_string(m.cuenta), "[" + t1 + "]")));
    TTablaSimplific s;
    // The refusal is a DString thrown by value, so reaching the line after Lee is itself the
    // failure. The table must also be left without triplets, not half filled.
    try {
      s.Lee((d.path() + "/t.tabla_sim").c_str());
      ADD_FAILURE() << m.magia << " " << m.cuenta;
    } catch (const DString& e) {
      EXPECT_STREQ(e.c_str(), "Error en la tabla simplificada");
    }
    EXPECT_TRUE(s.tripletes.empty());
  }
  // A file that cannot be opened is reported by the return value, unlike a malformed one, which
  // throws.
  TTablaSimplific s;
  EXPECT_FALSE(s.Lee("/nonexistent/t.tabla_sim"));
}

// A saved table is the layout Python's struct reads; the segments hand out one joined line.
TEST(TablaSimplific, SavedSortedAndHandedOutOnce) {
  TempDir d;
  TTablaSimplific s;
  // The larger key goes in first, so the indices 0 and 1 expected below hold only after Reordena
  // has sorted by key. 1000 occurs only as a far end, never as a key, hence the -1.
  s.Anyade(1002, 12, 13, 1001, 1003, 1, -1);
  s.Anyade(1001, 11, 12, 1000, 1002, 1, 1);
  s.Reordena();
  EXPECT_EQ(s.BuscaJC(1002), 1) << "the last key";
  EXPECT_EQ(s.BuscaJC(1001), 0);
  EXPECT_EQ(s.BuscaJC(1000), -1);
  const std::string f = d.path() + "/s.tabla_sim";
  s.Guarda(f.c_str());
  // Record i occupies bytes 8 + 42 * i to 50 + 42 * i, so two records end at byte 92, the length
  // printed last. The -1 of the second triplet shows that the direction is stored as a signed
  // byte.
  const RunResult r = varno_test::Run(std::string(Python()) +
                          " -c \"import struct;b=open('" + f +
                          "','rb').read();print(struct.unpack('<ii',b[:8]),[struct.unpack('<qqqqqbb',b[8+42*i:50+42*i]) "
                          "for i in range(2)],len(b))\"");
  EXPECT_EQ(r.output, "(31415, 2) [(1001, 11, 12, 1000, 1002, 1, 1), (1002, 12, 13, 1001, 1003, 1, -1)] 92\n");

  // The chain 11, 12, 13 has to exist before pieces can be handed in, because AnyadeTramo finds
  // the piece's chain by its element id.
  s.CreaTablaTramos();
  // Element e runs from longitude e to e + 1. The pieces are kept until the chain is complete, so
  // only the third call returns true and fills the line and its two end junctions.
  for (int e : {11, 12, 13}) {
    TPolilineaCoords p(nullptr);
    TPuntoCoord a, b;
    a.lon = TPuntoCoord::Codifica(e), a.lat = 0;
    b.lon = TPuntoCoord::Codifica(e + 1), b.lat = 0;
    p.Anyade_Punto(e == 13 ? b : a);
    p.Anyade_Punto(e == 13 ? a : b);  // digitised against the chain
    TPolilineaCoords out(nullptr);
    long long ea = 0, eb = 0;
    EXPECT_EQ(s.AnyadeTramo(p, e, out, ea, eb), e == 13) << e;
    if (e == 13) {
      // Three pieces of two points make 6: the points where pieces meet are kept twice. Piece 13
      // arrives as 14 to 13 and is turned round because its direction is -1, which puts 14 last.
      ASSERT_EQ(out.Numero_Puntos(), 6);
      EXPECT_NEAR(TPuntoCoord::Decodifica(out.puntos[5].lon), 14.0, 1e-6) << "the last piece reversed";
      EXPECT_EQ(ea, 1000);
      EXPECT_EQ(eb, 1003);
    }
  }
  TPolilineaCoords out(nullptr);
  // The result is 1 when the joined line is delivered, 2 when its chain has already been delivered
  // through another element, and 0 for an element of no chain. Completing the chain in AnyadeTramo
  // does not count as a delivery, so the first call still gives 1.
  EXPECT_EQ(s.BuscaVector(12, out), 1);
  EXPECT_EQ(out.Numero_Puntos(), 6);
  EXPECT_EQ(s.BuscaVector(11, out), 2);
  EXPECT_EQ(s.BuscaVector(99, out), 0);
  // Clearing the delivery marks lets the same chain be delivered again, this time asked for
  // through 13.
  s.ResetEnviados();
  EXPECT_EQ(s.BuscaVector(13, out), 1);
  // One variable fills all four remaining arguments, since only the return code is checked.
  int x = 0;
  EXPECT_EQ(s.TrataGeocode(13, x, x, x, x), 2);
  EXPECT_EQ(s.TrataGeocode(99, x, x, x, x), 0);
}


namespace {

// JC and NW shapefiles written by pyshp: 40 junctions on a grid (every ninth from the sixth
// a 4110, the fourth JNCTTYP 4), first the rule rows between neighbours, then random roads;
// the script prints networkx's view of the same ids.
const char* kRedPy = R"(import shapefile, sys, random, networkx as nx
d = sys.argv[1]
random.seed(7)
jc = shapefile.Writer(d + '/jc', shapeType=shapefile.POINT)
jc.field('ID', 'N', 15); jc.field('FEATTYP', 'N', 4); jc.field('JNCTTYP', 'N', 2)
pts, nodos = {}, []
for i in range(40):
    j = 10000000000 + i
    ft = 4110 if i % 9 == 5 else 4120
    pts[j] = (2 + (i % 8) * 0.01, 41 + (i // 8) * 0.01)
    jc.point(*pts[j]); jc.record(j, ft, 4 if i == 3 else 0)
    if ft == 4120: nodos.append(j)
jc.close()
nw = shapefile.Writer(d + '/nw', shapeType=shapefile.POLYLINE)
for n, t, w, dec in [('ID', 'N', 15, 0), ('FEATTYP', 'N', 4, 0), ('FRC', 'N', 2, 0), ('FOW', 'N', 2, 0),
                     ('KPH', 'N', 3, 0), ('ONEWAY', 'C', 2, 0), ('TOLLRD', 'C', 4, 0), ('F_JNCTID', 'N', 15, 0),
                     ('T_JNCTID', 'N', 15, 0), ('LANES', 'N', 2, 0), ('PJ', 'N', 1, 0), ('METERS', 'N', 10, 1)]:
    nw.field(n, t, w, dec)
reglas = [(1, 2, 120, 4110, '', '', 0, 100.0), (20, 2, 50, 4110, '', '', 0, 100.0), (4, 2, 30, 4110, '', '', 0, 100.0),
          (10, 2, 50, 4110, '', '', 0, 100.0), (10, 2, 5, 4110, '', '', 0, 100.0), (3, 25, 40, 4110, '', '', 0, 100.0),
          (3, 8, 10, 4110, '', '', 0, 100.0), (1, 0, 120, 4110, '', 'A7', 0, 100.0), (3, 2, 20, 4130, '', '', 0, 100.0),
          (3, 2, 50, 4110, 'TF', '', 0, 100.0), (3, 2, 50, 4110, 'N', '', 0, 100.0), (3, 2, 50, 4110, '', '', 2, 30.0),
          (3, 2, 50, 4110, '', '', 2, 31.0), (3, 2, 200, 4110, '', '', 0, 100.0)]
filas = [(r, nodos[i], nodos[i + 1]) for i, r in enumerate(reglas)]
for i in range(60):
    a, b = random.sample(sorted(pts), 2)
    filas.append(((random.choice([3, 3, 3, 20]), 2, 50, 4110, '', '', 0, 100.0), a, b))
G = nx.MultiGraph()
G.add_nodes_from(nodos)
grado = {n: 0 for n in nodos}
for k, (r, a, b) in enumerate(filas):
    nw.line([[pts[a], pts[b]]])
    nw.record(20000000000 + k, r[3], r[1], r[0], r[2], r[4], r[5], a, b, 1, r[6], r[7])
    if r[0] == 20: continue
    for x in (a, b):
        if x in grado: grado[x] += 1
    if a in grado and b in grado: G.add_edge(a, b)
nw.close()
print(G.number_of_nodes(), nx.number_connected_components(G))
print(' '.join('%d:%d' % tuple(sorted(e)) for e in sorted(tuple(sorted(e)) for e in G.edges())))
print(' '.join('%d:%d' % (n, grado[n]) for n in sorted(grado)))
)";

}  // namespace

// The working graph of real shapefiles: each rule row gives its road, and the joints and
// links are the graph networkx makes of the same junction and road ids.
TEST(RedCreatorTeleatlas, WorkingGraphFromShapefilesEqualsNetworkx) {
  if (varno_test::Run(std::string(Python()) + " -c 'import shapefile, networkx' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp or python3-networkx missing";
  TempDir d;
  const std::string f = d.path() + "/gen.py";
  WriteFile(f, kRedPy);
  // The script prints three lines: joint and component counts, the sorted edges, and the number of
  // roads at each joint. They are kept whole for the comparison at the end of the graph check.
  const RunResult py = varno_test::Run(std::string(Python()) + " " + f + " " + d.path());
  ASSERT_NE(py.output.find('\n'), std::string::npos) << py.output;

  TRedCreator_Teleatlas t;
  t.version_mapa = 20;
  DString error;
  // Junctions come first because the roads store their ends as indices into extremos, not as
  // junction ids.
  ASSERT_TRUE(t.Lee_JC((d.path() + "/jc").c_str(), error)) << error.c_str();
  t.Lee_NW((d.path() + "/nw").c_str());
  // 14 rule rows and 60 random ones; records that give no road, such as those with FOW 20, are
  // counted too.
  EXPECT_EQ(t.num_registros, 74);

  // The rule rows: kind, speed class, toll, simplified, reversed, vendor code; FOW 20 none.
  struct Regla {
    // A kind of -1 marks a row without a road. The class is KPH / 5, as 120 gives 24 and 30 gives
    // 6, but 200 gives 31 instead of 40. With FOW 10 it comes out two lower, 50 giving 8, and 5
    // gives 0 rather than a negative class. PJ 2 is kept at 30.0 metres and dropped at 31.0.
    int tipo, clase;
    bool peaje, simpl, invertida;
    int pj;
  } reglas[] = {{2, 24, false, false, false, 0}, {-1, 0, false, false, false, 0}, {3, 6, false, false, false, 0},
                {0, 8, false, false, false, 0},  {0, 0, false, false, false, 0},  {7, 8, false, false, false, 0},
                {5, 2, false, false, false, 0},  {6, 24, true, false, false, 0},  {4, 4, false, true, false, 0},
                {1, 10, false, false, true, 0},  {5, 10, false, false, false, 0}, {1, 10, false, false, false, 2},
                {1, 10, false, false, false, 0}, {1, 31, false, false, false, 0}};
  for (int i = 0; i < 14; i++) {
    // The source ids do not fit in 32 bits, so the table maps them to the record number. Row 1 has
    // no road but still uses up its number.
    const int r = t.tabla_tramos.Teleatlas64_a_Varno32(20000000000LL + i);
    if (reglas[i].tipo < 0) {
      EXPECT_EQ(r, -1) << i;
      continue;
    }
    ASSERT_EQ(r, i);
    // Road ids have gaps where a record gave no road, so an id must be turned into a vector
    // position before indexing.
    const TCarretera2& c = *t.carreteras[(size_t)TRedCreatorBase::IdTramo_to_IdVec2(t.carreteras, r)];
    EXPECT_EQ(c.Tipo(), reglas[i].tipo) << i;
    EXPECT_EQ(c.Velocidad(), reglas[i].clase) << i;
    EXPECT_EQ(c.Peaje(), reglas[i].peaje) << i;
    EXPECT_EQ(c.Simplificada(), reglas[i].simpl) << i;
    EXPECT_EQ(TRedCreator_Teleatlas::Invertida(c), reglas[i].invertida) << i;
    EXPECT_EQ(c.CodigoPj(), reglas[i].pj) << i;
    const int64_t desde = t.extremos.IdFuente((size_t)(reglas[i].invertida ? c.extremo2 : c.extremo1));
    // Junctions 5 and 14 are 4110s and are missing from the script's node list: row 4 starts at
    // junction 4, row 5 at 6, row 12 at 13 and row 13 at 15.
    const int64_t f_jnctid = 10000000000LL + i + (i >= 5) + (i >= 13);  // the rows' F junctions skip the 4110s
    EXPECT_EQ(desde, f_jnctid) << "the F junction, also when reversed " << i;
  }
  EXPECT_EQ(t.extremos[3]->frontera, 1);
  EXPECT_EQ(t.extremos[2]->frontera, 0);
  EXPECT_NEAR(t.extremos[9]->pos[0], 2.0 + 2 * 0.01, 1e-5);  // junction 10: the 4110 at 5 is none

  // The same graph in networkx's terms.
  std::vector<int> padre(t.extremos.size());
  for (size_t i = 0; i < padre.size(); i++) padre[i] = (int)i;
  // Root lookup of a union-find with path shortening; joints without roads stay their own root and
  // count as components, as they do in networkx.
  std::function<int(int)> Raiz = [&](int x) { return padre[(size_t)x] == x ? x : padre[(size_t)x] = Raiz(padre[(size_t)x]); };
  std::vector<std::pair<int64_t, int64_t>> aristas;
  for (const auto& c : t.carreteras) {
    // A road that touches a 4110 has a negative end there and is no edge, just as the script adds
    // edges only between known nodes.
    if (c->extremo1 < 0 || c->extremo2 < 0) continue;
    const int64_t a = t.extremos.IdFuente((size_t)c->extremo1), b = t.extremos.IdFuente((size_t)c->extremo2);
    // The smaller id goes first, as in the script, so that direction and reversal do not matter.
    // Parallel roads stay as repeated pairs, which the script's MultiGraph also keeps.
    aristas.push_back({std::min(a, b), std::max(a, b)});
    padre[(size_t)Raiz(c->extremo1)] = Raiz(c->extremo2);
  }
  std::sort(aristas.begin(), aristas.end());
  int componentes = 0;
  for (size_t i = 0; i < padre.size(); i++) componentes += Raiz((int)i) == (int)i;
  std::string s = std::to_string(t.extremos.size()) + " " + std::to_string(componentes) + "\n";
  for (size_t i = 0; i < aristas.size(); i++)
    s += (i ? " " : "") + std::to_string(aristas[i].first) + ":" + std::to_string(aristas[i].second);
  s += "\n";
  std::vector<std::pair<int64_t, int>> grados;
  // A road with only one known end still counts at that end, so these numbers can exceed what the
  // edge list alone would give.
  for (size_t i = 0; i < t.extremos.size(); i++) grados.push_back({t.extremos.IdFuente(i), t.extremos[i]->NumCarreteras()});
  std::sort(grados.begin(), grados.end());
  for (size_t i = 0; i < grados.size(); i++)
    s += (i ? " " : "") + std::to_string(grados[i].first) + ":" + std::to_string(grados[i].second);
  s += "\n";
  EXPECT_EQ(s, py.output);

  // Read a few records at a time, the graph is the same.
  TRedCreator_Teleatlas b;
  b.version_mapa = 20;
  // 74 road records in blocks of 7 leave a last block of 4, so both full and partial blocks are
  // read.
  b.registros_bloque = 7;
  ASSERT_TRUE(b.Lee_JC((d.path() + "/jc").c_str(), error)) << error.c_str();
  b.Lee_NW((d.path() + "/nw").c_str());
  ASSERT_EQ(b.extremos.size(), t.extremos.size());
  ASSERT_EQ(b.carreteras.size(), t.carreteras.size());
  for (size_t i = 0; i < t.carreteras.size(); i++) {
    EXPECT_EQ(b.carreteras[i]->id, t.carreteras[i]->id) << i;
    EXPECT_EQ(b.carreteras[i]->extremo1, t.carreteras[i]->extremo1) << i;
    EXPECT_EQ(b.carreteras[i]->extremo2, t.carreteras[i]->extremo2) << i;
    EXPECT_EQ(b.carreteras[i]->bits, t.carreteras[i]->bits) << i;
  }
  for (size_t i = 0; i < t.extremos.size(); i++) EXPECT_EQ(b.extremos.IdFuente(i), t.extremos.IdFuente(i)) << i;
}

namespace {

// Attribute tables written by pyshp, rows out of order, for a node (junction 5000, joint 0)
// of four roads: road records 0 to 3 for elements 100 to 103.
const char* kTablasPy = R"(import shapefile, sys
d = sys.argv[1]
def tabla(nombre, campos, filas):
    w = shapefile.Writer(dbf=open(d + '/' + nombre + '.dbf', 'wb'))
    for c in campos:
        w.field(*c)
    for f in filas:
        w.record(*f)
    w.close()
N = lambda n: (n, 'N', 15, 0)
C = lambda n: (n, 'C', 20, 0)
tabla('mn', [N('ID'), N('FEATTYP'), N('JNCTID'), N('BIFTYP')],
      [(1, 2103, 5000, 0), (2, 2104, 5000, 0), (3, 2102, 5000, 0), (4, 9401, 5000, 9), (5, 2103, 777, 0)])
tabla('mp', [N('ID'), N('SEQNR'), N('TRPELID')],
      [(3, 3, 100), (1, 2, 101), (4, 2, 100), (2, 1, 102), (3, 1, 101), (1, 1, 100), (2, 2, 103), (3, 2, 103),
       (4, 1, 103), (5, 1, 100), (5, 2, 101)])
tabla('sg', [N('ID'), N('JNCTID')], [(7, 5000)])
tabla('sp', [N('ID'), N('SEQNR'), N('TRPELID')], [(7, 2, 101), (7, 1, 100)])
tabla('si', [N('ID'), N('SEQNR'), N('DESTSEQ'), C('INFOTYP'), N('RNPART'), C('TXTCONT')],
      [(7, 2, 1, '4E', 0, 'Centre'), (7, 1, 2, 'RN', 1, 'N-2'), (7, 1, 1, '4I', 0, 'A1'), (7, 1, 2, '6W', 2, '3')])
tabla('ll', [N('ID'), N('DIVIDERTYP'), C('VALIDITY')], [(100, 1, '#10')])
tabla('ld', [N('ID'), N('DIRECTION'), C('VALIDITY')], [(100, 4, '#01'), (100, 1, '#10'), (999, 1, '#1')])
tabla('lf', [N('ID'), N('VT'), C('VALIDITY'), N('DFLANE')], [(100, 0, '#11', 1), (100, 1, '#11', 4)])
tabla('le', [N('ID'), C('VALIDITY'), N('LANEEND')], [(100, '#01', 1)])
tabla('ln', [N('ID'), N('FEATTYP'), C('FROMTO'), N('JNCTID')], [(9, 9, '2/1', 5000)])
tabla('lp', [N('ID'), N('SEQNR'), N('TRPELID'), N('TRPELTYP')], [(9, 2, 101, 4110), (9, 1, 100, 4110)])
tabla('rd', [N('ID'), C('RDSTMC')], [(100, 'B'), (101, 'B'), (102, 'A'), (999, 'C')])
tabla('sr', [N('ID'), N('SPEED'), N('SPEEDTYP')], [(101, 130, 0), (100, 130, 9), (102, 40, 0)])
tabla('se', [N('ID'), N('FEATID'), N('ELEV')], [(8, 100, 1), (7, 100, 2), (9, 101, 2), (8, 102, 1)])
tabla('as', [N('ID'), N('STRUCTTYP')], [(7, 4), (9, 1)])
print('ok')
)";

// A star built in memory in place of the junction and road files: joint 0 is the centre, and road
// i runs from joint i + 1 to it, so every road is digitised towards the centre. Elements 100 to
// 103 map to roads 0 to 3 and junction 5000 to joint 0.
struct CruceTablasTA {
  TRedCreator_Teleatlas t;
  TRedMapa red;
  CruceTablasTA() {
    t.version_mapa = 26;
    // Lee_NW is not run here, so the record count it would set is given by hand; the per-record
    // results checked later have four entries.
    t.num_registros = 4;
    for (int i = 0; i < 5; i++) {
      auto j = std::make_unique<TExtremoLinea>();
      j->pos[0] = 2.0f + (float)i * 1e-5f;
      j->pos[1] = 41.0f;
      t.extremos.push_back(std::move(j));
    }
    for (int i = 0; i < 4; i++) {
      auto c = std::make_unique<TCarretera2>();
      c->id = i;
      c->longitud = 10;
      c->SetVelocidad(18);
      c->extremo1 = i + 1, c->extremo2 = 0;
      // Each road must be listed at both of its joints as well as naming them itself, or the two
      // views of the graph would disagree.
      t.extremos[0]->carreteras.push_back(i);
      t.extremos[(size_t)i + 1]->carreteras.push_back(i);
      t.carreteras.push_back(std::move(c));
      t.tabla_tramos.AnyadeEq(100 + i, i);
    }
    t.tabla_tramos.Ordena();
    t.tabla_jc.AnyadeEq(5000, 0);
  }
};

}  // namespace

// Every table reader on real dBase tables: manoeuvres, a sign and a lane text at the node,
// lane records, TMC indices, speed limits and structure codes.
TEST(RedCreatorTeleatlas, TablesAtAFourWayNode) {
  if (varno_test::Run(std::string(Python()) + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  TempDir d;
  WriteFile(d.path() + "/gen.py", kTablasPy);
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + d.path() + "/gen.py " + d.path()).output, "ok\n");
  auto F = [&](const char* n) { return TStringNomFitx((d.path() + "/" + n).c_str()); };
  CruceTablasTA c;
  TRedCreator_Teleatlas& t = c.t;
  t.Anyade_Lane_Info(F("ll"), F("ld"), F("lf"), F("le"));
  ASSERT_TRUE(t.carriles.vias[0]);
  // Element 100 has one word per character of its two-character VALIDITY strings. The row for
  // element 999, which belongs to no road, is ignored, and a road without lane rows keeps a null
  // entry.
  EXPECT_EQ(t.carriles.vias[0]->carriles, (std::vector<uint16_t>{0x6201, 0xE004}));
  EXPECT_FALSE(t.carriles.vias[1]);
  t.Anyade_Info_TMC(c.red, F("rd"));
  t.Anyade_Velocidades_Maximas(F("sr"));
  // The script writes neither ls nor ps, so this call also shows that those two tables may be
  // absent.
  t.Anyade_Info_Tuneles(F("se"), F("as"), F("ls"), F("ps"));
  std::vector<int> tmc, clases;
  for (auto& r : t.carreteras) tmc.push_back(r->tmc), clases.push_back(r->Velocidad());
  // Codes are numbered from 1 in alphabetical order, not in row order: B is read first but becomes
  // 2, A becomes 1, and 0 means no code.
  EXPECT_EQ(tmc, (std::vector<int>{2, 2, 1, 0}));
  EXPECT_EQ(clases, (std::vector<int>{22, 22, 18, 18}));
  // Element 100 has SPEEDTYP 9 and ends with the same 1 as element 103, which has no row at all.
  // Its 130 still shows in the class, which rises from 18 to 22 as for element 101, while 40
  // leaves element 102 at 18.
  EXPECT_EQ(t.velocidades_maximas, (std::vector<uint8_t>{1, 130, 40, 1}));
  // Element 100 has ELEV rows for structures 8 and 7, the latter of STRUCTTYP 4, and gives 3; 101
  // has structure 9 of type 1 and gives 2; 102 has only structure 8, absent from the as table, and
  // gives 1; 103 has no row and gives 0.
  EXPECT_EQ(t.estructuras, (std::vector<uint8_t>{3, 2, 1, 0}));

  // The turns, signs and lane texts are attached to nodes of the finished network, so the cells
  // and the network come first; Comprime_vecinos2 runs after all of them and before the node is
  // read.
  t.Separa_Por_Celdas(c.red, t.extremos, false, nullptr, 1000);
  t.Crea_RedDefinitiva(c.red, t.extremos, t.carreteras, nullptr, false);
  EXPECT_TRUE(t.Anyade_Maniobras(c.red, F("mn"), F("mp")));
  t.Anyade_Signpost_Info(c.red, F("sg"), F("si"), F("sp"));
  EXPECT_TRUE(t.Anyade_Relaciones_Carriles(c.red, F("ln"), F("lp")));
  t.Comprime_vecinos2(c.red);
  TNodoMapa3 v;
  c.red.GetNodo3(0, v, -1);
  // Rows are the road of arrival, columns the road of departure. The 2103 forbids 0 to 1 and the
  // 2104 turns 2 to 3 into a 2. The 2102 goes from 101 to 103, so the other departures from road
  // 1, to 0 and 2, are forbidden, while its U-turn stays at 3.
  const int permisos[4][4] = {{3, 0, 3, 3}, {0, 3, 0, 3}, {3, 3, 3, 2}, {3, 3, 3, 3}};
  for (int a = 0; a < 4; a++)
    for (int b = 0; b < 4; b++) EXPECT_EQ(v.nodo->GetPermisos(a, b), permisos[a][b]) << a << " -> " << b;
  std::shared_ptr<TDataCeldaNodos> celda = c.red.Contenido(0);
  ASSERT_TRUE(celda);
  // The sign's texts follow SEQNR and then DESTSEQ although the rows are shuffled: A1 (1, 1), N-2
  // (1, 2), Centre (2, 1).
  std::set<std::string> textos;
  const char* p = celda->textos_signpost.get();
  // The cell's texts lie end to end, each closed by a zero byte, so the next one starts strlen + 1
  // further on.
  for (int i = 0; i < celda->num_signpost; i++, p += std::strlen(p) + 1) textos.insert(p);
  // The sign and the lane text of one turn share its entry.
  EXPECT_EQ(textos, (std::set<std::string>{"~1A1~DN-2@4Centre#D1b"}));

  // A missing manoeuvre table is only reported by false, whereas a missing sign text table or a
  // missing column stops the build with an exception.
  EXPECT_FALSE(t.Anyade_Maniobras(c.red, F("none"), F("mp")));
  try {
    t.Anyade_Signpost_Info(c.red, F("sg"), F("none"), F("sp"));
    ADD_FAILURE();
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error SI.DBF");
  }
  try {
    t.Anyade_Velocidades_Maximas(F("as"));  // no SPEED column
    ADD_FAILURE();
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error Obteniento Int64");
  }
}

// The coarse graph of junction centres and level-2 relations; a relation that does not start
// at a junction stops the build; the ends of simplified roads become border joints.
TEST(RedCreatorTeleatlas, LevelTwoGraph) {
  if (varno_test::Run(std::string(Python()) + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  TempDir d;
  // Sorted by SEQNR, relation 1 is junction 501, element 77 of type 4110 and junction 502;
  // relation 2 is 502 and 503. In the second table the only row names 501, a real junction, but
  // with ELEMTYP 4110, and the type is what makes it a bad start.
  WriteFile(d.path() + "/gen.py", R"(import shapefile, sys
d = sys.argv[1]
w = shapefile.Writer(d + '/cf', shapeType=shapefile.POINT)
w.field('ID', 'N', 15)
for i, j in enumerate([501, 502, 503]):
    w.point(2 + i * 0.01, 41); w.record(j)
w.close()
for nombre, filas in [('2r', [(2, 2, 4145, 503, 5), (1, 3, 4145, 502, 2), (1, 1, 4145, 501, 0), (2, 1, 4145, 502, 0),
                              (1, 2, 4110, 77, 0)]), ('mal', [(1, 1, 4110, 501, 0)])]:
    w = shapefile.Writer(dbf=open(d + '/' + nombre + '.dbf', 'wb'))
    for c in ['ID', 'FEATTYP', 'SEQNR', 'ELEMTYP', 'ELEMID', 'NET2CLASS']:
        w.field(c, 'N', 15)
    for f in filas:
        w.record(f[0], 4145, *f[1:])
    w.close()
print('ok')
)");
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + d.path() + "/gen.py " + d.path()).output, "ok\n");
  TRedCreator_Teleatlas t;
  t.Lee_Nivel2((d.path() + "/cf").c_str(), (d.path() + "/2r").c_str());
  ASSERT_EQ(t.extremos.size(), 3u);
  EXPECT_EQ(t.extremos.IdFuente(2), 503);
  ASSERT_EQ(t.carreteras.size(), 2u);
  // The in-between element 77 adds no joint and no road. NET2CLASS comes from the relation's last
  // row: 2 stays category 2, while 5 becomes 3.
  const struct {
    int a, b, cat;
    int64_t id;
  } vias[] = {{0, 1, 2, 1}, {1, 2, 3, 2}};
  for (int i = 0; i < 2; i++) {
    const TCarretera2& c = *t.carreteras[(size_t)i];
    EXPECT_EQ(c.extremo1, vias[i].a) << i;
    EXPECT_EQ(c.extremo2, vias[i].b) << i;
    EXPECT_EQ(c.CategoriaRed(), vias[i].cat) << i;
    EXPECT_EQ(TRedCreator_Teleatlas::IdVendor(c), vias[i].id) << i;
    // Speed class, length and kind are the same for both relations; no column of the tables
    // supplies them.
    EXPECT_EQ(c.Velocidad(), 24);
    EXPECT_FLOAT_EQ(c.longitud, 333.0f);
    EXPECT_EQ(c.Tipo(), 1);
  }
  EXPECT_EQ(t.extremos[1]->carreteras, (std::vector<int32_t>{0, 1}));
  // The mark must be set before the border pass. Of the three joints only the first has a single
  // road that is also simplified.
  t.carreteras[0]->SetSimplificada(true);
  t.Calcula_Extremos_Frontera(t.extremos, t.carreteras, nullptr);
  EXPECT_EQ(t.extremos[0]->frontera, 1);
  EXPECT_EQ(t.extremos[1]->frontera, 0) << "two roads";
  EXPECT_EQ(t.extremos[2]->frontera, 0) << "not simplified";

  TRedCreator_Teleatlas mal;
  try {
    mal.Lee_Nivel2((d.path() + "/cf").c_str(), (d.path() + "/mal").c_str());
    ADD_FAILURE();
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error 2R 1");
  }
}

// A road-element record without geometry puts the shapes out of step with the table.
TEST(RedCreatorTeleatlas, RoadElementsOutOfStepStopTheBuild) {
  if (varno_test::Run(std::string(Python()) + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  TempDir d;
  // The first record has a null shape and the second a real line, so the table has two rows but
  // only one usable geometry.
  WriteFile(d.path() + "/gen.py", R"(import shapefile, sys
w = shapefile.Writer(sys.argv[1] + '/nw', shapeType=shapefile.POLYLINE)
for c in ['TOLLRD', 'ONEWAY']: w.field(c, 'C', 4)
for c in ['FOW', 'KPH', 'ID', 'F_JNCTID', 'T_JNCTID', 'FEATTYP', 'FRC', 'LANES', 'PJ', 'METERS']: w.field(c, 'N', 15)
w.null(); w.record('', '', 3, 50, 1, 1, 2, 4110, 2, 1, 0, 100)
w.line([[(2, 41), (2.01, 41)]]); w.record('', '', 3, 50, 2, 1, 2, 4110, 2, 1, 0, 100)
w.close()
print('ok')
)");
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + d.path() + "/gen.py " + d.path()).output, "ok\n");
  TRedCreator_Teleatlas t;
  try {
    // No junctions are loaded: the mismatch has to be noticed while reading the roads, whatever
    // their ends are.
    t.Lee_NW((d.path() + "/nw").c_str());
    ADD_FAILURE();
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Desincronismo SHP-DBF-id");
  }
}
