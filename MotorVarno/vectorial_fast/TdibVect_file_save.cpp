// Writing of cell records. Every part is decoded again and compared before anything of the
// cell goes to the file.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

namespace {

// The Pon_ helpers append at the current position of f and return nothing, so a write that fails
// in them goes unreported here. Pon_u8 keeps the low 8 bits of v, so callers must check that
// counts fit in a byte.
void Pon_u8(TFicheroQRB& f, int v) {
  uint8_t b = (uint8_t)v;
  f.PonTokenBin(&b, 1);
}
// Writes the low 32 bits of v, lowest byte first on any machine: -2 becomes FE FF FF FF. The
// 64-bit parameter lets sizes and coded lengths come in without a cast; whatever lies above bit 31
// is dropped.
void Pon_i32(TFicheroQRB& f, int64_t v) {
  uint32_t u = (uint32_t)v;
  uint8_t b[4] = {(uint8_t)u, (uint8_t)(u >> 8), (uint8_t)(u >> 16), (uint8_t)(u >> 24)};
  f.PonTokenBin(b, 4);
}
// The four bytes go out in the order the machine holds them, unlike Pon_i32, which fixes the order
// itself.
void Pon_f32(TFicheroQRB& f, float v) { f.PonTokenBin(&v, 4); }
// The length goes first in two bytes, low byte first, and does not count the closing zero: "ab"
// gives 02 00 61 62 00. Text longer than 65535 bytes is cut there, since the length field can hold
// no more.
void Pon_Texto(TFicheroQRB& f, const char* s) {
  size_t n = strlen(s);
  if (n > 0xffff) n = 0xffff;
  uint8_t b[2] = {(uint8_t)n, (uint8_t)(n >> 8)};
  f.PonTokenBin(b, 2);
  f.PonTokenBin(s, (int)n);
  Pon_u8(f, 0);
}

// Bits for a signed difference of magnitude m, capped at B. The cap matters to ComprimePacketBits:
// a width equal to B means the coordinate itself is written, not a difference, so a large jump
// never costs more than an absolute value.
int Ancho(int m, int B) {
  int w = TEncoderPacketBits::CalcBitsDelta(m, true);
  return w > B ? B : w;
}

// Type codes of the polyline headers: 1 line, 2 point, 3 polygon. One vertex gives 2 whatever the
// stored type, because GuardaPolyHdrPackBits leaves out the vertex count for code 2.
int CodigoDeTipo(const TPolilineaFast& p) {
  if (p.GetNumPunts() == 1) return 2;
  return p.GetTipo() == TPolilineaFast::POLIGONO ? 3 : p.GetTipo() == TPolilineaFast::PUNTO ? 2 : 1;
}

// Owns a zipped buffer and frees it on whichever return is taken. Don't copy it, or two
// destructors would free the same pointer. n stays 0 when nothing was zipped, which the size
// checks and statistics of GuardaDV14 count on.
struct Zlib {
  void* p = nullptr;
  int n = 0;
  ~Zlib() { free(p); }
};

}  // namespace

// E chooses the wrapping: 0 writes the cell straight to f, 1 zips it and puts both lengths in
// front, 2 stores it unzipped behind its length. F is the format, 10 to 15, and GuardaD builds the
// content in each case. The two unnamed parameters are ignored.
bool TDibVect::Guarda(TFicheroQRB& f, int E, const unsigned char*, int, TCapasPolilineas& capas, short F, int bits,
                      TSumideroTamanosSerie* stats, DString& error, bool omitir_carriles, bool omitir_niveles) {
  if (F < 10 || F > 15 || E < 0 || E > 2) {
    error = "Wrong cell format";
    return false;
  }
  // From format 14 on, the first byte tells the cases apart: 0 is an empty cell, 1 a bare cell (E
  // == 0), and otherwise it is the size of the length header below.
  if (F >= 14 && num_punts == 0 && num_bytes_strings == 0 && labels.Numero() == 0) {
    Pon_u8(f, 0);
    LiberaDatosEscritura();
    return true;
  }
  if (E == 0) {
    if (F >= 14) Pon_u8(f, 1);
    return GuardaD(f, capas, F, bits, stats, error, omitir_carriles, omitir_niveles);
  }
  // The length must stand in front of the data, so the cell is first built in memory. If GuardaD
  // fails, f has not been touched.
  TFicheroQRBdatos m(mfEscritura | mfBinario, 1000000);
  if (!GuardaD(m, capas, F, bits, stats, error, omitir_carriles, omitir_niveles)) return false;
  int bruto = m.Len();
  // Writing has left the position at the end of the data; stepping back by it gives the start of
  // the buffer. The pointer belongs to m, which must outlive the final write.
  const void* datos = m.cPtr() - m.PosActual();
  Zlib z;
  int almacenado = bruto;
  if (E == 1) {
    z.p = Enzipa_MEM_MEM_Adv(0, datos, bruto, z.n);
    if (!z.p) {
      error = "zip error";
      return false;
    }
    datos = z.p;
    almacenado = z.n;
  }
  if (F >= 14) {
    TEncoderPacketBits h;
    h.Alloc(16);
    int64_t c1 = CodificaLongitud(almacenado), c2 = CodificaLongitud(bruto);
    // Range of a signed 21-bit field, -1048576 to 1048575. It is tested on the result of
    // CodificaLongitud, since that is the value stored, and not on the plain byte count.
    auto cabe21 = [](int64_t c) { return c >= -(1 << 20) && c < (1 << 20); };
    if (!cabe21(c1) || (E == 1 && !cabe21(c2))) return false;
    h.CodificaBits2((int)c1, 21, true);
    if (E == 1) h.CodificaBits2((int)c2, 21, true);
    // One 21-bit length takes 3 bytes and two take 6, so N can't be mistaken for the 0 or 1 that
    // mark an empty or a bare cell.
    int N = h.TotalSizeBytes();
    if (N >= 256) return false;
    Pon_u8(f, N);
    f.PonTokenBin(h.Buffer(), N);
  } else {
    Pon_i32(f, CodificaLongitud(almacenado));
    if (E == 1) Pon_i32(f, CodificaLongitud(bruto));
  }
  if (stats) {
    stats->Anota_Serie("Data", 0, almacenado, bruto, 8, 1);
    if (E == 1) stats->Anota_Serie("ZipCompression", 0, almacenado, bruto, 8, 1);
  }
  f.PonTokenBin(datos, almacenado);
  return true;
}

// Gives back the lane and building arrays that polylines own while a cell is being built. It must
// run after SaveLaneInfo and GuardaBloqueAlturas, which read them. Since the pointers end up null,
// a second call does nothing.
void TDibVect::LiberaDatosEscritura() {
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    // While a cell is built its lanes and building record belong to the polyline.
    if (p.carriles && (p.carriles < carriles || p.carriles >= carriles + num_carriles)) delete[] p.carriles;
    // When the cell has its own block of building records, the polylines merely point into it and
    // must not free them.
    if (p.edificio && !edificios) delete[] p.edificio;
    p.carriles = nullptr;
    p.edificio = nullptr;
  }
}

// Builds the name table and sets each polyline's label position: 0 no name, 1 same name as the
// last named polyline, 2 a new entry. Names A, A, none, B give 2, 1, 0, 2. It has to run before
// the headers are coded, because they store these positions.
void TDibVect::ReorganizarStrings(std::string& tabla) {
  tabla.clear();
  const char* ultimo = nullptr;
  for (int k = 0; k < polilineas.Numero(); k++) {
    TPolilineaFast& p = polilineas[k];
    p.SetLabelPos(0);
    // An unnamed polyline leaves ultimo alone, so a name can still be shared across the gap.
    if (p.nombre.strlen() == 0) continue;
    if (ultimo && strcmp(ultimo, p.nombre.c_str()) == 0) {
      p.SetLabelPos(1);
      continue;
    }
    p.SetLabelPos(2);
    tabla += p.nombre.c_str();
    tabla += "@@";
    ultimo = p.nombre.c_str();
  }
  // The extra zero closes the table. With the "@@" marks turned into zeros below, names A and B
  // give A 0 0 B 0 0 0, seven bytes. An '@' inside a name becomes zero too.
  if (!tabla.empty()) tabla.push_back('\0');
  for (char& c : tabla)
    if (c == '@') c = 0;
}

// Lays the vertices of the polylines end to end, so counts 3, 2, 4 start at 0, 3 and 5. The start
// indexes and the bit depth must be set before the coding steps, which read coordinates through
// punto_inicial and size their fields by bits_codif.
bool TDibVect::PreparaPuntos(int bits) {
  int32_t siguiente = 0;
  for (int k = 0; k < polilineas.Numero(); k++) {
    polilineas[k].punto_inicial = siguiente;
    siguiente += polilineas[k].GetNumPunts();
  }
  num_polilineas = polilineas.Numero();
  SetBitsCodif(bits);
  CalculaMatrix12();
  return CreaVectorShorts12();
}

// Formats 10 to 13 are written here, and later ones go to GuardaDV14. Format 10 stores points,
// headers and names plainly, 11 packs the points, 12 also packs the headers and zips the names,
// and 13 adds the extras block at the end.
bool TDibVect::GuardaD(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits, TSumideroTamanosSerie* stats,
                       DString& error, bool omitir_carriles, bool omitir_niveles) {
  if (F < 10) return false;
  if (F >= 14) return GuardaDV14(f, capas, F, bits, stats, error, omitir_carriles, omitir_niveles);
  if (num_punts == 0 && labels.Numero() == 0 && polilineas.Numero() == 0) {
    Pon_u8(f, 0);
    LiberaDatosEscritura();
    return true;
  }
  PreparaPuntos(bits);
  for (int k = 0; k < polilineas.Numero(); k++) {
    // A layer number has 14 bits in the packed headers, so 0x3fff is the highest that fits.
    // Testing before any coding means that an oversized polyline leaves f untouched.
    if (polilineas[k].GetNumPunts() > 0x7ff || polilineas[k].GetIdCapa() >= 0x4000) {
      error = "TDibVect Head overflow ";
      return false;
    }
  }
  TEncoderPacketBits pts;
  pts.InitDynamic(4096 + 2 * num_punts);
  if (F >= 11) {
    if (!ComprimePacketBits(pts, F, 0, error)) return false;
    if (!VerificaCompresionPacketBits(pts.Buffer(), pts.TotalSizeBytes(), F, 0)) {
      error = "Error verifying PacketBits";
      return false;
    }
  }
  // Must stay ahead of GuardaPolyHdrPackBits, which writes the label positions set here.
  std::string tabla;
  ReorganizarStrings(tabla);
  TEncoderPacketBits hdr;
  hdr.InitDynamic(4096 + 4 * polilineas.Numero());
  if (F >= 12) {
    GuardaPolyHdrPackBits(hdr, capas, F, 0);
    if (!VerificaPolyHdrPackBits(hdr.Buffer(), hdr.TotalSizeBytes(), capas, F, 0)) {
      error = "Error verifying Hdr-PacketBits";
      return false;
    }
  }
  Zlib z;
  if (F >= 12 && !tabla.empty()) {
    z.p = Enzipa_MEM_MEM_Adv(0, tabla.data(), (int)tabla.size(), z.n);
    if (!z.p) {
      error = "zip error";
      return false;
    }
  }

  if (stats) {
    const int S = F >= 11 ? pts.TotalSizeBytes() : 3 * num_punts, P = polilineas.Numero();
    stats->Anota_Serie("Head", 0, 17, 17, 8, 1);
    stats->Anota_Serie("Points", 0, S, 3 * num_punts, bits_codif, num_punts);
    stats->Anota_Serie("Polylines", 0, F >= 12 ? hdr.TotalSizeBytes() : 8 * P, 8 * P, 32, P);
    stats->Anota_Serie("Labels", 0, F >= 12 ? z.n : (int)tabla.size(), (int)tabla.size(), 8, (int)tabla.size());
  }
  // Points, headers and names are complete in memory by now, so a failure in coding, checking or
  // zipping them has already returned without writing a byte.
  Pon_u8(f, 1);
  Pon_f32(f, (float)rect.left);
  Pon_f32(f, (float)rect.bottom);
  Pon_f32(f, (float)rect.right);
  Pon_f32(f, (float)rect.top);
  if (F >= 11) {
    Pon_u8(f, 1);
    Pon_i32(f, num_punts);
    Pon_i32(f, pts.TotalSizeBytes());
    f.PonTokenBin(pts.Buffer(), pts.TotalSizeBytes());
  } else {
    // A plain point takes three bytes in punts12, which holds both coordinates.
    Pon_i32(f, num_punts);
    f.PonTokenBin(punts12, 3 * num_punts);
  }
  Pon_i32(f, polilineas.Numero());
  if (F <= 11) {
    for (int k = 0; k < polilineas.Numero(); k++) {
      const TPolilineaFast& p = polilineas[k];
      uint32_t w1 = p.w1 & ~(1u << 31) & ~(1u << 23);
      Pon_i32(f, p.w0);
      Pon_i32(f, w1);
    }
  } else {
    Pon_i32(f, hdr.TotalSizeBytes());
    f.PonTokenBin(hdr.Buffer(), hdr.TotalSizeBytes());
  }
  // The unzipped size comes first, and from format 12 the zipped size follows it. An empty table
  // is just the zero, with no second size.
  Pon_i32(f, (int64_t)tabla.size());
  if (!tabla.empty()) {
    if (F <= 11) {
      f.PonTokenBin(tabla.data(), (int)tabla.size());
    } else {
      Pon_i32(f, z.n);
      f.PonTokenBin(z.p, z.n);
    }
  }
  Pon_i32(f, 0);  // labels
  if (F == 13) {
    bool hay_edificios = false, hay_alturas = false;
    for (int k = 0; k < polilineas.Numero(); k++) {
      const uint8_t* e = polilineas[k].edificio;
      if (e) hay_edificios = true;
      if (e && Edificio_u16(e, 16)) hay_alturas = true;
    }
    // The atlas goes with the building records that address it.
    const bool hay_textura = hay_edificios && textura && textura->Width() > 0;
    // Each bit announces a block: 2 building records, 8 atlas, 16 roof raster name, 32 per-vertex
    // heights. Buildings with an atlas and no heights give 10. The heights travel inside the
    // building block, so bit 32 adds no block of its own.
    int extras = (hay_edificios ? 2 : 0) | (hay_textura ? 8 : 0) | (roof_raster.strlen() ? 16 : 0) |
                 (hay_alturas ? 32 : 0);
    Pon_u8(f, extras);
    if (hay_edificios) GuardaBloqueAlturas(f);
    if (hay_textura) {
      Pon_u8(f, 2);
      if (!textura->Guarda_CBMP(f, error, nullptr)) {
        LiberaDatosEscritura();
        return false;
      }
    }
    if (roof_raster.strlen()) Pon_Texto(f, roof_raster.c_str());
  }
  LiberaDatosEscritura();
  return true;
}

// Builds formats 14 and 15. A bit-packed header holds the sizes of the blocks after it, so the
// blocks are coded first and the header is filled in along the way. The order of the CodificaBits2
// calls on h is the file layout and can't be changed alone.
bool TDibVect::GuardaDV14(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits,
                          TSumideroTamanosSerie* stats, DString& error, bool omitir_carriles, bool omitir_niveles) {
  PreparaPuntos(bits);
  const int P = polilineas.Numero();
  for (int k = 0; k < P; k++) {
    if (polilineas[k].GetNumPunts() > 0x7ff || polilineas[k].GetIdCapa() >= 0x4000) {
      error = "TDibVect Head overflow ";
      return false;
    }
  }
  TEncoderPacketBits h;
  h.Alloc(300);
  // With a background layer, the first polyline is described by the header alone. fondo is then 1
  // and serves as the first index of the coding and checking loops, which thereby skip it.
  const int fondo_capa = BackgroundLayer();
  const int fondo = fondo_capa >= 0 ? 1 : 0;
  h.CodificaBits2(fondo, 1, false);
  auto rectangulo = [&] {
    Pon_f32(f, (float)rect.left);
    Pon_f32(f, (float)rect.bottom);
    Pon_f32(f, (float)rect.right);
    Pon_f32(f, (float)rect.top);
  };
  if (fondo) {
    h.CodificaBits2(P > 1 ? 1 : 0, 1, false);
    h.CodificaBits2(fondo_capa, 14, false);
    // A cell that is nothing but background ends after the rectangle. Its points are not stored,
    // because they can be made again with CreateBackgroundLayerPoints.
    if (P == 1) {
      int G = h.TotalSizeBytes();
      if (G >= 256) {
        error = "TDibVect Head overflow";
        return false;
      }
      Pon_u8(f, G);
      f.PonTokenBin(h.Buffer(), G);
      rectangulo();
      LiberaDatosEscritura();
      return true;
    }
  }
  TEncoderPacketBits pts;
  pts.InitDynamic(4096 + 2 * num_punts);
  if (!ComprimePacketBits(pts, F, fondo, error)) return false;
  if (!VerificaCompresionPacketBits(pts.Buffer(), pts.TotalSizeBytes(), F, fondo)) {
    error = "Error verifying PacketBits";
    return false;
  }
  const int S = pts.TotalSizeBytes();
  h.CodificaBits2(1, 1, false);
  // Format 15 widens the two point fields by two bits each: up to 262143 points instead of 65535,
  // and 1048575 bytes instead of 262143.
  h.CodificaBits2(num_punts, F == 14 ? 16 : 18, false);
  h.CodificaBits2(S, F == 14 ? 18 : 20, false);
  std::string tabla;
  ReorganizarStrings(tabla);
  h.CodificaBits2(P, 15, false);

  // The polyline headers are coded in two ways, one polyline after another and as columns. The
  // first bit, 0 or 1, records which form was kept.
  TEncoderPacketBits porpoli, series;
  porpoli.InitDynamic(4096 + 4 * P);
  series.InitDynamic(4096 + 4 * P);
  porpoli.CodificaBits2(0, 1, false);
  GuardaPolyHdrPackBits(porpoli, capas, F, fondo);
  if (!VerificaPolyHdrPackBits(porpoli.Buffer(), porpoli.TotalSizeBytes(), capas, F, fondo)) {
    error = "Error verifying Hdr-PacketBits";
    return false;
  }
  bool usa_series = false;
  // GuardaSeriesBits reports too many roads by throwing a text, which is turned here into an
  // ordinary error return.
  try {
    series.CodificaBits2(1, 1, false);
    GuardaSeriesBits(series, capas, F, fondo, stats, omitir_carriles, omitir_niveles);
    if (!VerificaCompresionSeriesBits(series.Buffer(), series.TotalSizeBytes(), capas, F, fondo, omitir_carriles,
                                      omitir_niveles)) {
      error = "Error verifying Series-PacketBits";
      return false;
    }
    // The series form has to be strictly smaller; on a tie the per-polyline form is kept.
    usa_series = series.TotalSizeBytes() < porpoli.TotalSizeBytes();
  } catch (const char* e) {
    error = e;
    return false;
  }
  TEncoderPacketBits& hdr = usa_series ? series : porpoli;
  const int H = hdr.TotalSizeBytes();
  h.CodificaBits2(H, 15, false);
  Zlib z;
  const int T = (int)tabla.size();
  h.CodificaBits2(T, 18, false);
  if (T > 0) {
    z.p = Enzipa_MEM_MEM_Adv(0, tabla.data(), T, z.n);
    if (!z.p) {
      error = "zip error";
      return false;
    }
    // The zipped size is in the header only when the table is not empty, so T decides whether this
    // field exists.
    h.CodificaBits2(z.n, 18, false);
  }
  TEncoderPacketBits lanes;
  lanes.InitDynamic(4096);
  bool hay_carriles = false;
  if (F == 15 && !omitir_carriles) {
    if (!SaveLaneInfo(lanes, hay_carriles, error)) {
      error = "TDibVect Head Lane Info Error";
      LiberaDatosEscritura();
      return false;
    }
  }
  const int K = hay_carriles ? lanes.TotalSizeBytes() : 0;
  bool hay_edificios = false;
  for (int k = 0; k < P; k++)
    if (polilineas[k].edificio) hay_edificios = true;
  const bool hay_roof = roof_raster.strlen() > 0;
  const bool hay_textura = hay_edificios && textura && textura->Width() > 0;
  // These five flags sit at fixed places in the header. The lane block size follows them only if
  // the first one is set.
  h.CodificaBits2(hay_carriles, 1, false);
  h.CodificaBits2(hay_edificios, 1, false);
  h.CodificaBits2(0, 1, false);
  h.CodificaBits2(hay_textura, 1, false);
  h.CodificaBits2(hay_roof, 1, false);
  if (hay_carriles) h.CodificaBits2(K, 18, false);
  const int G = h.TotalSizeBytes();
  // Limits of the header fields, one by one; G must fit the single byte that precedes the header.
  // The fields above were filled before this test, but nothing has reached f yet, so an
  // overflowing header is never written.
  if (num_punts > (F == 14 ? 0xffff : 0x3ffff) || S > (F == 14 ? 0x3ffff : 0xfffff) || P > 0x7fff || H > 0x7fff ||
      T > 0x3ffff || z.n > 0x3ffff || K > 0x3ffff || G > 255) {
    error = "TDibVect Head overflow ";
    LiberaDatosEscritura();
    return false;
  }
  if (stats) {
    stats->Anota_Serie("Head", 0, G + 1 + 16, G + 1 + 16, 8, 1);
    stats->Anota_Serie("Points", 0, S, 3 * num_punts, bits_codif, num_punts);
    stats->Anota_Serie("Polylines", 0, H, 8 * P, 32, P);
    stats->Anota_Serie("Labels", 0, z.n, T, 8, T);
    if (K) stats->Anota_Serie("Lanes", 0, K, K, 8, 1);
  }
  // Points, headers, names and lanes carry no length of their own; their sizes stand in the header
  // as S, H, z.n and K. The building block brings its own length.
  Pon_u8(f, G);
  f.PonTokenBin(h.Buffer(), G);
  rectangulo();
  f.PonTokenBin(pts.Buffer(), S);
  f.PonTokenBin(hdr.Buffer(), H);
  if (T > 0) f.PonTokenBin(z.p, z.n);
  if (K) f.PonTokenBin(lanes.Buffer(), K);
  if (hay_edificios) GuardaBloqueAlturas(f);
  if (hay_textura) {
    Pon_u8(f, 2);
    if (!textura->Guarda_CBMP(f, error, nullptr)) {
      LiberaDatosEscritura();
      return false;
    }
  }
  if (hay_roof) Pon_Texto(f, roof_raster.c_str());
  LiberaDatosEscritura();
  return true;
}

// Groups of polylines share one width pair: a polyline joins the group before it when the
// wider pair over both costs fewer bits than starting anew (2 B + 8 bits for the absolute
// point and the widths).
bool TDibVect::ComprimePacketBits(TEncoderPacketBits& e, int F, int fondo, DString& error) {
  const int B = bits_codif;
  const int P = polilineas.Numero();
  std::vector<int> wx(P, 0), wy(P, 0), nuevo(P, 1);
  int64_t gwx = 0, gwy = 0, gdif = 0, gcoste = 0;
  int anterior = -1;
  for (int k = fondo; k < P; k++) {
    const TPolilineaFast& p = polilineas[k];
    int n = p.GetNumPunts();
    // A polyline without vertices writes nothing and does not break a group.
    if (n == 0) continue;
    int mx = 0, my = 0, x0, y0, x1, y1;
    GetPunts12(p.punto_inicial, x0, y0);
    for (int j = 1; j < n; j++) {
      GetPunts12(p.punto_inicial + j, x1, y1);
      mx = std::max(mx, std::abs(x1 - x0));
      my = std::max(my, std::abs(y1 - y0));
      x0 = x1, y0 = y1;
    }
    int64_t kwx = Ancho(mx, B), kwy = Ancho(my, B), kdif = n - 1;
    // With B = 12, five points of widths 4 and 4 cost 8 * 4 + 32 = 64 bits. The one-bit group flag
    // is left out, as it is paid either way.
    int64_t kcoste = (kwx + kwy) * kdif + 2 * B + 8;
    bool une = false;
    if (anterior >= 0) {
      const TPolilineaFast& a = polilineas[anterior];
      int ax, ay, bx, by;
      GetPunts12(a.punto_inicial + a.GetNumPunts() - 1, ax, ay);
      GetPunts12(p.punto_inicial, bx, by);
      int64_t jx = Ancho(std::abs(bx - ax), B), jy = Ancho(std::abs(by - ay), B);
      int64_t nwx = std::max({gwx, kwx, jx}), nwy = std::max({gwy, kwy, jy});
      // The extra 1 is the step from the last point of the group to the first of this polyline,
      // which replaces the absolute point.
      int64_t ndif = gdif + kdif + 1;
      int64_t ncoste = (nwx + nwy) * ndif + 2 * B + 8;
      // Take two polylines of 64 bits each, as above. If the joining step needs 5 bits per axis,
      // the merged cost is 10 * 9 + 32 = 122, less than 128, and they join. With 6 bits it is 12 *
      // 9 + 32 = 140, and a new group starts.
      if (ncoste < gcoste + kcoste) {
        une = true;
        gwx = nwx, gwy = nwy, gdif = ndif, gcoste = ncoste;
      }
    }
    if (!une) gwx = kwx, gwy = kwy, gdif = kdif, gcoste = kcoste;
    nuevo[k] = une ? 0 : 1;
    anterior = k;
  }
  // The widths of a group are those it ended with: walk back to give them to every member.
  int64_t cwx = 0, cwy = 0;
  {
    // Recompute forwards, then spread group widths backwards.
    std::vector<int> orden;
    for (int k = fondo; k < P; k++)
      if (polilineas[k].GetNumPunts() > 0) orden.push_back(k);
    // While groups were forming, a late member could still widen them, so widths are measured
    // again once membership is settled. The steps between polylines of a group count too, since
    // they are written with the same widths.
    for (size_t i = 0; i < orden.size();) {
      size_t j = i + 1;
      while (j < orden.size() && !nuevo[orden[j]]) j++;
      // group orden[i..j): widths from every difference in it
      int mx = 0, my = 0, px = -1, py = -1;
      for (size_t g = i; g < j; g++) {
        const TPolilineaFast& p = polilineas[orden[g]];
        for (int t = 0; t < p.GetNumPunts(); t++) {
          int x, y;
          GetPunts12(p.punto_inicial + t, x, y);
          // A px of -1 means no point has been seen yet in this group; coordinates are not
          // negative, so it can't be confused with a real one.
          if (px >= 0) {
            mx = std::max(mx, std::abs(x - px));
            my = std::max(my, std::abs(y - py));
          }
          px = x, py = y;
        }
      }
      cwx = Ancho(mx, B), cwy = Ancho(my, B);
      for (size_t g = i; g < j; g++) wx[orden[g]] = (int)cwx, wy[orden[g]] = (int)cwy;
      i = j;
    }
  }
  int px = 0, py = 0, awx = 0, awy = 0;
  bool pendiente = true;
  for (int k = fondo; k < P; k++) {
    const TPolilineaFast& p = polilineas[k];
    int n = p.GetNumPunts();
    if (n == 0) continue;
    // Up to format 11 there is no group flag and each polyline starts with an absolute point. The
    // widths used are still those of its group, which are at least as wide as it needs.
    bool absoluto = F <= 11 || nuevo[k];
    if (F >= 12) e.CodificaBits2(absoluto ? 1 : 0, 1, false);
    for (int j = 0; j < n; j++) {
      int x, y;
      GetPunts12(p.punto_inicial + j, x, y);
      if (j == 0 && absoluto) {
        e.CodificaBits2(x, B, false);
        e.CodificaBits2(y, B, false);
        // Widths are written lazily, before the first difference after an absolute point. A group
        // of one single point stores none. If a one-point polyline opens a group, its widths come
        // with the next polyline that joins.
        pendiente = true;
      } else {
        if (pendiente) {
          awx = wx[k], awy = wy[k];
          // A signed field of one bit could hold just 0 and -1, so a width of 1 is refused, as is
          // one beyond the full coordinate.
          if (awx == 1 || awy == 1 || awx > B || awy > B) {
            error = "Error creating PacketBits";
            return false;
          }
          e.CodificaBits2(awx, 4, false);
          e.CodificaBits2(awy, 4, false);
          pendiente = false;
        }
        // Each axis is coded on its own: full width writes the coordinate, 0 writes nothing
        // because the value repeats the previous one, and anything between writes a signed
        // difference.
        if (awx == B) e.CodificaBits2(x, B, false);
        else if (awx > 0) e.CodificaBits2(x - px, awx, true);
        if (awy == B) e.CodificaBits2(y, B, false);
        else if (awy > 0) e.CodificaBits2(y - py, awy, true);
      }
      // Kept from one polyline to the next, because the first point of a joined polyline is
      // measured from the last point before it.
      px = x, py = y;
    }
  }
  return true;
}

// Decodes the packed points into a fresh buffer and compares it byte by byte with punts12. A text
// thrown by the decoder counts as a mismatch.
bool TDibVect::VerificaCompresionPacketBits(const uint8_t* datos, int S, int F, int fondo) {
  // The four zero bytes past the S coded ones give a read just beyond the end something defined to
  // find.
  std::vector<uint8_t> copia((size_t)S + 4, 0);
  memcpy(copia.data(), datos, S);
  std::vector<uint8_t> pts(3 * (size_t)num_punts + 4, 0);
  // The background points are not in the packed data but are part of punts12, so they must be put
  // in place for the comparison to hold.
  if (fondo) CreateBackgroundLayerPoints(pts.data());
  try {
    if (!DescomprimePacketBits(copia.data(), S, F, fondo, pts.data())) return false;
  } catch (const char*) {
    return false;
  }
  return memcmp(pts.data(), punts12, 3 * (size_t)num_punts) == 0;
}

// Codes each header against the one before it: layer, type, vertex count and label position, then
// the road data when the polyline is a line on a routing layer. R keeps the routing answer while
// the layer stays the same.
void TDibVect::GuardaPolyHdrPackBits(TEncoderPacketBits& e, TCapasPolilineas& capas, int F, int fondo) {
  int R = 0, I = 0;
  for (int k = fondo; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    // With a background, the first coded polyline is compared with polyline 0, although that one
    // is not written. The checking side therefore has to hold the same polyline 0.
    const TPolilineaFast* a = k > 0 ? &polilineas[k - 1] : nullptr;
    if (!a || a->GetIdCapa() != p.GetIdCapa()) {
      e.CodificaBits2(1, 1, false);
      e.CodificaBits2(p.GetIdCapa(), 14, false);
      R = EsCapaRuta(capas.Busca(p.GetIdCapa())) ? 1 : 0;
      e.CodificaBits2(R, 1, false);
    } else {
      e.CodificaBits2(0, 1, false);
    }
    int c = CodigoDeTipo(p);
    e.CodificaBits2(c, 2, false);
    if (c != 2) e.CodificaShort4o20((unsigned short)p.GetNumPunts());
    e.CodificaBits2(p.GetLabelPos(), 2, false);
    if (c != 1 || !R) continue;
    // Identifiers are cut to 24 bits and coded relative to I, the one of the last road written,
    // which need not be the preceding polyline.
    e.Codifica2o24dif(p.GetId() & 0xffffff, I);
    I = p.GetId() & 0xffffff;
    // Before format 15 the lowest bit of the speed is dropped and four bits are stored: 7 becomes
    // 6 and is written as 3. Both speeds are masked before comparing, so 6 and 7 count as equal
    // there.
    int speed = F < 15 ? p.GetSpeed() & 0x1e : p.GetSpeed();
    int aspeed = a ? (F < 15 ? a->GetSpeed() & 0x1e : a->GetSpeed()) : -1;
    bool mismos = a && a->GetSentidoUnico() == p.GetSentidoUnico() && a->GetFlagRuta() == p.GetFlagRuta() &&
                  aspeed == speed && a->GetNumCarriles() == p.GetNumCarriles() &&
                  (F < 13 || a->GetSentidoContrario() == p.GetSentidoContrario());
    if (mismos) {
      e.CodificaBits2(1, 1, false);
      // Levels exist from format 13 on, so a road equal to its predecessor ends with this one bit
      // in format 12. Later formats go on to the level fields in either case.
      if (F < 13) continue;
    } else {
      e.CodificaBits2(0, 1, false);
      e.CodificaBits2(p.GetSentidoUnico(), 1, false);
      e.CodificaBits2(p.GetFlagRuta(), 1, false);
      e.CodificaBits2(0, 1, false);
      bool misma = a && aspeed == speed;
      e.CodificaBits2(misma, 1, false);
      e.CodificaBits2(p.GetNumCarriles() > 0, 1, false);
      if (!misma) {
        if (F < 15) e.CodificaBits2(speed >> 1, 4, false);
        else e.CodificaBits2(speed, 5, false);
      }
      if (p.GetNumCarriles() > 0) e.CodificaBits2(p.GetNumCarriles(), 4, false);
      if (F < 13) continue;
      e.CodificaBits2(p.GetSentidoContrario(), 1, false);
    }
    if (p.HayNiveles()) {
      e.CodificaBits2(1, 1, false);
      // Two signed bits per level, so the range is -2 to 1.
      e.CodificaBits2(p.GetNivelIni(), 2, true);
      e.CodificaBits2(p.GetNivelFin(), 2, true);
      e.CodificaBits2(p.GetTunel(), 1, false);
    } else {
      e.CodificaBits2(0, 1, false);
    }
  }
}

namespace {
// What survives a header coding, to compare the decoded polylines with the written ones.
struct Huella {
  int capa, n, tipo, lp, id, sentido, speed, carriles, ini, fin, tunel, w0_25, w0_30, w1_31;
  bool operator==(const Huella& o) const {
    return capa == o.capa && n == o.n && tipo == o.tipo && lp == o.lp && id == o.id && sentido == o.sentido &&
           speed == o.speed && carriles == o.carriles && ini == o.ini && fin == o.fin && tunel == o.tunel &&
           w0_25 == o.w0_25 && w0_30 == o.w0_30 && w1_31 == o.w1_31;
  }
};
}  // namespace

// Decodes the headers into a scratch object with the same number of polylines and compares field
// by field. Road fields are compared just for lines on routing layers, as the others don't store
// them.
bool TDibVect::VerificaPolyHdrPackBits(const uint8_t* datos, int n, TCapasPolilineas& capas, int F, int fondo) {
  TDibVect v;
  for (int k = 0; k < polilineas.Numero(); k++) v.polilineas.Anyade(-1);
  // The first coded header may say "same layer as before", which can be resolved only if the
  // background polyline is there.
  if (fondo) v.polilineas[0] = polilineas[0];
  std::vector<uint8_t> copia((size_t)n + 4, 0);
  memcpy(copia.data(), datos, n);
  TDecoderPacketBits d(copia.data(), n);
  try {
    // From format 14 on, the form bit precedes the headers and must be read off first; formats 12
    // and 13 have none.
    if (F >= 14 && d.DecodificaBits(1, false) != 0) return false;
    if (!v.LeePolyHdrPackBits(d, capas, F, fondo)) return false;
  } catch (const char*) {
    return false;
  }
  for (int k = fondo; k < polilineas.Numero(); k++) {
    const TPolilineaFast &a = polilineas[k], &b = v.polilineas[k];
    bool ruta = CodigoDeTipo(a) == 1 && EsCapaRuta(capas.Busca(a.GetIdCapa()));
    int ta = CodigoDeTipo(a), tb = CodigoDeTipo(b);
    if (a.GetIdCapa() != b.GetIdCapa() || a.GetNumPunts() != b.GetNumPunts() || ta != tb ||
        a.GetLabelPos() != b.GetLabelPos())
      return false;
    if (!ruta) continue;
    // The lowest speed bit is not stored before format 15, so it is left out of the comparison.
    int sm = F < 15 ? 0x1e : 0x1f;
    if (a.GetSentidoUnico() != b.GetSentidoUnico() || a.GetFlagRuta() != b.GetFlagRuta() ||
        (a.GetSpeed() & sm) != (b.GetSpeed() & sm) || a.GetNumCarriles() != b.GetNumCarriles() ||
        (F >= 13 && a.GetSentidoContrario() != b.GetSentidoContrario()))
      return false;
    if (b.GetId() != ID_POLI_NINGUNO && (a.GetId() & 0xffffff) != b.GetId()) return false;
    if (F >= 13 && (a.GetNivelIni() != b.GetNivelIni() || a.GetNivelFin() != b.GetNivelFin() ||
                    a.GetTunel() != b.GetTunel()))
      return false;
  }
  return true;
}

// Writes the headers as columns in three tiers: five series for the polylines after the
// background, five for the roads, and three for the roads with levels. Each lower tier is preceded
// by its count, and a count of 0 ends the data there.
void TDibVect::GuardaSeriesBits(TEncoderPacketBits& e, TCapasPolilineas& capas, int F, int fondo,
                                TSumideroTamanosSerie* stats, bool omitir_carriles, bool omitir_niveles) {
  const int n = polilineas.Numero() - fondo;
  TEncoderPacketBits::TSerie s1(n, 14, false), s2(n, 1, false), s3(n, 2, false), s4(n, 20, false),
      s5(n, 2, false);
  std::vector<int> carreteras;
  for (int k = fondo; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    int R = EsCapaRuta(capas.Busca(p.GetIdCapa())) ? 1 : 0;
    int c = CodigoDeTipo(p);
    s1 << p.GetIdCapa();
    s2 << R;
    s3 << c;
    s4 << p.GetNumPunts();
    s5 << p.GetLabelPos();
    if (c == 1 && R) carreteras.push_back(k);
  }
  // Road counts have 14 bits. The roads with levels are a subset of these, so this one test covers
  // their count as well.
  if (carreteras.size() > 0x3fff) throw "numPoliExt exceded";
  auto escribe = [&](TEncoderPacketBits::TSerie& s, const char* nombre) {
    e << s;
    if (stats) s.SetStats(*stats, nombre);
  };
  escribe(s1, "SerieTipoCapa");
  escribe(s2, "SerieRouting");
  escribe(s3, "SerieTipo");
  escribe(s4, "SerieNumPunts");
  escribe(s5, "SerieLabelPos");
  const int r = (int)carreteras.size();
  e.CodificaBits2(r, 14, false);
  if (r == 0) return;
  TEncoderPacketBits::TSerie s6(r, 24, F == 14), s7(r, 2, true), s8(r, F == 14 ? 4 : 5, false), s9(r, 4, false),
      s10(r, 1, false);
  std::vector<int> con_niveles;
  for (int k : carreteras) {
    const TPolilineaFast& p = polilineas[k];
    int id = p.GetId() & 0xffffff;
    // Format 14 codes identifiers as signed 24-bit values, so the upper half is moved below zero:
    // 0xffffff becomes -1.
    if (F == 14 && id >= 0x800000) id -= 0x1000000;
    s6 << id;
    s7 << p.GetSentido();
    s8 << (F == 14 ? (p.GetSpeed() >> 1) & 0xf : p.GetSpeed());
    s9 << (omitir_carriles ? 0 : p.GetNumCarriles());
    // When levels are left out, a road enters the last tier only for being a tunnel, and its two
    // levels are written as 0.
    bool hay = omitir_niveles ? p.GetTunel() : p.HayNiveles();
    s10 << (hay ? 1 : 0);
    if (hay) con_niveles.push_back(k);
  }
  escribe(s6, "SerieIdPoly");
  escribe(s7, "SerieSentidoUnico");
  escribe(s8, "SerieSpeed");
  escribe(s9, "SerieNumCarriles");
  escribe(s10, "SerieHayHs");
  const int v = (int)con_niveles.size();
  e.CodificaBits2(v, 14, false);
  if (v == 0) return;
  TEncoderPacketBits::TSerie s11(v, 2, true), s12(v, 2, true), s13(v, 1, false);
  for (int k : con_niveles) {
    const TPolilineaFast& p = polilineas[k];
    s11 << (omitir_niveles ? 0 : p.GetNivelIni());
    s12 << (omitir_niveles ? 0 : p.GetNivelFin());
    s13 << (p.GetTunel() ? 1 : 0);
  }
  escribe(s11, "SerieH1");
  escribe(s12, "SerieH2");
  escribe(s13, "SerieEsTunel");
}

// Counterpart of GuardaSeriesBits. The scratch object needs no background polyline, since the
// columns don't refer to a preceding polyline.
bool TDibVect::VerificaCompresionSeriesBits(const uint8_t* datos, int n, TCapasPolilineas& capas, int F, int fondo,
                                            bool omitir_carriles, bool omitir_niveles) {
  TDibVect v;
  for (int k = 0; k < polilineas.Numero(); k++) v.polilineas.Anyade(-1);
  std::vector<uint8_t> copia((size_t)n + 4, 0);
  memcpy(copia.data(), datos, n);
  TDecoderPacketBits d(copia.data(), n);
  try {
    if (d.DecodificaBits(1, false) != 1) return false;
    if (!v.LeeSeriesBits(d, capas, F, fondo)) return false;
  } catch (const char*) {
    return false;
  }
  for (int k = fondo; k < polilineas.Numero(); k++) {
    const TPolilineaFast &a = polilineas[k], &b = v.polilineas[k];
    if (a.GetIdCapa() != b.GetIdCapa() || a.GetNumPunts() != b.GetNumPunts() || a.GetLabelPos() != b.GetLabelPos())
      return false;
    if (CodigoDeTipo(a) != 1 || !EsCapaRuta(capas.Busca(a.GetIdCapa()))) continue;
    if ((a.GetId() & 0xffffff) != b.GetId() || a.GetSentido() != b.GetSentido()) return false;
    // Levels that were left out on purpose were written as 0, so 0 is what the decoded side must
    // show.
    int ia = omitir_niveles ? 0 : a.GetNivelIni(), fa = omitir_niveles ? 0 : a.GetNivelFin();
    if (ia != b.GetNivelIni() || fa != b.GetNivelFin() || a.GetTunel() != b.GetTunel()) return false;
  }
  return true;
}

// Gathers the lane words of the polylines into one list, with one flag for each polyline whose
// lane count isn't 0 to say whether it has words. The number of words is not repeated here, as it
// is the lane count itself. With no words at all, it succeeds, writes nothing and leaves hay
// false.
bool TDibVect::SaveLaneInfo(TEncoderPacketBits& e, bool& hay, DString& error) {
  std::vector<int> con;
  std::vector<uint16_t> d;
  for (int k = 0; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    int m = p.GetNumCarriles();
    if (m == 0) continue;
    con.push_back(p.carriles ? 1 : 0);
    if (p.carriles)
      for (int j = 0; j < m; j++) d.push_back(p.carriles[j]);
  }
  hay = !d.empty();
  if (!hay) return true;
  // Limits of the two counts below, 14 and 17 bits.
  if (con.size() > 0x3fff || d.size() > 0x1ffff) {
    error = "TDibVect Lane info overflow";
    return false;
  }
  const int Lc = (int)con.size(), Ld = (int)d.size();
  e.CodificaBits2(Lc, 14, false);
  e.CodificaBits2(Ld, 17, false);
  TEncoderPacketBits::TSerie s0(Lc, 1, false), s1(Ld, 9, false), s2(Ld, 4, false), s3(Ld, 1, false),
      s4(Ld, 1, false), s5(Ld, 1, false);
  for (int c : con) s0 << c;
  for (uint16_t v : d) {
    // A lane word splits into fields of 9, 4, 1, 1 and 1 bits, written as separate columns: 0x6A07
    // gives 7, 5, 1, 1 and 0.
    s1 << (v & 0x1ff);
    s2 << ((v >> 9) & 0xf);
    s3 << ((v >> 13) & 1);
    s4 << ((v >> 14) & 1);
    s5 << ((v >> 15) & 1);
  }
  e << s0 << s1 << s2 << s3 << s4 << s5;
  return true;
}

// The atlas points of a building record (one per vertex, four for a two-point wall), or 0
// without.
int TDibVect::Pares_Textura(const TPolilineaFast& p) const {
  // The index at offset 8 counts from 1, with 0 meaning no atlas points, hence the primera - 1
  // below. The run must lie wholly inside texture_coords, and n may not pass 255 because it is
  // stored in 8 bits.
  const int primera = p.edificio ? Edificio_u16(p.edificio, 8) : 0;
  const int n = p.GetNumPunts() == 2 ? 4 : p.GetNumPunts();
  return primera > 0 && texture_coords && n <= 255 && primera - 1 + n <= num_texture_coords ? n : 0;
}

// Building records: version 5 when some record has per-vertex heights or atlas points (with
// the atlas size and each record's points), else 2.
bool TDibVect::GuardaBloqueAlturas(TFicheroQRB& f) {
  const int P = polilineas.Numero();
  bool con_alturas = false;
  int total_alturas = 0, total_pares = 0;
  const bool con_textura = textura && textura->Width() > 0;
  for (int k = 0; k < P; k++) {
    const TPolilineaFast& p = polilineas[k];
    if (p.edificio && Edificio_u16(p.edificio, 16) && alturas_edificios) {
      con_alturas = true;
      total_alturas += p.GetNumPunts();
    }
    if (con_textura) total_pares += Pares_Textura(p);
  }
  // The total has 16 bits. Beyond 65535 the atlas points are dropped for the whole block, and each
  // record then writes a count of 0.
  if (total_pares > 0xffff) total_pares = 0;
  // Exponents of the smallest powers of two that cover the atlas, at most 15: a width of 300 gives
  // tw = 9, that is 512. They stay 0 when there are no atlas points.
  int tw = 0, th = 0;
  while (total_pares && (1 << tw) < texture_w && tw < 15) tw++;
  while (total_pares && (1 << th) < texture_h && th < 15) th++;
  const int hv = con_alturas || total_pares ? 5 : 2;
  TEncoderPacketBits e;
  e.InitDynamic(4096 + 8 * P + 2 * total_alturas + 4 * total_pares);
  e.CodificaBits2(hv, 3, false);
  if (hv >= 3) {
    e.CodificaBits2(tw, 4, false);
    e.CodificaBits2(th, 4, false);
    e.CodificaBits2(total_pares, 16, false);
    e.CodificaBits2(1, 1, false);
  }
  if (hv >= 4) e.CodificaBits2(1, 1, false);
  if (hv == 5) e.CodificaBits2(total_alturas, 16, false);
  for (int k = 0; k < P; k++) {
    const TPolilineaFast& p = polilineas[k];
    const uint8_t* r = p.edificio;
    e.CodificaBits2(r ? 1 : 0, 1, false);
    if (!r) continue;
    e.CodificaBits2(Edificio_u16(r, 0), 16, false);
    e.CodificaBits2(Edificio_u16(r, 2), 16, false);
    // These two values are optional: a zero costs one bit, anything else 17.
    for (int off : {4, 6}) {
      int v = Edificio_u16(r, off);
      e.CodificaBits2(v ? 1 : 0, 1, false);
      if (v) e.CodificaBits2(v, 16, false);
    }
    if (hv >= 4) e.CodificaBits2(r[18], 2, false);
    const int m = total_pares ? Pares_Textura(p) : 0;
    if (hv >= 3) e.CodificaBits2(m, 8, false);
    if (m > 0) {
      // Points are x, y pairs of shorts, so the index, which starts at 1, is lowered by one and
      // doubled.
      const int16_t* t = texture_coords + 2 * (Edificio_u16(r, 8) - 1);
      for (int j = 0; j < m; j++) {
        // The mask keeps the low tw bits, so a negative coordinate wraps round: with tw = 9, -1 is
        // written as 511.
        e.CodificaBits2((uint32_t)t[2 * j] & ((1u << tw) - 1), tw, false);
        e.CodificaBits2((uint32_t)t[2 * j + 1] & ((1u << th) - 1), th, false);
      }
      if (roof_raster.strlen() > 0) e.CodificaBits2(0, 1, false);
    }
    if (hv == 5) {
      int primera = Edificio_u16(r, 16);
      // Same numbering from 1 as for the atlas points. A run that would pass the end of
      // alturas_edificios is written as absent, which keeps the loop inside the array.
      bool hay = primera && alturas_edificios && primera - 1 + p.GetNumPunts() <= num_alturas_edificios;
      e.CodificaBits2(hay ? 1 : 0, 1, false);
      if (hay)
        for (int j = 0; j < p.GetNumPunts(); j++) e.CodificaBits2(alturas_edificios[primera - 1 + j], 16, false);
    }
  }
  // The byte length goes in front, so the block can be delimited without decoding it.
  Pon_i32(f, e.TotalSizeBytes());
  f.PonTokenBin(e.Buffer(), e.TotalSizeBytes());
  return true;
}
