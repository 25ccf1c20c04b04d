// Reading of cell records. Every count, length and position taken from a record is checked
// in 64 bits against what is left of the record before anything is allocated for it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

namespace {

// Stored and raw lengths of a record above this are refused.
const int64_t MAX_BLOQUE = 0x1000000;
// Points of one cell: far above any real cell, and 12 MB at most.
const int64_t MAX_PUNTOS = 0x400000;

// Bounded reads of a record.
struct Lector {
  // Only a reference: a Lector keeps no position of its own, so several made on the same file, as
  // in Lee, LeeBloque and LeeD, all read on from wherever the last one stopped.
  TFicheroQRB& f;
  explicit Lector(TFicheroQRB& f) : f(f) {}
  int64_t Quedan() { return f.FileSize64() - f.PosActual64(); }
  bool Bytes(void* p, int64_t n) {
    // A length that is negative or beyond the end reads nothing and moves nothing. The check also
    // has to come before the cast to int below.
    if (n < 0 || n > Quedan()) return false;
    return n == 0 || f.LeeTokenBin(p, (int)n);
  }
  bool U8(int& v) {
    uint8_t b;
    if (!Bytes(&b, 1)) return false;
    v = b;
    return true;
  }
  // Signed, unlike U32: the bytes ff ff ff ff give -1 here and 4294967295 there. Callers of I32
  // therefore have to refuse negative counts themselves.
  bool I32(int64_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = (int32_t)(b[0] | (b[1] << 8) | (b[2] << 16) | ((uint32_t)b[3] << 24));
    return true;
  }
  bool U32(int64_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = (int64_t)(b[0] | (b[1] << 8) | (b[2] << 16) | ((uint32_t)b[3] << 24));
    return true;
  }
  bool F32(float& v) { return Bytes(&v, 4); }
  // n bytes and 4 zero bytes after them, for the bit readers.
  bool Bloque(std::vector<uint8_t>& b, int64_t n) {
    if (n < 0 || n > Quedan()) return false;
    b.assign((size_t)n + 4, 0);
    return Bytes(b.data(), n);
  }
  bool Texto(DString& s) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    int64_t n = b[0] | (b[1] << 8);
    std::vector<uint8_t> t;
    // The record holds n + 1 bytes, so a text of length 0 still takes one. The zeros that Bloque
    // adds end the string even when the last stored byte is not zero.
    if (!Bloque(t, n + 1)) return false;
    s = (const char*)t.data();
    return true;
  }
};

}  // namespace

// Finds out how the record is wrapped and passes the content to LeeD. E 0 is read straight from f,
// E 1 is zlib data with a stored and a raw length, E 2 is plain data with a stored length only. Up
// to F 13 the lengths are 32-bit integers; from F 14 a marker byte comes first and the lengths are
// packed in bits.
bool TDibVect::Lee(TFicheroQRB& f, int E, const unsigned char*, int, TCapasPolilineas& capas, short F, int bits) {
  Lector r(f);
  if (F < 9 || F > 15) return false;
  if (F >= 14) {
    int marca;
    if (!r.U8(marca)) return false;
    // A zero marker is an empty cell and counts as success. LeeD is not reached, so its Vacia and
    // SetBitsCodif do not run on this path.
    if (marca == 0) return true;
    if (E == 0) return LeeD(f, capas, F, bits);
    // E 1 and 2: the marker is the size of the block head.
    std::vector<uint8_t> cab;
    if (!r.Bloque(cab, marca)) return false;
    TDecoderPacketBits d(cab.data(), marca);
    int64_t almacenado, bruto = 0;
    if (!DecodificaLongitud(d.DecodificaBits(21, true), almacenado)) return false;
    if (E == 1 && !DecodificaLongitud(d.DecodificaBits(21, true), bruto)) return false;
    return LeeBloque(f, E, almacenado, bruto, capas, F, bits);
  }
  if (E == 0) return LeeD(f, capas, F, bits);
  int64_t c1, c2 = 0, almacenado, bruto = 0;
  if (!r.I32(c1) || !DecodificaLongitud(c1, almacenado)) return false;
  if (E == 1 && (!r.I32(c2) || !DecodificaLongitud(c2, bruto))) return false;
  return LeeBloque(f, E, almacenado, bruto, capas, F, bits);
}

bool TDibVect::LeeBloque(TFicheroQRB& f, int E, int64_t almacenado, int64_t bruto, TCapasPolilineas& capas,
                         short F, int bits) {
  if (E != 1 && E != 2) return false;
  if (almacenado > MAX_BLOQUE || bruto > MAX_BLOQUE) return false;
  Lector r(f);
  if (almacenado > r.Quedan()) return false;
  uint32_t t0 = GetTickCount();
  std::vector<uint8_t> datos((size_t)almacenado + 20, 0);
  if (!r.Bytes(datos.data(), almacenado)) return false;
  uint32_t ms = GetTickCount() - t0;
  // The counter moves only on slow reads, because the time is tested first; after ten of them
  // nothing more is logged.
  if (ms > 1000 && lecturas_lentas++ < 10) {
    char b[120];
    snprintf(b, sizeof b, "Time used to read cell: %u Ticks %d bytes", ms, (int)almacenado);
    RegistraComun(b);
  }
  if (E == 2) {
    // The block becomes a file in memory of exactly its own length, so the checks in LeeD are made
    // against the block and not against the rest of the outer file. The 20 spare zero bytes are
    // not part of it.
    TFicheroQRBdatos m(mfLectura | mfBinario, datos.data(), (int)almacenado);
    return LeeD(m, capas, F, bits);
  }
  // zlib cannot grow data more than about a thousand times.
  if (bruto > almacenado * 1100 + 64) return false;
  std::vector<uint8_t> crudo((size_t)bruto + 20, 0);
  int n = (int)bruto;
  // n is compared again after the call: a block that does not expand to exactly the announced
  // length is refused.
  if (!Desenzipa_MEM_MEM_Adv(0, datos.data(), (int)almacenado, crudo.data(), n) || n != bruto) return false;
  TFicheroQRBdatos m(mfLectura | mfBinario, crudo.data(), n);
  return LeeD(m, capas, F, bits);
}

// From F 14 two sources are read side by side: h gives counts and flags from the packed head, f
// gives the blocks they describe. Both are sequential, so each field must be read in this order
// even when its value is not used. A false return may leave members already filled.
bool TDibVect::LeeD(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits) {
  Lector r(f);
  Vacia();  // a cell is read into an empty object
  SetBitsCodif(bits);
  // Zero means an empty cell. From F 14 the same byte is also the length in bytes of the packed
  // head.
  int G;
  if (!r.U8(G)) return false;
  if (G == 0) return true;
  if (F < 9 || F > 15) return false;
  std::vector<uint8_t> cab;
  TDecoderPacketBits h;
  if (F >= 14) {
    if (!r.Bloque(cab, G)) return false;
    h.Set(cab.data(), G);
  }
  float fr[4];
  for (float& v : fr)
    if (!r.F32(v)) return false;
  rect = TRectIGd(fr[0], fr[2], fr[3], fr[1]);
  CalculaMatrix12();

  int fondo = -1;  // the background layer
  if (F >= 14 && h.DecodificaBits(1, false)) {
    int mas = h.DecodificaBits(1, false);
    fondo = h.DecodificaBits(14, false);
    // The cell is nothing but its background: four points that are generated, not read, and one
    // polyline. The 5 follows the same rule as further down, the points of the longest polyline
    // plus one.
    if (!mas) {
      num_punts = 4;
      punts12 = new uint8_t[12 + 4]();
      CreateBackgroundLayerPoints(punts12);
      CreateBackgroundPoliLine(fondo);
      max_punts_polilinea = 5;
      Calcula_pcapa(capas);
      return true;
    }
  }
  // Both n and P count the background, though the record does not store its points or its header.
  // With n = 10 and a background, 6 points follow, which is 18 bytes when unpacked.
  const int nf = fondo >= 0 ? 4 : 0;

  // Points
  int empaquetado = 0;
  if (F >= 14) {
    empaquetado = h.DecodificaBits(1, false);
  } else if (F >= 11) {
    if (!r.U8(empaquetado)) return false;
  }
  int64_t n, S = 0;
  if (F <= 13) {
    if (!r.I32(n)) return false;
  } else {
    n = h.DecodificaBits(F == 14 ? 16 : 18, false);
  }
  // Comparing with nf also refuses a negative n, which the signed 32-bit count of the older
  // formats can give.
  if (n < nf || n > MAX_PUNTOS) return false;
  std::vector<uint8_t> stream;
  if (empaquetado) {
    if (F <= 13) {
      if (!r.U32(S)) return false;
    } else {
      S = h.DecodificaBits(F == 14 ? 18 : 20, false);
    }
    if (!r.Bloque(stream, S)) return false;
  } else if (3 * (n - nf) > r.Quedan()) {
    return false;
  }
  num_punts = (int32_t)n;
  // Packed points cost no bits when nothing moves: their array waits until the polylines
  // have said how many points they hold.
  if (!empaquetado) {
    // Three bytes hold one point, two coordinates of 12 bits.
    punts12 = new uint8_t[3 * (size_t)n + 4]();
    if (nf) CreateBackgroundLayerPoints(punts12);
    if (!r.Bytes(punts12 + 3 * nf, 3 * (n - nf))) return false;
  }

  // Polylines
  int64_t P;
  if (F <= 13) {
    if (!r.I32(P)) return false;
  } else {
    P = h.DecodificaBits(15, false);
  }
  if (P < (nf ? 1 : 0)) return false;
  // Headers have a fixed size here, 7 bytes in F 9 and 8 in F 10 and 11, so a count the record
  // cannot hold is refused before any polyline is added.
  if (F <= 11 && P * (F == 9 ? 7 : 8) > r.Quedan()) return false;
  std::vector<uint8_t> hs;
  int64_t H = 0;
  bool series = false;
  if (F >= 12) {
    if (F <= 13) {
      if (!r.I32(H)) return false;
    } else {
      H = h.DecodificaBits(15, false);
    }
    if (!r.Bloque(hs, H)) return false;
    // The first bit of the block chooses the coding: set, the headers come as one series per
    // field; clear, one header after another. In the second case the cheapest header is a point of
    // the same layer, 1 + 2 + 2 bits, so 10 bytes can hold 16 headers at most.
    series = F >= 14 && H > 0 && (hs[0] & 1);
    // every header of the per-polyline coding takes 5 bits at least
    if (!series && (P - (nf ? 1 : 0)) * 5 > 8 * H) return false;
  }
  for (int64_t k = 0; k < P; k++) polilineas.Anyade(-1);
  num_polilineas = (int32_t)P;
  if (nf) {
    TPolilineaFast& b = polilineas[0];
    b.SetIdCapa(fondo);
    b.SetTipo(TPolilineaFast::POLIGONO);
    b.SetNumPunts(4);
  }
  if (F <= 11) {
    for (int k = 0; k < P; k++) {
      // F 9 has no eighth byte; the zero fill supplies it for w1.
      uint8_t b[8] = {0};
      if (!r.Bytes(b, F == 9 ? 7 : 8)) return false;
      TPolilineaFast& p = polilineas[k];
      p.w0 = b[0] | (b[1] << 8) | (b[2] << 16) | ((uint32_t)b[3] << 24);
      p.w1 = b[4] | (b[5] << 8) | (b[6] << 16) | ((uint32_t)b[7] << 24);
      p.w1 &= ~(1u << 23);  // these formats keep the speed in bits 24-27
    }
  } else {
    TDecoderPacketBits d(hs.data(), (int)H);
    // Steps over the bit already tested in hs[0], so both readers start at the first header field.
    if (F >= 14) d.DecodificaBits(1, false);
    if (series ? !LeeSeriesBits(d, capas, F, nf ? 1 : 0) : !LeePolyHdrPackBits(d, capas, F, nf ? 1 : 0)) return false;
  }

  // Names
  int64_t T;
  if (F <= 13) {
    if (!r.I32(T)) return false;
  } else {
    T = h.DecodificaBits(18, false);
  }
  if (T < 0 || T > MAX_BLOQUE) return false;
  if (T > 0) {
    if (F <= 11) {
      if (T > r.Quedan()) return false;
      // The two spare zero bytes end the last name even if the block does not.
      strings = new char[(size_t)T + 2]();
      if (!r.Bytes(strings, T)) {
        Vacia();
        return false;
      }
    } else {
      int64_t Z;
      if (F <= 13) {
        if (!r.I32(Z)) return false;
      } else {
        Z = h.DecodificaBits(18, false);
      }
      std::vector<uint8_t> z;
      if (Z <= 0 || T > Z * 1100 + 64 || !r.Bloque(z, Z)) {
        Vacia();
        return false;
      }
      strings = new char[(size_t)T + 2]();
      int nt = (int)T;
      if (!Desenzipa_MEM_MEM_Adv(0, z.data(), (int)Z, strings, nt) || nt != T) {
        Vacia();
        return false;
      }
    }
    num_bytes_strings = (int32_t)T;
    Calcula_labelindex_9();
  }

  // First points; the points must hold every polyline.
  int64_t suma = 0;
  max_punts_polilinea = 0;
  for (int k = 0; k < P; k++) {
    TPolilineaFast& p = polilineas[k];
    // Polylines lie one after another in the point array: counts of 4, 3 and 5 give first points
    // 0, 4 and 7 and a sum of 12.
    p.punto_inicial = (int32_t)suma;
    suma += p.GetNumPunts();
    if (p.GetNumPunts() + 1 > max_punts_polilinea) max_punts_polilinea = p.GetNumPunts() + 1;
  }
  if (suma > n) return false;
  if (empaquetado) {
    // Together with the test above, packed points need n to equal the sum exactly, while unpacked
    // ones may have points left over. The array is therefore never larger than what the headers
    // account for.
    if (n > suma) return false;
    punts12 = new uint8_t[3 * (size_t)n + 4]();
    if (nf) CreateBackgroundLayerPoints(punts12);
    if (!DescomprimePacketBits(stream.data(), S, F, nf ? 1 : 0)) return false;
  }
  Calcula_pcapa(capas);

  if (F <= 13) {
    int64_t L;
    if (!r.I32(L)) return false;
    // Counts 15 bytes for each label, so L is limited by what is left before any label is added.
    if (L < 0 || L * 15 > r.Quedan()) return false;
    for (int i = 0; i < L; i++)
      if (!labels.Anyade(-1).Lee(f, capas)) return false;
  }
  // Must come before the lane and height blocks, which set these pointers only for the polylines
  // that have such data.
  for (int k = 0; k < P; k++) polilineas[k].edificio = nullptr, polilineas[k].carriles = nullptr;
  if (F < 13) return true;

  bool hay_alturas, hay_textura, hay_roof;
  if (F == 13) {
    int x;
    if (!r.U8(x)) return false;
    if (x & 0xc0) return false;
    hay_alturas = x & 2, hay_textura = x & 8, hay_roof = x & 16;
  } else {
    bool hay_carriles = h.DecodificaBits(1, false);
    hay_alturas = h.DecodificaBits(1, false);
    // This flag is not used, but its bit must be consumed or the two flags after it would be read
    // one place off.
    h.DecodificaBits(1, false);
    hay_textura = h.DecodificaBits(1, false);
    hay_roof = h.DecodificaBits(1, false);
    if (hay_carriles) {
      int K = h.DecodificaBits(18, false);
      std::vector<uint8_t> lb;
      if (!r.Bloque(lb, K)) return false;
      TDecoderPacketBits d(lb.data(), K);
      if (!ReadLaneInfo(d)) return false;
    }
  }
  if (hay_alturas) {
    int64_t Y;
    std::vector<uint8_t> yb;
    if (!r.I32(Y) || !r.Bloque(yb, Y)) return false;
    if (!LeeBloqueAlturas(yb.data(), Y, hay_roof)) return false;
    int64_t paredes = 0;
    // Counts the points of open outlines that need walls: at least two points, no texture pairs,
    // and a bottom (offset 4) below the top (offset 0). It relies on LeeBloqueAlturas having set
    // edificio.
    for (int k = 0; k < P; k++) {
      const TPolilineaFast& p = polilineas[k];
      const uint8_t* e = p.edificio;
      if (e && !p.EsPoligono() && p.GetNumPunts() >= 2 && Edificio_u16(e, 8) == 0 &&
          Edificio_u16(e, 4) < Edificio_u16(e, 0))
        paredes += p.GetNumPunts();
    }
    if (paredes > 0) Crea_BuildingsWalls((int)paredes);
  }
  if (hay_textura) {
    int tipo;
    if (!r.U8(tipo)) return false;
    // Any other value means no picture follows and is not an error.
    if (tipo == 1 || tipo == 2) {
      textura.reset(new TDibIG());
      DString err;
      bool ok = tipo == 1 ? textura->Read_BMP_FicheroQRB(f, true, err, nullptr) : textura->Lee_CBMP(f, err, nullptr);
      if (!ok) return false;
    }
  }
  if (hay_roof && !r.Texto(roof_raster)) return false;
  // The names are divided by '|'; turning each into a zero lets a pointer into the block be read
  // as a C string. With T = 0 strings is not touched.
  for (int64_t i = 0; i < T; i++)
    if (strings[i] == '|') strings[i] = 0;
  return true;
}

// The packed point stream: see the writer (ComprimePacketBits) for how widths are chosen.
bool TDibVect::DescomprimePacketBits(const uint8_t* datos, int64_t S, int F, int fondo, uint8_t* destino) {
  if (!destino) destino = punts12;
  TDecoderPacketBits d(datos, (int)S);
  const int B = bits_codif;
  // Last point and bit widths live outside the loop, so a polyline without an absolute start goes
  // on from the previous one's last point with the same widths.
  int wx = 0, wy = 0, px = 0, py = 0;
  bool pendiente = true;
  int64_t i = fondo ? 4 : 0;
  for (int k = fondo; k < polilineas.Numero(); k++) {
    int n = polilineas[k].GetNumPunts();
    if (n == 0) continue;
    // Before F 12 there is no such bit and each polyline starts with an absolute point.
    bool absoluto = F >= 12 ? d.DecodificaBits(1, false) != 0 : true;
    for (int j = 0; j < n; j++) {
      if (i >= num_punts) return false;
      if (j == 0 && absoluto) {
        px = d.DecodificaBits(B, false);
        py = d.DecodificaBits(B, false);
        // New widths are read only when a relative point follows, so a polyline of a single point
        // spends no bits on them.
        pendiente = true;
      } else {
        if (pendiente) {
          wx = d.DecodificaBits(4, false);
          wy = d.DecodificaBits(4, false);
          // Width 0 means the axis does not move, B a full unsigned coordinate, and anything
          // between a signed step: from px = 100 a step of -3 gives 97. Width 1 and widths above B
          // are refused.
          if (wx == 1 || wy == 1 || wx > B || wy > B) return false;
          pendiente = false;
        }
        if (wx == B) px = d.DecodificaBits(B, false);
        else if (wx > 0) px += d.DecodificaBits(wx, true);
        if (wy == B) py = d.DecodificaBits(B, false);
        else if (wy > 0) py += d.DecodificaBits(wy, true);
      }
      // Steps can add up to a value outside the 12 bits that a stored coordinate has.
      if (px < 0 || py < 0 || px > 0xfff || py > 0xfff) return false;
      SetPunt12(destino + 3 * i, px, py);
      i++;
    }
  }
  // The stream must be used up, give or take padding to 32 bits: 70 bits round to 12 bytes, which
  // agrees with S from 9 to 12. This catches both reading too far and data left over.
  return (d.PosicionBits() + 31) / 32 * 4 == (S + 3) / 4 * 4;
}

namespace {
int TipoDeCodigo(int c) {
  // Code 0 also falls to POLIGONO, so both callers refuse it first.
  return c == 1 ? TPolilineaFast::LINEA : c == 2 ? TPolilineaFast::PUNTO : TPolilineaFast::POLIGONO;
}
}  // namespace

bool TDibVect::LeePolyHdrPackBits(TDecoderPacketBits& d, TCapasPolilineas& capas, int F, int fondo) {
  int R = 0, I = 0;
  for (int k = fondo; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    const TPolilineaFast* a = k > 0 ? &polilineas[k - 1] : nullptr;
    // The bit is read before a is tested, so it is consumed even for the first polyline, which
    // always names its layer.
    if (d.DecodificaBits(1, false) || !a) {
      p.SetIdCapa(d.DecodificaBits(14, false));
      // R tells whether lines of this layer carry an id and road attributes. It is read only with
      // a new layer and holds while the layer repeats.
      R = d.DecodificaBits(1, false);
    } else {
      p.SetIdCapa(a->GetIdCapa());
    }
    int c = d.DecodificaBits(2, false);
    if (c == 0) return false;
    p.SetTipo(TipoDeCodigo(c));
    // A point has one vertex by definition, so no count is stored for it.
    int n = c == 2 ? 1 : d.DecodificaShort4o20();
    if (n > 0x7ff) return false;
    p.SetNumPunts(n);
    p.SetLabelPos(d.DecodificaBits(2, false));
    if (c != 1 || !R) continue;
    I = d.Decodifica2o24dif(I) & 0xffffff;
    p.SetId(I);
    // A set bit repeats the attributes of the polyline just before. Levels are not among them:
    // from F 13 they have their own bit below, read in both cases.
    if (d.DecodificaBits(1, false)) {
      if (a) {
        p.SetSentidoUnico(a->GetSentidoUnico());
        p.SetFlagRuta(a->GetFlagRuta());
        p.SetSpeed(a->GetSpeed());
        p.SetNumCarriles(a->GetNumCarriles());
        p.SetSentidoContrario(a->GetSentidoContrario());
      }
      if (F < 13) continue;
    } else {
      p.SetSentidoUnico(d.DecodificaBits(1, false));
      p.SetFlagRuta(d.DecodificaBits(1, false));
      d.DecodificaBits(1, false);
      bool misma_velocidad = d.DecodificaBits(1, false);
      bool hay_carriles = d.DecodificaBits(1, false);
      // Before F 15 the speed is stored halved in 4 bits: 7 becomes 14. F 15 stores all 5 bits.
      if (!misma_velocidad) p.SetSpeed(F < 15 ? d.DecodificaBits(4, false) << 1 : d.DecodificaBits(5, false));
      else if (a) p.SetSpeed(a->GetSpeed());
      p.SetNumCarriles(hay_carriles ? d.DecodificaBits(4, false) & 7 : 0);
      if (F < 13) continue;
      p.SetSentidoContrario(d.DecodificaBits(1, false));
    }
    if (d.DecodificaBits(1, false)) {
      int s = d.DecodificaBits(2, true), e = d.DecodificaBits(2, true);
      p.SetNiveles(s, e, d.DecodificaBits(1, false));
    }
  }
  return true;
}

// Same fields as LeePolyHdrPackBits, but stored by column: first five series for all polylines,
// then five for the roads, then three for the roads with levels. Each later group is sized by a
// count that must match what the earlier ones imply.
bool TDibVect::LeeSeriesBits(TDecoderPacketBits& d, TCapasPolilineas& capas, int F, int fondo) {
  const int n = polilineas.Numero() - fondo;
  std::vector<int> capa(n), ruta(n), tipo(n), puntos(n), lp(n);
  TDecoderPacketBits::TSerieRead s1{capa.data(), n, 0}, s2{ruta.data(), n, 0}, s3{tipo.data(), n, 0},
      s4{puntos.data(), n, 0}, s5{lp.data(), n, 0};
  d >> s1 >> s2 >> s3 >> s4 >> s5;
  std::vector<int> carreteras;
  for (int i = 0; i < n; i++) {
    TPolilineaFast& p = polilineas[fondo + i];
    int c = tipo[i] & 3;
    if (c == 0 || puntos[i] < 0 || puntos[i] > 0x7ff) return false;
    p.SetIdCapa(capa[i]);
    p.SetTipo(TipoDeCodigo(c));
    p.SetNumPunts(puntos[i]);
    p.SetLabelPos(lp[i]);
    if (c == 1 && (ruta[i] & 1)) carreteras.push_back(fondo + i);
  }
  int r = d.DecodificaBits(14, false);
  if (r != (int)carreteras.size()) return false;
  if (r == 0) return true;
  std::vector<int> id(r), sentido(r), vel(r), carr(r), hay(r);
  TDecoderPacketBits::TSerieRead s6{id.data(), r, (uint8_t)(F == 14)}, s7{sentido.data(), r, 1},
      s8{vel.data(), r, 0}, s9{carr.data(), r, 0}, s10{hay.data(), r, 0};
  d >> s6 >> s7 >> s8 >> s9 >> s10;
  int v = d.DecodificaBits(14, false);
  int con_niveles = 0;
  for (int i = 0; i < r; i++) con_niveles += hay[i] & 1;
  if (v != con_niveles) return false;
  std::vector<int> h1(v), h2(v), tunel(v);
  TDecoderPacketBits::TSerieRead s11{h1.data(), v, 1}, s12{h2.data(), v, 1}, s13{tunel.data(), v, 0};
  d >> s11 >> s12 >> s13;
  for (int i = 0, j = 0; i < r; i++) {
    TPolilineaFast& p = polilineas[carreteras[i]];
    p.SetId(id[i] & 0xffffff);
    // One signed value carries both flags: negative sets the first, positive the second, zero
    // neither.
    p.SetSentidoContrario(sentido[i] < 0);
    p.SetSentidoUnico(sentido[i] > 0);
    p.SetSpeed(F == 14 ? (vel[i] & 0xf) << 1 : vel[i] & 0x1f);
    p.SetNumCarriles(carr[i] & 7);
    if (hay[i] & 1) {
      // j moves only on roads that have levels; the check of v against con_niveles keeps it inside
      // the three series.
      p.SetNiveles(h1[j], h2[j], tunel[j] & 1);
      j++;
    }
  }
  return true;
}

bool TDibVect::ReadLaneInfo(TDecoderPacketBits& d) {
  int Lc = d.DecodificaBits(14, false), Ld = d.DecodificaBits(17, false);
  std::vector<int> con(Lc), a(Ld), b(Ld), c(Ld), e(Ld), g(Ld);
  TDecoderPacketBits::TSerieRead s0{con.data(), Lc, 0}, s1{a.data(), Ld, 0}, s2{b.data(), Ld, 0},
      s3{c.data(), Ld, 0}, s4{e.data(), Ld, 0}, s5{g.data(), Ld, 0};
  d >> s0 >> s1 >> s2 >> s3 >> s4 >> s5;
  delete[] carriles;
  carriles = Ld > 0 ? new uint16_t[Ld] : nullptr;
  num_carriles = Ld;
  // Packs the five series into 16 bits: 9, 4, 1, 1 and 1 from the lowest up. For example a = 5 and
  // b = 3 with the rest zero give 5 + 3 * 512 = 1541.
  for (int i = 0; i < Ld; i++)
    carriles[i] = (uint16_t)((a[i] & 0x1ff) | ((b[i] & 0xf) << 9) | ((c[i] & 1) << 13) | ((e[i] & 1) << 14) |
                             ((g[i] & 1) << 15));
  int li = 0, next = 0;
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    int m = p.GetNumCarriles();
    // Flags exist only for polylines with a lane count, so li must not advance here. The counts
    // come from the headers, which have to be read first.
    if (m == 0) continue;
    if (li >= Lc) break;
    if (con[li++] & 1) {
      if (next + m > Ld) return false;
      // Points into the cell's own array; it is valid only as long as carriles is not replaced.
      p.carriles = carriles + next;
      next += m;
    }
  }
  return true;
}

// Fills one fixed-size record per polyline and the shared arrays of texture pairs and vertex
// heights. hv is the level of detail: 2 adds the optional fields at 4 and 6, 3 textures, 4 the
// shape, 5 heights per vertex.
bool TDibVect::LeeBloqueAlturas(const uint8_t* datos, int64_t Y, bool hay_roof) {
  TDecoderPacketBits d(datos, (int)Y);
  int hv = d.DecodificaBits(3, false);
  if (hv > 5) return false;
  int tw = 0, th = 0, total_pares = 0, total_alturas = 0;
  bool formas = false;
  texture_w = texture_h = 1;
  if (hv >= 3) {
    tw = d.DecodificaBits(4, false);
    th = d.DecodificaBits(4, false);
    // The texture size is a power of two and its exponent is also the width of a coordinate: tw =
    // 8 gives 256 texels and coordinates from 0 to 255.
    texture_w = 1 << tw;
    texture_h = 1 << th;
    total_pares = d.DecodificaBits(16, false);
    alturas_absolutas = (uint8_t)d.DecodificaBits(1, false);
  }
  if (hv >= 4) formas = d.DecodificaBits(1, false);
  if (hv == 5) total_alturas = d.DecodificaBits(16, false);
  const int P = polilineas.Numero();
  delete[] edificios;
  edificios = new uint8_t[(size_t)TAM_REGISTRO_EDIFICIO * P + 1]();
  if (total_pares > 0) texture_coords = new int16_t[2 * (size_t)total_pares]();
  if (total_alturas > 0) alturas_edificios = new uint16_t[total_alturas]();
  num_texture_coords = 0;
  num_alturas_edificios = 0;
  for (int k = 0; k < P; k++) {
    if (!d.DecodificaBits(1, false)) continue;
    TPolilineaFast& p = polilineas[k];
    uint8_t* e = edificios + TAM_REGISTRO_EDIFICIO * k;
    p.edificio = e;
    Edificio_Set_u16(e, 0, d.DecodificaBits(16, false));
    Edificio_Set_u16(e, 2, d.DecodificaBits(16, false));
    // As a signed 16-bit column this is -1, which makes the roof drawing take the building's
    // picture instead of a tile of the roof raster.
    Edificio_Set_u16(e, 10, 0xffff);
    Edificio_Set_u16(e, 12, 0xffff);
    if (hv >= 2) {
      if (d.DecodificaBits(1, false)) Edificio_Set_u16(e, 4, d.DecodificaBits(16, false));
      if (d.DecodificaBits(1, false)) Edificio_Set_u16(e, 6, d.DecodificaBits(16, false));
      if (formas) e[18] = (uint8_t)d.DecodificaBits(2, false);
    }
    int m = 0;
    if (hv >= 3) {
      m = d.DecodificaBits(8, false);
      if (m > 0) {
        if (num_texture_coords + m > total_pares) return false;
        // Stored plus one, so that 0 can mean no texture: after 12 pairs the next building gets
        // 13, and the drawing code subtracts the one. Offset 16 works the same way for heights.
        Edificio_Set_u16(e, 8, num_texture_coords + 1);
        for (int j = 0; j < m; j++) {
          texture_coords[2 * num_texture_coords] = (int16_t)d.DecodificaBits(tw, false);
          texture_coords[2 * num_texture_coords + 1] = (int16_t)d.DecodificaBits(th, false);
          num_texture_coords++;
        }
        if (hay_roof && d.DecodificaBits(1, false)) {
          Edificio_Set_u16(e, 10, d.DecodificaBits(16, false));
          Edificio_Set_u16(e, 12, d.DecodificaBits(16, false));
        }
      }
    }
    if (hv == 5 && d.DecodificaBits(1, false)) {
      // A textured wall has more pairs than points: with 4 pairs and 2 points, 4 heights are
      // stored and all must be read to stay in step.
      int c = std::max(m, p.GetNumPunts());
      if (num_alturas_edificios + c > total_alturas) return false;
      Edificio_Set_u16(e, 16, num_alturas_edificios + 1);
      for (int j = 0; j < c; j++) alturas_edificios[num_alturas_edificios++] = (uint16_t)d.DecodificaBits(16, false);
    }
  }
  return true;
}
