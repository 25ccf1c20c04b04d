// The bit-stream form of a cell payload: every attribute of the cell's nodes, neighbours and
// links gathered into one series and coded with the bit-packed series coder. Writer and reader
// are mirror images, in series order, widths and signedness.
//
// n, then per node: neighbour count (3), compact flag (1), x (14), y (14); an extra-bytes flag
// and, when set, the low bytes of x and y (8, signed); the compact neighbours' id differences
// (18, signed); every neighbour's link index (12) and passable bit (1); the full neighbours'
// ids (32) and international bits (1); the turn bits of full nodes of two or more neighbours
// (for each slot j, each other slot m in order: 0 when the turn is forbidden); then L and per
// link: speed (5 bits from version 59, else the class halved in 4), road category (3),
// level-up (1), segment id (24), length mantissa (16) and exponent (2), below version 59 a
// series of zeros (1), toll (1), junction code (2), network category (2), TMC index (8); then
// the TMC id count (8) and the ids (32).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

// Sign-extends the low 18 bits: bit 17 moves up to bit 31 and the arithmetic shift copies it back
// down, so 0x3FFFF gives -1. The link index and passable bit above them fall off.
inline int Dif18(uint32_t w) { return (int)((int32_t)(w << 14) >> 14); }

typedef TEncoderPacketBits::TSerie TSerie;

void Escribe(TEncoderPacketBits& e, TSerie& s, TNodoStatsMPVF* stats, const char* nombre) {
  e << s;
  if (stats && nombre) s.SetStats(*stats, nombre);
}

// With n at 0 the vector ends empty and nothing is taken from the stream, so absent groups need no
// test at the call.
void Lee(TDecoderPacketBits& d, std::vector<int>& v, int n, bool signo) {
  v.assign((size_t)n, 0);
  if (n <= 0) return;
  TDecoderPacketBits::TSerieRead s{v.data(), n, (uint8_t)signo};
  d >> s;
}

}  // namespace

// Counts the series, fills them from the nodes and links, and writes the finished stream to the
// file as one binary token. On failure it returns false with the reason in error and size left at
// 0.
bool TCeldaNodos::GuardaPacketBits1(const TDataCeldaNodos& d, TFicheroQRB& f, int version, int& size,
                                    TNodoStatsMPVF* stats, DString& error) {
  size = 0;
  const int n = (int)d.ptr_nodos.size(), L = d.num_links, T = d.tmc ? d.num_tmc : 0;
  // These limits follow from the count fields: n and L are written in 14 bits and T in 8, so a
  // larger count would not survive the reading.
  if (n < 1 || n >= 16384 || L < 0 || L >= 16384 || T < 0 || T >= 256) {
    error = "Error saving the road network: a cell holds ";
    error << n << " nodes, " << L << " links and " << T << " TMC ids (at most 16383, 16383 and 255)";
    return false;
  }
  // C counts the neighbours of compact nodes, F those of full nodes, and P the ordered pairs of
  // different slots in full nodes. A full node with 3 neighbours adds 3 to F and 3 * 2 = 6 to P.
  // The series below are declared with these lengths, so the filling loops must match them.
  int C = 0, F = 0, P = 0;
  for (const TNodoMapa2* p : d.ptr_nodos) {
    const int k = p->NumVecinos();
    if (p->Compacto())
      C += k;
    else {
      F += k;
      if (k > 1) P += k * (k - 1);
    }
  }
  try {
    TEncoderPacketBits e;
    e.InitDynamic(64000);
    TSerie s2(n, 3, false), s3(n, 1, false), s4(n, 14, false), s5(n, 14, false);
    for (const TNodoMapa2* p : d.ptr_nodos) {
      s2 << p->NumVecinos();
      s3 << (p->Compacto() ? 1 : 0);
      s4 << p->X();
      s5 << p->Y();
    }
    e.CodificaBits2(n, 14, false);
    Escribe(e, s2, stats, nullptr);
    Escribe(e, s3, stats, nullptr);
    Escribe(e, s4, stats, nullptr);
    Escribe(e, s5, stats, nullptr);
    e.CodificaBits2(d.extra ? 1 : 0, 1, false);
    if (d.extra) {
      TSerie s7(n, 8, true), s8(n, 8, true);
      // The extra bytes lie interleaved, x then y for each node, and are split here into one
      // series per axis.
      for (int i = 0; i < n; i++) {
        s7 << (int)(signed char)d.extra[2 * i];
        s8 << (int)(signed char)d.extra[2 * i + 1];
      }
      Escribe(e, s7, stats, "SerieExtraX");
      Escribe(e, s8, stats, "SerieExtraY");
    }
    TSerie s9(C, 18, true), s10(C + F, 12, false), s11(C + F, 1, false), s12(F, 32, false), s13(F, 1, false),
        s14(P, 1, false);
    for (const TNodoMapa2* p : d.ptr_nodos) {
      const int k = p->NumVecinos();
      for (int i = 0; i < k; i++) {
        // A compact neighbour is a single word, with the id difference in its low bits; a full one
        // takes two words, with the id in the first, hence the index 2 * i further down.
        if (p->Compacto()) s9 << Dif18(p->W()[i]);
        s10 << p->Enlace(i);
        s11 << (p->Pasable(i) ? 1 : 0);
        if (!p->Compacto()) {
          s12 << (int)p->W()[2 * i];
          s13 << (p->Internacional(i) ? 1 : 0);
        }
      }
      // The mask has two bits per slot, and any non-zero pair is stored as a single 1. The reader
      // turns that 1 back into 3, so which of the two bits was set is not kept.
      if (!p->Compacto() && k > 1)
        for (int j = 0; j < k; j++)
          for (int m = 0; m < k; m++)
            if (m != j) s14 << (((p->Mascara(j) >> (2 * m)) & 3) != 0 ? 1 : 0);
    }
    Escribe(e, s9, stats, "SerieDifNodo");
    Escribe(e, s10, stats, "SerieIdTramoL");
    Escribe(e, s11, stats, "SerieSentidoOk");
    Escribe(e, s12, stats, "SerieNodo");
    Escribe(e, s13, stats, "SerieIdMapEx");
    Escribe(e, s14, stats, "SeriePermisos1");
    const bool v59 = version >= 59;
    TSerie s16(L, v59 ? 5 : 4, false), s17(L, 3, false), s18(L, 1, false), s19(L, 24, false), s20(L, 16, false),
        s21(L, 2, false), s22(v59 ? 0 : L, 1, false), s23(L, 1, false), s24(L, 2, false), s25(L, 2, false),
        s26(L, 8, false);
    for (int i = 0; i < L; i++) {
      const TUnion2& u = d.links[i];
      // Below version 59 the lowest bit of the class is lost: 13 is stored as 6 and read back as
      // 12.
      int v = v59 ? u.Velocidad() : u.Velocidad() >> 1;
      // A class of 0 is stored as 1, so below version 59 class 1 is halved to 0, stored as 1 and
      // read back as 2.
      s16 << (v == 0 ? 1 : v);
      s17 << u.Categoria();
      s18 << (u.LevelUp() ? 1 : 0);
      s19 << u.IdTramo();
      s20 << (int)(u.w1 & 0xFFFF);
      s21 << (int)((u.w1 >> 16) & 3);
      if (!v59) s22 << 0;
      s23 << (u.Peaje() ? 1 : 0);
      s24 << u.Pj();
      s25 << u.CatRed();
      s26 << u.IdTMC();
    }
    e.CodificaBits2(L, 14, false);
    Escribe(e, s16, stats, "SerieSpeed");
    Escribe(e, s17, stats, "SerieCat");
    Escribe(e, s18, stats, "SerieLevelUp");
    Escribe(e, s19, stats, "SerieIdTramo");
    Escribe(e, s20, stats, "SerieDist");
    Escribe(e, s21, stats, "SerieEDist");
    if (!v59) Escribe(e, s22, stats, "SerieTruck");
    Escribe(e, s23, stats, "SeriePeaje");
    Escribe(e, s24, stats, "SeriePj");
    Escribe(e, s25, stats, "SerieCatCapa");
    Escribe(e, s26, stats, "SerieIdTMC");
    // The count is written even when it is 0, because the reader takes these 8 bits
    // unconditionally.
    e.CodificaBits2(T, 8, false);
    if (T > 0) {
      TSerie s28(T, 32, false);
      for (int i = 0; i < T; i++) s28 << d.tmc[i];
      Escribe(e, s28, stats, "SerieTMC");
    }
    int tam = 0;
    void* b = e.EndDynamic(tam);
    const bool ok = b && f.PonTokenBin(b, tam);
    // The encoder's buffer is released here whether or not the write worked; free accepts a null
    // pointer.
    std::free(b);
    if (!ok) {
      error = "Error saving the road network: the cell could not be written";
      return false;
    }
    size = tam;
    return true;
  } catch (const char* t) {
    error = "Error saving the road network: ";
    error += t;
    return false;
  }
}

// Decodes the entire stream into vectors first, checks the resulting size against the record, and
// only then lays out nodes, extra bytes, links and TMC ids one after another in the cell's buffer.
// Text thrown while decoding, or a failed allocation, becomes a false return.
bool TCeldaNodos::LeePacketBits1(TDataCeldaNodos& d, const char* data, int size, int version) {
  try {
    TDecoderPacketBits dec(data, size);
    const int n = dec.DecodificaBits(14, false);
    if (n != d.num_nodos || n < 1) return false;
    std::vector<int> k, comp, x, y;
    Lee(dec, k, n, false);
    Lee(dec, comp, n, false);
    // The stream does not carry these totals; they are rebuilt from the neighbour counts and
    // compact flags, which is why those two series must come before the ones sized by C, F and P.
    int C = 0, F = 0, P = 0;
    int64_t registros = 0;
    for (int i = 0; i < n; i++) {
      // Held to three bits, since the count is later shifted to bit 28 of the header and a fourth
      // bit would run into the compact flag.
      k[(size_t)i] &= 7;
      comp[(size_t)i] &= 1;
      const int ki = k[(size_t)i];
      if (comp[(size_t)i]) {
        C += ki;
      } else {
        F += ki;
        if (ki > 1) P += ki * (ki - 1);
      }
      // Bytes the node takes in the record: a header of 4, plus 4 per compact neighbour or 8 per
      // full one. With 3 neighbours that is 16 or 28.
      registros += 4 + ki * (comp[(size_t)i] ? 4 : 8);
    }
    Lee(dec, x, n, false);
    Lee(dec, y, n, false);
    const bool hay_extra = dec.DecodificaBits(1, false) != 0;
    // Two bytes per node, rounded up to whole words so that the links after them stay aligned: 3
    // nodes need 6 bytes and take 8.
    const int64_t extra = hay_extra ? (2 * (int64_t)n + 3) / 4 * 4 : 0;
    // What the stream lays out must fit the record's size (the extra bytes may round up).
    if (registros + extra > (int64_t)d.unpacked + 2) return false;
    std::vector<int> ex, ey;
    if (hay_extra) {
      Lee(dec, ex, n, true);
      Lee(dec, ey, n, true);
    }
    std::vector<int> s9, s10, s11, s12, s13, s14;
    Lee(dec, s9, C, true);
    Lee(dec, s10, C + F, false);
    Lee(dec, s11, C + F, false);
    Lee(dec, s12, F, false);
    Lee(dec, s13, F, false);
    Lee(dec, s14, P, false);
    const int L = dec.DecodificaBits(14, false);
    const bool v59 = version >= 59;
    // One vector per link series in stream order; slot 6 stays empty from version 59, so the other
    // indices hold for both layouts.
    std::vector<int> ls[11];
    for (int s = 0; s < 11; s++) {
      if (s == 6 && v59) continue;  // no zeros series from version 59
      Lee(dec, ls[s], L, false);
    }
    const int T = dec.DecodificaBits(8, false);
    std::vector<int> tmc;
    if (T > 0) Lee(dec, tmc, T, false);
    const int64_t total = registros + extra + 8 * (int64_t)L + 4 * (int64_t)T;
    if (total > (int64_t)d.unpacked + 2) return false;
    // The buffer the load allocated, grown by the extra bytes' rounding when needed.
    if (total > ((int64_t)d.unpacked + 3) / 4 * 4) d.buffer.reset(new uint32_t[(size_t)(total + 3) / 4]());
    // Fetched after the buffer may have been replaced; the node, link and TMC pointers set below
    // all point into it.
    uint8_t* b = d.Bytes();
    d.ptr_nodos.assign((size_t)n, nullptr);
    int64_t pos = 0;
    // Separate cursors, because the series advance at different rates: ic per compact neighbour,
    // iv per neighbour of either kind, iff per full neighbour and ip per turn pair.
    size_t ic = 0, iv = 0, iff = 0, ip = 0;
    for (int i = 0; i < n; i++) {
      TNodoMapa2* p = reinterpret_cast<TNodoMapa2*>(b + pos);
      d.ptr_nodos[(size_t)i] = p;
      const int ki = k[(size_t)i];
      const bool cp = comp[(size_t)i] != 0;
      // Header word: x in bits 0-13, y in 14-27, the neighbour count in 28-30 and the compact flag
      // in bit 31.
      p->cab = (uint32_t)(x[(size_t)i] & 0x3FFF) | ((uint32_t)(y[(size_t)i] & 0x3FFF) << 14) | ((uint32_t)ki << 28) |
               (cp ? 0x80000000u : 0);
      uint32_t* w = p->W();
      for (int j = 0; j < ki; j++, iv++) {
        const uint32_t enlace = (uint32_t)s10[iv] & 0xFFF, pasable = (uint32_t)s11[iv] & 1;
        if (cp) {
          // Compact word: id difference in bits 0-17, link index in 18-29, passable in bit 30.
          w[j] = ((uint32_t)s9[ic++] & 0x3FFFF) | (enlace << 18) | (pasable << 30);
        } else {
          w[2 * j] = (uint32_t)s12[iff];
          // Link index in bits 0-11, passable in 12, international in 13. The turn mask in the
          // upper half starts with everything allowed, and the loop below clears what is
          // forbidden.
          w[2 * j + 1] = enlace | (pasable << 12) | (((uint32_t)s13[iff] & 1) << 13) | (0xFFFFu << 16);
          iff++;
        }
      }
      if (!cp && ki > 1)
        for (int j = 0; j < ki; j++)
          for (int m = 0; m < ki; m++) {
            if (m == j) continue;
            // Clears both bits of slot m: for m = 2 those are bits 20 and 21. The cursor ip
            // advances only for m != j, the same order in which the pairs were written.
            if (s14[ip++] == 0) w[2 * j + 1] &= ~(3u << (16 + 2 * m));
          }
      pos += 4 + ki * (cp ? 4 : 8);
    }
    d.off_extra = 0;
    d.extra = nullptr;
    if (hay_extra) {
      d.off_extra = (int32_t)pos;
      d.extra = b + pos;
      for (int i = 0; i < n; i++) {
        d.extra[2 * i] = (uint8_t)ex[(size_t)i];
        d.extra[2 * i + 1] = (uint8_t)ey[(size_t)i];
      }
      pos += extra;
    }
    d.off_links = (int32_t)pos;
    d.num_links = L;
    d.links = reinterpret_cast<TUnion2*>(b + pos);
    for (int i = 0; i < L; i++) {
      TUnion2& u = d.links[i];
      int v = ls[0][(size_t)i] & 31;
      // Undoes the halving, so classes from older versions come out even.
      if (!v59) v = (v << 1) & 31;
      u.w0 = (uint32_t)v | (((uint32_t)ls[1][(size_t)i] & 7) << 5) | (((uint32_t)ls[3][(size_t)i] & 0xFFFFFF) << 8);
      // Second link word: length mantissa in bits 0-15, its exponent in 16-17, level-up 18, toll
      // 19, junction code 20-21, network category 22-23 and TMC index 24-31.
      u.w1 = ((uint32_t)ls[4][(size_t)i] & 0xFFFF) | (((uint32_t)ls[5][(size_t)i] & 3) << 16) |
             (((uint32_t)ls[2][(size_t)i] & 1) << 18) | (((uint32_t)ls[7][(size_t)i] & 1) << 19) |
             (((uint32_t)ls[8][(size_t)i] & 3) << 20) | (((uint32_t)ls[9][(size_t)i] & 3) << 22) |
             (((uint32_t)ls[10][(size_t)i] & 0xFF) << 24);
    }
    pos += 8 * (int64_t)L;
    d.num_tmc = (int16_t)T;
    d.tmc = nullptr;
    d.off_tmc = 0;
    if (T > 0) {
      d.off_tmc = (int32_t)pos;
      d.tmc = reinterpret_cast<int32_t*>(b + pos);
      for (int i = 0; i < T; i++) d.tmc[i] = tmc[(size_t)i];
    }
    return true;
  } catch (const char*) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
