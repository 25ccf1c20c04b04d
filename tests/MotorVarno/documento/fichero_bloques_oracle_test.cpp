// Block files written by us, read back by us and by an independent Python struct/zlib reader.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "support/TestSupport.h"

namespace {

// An element whose record is n bytes of one value; reading checks the length and value.
class Registro : public TElementoGPS {
 public:
  explicit Registro(int n = 0, int valor = 0)
      : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr), n(n), valor(valor) {}
  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    if (f.tipo_stream != 2) return false;
    std::vector<unsigned char> b((size_t)n, (unsigned char)valor);
    int32_t largo = n;
    f.fichero->PonTokenBin(&largo, 4);
    if (adjunto) f.Adjunta_Archivo(adjunto);
    return n == 0 || f.fichero->PonTokenBin(b.data(), n);
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    int32_t largo = 0;
    if (!f.fichero->LeeTokenBin(&largo, 4) || largo < 0 || largo > 1000000) return false;
    std::vector<unsigned char> b((size_t)largo + 1);
    if (largo && !f.fichero->LeeTokenBin(b.data(), largo)) return false;
    n = largo;
    valor = largo ? b[0] : 0;
    return true;
  }
  int n, valor;
  const char* adjunto = nullptr;
};

bool Escribe(const std::string& nombre, const std::vector<int>& tallas, const char* opciones,
             const char* adjunto = nullptr) {
  TFicheroQRB f;
  if (!f.Abre(nombre.c_str(), mfEscritura | mfBinario)) return false;
  TBinaryFormatParserSave s(f);
  Registro cabeza;
  DString error;
  if (!s.InitSave(cabeza, error, opciones, (int32_t)tallas.size())) return false;
  for (size_t i = 0; i < tallas.size(); i++) {
    Registro r(tallas[i], (int)(i % 251));
    r.adjunto = adjunto;
    if (!s.AddObject(r, error)) return false;
  }
  return s.EndSave(error) && (!f.Abierto() || f.Cierra(&error));
}

// Our reader: the record lengths and the error of the last call.
std::vector<int> Lee(const std::string& nombre, DString& error, int32_t* numero = nullptr) {
  std::vector<int> res;
  TBinaryFormatParserRead r;
  Registro cabeza;
  TRectCoord ext;
  int32_t n = -1;
  if (!r.OpenFileRead(nombre.c_str(), error) || !r.InitRead(cabeza, error, ext, n)) return res;
  if (numero) *numero = n;
  Registro reg;
  while (r.ReadObject(reg, error)) res.push_back(reg.n);
  return res;
}

std::string Python(const std::string& fichero) {
  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/documento/lee_bloques.py";
  return varno_test::Run(std::string(varno_test::Python()) + " -c \"import json,sys;"
                         "sys.argv=['x','" + fichero + "'];"
                         "exec(open('" + script + "').read().replace('__main__','__none__'));"
                         "r=lee(open(sys.argv[1],'rb').read());"
                         "print(r['magia'],r['version'],r['numero'],r['capacidad'],"
                         "r['resto'],"
                         "' '.join('%d:%d'%(b['objetos'],b['desempaquetado']) for b in r['bloques']))\"")
      .output;
}

TEST(FicheroBloques, EmptyFileIsHeaderAndEndMark) {
  varno_test::TempDir dir;
  std::string f = dir.file("vacio.bwpt");
  ASSERT_TRUE(Escribe(f, {}, nullptr));
  std::string bytes = varno_test::ReadFile(f);
  ASSERT_EQ(bytes.size(), 2u + 14 + 32 + 4);
  EXPECT_EQ(bytes.substr(0, 16), std::string("\x0d\x00Varnoxis.BWPT\x00", 16));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01\x00\x00\x00", 4));
  DString error;
  EXPECT_TRUE(Lee(f, error).empty());
  EXPECT_STREQ(error.c_str(), "");
  EXPECT_NE(Python(f).find(" 9 0 65535 0"), std::string::npos) << Python(f);
}

TEST(FicheroBloques, ManyRecordsShareBoundedBlocksAndBigOnesGoAlone) {
  varno_test::TempDir dir;
  std::string f = dir.file("muchos.bwpt");
  std::vector<int> tallas(10000, 96);
  tallas[5000] = 200000;  // larger than a block: a block of its own
  ASSERT_TRUE(Escribe(f, tallas, "/version=7"));
  DString error;
  int32_t numero = 0;
  std::vector<int> leidos = Lee(f, error, &numero);
  EXPECT_EQ(numero, 10000);
  EXPECT_EQ(leidos, tallas) << error.c_str();
  EXPECT_STREQ(error.c_str(), "");

  // Python: every block at most 65,535 unpacked bytes, counts adding up to 10,000, the big
  // record alone.
  std::string py = Python(f);
  ASSERT_EQ(py.rfind("Varnoxis.BWPT", 0), 0u) << py;
  EXPECT_NE(py.find(" 7 10000 65535 0 "), std::string::npos) << py;
  size_t p = py.find(" 0 ", py.find("65535")) + 3;
  int total = 0, solos = 0;
  while (p < py.size() && py[p] != '\n') {
    int obj = 0, bytes = 0;
    ASSERT_EQ(sscanf(py.c_str() + p, "%d:%d", &obj, &bytes), 2);
    total += obj;
    if (bytes > 65535) {
      EXPECT_EQ(obj, 1);
      solos++;
    }
    p = py.find_first_of(" \n", p);
    if (p == std::string::npos || py[p] == '\n') break;
    p++;
  }
  EXPECT_EQ(total, 10000);
  EXPECT_EQ(solos, 1);
}

TEST(FicheroBloques, DamagedFilesAreRefusedWithTheirTexts) {
  varno_test::TempDir dir;
  std::string f = dir.file("b.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20, 30}, nullptr));
  std::string bueno = varno_test::ReadFile(f);
  struct Caso {
    const char* que;
    std::string bytes;
    const char* error;
    size_t leidos;
  };
  std::string version10 = bueno;
  version10[16] = 10;
  std::string magia = bueno;
  magia[5] = 'X';
  std::string marca = bueno;
  marca[48] = 7;
  std::string enorme = bueno;
  enorme[48 + 12] = 0;
  enorme[48 + 13] = 0;
  enorme[48 + 14] = 0x10;  // packed size 1 MB
  std::string desempaquetado = bueno;
  desempaquetado[48 + 19] = 0x7f;  // unpacked size claims 2 GB
  std::string corto = bueno.substr(0, bueno.size() - 10);
  std::string basura = bueno;
  basura[48 + 24 + 3] ^= 0x55;
  std::vector<Caso> casos = {
      {"version 10", version10, "Varnoxis Binary file: version error.", 0},
      {"magic", magia, "Varnoxis Binary file: File is corrupted", 0},
      {"block mark", marca, "Error reading BWPT file", 0},
      {"packed size above the limit", enorme, "Error reading BWPT file", 0},
      {"unpacked size out of reach", desempaquetado, "Error reading BWPT file", 0},
      {"cut short", corto, "Error reading BWPT file", 0},
      {"damaged zlib data", basura, "Error reading BWPT file", 0},
      {"header only", bueno.substr(0, 20), "Varnoxis Binary file: File is corrupted", 0},
  };
  for (const Caso& c : casos) {
    varno_test::WriteFile(f, c.bytes);
    DString error;
    std::vector<int> l = Lee(f, error);
    EXPECT_EQ(l.size(), c.leidos) << c.que;
    EXPECT_STREQ(error.c_str(), c.error) << c.que;
  }
}

TEST(FicheroBloques, AttachedFilesTravelInAContainerOpenedThroughMainData) {
  varno_test::TempDir dir;
  std::string icono = dir.file("icono.txt");
  varno_test::WriteFile(icono, "not a picture");
  std::string f = dir.file("con.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20}, nullptr, icono.c_str()));
  std::string bytes = varno_test::ReadFile(f);
  EXPECT_EQ(bytes.rfind("Varnoxis File Packet file", 0), 0u);
  EXPECT_NE(bytes.find("not a picture"), std::string::npos);
  EXPECT_EQ(bytes.find("not a picture"), bytes.rfind("not a picture"));  // stored once
  StartMultipeFiles();
  DString error;
  EXPECT_EQ(Lee(f, error), (std::vector<int>{10, 20})) << error.c_str();
  EXPECT_FALSE(std::ifstream(dir.file("main.data")).good());
}

}  // namespace
