#include "mapfactory/red_creator_teleatlas.h"

#include <gtest/gtest.h>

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
  return Run(std::string(Python()) + " " + f + " " + carpeta + " >/dev/null 2>&1 && echo ok").output == "ok\n";
}

// Triplets written by Python's struct, in the file's layout.
std::string TablaPy(int magia, const std::string& cuenta, const std::string& tripletes) {
  return "import struct,sys\nt=" + tripletes + "\nb=struct.pack('<ii'," + std::to_string(magia) + "," + cuenta +
         ")\nfor r in t: b+=struct.pack('<qqqqqbb',*r)\nopen(sys.argv[1]+'/t.tabla_sim','wb').write(b)\n";
}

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
    int vivos = 0;
    const TTablaSimplific::TTramoUnido* u = nullptr;
    for (int i = 0; i < s.NumTramos(); i++)
      if (s.Tramo(i)) vivos++, u = s.Tramo(i);
    ASSERT_EQ(vivos, 1) << k.tripletes;
    EXPECT_EQ(Elementos(*u), k.cadena) << k.tripletes;
    EXPECT_EQ(u->extremo_a, k.a) << k.tripletes;
    EXPECT_EQ(u->extremo_b, k.b) << k.tripletes;
  }
  struct Malo {
    int magia, cuenta;
  } malos[] = {{31414, 1}, {31415, 2}, {31415, 0x7FFFFFFF}, {31415, -1}};
  for (const Malo& m : malos) {
    TempDir d;
    ASSERT_TRUE(PythonTA(d.path(), TablaPy(m.magia, std::to_string(m.cuenta), "[" + t1 + "]")));
    TTablaSimplific s;
    try {
      s.Lee((d.path() + "/t.tabla_sim").c_str());
      ADD_FAILURE() << m.magia << " " << m.cuenta;
    } catch (const DString& e) {
      EXPECT_STREQ(e.c_str(), "Error en la tabla simplificada");
    }
    EXPECT_TRUE(s.tripletes.empty());
  }
  TTablaSimplific s;
  EXPECT_FALSE(s.Lee("/nonexistent/t.tabla_sim"));
}

// A saved table is the layout Python's struct reads; the segments hand out one joined line.
TEST(TablaSimplific, SavedSortedAndHandedOutOnce) {
  TempDir d;
  TTablaSimplific s;
  s.Anyade(1002, 12, 13, 1001, 1003, 1, -1);
  s.Anyade(1001, 11, 12, 1000, 1002, 1, 1);
  s.Reordena();
  EXPECT_EQ(s.BuscaJC(1002), 1) << "the last key";
  EXPECT_EQ(s.BuscaJC(1001), 0);
  EXPECT_EQ(s.BuscaJC(1000), -1);
  const std::string f = d.path() + "/s.tabla_sim";
  s.Guarda(f.c_str());
  const RunResult r = varno_test::Run(std::string(Python()) +
                          " -c \"import struct;b=open('" + f +
                          "','rb').read();print(struct.unpack('<ii',b[:8]),[struct.unpack('<qqqqqbb',b[8+42*i:50+42*i]) "
                          "for i in range(2)],len(b))\"");
  EXPECT_EQ(r.output, "(31415, 2) [(1001, 11, 12, 1000, 1002, 1, 1), (1002, 12, 13, 1001, 1003, 1, -1)] 92\n");

  s.CreaTablaTramos();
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
      ASSERT_EQ(out.Numero_Puntos(), 6);
      EXPECT_NEAR(TPuntoCoord::Decodifica(out.puntos[5].lon), 14.0, 1e-6) << "the last piece reversed";
      EXPECT_EQ(ea, 1000);
      EXPECT_EQ(eb, 1003);
    }
  }
  TPolilineaCoords out(nullptr);
  EXPECT_EQ(s.BuscaVector(12, out), 1);
  EXPECT_EQ(out.Numero_Puntos(), 6);
  EXPECT_EQ(s.BuscaVector(11, out), 2);
  EXPECT_EQ(s.BuscaVector(99, out), 0);
  s.ResetEnviados();
  EXPECT_EQ(s.BuscaVector(13, out), 1);
  int x = 0;
  EXPECT_EQ(s.TrataGeocode(13, x, x, x, x), 2);
  EXPECT_EQ(s.TrataGeocode(99, x, x, x, x), 0);
}

