// The network model: link lengths, neighbour fields and turn permissions of node records, the
// cell quantisers, the TMC table's codes, and the payload bit stream read back as written
// (with what each version keeps of a speed), refusing what it cannot hold or what is damaged.
#include "MotorVarno/routing/red_mapa.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"

namespace {

TEST(TUnion2, LengthsKeepTheLargestValueTheFieldHolds) {
  struct Caso {
    double metros;
    uint32_t mantisa, exponente;
    float lee;
  } const casos[] = {
      {0, 0, 0, 0},          {12.9, 12, 0, 12},          {65535, 65535, 0, 65535},     {65536, 32768, 1, 65536},
      {131071, 65535, 1, 131070}, {524280, 65535, 3, 524280},
      // Four shifts do not fit: the longest length the field holds.
      {1000000, 65535, 3, 524280}, {1e12, 65535, 3, 524280}, {-5, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    TUnion2 u;
    u.w1 = 0xFFFC0000u;  // the other fields of the word stay
    u.SetDistance(c.metros);
    EXPECT_EQ(u.w1 & 0xFFFF, c.mantisa) << c.metros;
    EXPECT_EQ((u.w1 >> 16) & 3, c.exponente) << c.metros;
    EXPECT_EQ(u.Distancia(), c.lee) << c.metros;
    EXPECT_EQ(u.w1 >> 18, 0x3FFFu) << c.metros;
  }
}

TEST(TNodoMapa2, NeighboursPermissionsAndExits) {
  TUnion2 links[3];
  links[0].w0 = 12 | (7u << 8);  // speed 12, segment 7
  links[1].w0 = 9 | (8u << 8);
  links[2].w0 = 0 | (9u << 8);
  // A compact node with the extreme differences, the second link not passable from it.
  uint32_t c[4] = {0x80000000u | (3u << 28), (uint32_t)(-131072 & 0x3FFFF) | (0u << 18) | (1u << 30),
                   131071u | (1u << 18), 5u | (2u << 18) | (1u << 30)};
  const TNodoMapa2& n = *reinterpret_cast<TNodoMapa2*>(c);
  const int propio = 200000 | (5 << 25);  // slot bits above the node index are ignored
  EXPECT_EQ(n.vecinos_node(0, propio), 200000 - 131072);
  EXPECT_EQ(n.vecinos_node(1, propio), 200000 + 131071);
  EXPECT_EQ(n.vecinos_speed(0, links, nullptr), 12);
  EXPECT_EQ(n.vecinos_speed(1, links, nullptr), 0);
  const char bytes[3] = {0, 0, (char)-3};
  EXPECT_EQ(n.vecinos_speed(2, links, bytes), 3);
  EXPECT_EQ(n.Numero_Salidas(links), 1);  // link 2 has speed 0
  EXPECT_EQ(n.BuscaEnlaceAi(200005, 200000, 3), 2);
  EXPECT_EQ(n.BuscaEnlaceAi_tramo(200005, 200000, 3, 9, links), 2);
  EXPECT_EQ(n.vecinos_node_tramo(8, 200000, links), 200000 + 131071);
  for (int m = 0; m < 3; m++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(n.GetPermisos(m, j), 3);
  // A full node whose masks forbid every turn, and one that forbids 0 -> 1 only.
  uint32_t f[5] = {2u << 28, 41, 0 | (1u << 12), 42, 1 | (1u << 12) | (1u << 13)};
  TNodoMapa2& g = *reinterpret_cast<TNodoMapa2*>(f);
  EXPECT_EQ(g.vecinos_node(1, 7), 42);
  EXPECT_TRUE(g.Internacional(1));
  for (int m = 0; m < 2; m++)
    for (int j = 0; j < 2; j++) EXPECT_EQ(g.GetPermisos(m, j), 0);
  f[4] |= 0xFFFCu << 16;  // slot 1's own bits set, slot 0's pair clear
  EXPECT_EQ(g.GetPermisos(0, 1), 0);
  EXPECT_EQ(g.GetPermisos(1, 1), 3);
}

TEST(TCoordsTransform14, TenKilometreCellsUseTwentyTwoBits) {
  const double km = 1000 / 111319.49079327357;
  struct Caso {
    double lado;
    bool bits22;
  } const casos[] = {{9.99 * km, false}, {10 * km, true}, {40 * km, true}};
  for (const Caso& c : casos) {
    TCoordsTransform14 t;
    t.Init(vector2D(2, 41), vector2D(2 + c.lado, 41 + c.lado), -1);
    EXPECT_EQ(t.modo22, c.bits22) << c.lado;
    // A quantised value back to its place within one step, in both maps.
    int q, b;
    t.TransXinv(2 + c.lado / 3, q, b);
    const double paso = c.lado / t.Rango();
    EXPECT_NEAR(t.TransX(q, b), 2 + c.lado / 3, paso * 1.01);
    EXPECT_NEAR(TPuntoCoord::Decodifica(t.TransXi(q, b)), 2 + c.lado / 3, paso * 1.01 + 4e-7);
  }
}

TEST(TTablaTMCGlobal, CompilesDecodesAndPrintsCodes) {
  TTablaTMCGlobal t;
  t.Compila_GTMC(std::vector<DString>{DString("+D04+12345"), DString("-104P00007 ;")});
  EXPECT_EQ(t.Ancho(), 12);
  EXPECT_EQ(t.Numero(), 2);
  struct Caso {
    int i;
    uint32_t signo, dir, tabla, pais, loc, ultimo;
    const char* texto;
  } const casos[] = {{0, 1, 2, 4, 13, 12345, 1, "+D04+12345"}, {1, 0, 3, 4, 1, 7, 0, "-104P00007"}};
  for (const Caso& c : casos) {
    const TTMCbits* b = t.GetBitsTMC(c.i);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b & 1, c.signo);
    EXPECT_EQ((*b >> 1) & 3, c.dir);
    EXPECT_EQ((*b >> 3) & 0xFF, c.tabla);
    EXPECT_EQ((*b >> 11) & 15, c.pais);
    EXPECT_EQ((*b >> 15) & 0xFFFF, c.loc);
    EXPECT_EQ(*b >> 31, c.ultimo);
    DString s;
    ASSERT_TRUE(t.GetString(c.i, s));
    EXPECT_STREQ(s.c_str(), c.texto);
    TTMCbits otra;
    TTablaTMCGlobal::strTMCtoBitsTMC(c.texto, otra);
    EXPECT_EQ(otra & 0x7FFFFFFF, *b & 0x7FFFFFFF);
  }
  EXPECT_FALSE(t.GetBitsTMC(2));
  TTablaTMCGlobal vacia;
  vacia.Compila_GTMC(std::vector<DString>{});
  DString s;
  EXPECT_FALSE(vacia.GetString(0, s));
}

TEST(TRedesMapa, TheSecondNetworkIsOptional) {
  TRedesMapa r(new TRedMapa(true, nullptr), nullptr);
  EXPECT_EQ(r.GetRed(true), r.GetRedFastTrack());
  EXPECT_EQ(r.redes[0]->tmc, &r.tmc);
  DString n;
  r.redes[0]->Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "Red0");
  EXPECT_FALSE(r.redes[0]->IsVisible());
}

// ---- the payload bit stream

// A cell of four nodes: 0-1-2 compact in a row, 3 full with three ways (a turn ban 0 -> 2 at
// it), plus a full node of one way; links with every field set, TMC ids when asked.
struct Celda {
  TDataCeldaNodos d;
  std::vector<uint32_t> w;
  explicit Celda(int tmc_ids, bool extra) {
    const uint32_t K = 0x80000000u;
    w = {K | (1u << 28) | 10 | (20u << 14), 1 | (0u << 18) | (1u << 30),                    // 0 -> 1
         K | (2u << 28) | 30 | (40u << 14), 0x3FFFF | (0u << 18), 1 | (1u << 18) | (1u << 30),  // 1 -> 0, 2
         (3u << 28) | 50, 0, 1 | (1u << 12) | (0xFFCFu << 16), 1, 2 | (1u << 12) | (0xFFFFu << 16), 4,
         3 | (0xFFFCu << 16),                                                               // 2: full, bans
         (1u << 28) | 70, 2, 4 | (1u << 12) | (0xFFFFu << 16),                              // 3: full, one way
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                                                    // links
    d.num_nodos = 4;
    d.num_links = 5;
    const int reg = 4 * 15;
    d.buffer.reset(new uint32_t[64]());
    std::memcpy(d.buffer.get(), w.data(), 4 * 15);
    uint8_t* b = d.Bytes();
    int pos = 0;
    for (int i = 0; i < 4; i++) {
      d.ptr_nodos.push_back(reinterpret_cast<TNodoMapa2*>(b + pos));
      pos += d.ptr_nodos.back()->Tamanyo();
    }
    EXPECT_EQ(pos, reg);
    int off = reg;
    if (extra) {
      d.extra = b + off;
      d.off_extra = off;
      for (int i = 0; i < 8; i++) d.extra[i] = (uint8_t)(0x80 + 17 * i);
      off += 8;
    }
    d.off_links = off;
    d.links = reinterpret_cast<TUnion2*>(b + off);
    const int velocidades[5] = {7, 0, 1, 31, 20};
    for (int i = 0; i < 5; i++) {
      d.links[i].w0 = (uint32_t)velocidades[i] | ((uint32_t)(i % 8) << 5) | ((0xABCDE0u + i) << 8);
      d.links[i].SetDistance(100.0 * (i + 1) * (i + 1) * 317);
      d.links[i].w1 |= (uint32_t)(i & 1) << 18 | (uint32_t)((i >> 1) & 1) << 19 | (uint32_t)(i % 4) << 20 |
                       (uint32_t)((i + 1) % 4) << 22 | (uint32_t)(i % 3) << 24;
    }
    off += 40;
    if (tmc_ids) {
      d.off_tmc = off;
      d.num_tmc = (int16_t)tmc_ids;
      d.tmc = reinterpret_cast<int32_t*>(b + off);
      for (int i = 0; i < tmc_ids && i < 8; i++) d.tmc[i] = 1000 + i;
      off += 4 * tmc_ids;
    }
    d.unpacked = off;
  }
};

std::string Codifica(const TDataCeldaNodos& d, int version, DString& error) {
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1000);
  int tam = 0;
  if (!TCeldaNodos::GuardaPacketBits1(d, f, version, tam, nullptr, error)) return "";
  int n = 0;
  unsigned char* b = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<char*>(b), (size_t)n);
  delete[] b;
  EXPECT_EQ((int)s.size(), tam);
  return s;
}

bool Decodifica(const std::string& s, int version, int unpacked, TDataCeldaNodos& d) {
  d.num_nodos = 4;
  d.unpacked = unpacked;
  d.buffer.reset(new uint32_t[(size_t)(unpacked + 3) / 4]());
  return TCeldaNodos::LeePacketBits1(d, s.data(), (int)s.size(), version);
}

TEST(PacketBitsCelda, ReadsBackWhatItWroteWithEachVersionsSpeeds) {
  struct Caso {
    int version, tmc;
    bool extra;
    int velocidades[5];  // as read: 7, 0, 1, 31, 20 written
  } const casos[] = {
      {59, 3, true, {7, 1, 1, 31, 20}},
      {58, 0, false, {6, 2, 2, 30, 20}},
      {57, 2, false, {6, 2, 2, 30, 20}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.version);
    Celda celda(c.tmc, c.extra);
    const TDataCeldaNodos& a = celda.d;
    DString error;
    const std::string s = Codifica(a, c.version, error);
    ASSERT_FALSE(s.empty()) << error.c_str();
    TDataCeldaNodos b;
    ASSERT_TRUE(Decodifica(s, c.version, a.unpacked, b));
    ASSERT_EQ(b.ptr_nodos.size(), 4u);
    ASSERT_TRUE(b.Enlaces_Validos());
    for (int i = 0; i < 4; i++) {
      const TNodoMapa2 &p = *a.ptr_nodos[(size_t)i], &q = *b.ptr_nodos[(size_t)i];
      ASSERT_EQ(q.Tamanyo(), p.Tamanyo()) << i;
      EXPECT_EQ(std::memcmp(&p, &q, (size_t)p.Tamanyo()), 0) << i << ": records, masks and all";
    }
    EXPECT_EQ((b.extra != nullptr), c.extra);
    if (c.extra) EXPECT_EQ(std::memcmp(a.extra, b.extra, 8), 0);
    ASSERT_EQ(b.num_links, 5);
    for (int i = 0; i < 5; i++) {
      EXPECT_EQ(b.links[i].Velocidad(), c.velocidades[i]) << i;
      EXPECT_EQ(b.links[i].w0 >> 5, a.links[i].w0 >> 5) << i;
      EXPECT_EQ(b.links[i].w1, a.links[i].w1) << i;
    }
    EXPECT_EQ(b.num_tmc, c.tmc);
    for (int i = 0; i < c.tmc; i++) EXPECT_EQ(b.tmc[i], 1000 + i);
  }
}

TEST(PacketBitsCelda, RefusesWhatItCannotHoldAndDamagedStreams) {
  Celda celda(2, true);
  DString error;
  const std::string s = Codifica(celda.d, 59, error);
  ASSERT_FALSE(s.empty());
  // Every shortened stream, a node count that is not the record's, and a record too small for
  // what the stream lays out are refused without reading or writing outside the buffers.
  for (size_t n = 0; n < s.size(); n++) {
    TDataCeldaNodos b;
    EXPECT_FALSE(Decodifica(s.substr(0, n), 59, celda.d.unpacked, b)) << n;
  }
  TDataCeldaNodos b;
  b.num_nodos = 5;
  b.unpacked = celda.d.unpacked;
  b.buffer.reset(new uint32_t[64]());
  EXPECT_FALSE(TCeldaNodos::LeePacketBits1(b, s.data(), (int)s.size(), 59));
  TDataCeldaNodos corta;
  EXPECT_FALSE(Decodifica(s, 59, celda.d.unpacked - 12, corta));

  // Counts beyond their fields are refused, not truncated.
  Celda tmc(2, false);
  tmc.d.num_tmc = 256;
  EXPECT_TRUE(Codifica(tmc.d, 59, error).empty());
  EXPECT_NE(std::string(error.c_str()).find("255"), std::string::npos) << error.c_str();
  TDataCeldaNodos grande;
  grande.ptr_nodos.assign(16384, celda.d.ptr_nodos[3]);
  EXPECT_TRUE(Codifica(grande, 59, error).empty());
}

}  // namespace
