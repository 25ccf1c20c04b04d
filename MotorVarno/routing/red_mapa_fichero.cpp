// The road-network block of a compiled map, little-endian:
//   uint32 0xFF894512, int32 block version (1), int32 network count (1 or 2), then per network:
//   int8 version (55..59), int32 nodes, int32 node bytes, int32 cells, int8 2; version > 52:
//   double snap tolerance, int32 0; > 53: int32 codec (8 bit stream, else zlib); >= 56: int32 N,
//   int32 12, N x (int32 node, int32 map, int32 node there); >= 57 and first network: the TMC
//   table; the cell table (40 bytes below 55, 52 for 55 and 56, 66 from 57); the payloads, each
//   followed from 57 by its signpost block when the cell has signposts.
// Cell record: 4 floats min x, min y, max x, max y; int32 first id, last id, unpacked size,
//   packed size; int64 payload position; (52, 66) int32 link count, link offset, extra offset;
//   (66) int32 TMC offset, spare offset; int16 TMC count, signpost count, signpost text bytes.
// zlib payloads hold the node buffer with each link's byte 0 stored as (level-up << 7) |
// (byte 0 >> 1) and bit 18 of its second word set; up to version 57 full neighbours take the
// old 16 bytes (id; link index; unused; bits 0..4 passable, 8..23 turn mask, 24..27
// international). Signpost block: count x uint32 entries, then the texts: raw in version 57;
// later a form byte, 0 raw, 1 uint16 length and zlib data.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

const uint32_t kMagia = 0xFF894512u;
const char* const kErrorLectura = "Error reading routing info";

// Shared by all networks and empty until Enlaza_Temporales_Red sets it. Guarda_En_Temporal tests
// nuevo before calling it; fin is optional and tested at each call.
TTemporalesRed temporales;

// Copies through memcpy because the fields need not be aligned: with 66-byte records, the last id
// of the second record sits at offset 66 + 20 = 86. The bytes are taken as they stand, so the host
// must be little-endian like the file.
inline int32_t I32_Fichero(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void P32(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }
inline void P16(uint8_t* p, int16_t v) { std::memcpy(p, &v, 2); }
inline float F32_Fichero(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

// Measures one section of the output for the statistics tree: the constructor starts the node at
// the current file and the destructor stops it, also on an early return. The braces around each
// use therefore set what is counted. With a null parent nodo stays null and nothing is measured,
// so callers can pass s.nodo down without a test.
struct TSeccion {
  TNodoStatsMPVF* nodo;
  TFicheroQRB& f;
  TSeccion(TNodoStatsMPVF* padre, const char* nombre, TFicheroQRB& f, bool sumariza = true)
      : nodo(padre ? &padre->Get(nombre, sumariza, 5) : nullptr), f(f) {
    if (nodo) nodo->Start(f);
  }
  ~TSeccion() {
    if (nodo) nodo->Stop(f);
  }
};

// A negative total changes the text only and leaves the progress count alone; a null monitor is
// accepted.
void Texto_Monitor(TMonitorProc* m, const char* t, int total) {
  if (!m) return;
  m->str_proceso = t;
  if (total >= 0) m->Start(total);
}

}  // namespace

void Enlaza_Temporales_Red(const TTemporalesRed& t) { temporales = t; }

// The size follows the version alone, so version must be set before the table is read or written.
// Both the record loops and the file positions depend on it.
int TRedMapa::Get_sizeof_celda() const { return version < 55 ? 40 : version < 57 ? 52 : 66; }

// ---- reading

bool TRedesMapa::Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, TMonitorProc* monitor, DString& error) {
  Vacia();
  TLectorAcotado l{f};
  uint32_t magia = 0, cuenta = 0;
  int32_t version_bloque = 0;
  l(magia);
  l(version_bloque);
  l(cuenta);
  // No writer leaves a block without networks.
  if (!l.ok || magia != kMagia || version_bloque >= 2 || cuenta == 0) {
    error = kErrorLectura;
    return false;
  }
  // Network objects are created once and reused by later reads. Both get the same TMC table, but
  // only the one built with true reads it from the file.
  if (!redes[0]) {
    redes[0] = new TRedMapa(true, &tmc);
    redes[0]->Set_Padre(this);
  }
  if (!redes[0]->Lee_Fitx(f, lazy, datum, monitor, error)) return false;
  if (cuenta >= 2) {
    if (!redes[1]) {
      redes[1] = new TRedMapa(false, &tmc);
      redes[1]->Set_Padre(this);
    }
    const bool ok = redes[1]->Lee_Fitx(f, lazy, datum, monitor, error);
    // Replaces the value Lee_Fitx has just worked out from the stored tolerance, so it has to come
    // after the call.
    redes[1]->tolerancia2 = 1e-05;
    if (!ok) return false;
  }
  // Networks past the second are read into a throwaway object, lazily and without monitor or TMC
  // table. This checks them and moves the file beyond them, so the position after the block is
  // right for whatever follows.
  for (uint32_t i = 2; i < cuenta; i++) {
    TRedMapa otra(false, nullptr);
    if (!otra.Lee_Fitx(f, true, datum, nullptr, error)) return false;
  }
  return true;
}

// Reads the header, the outside nodes, the TMC table and the cell table, then jumps over the
// payloads. When lazy, fichero keeps pointing at f for later cell loads, so f must stay open as
// long as cells may still be needed. Otherwise every cell is loaded here and the pointer is
// dropped. On failure error is set and the network may be partly filled.
bool TRedMapa::Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, TMonitorProc* monitor, DString& error) {
  datum_leido = datum_actual = datum;
  Vacia();
  TLectorAcotado l{f};
  char v = 0;
  l(v);
  if (!l.ok) {
    error = kErrorLectura;
    return false;
  }
  if (v <= 54) {
    error = Texto_Idioma("Mapas", 230);
    if (error.strlen() == 0) error = "The road network of this map is too old to be read";
    return false;
  }
  if (v > 59) {
    error = kErrorLectura;
    return false;
  }
  version = v;
  factor_velocidad = 25.0 / 18.0;
  int32_t n_celdas = 0;
  char marca = 0;
  l(num_nodos);
  l(bytes_nodos);
  l(n_celdas);
  l(marca);
  if (version > 52) {
    int32_t reservado = 0;
    l(tolerancia);
    l(reservado);
    tolerancia2 = tolerancia * tolerancia;
    // Written as a negated comparison so that a NaN is replaced as well. A tolerance of 1e-5
    // squares to 1e-10 and is kept; 1e-6 squares to 1e-12 and is raised to 9e-11.
    if (!(tolerancia2 >= 9e-11)) tolerancia2 = 9e-11;
  }
  if (version > 53) l(codec);
  if (!l.ok || num_nodos < 0 || n_celdas < 0) {
    error = kErrorLectura;
    return false;
  }
  if (version > 55) {
    int32_t n = 0, tam = 0;
    l(n);
    l(tam);
    // The count is checked against the bytes left, in 64 bits, before anything is built from it,
    // so a damaged count cannot start a huge loop.
    if (!l.ok || tam != 12 || n < 0 || (int64_t)n * 12 > Bytes_Quedan(f)) {
      error = kErrorLectura;
      return false;
    }
    // Remembered so that ReGuarda_NodosEx can overwrite the entries in place later.
    pos_nodos_ex = f.PosActual64();
    nodos_ex.Vacia();
    for (int i = 0; i < n && l.ok; i++) {
      TNodoMapaEx e;
      l(e.id);
      l(e.id_mapa);
      l(e.nodo_mapa);
      nodos_ex.Anyade(e);
    }
  }
  if (version >= 57 && primera) {
    // A network read alone still skips its pair's table.
    TTablaTMCGlobal propia;
    if (!(tmc ? tmc : &propia)->Lee_Fitx(f, version, true)) {
      error = kErrorLectura;
      return false;
    }
  }
  pos_tabla_celdas = f.PosActual64();
  const int tam = Get_sizeof_celda();
  // Must precede the allocation below, whose size comes straight from the file.
  if (!l.ok || (int64_t)n_celdas * tam > Bytes_Quedan(f)) {
    error = kErrorLectura;
    return false;
  }
  if (monitor) monitor->Start(n_celdas);
  std::vector<uint8_t> tabla((size_t)n_celdas * (size_t)tam);
  if (n_celdas > 0 && !f.LeeTokenBin(tabla.data(), (int)tabla.size())) {
    error = kErrorLectura;
    return false;
  }
  // The extent below starts from record 0, so a network needs at least one cell.
  if (n_celdas == 0) {
    error = kErrorLectura;
    return false;
  }
  // First pass over the records: the extent of all cells is needed to set up trans_red before any
  // single rectangle can be turned into 16-bit steps in the second pass.
  vector2D mn(0, 0), mx(0, 0);
  for (int i = 0; i < n_celdas; i++) {
    const uint8_t* r = &tabla[(size_t)i * tam];
    const float x0 = F32_Fichero(r), y0 = F32_Fichero(r + 4), x1 = F32_Fichero(r + 8), y1 = F32_Fichero(r + 12);
    // Degrees of a place on the earth; anything else is a damaged record.
    auto Grados = [](float v) { return std::isfinite(v) && std::fabs(v) < 359; };
    if (!Grados(x0) || !Grados(y0) || !Grados(x1) || !Grados(y1)) {
      error = kErrorLectura;
      return false;
    }
    if (i == 0) {
      mn = vector2D(x0, y0);
      mx = vector2D(x1, y1);
    }
    mn.x = std::min(mn.x, (double)x0);
    mn.y = std::min(mn.y, (double)y0);
    mx.x = std::max(mx.x, (double)x1);
    mx.y = std::max(mx.y, (double)y1);
  }
  trans_red.Init16(mn, mx);
  auto Q = [](const TTranformacionIntervals& t, double v) -> uint16_t {
    // A slope of zero gives step 0 instead of a division by zero.
    const double q = t.slope != 0 ? (v - t.offset) / t.slope : 0;
    return (uint16_t)(int64_t)std::max(-1.0, std::min(65536.0, q));
  };
  int64_t saltar = 0;
  int32_t anterior = -1;
  celdas.reserve((size_t)n_celdas);
  for (int i = 0; i < n_celdas; i++) {
    const uint8_t* r = &tabla[(size_t)i * tam];
    std::unique_ptr<TCeldaNodos> c(new TCeldaNodos());
    // Only the last id is kept. As ranges are contiguous, the first id follows from the cell
    // before: with last ids 99 and 249, the second cell holds nodes 100 to 249.
    c->ultimo = I32_Fichero(r + 20);
    // Cells hold increasing, contiguous ranges of the network's nodes.
    if (c->ultimo <= anterior || c->ultimo >= num_nodos) {
      error = kErrorLectura;
      return false;
    }
    anterior = c->ultimo;
    c->x0 = Q(trans_red.tx, F32_Fichero(r));
    c->y0 = Q(trans_red.ty, F32_Fichero(r + 4));
    c->x1 = Q(trans_red.tx, F32_Fichero(r + 8));
    c->y1 = Q(trans_red.ty, F32_Fichero(r + 12));
    const int32_t packed = I32_Fichero(r + 28);
    int32_t textos = 0, entradas = 0;
    if (version >= 57) {
      int16_t t16, e16;
      std::memcpy(&e16, r + 62, 2);
      std::memcpy(&t16, r + 64, 2);
      textos = t16;
      entradas = e16;
    }
    if (packed < 0 || textos < 0 || entradas < 0) {
      error = kErrorLectura;
      return false;
    }
    // Adds up what lies between the table and the end of this network. A cell with 1000 packed
    // bytes, 3 signpost entries and 50 text bytes counts 1000 + 50 + 4 * 3 = 1062. The sum is
    // 64-bit because many cells can exceed 2 GB together.
    saltar += packed;
    if (version >= 57) saltar += textos + 4 * (int64_t)entradas;
    celdas.push_back(std::move(c));
  }
  ultimos_celdas.clear();
  for (const auto& c : celdas) ultimos_celdas.push_back(c->ultimo);
  if (saltar > Bytes_Quedan(f)) {
    error = kErrorLectura;
    return false;
  }
  // Set before the loop below, since Carga_Celda needs the file to load from.
  fichero = &f;
  if (!f.Posicionate64(f.PosActual64() + saltar)) {
    error = kErrorLectura;
    return false;
  }
  ultima_celda = -1;
  if (!lazy) {
    for (int i = 0; i < NumCeldas(); i++) {
      int e = 0;
      if (!Carga_Celda(i, false, e)) {
        error = kErrorLectura;
        return false;
      }
    }
    fichero = nullptr;
    if (primera && tmc) tmc->Olvida_Fichero();
  }
  return true;
}

// ---- writing

bool TRedesMapa::Guarda_Fitx(TFicheroQRB& f, int codec, TNodoStatsMPVF* stats, TMonitorProc* monitor,
                             DString& error) {
  return Guarda_Bloque_Redes(f, redes[0], redes[1] != redes[0] ? redes[1] : nullptr, codec, stats, monitor, error);
}

// The network count goes out before the networks, so whether the second is written is settled
// first. One already parked in a temporary file counts whatever its num_nodos says, because
// Guarda_En_Temporal empties the object after writing it.
bool Guarda_Bloque_Redes(TFicheroQRB& f, TRedMapa* primera, TRedMapa* segunda, int codec, TNodoStatsMPVF* stats,
                         TMonitorProc* monitor, DString& error) {
  if (!primera) {
    error = "Error saving the road network: the map has none";
    return false;
  }
  const bool dos = segunda && (segunda->num_nodos > 1 || segunda->nombre_temporal.strlen() > 0);
  {
    TSeccion s(stats, "Head", f);
    f << (unsigned int)kMagia << (int)1 << (int)(dos ? 2 : 1);
  }
  {
    TSeccion s(stats, "DetailedNetwork", f);
    if (!primera->Guarda_Fitx2(f, codec, s.nodo, monitor, error)) return false;
  }
  if (dos) {
    TSeccion s(stats, "FastNetwork", f);
    if (!segunda->Guarda_Fitx2(f, codec, s.nodo, monitor, error)) return false;
  }
  return true;
}

// Writes the entries and then the texts, and returns in campo the bytes the text part takes in the
// file, form byte and length included. Lee_Fitx adds this number to skip the cell, so it must
// match what was written exactly.
bool TRedMapa::Guarda_Signpost(TFicheroQRB& f, const TDataCeldaNodos& d, int& campo, DString& error) {
  f.PonTokenBin(d.signposts.get(), 4 * d.num_signpost);
  const int T = d.textos_signpost ? d.longitud_textos : 0;
  if (version == 57) {
    if (T > 0) f.PonTokenBin(d.textos_signpost.get(), T);
    campo = T;
  } else {
    int comp = 0;
    void* z = T > 0 ? Enzipa_MEM_MEM_Adv(0, d.textos_signpost.get(), T, comp) : nullptr;
    if (z && comp >= 65536) {
      std::free(z);
      error = "Error guardando signpost. Superan el tama\xc3\xb1o esperado";
      return false;
    }
    // Compression is used only when it saves space: 3 + comp bytes against 1 + T raw. With T = 100
    // and comp = 60 that is 63 against 101. T must also fit the 16-bit length.
    if (z && comp + 2 < T && T < 65536) {
      f << (unsigned char)1 << (unsigned short)T;
      f.PonTokenBin(z, comp);
      campo = comp + 3;
    } else {
      f << (unsigned char)0;
      if (T > 0) f.PonTokenBin(d.textos_signpost.get(), T);
      campo = T + 1;
    }
    std::free(z);
  }
  // The record keeps the size in 16 bits.
  if (campo > 32767) {
    error = "Error guardando signpost. Superan el tama\xc3\xb1o esperado";
    return false;
  }
  return true;
}

// Writes one network in file order. The cell table comes before the payloads but holds their sizes
// and positions, so zeros are written in its place, the records are collected in memory while the
// payloads go out, and the table is filled in at the end. The file must therefore allow seeking
// back.
bool TRedMapa::Guarda_Fitx(TFicheroQRB& f, int codec_pedido, TNodoStatsMPVF* stats, TMonitorProc* monitor,
                           DString& error) {
  const int tam = Get_sizeof_celda();
  const int n_celdas = NumCeldas();
  {
    TSeccion s(stats, "Head", f);
    f << (char)version << (int)num_nodos << (int)bytes_nodos << (int)n_celdas << (char)2 << tolerancia << (int)0;
    // From version 58 the requested codec is ignored and the bit stream is used; earlier versions
    // take the caller's choice.
    codec = version >= 58 ? 8 : codec_pedido;
    f << (int)codec;
    if (version >= 56) {
      f << (int)nodos_ex.Numero() << (int)12;
      pos_nodos_ex = f.PosActual64();
      for (int i = 0; i < nodos_ex.Numero(); i++)
        f << (int)nodos_ex[i].id << (int)nodos_ex[i].id_mapa << (int)nodos_ex[i].nodo_mapa;
    }
  }
  if (version >= 57 && primera) {
    TSeccion s(stats, "TMC", f);
    if (tmc) {
      if (!tmc->Guarda_Fitx(f, version)) {
        error = "Error saving the road network: its TMC table cannot be read";
        return false;
      }
    } else {
      // Without a table two zeros still go out, as the reader expects a TMC part here for the
      // first network from version 57.
      f << (int)0 << (int)0;
    }
  }
  {
    TSeccion s(stats, "CellsHeads", f);
    pos_tabla_celdas = f.PosActual64();
    std::vector<uint8_t> ceros((size_t)n_celdas * tam, 0);
    if (!ceros.empty()) f.PonTokenBin(ceros.data(), (int)ceros.size());
  }
  std::vector<uint8_t> registros((size_t)n_celdas * tam, 0);
  TNodoStatsMPVF* s_celdas = stats ? &stats->Get("Cells", false, 5) : nullptr;
  if (s_celdas) s_celdas->SumarizeIt(true);
  if (s_celdas) s_celdas->Start(f);
  Texto_Monitor(monitor, "Guarda celdas", n_celdas);
  bool ok = true;
  for (int i = 0; i < n_celdas && ok; i++) {
    TSeccion sc(s_celdas, "Cell", f);
    if (monitor) monitor->Incre();
    // The shared pointer keeps the content alive until this cell is written. If Contenido gives
    // none, the cell is loaded from the attached file; a routing exception just leaves d null and
    // ends in the error below.
    std::shared_ptr<TDataCeldaNodos> d = Contenido(i);
    if (!d && fichero) {
      try {
        d = Carga_Contenido(i, false);
      } catch (const TXErrorRouting&) {
      }
    }
    if (!d || d->ptr_nodos.empty()) {
      error = "Error saving the road network: cell ";
      error << i << " cannot be read";
      ok = false;
      break;
    }
    const int64_t pos_payload = f.PosActual64();
    int packed = 0, unpacked = d->unpacked;
    int32_t off_links = d->off_links, off_extra = d->off_extra, off_tmc = d->off_tmc, off_spare = d->off_spare;
    // Refused before any byte of the cell is written.
    if ((int)d->ptr_nodos.size() >= 16384 || d->num_links >= 16384 || (d->tmc && d->num_tmc >= 256)) {
      error = "Error saving the road network: cell ";
      error << i << " holds " << (int)d->ptr_nodos.size() << " nodes, " << d->num_links << " links and "
            << (int)d->num_tmc << " TMC ids (at most 16383, 16383 and 255)";
      ok = false;
      break;
    }
    if (codec == 8) {
      ok = TCeldaNodos::GuardaPacketBits1(*d, f, version, packed, sc.nodo, error);
    } else {
      // The stored form is made on a copy: the cell in memory stays as it is.
      const uint8_t* b = d->Bytes();
      int fin_reg = 0;
      int full = 0;
      // Finds where the node records end, and how many neighbours are in full form. Each grows
      // from 8 to 16 bytes in the old layout, so a node with 3 full neighbours goes from 4 + 24 to
      // 4 + 48 bytes.
      for (const TNodoMapa2* p : d->ptr_nodos) {
        fin_reg = std::max(fin_reg, (int)(reinterpret_cast<const uint8_t*>(p) - b) + p->Tamanyo());
        if (!p->Compacto()) full += p->NumVecinos();
      }
      const int extra_old = version <= 57 ? 8 * full : 0;
      std::vector<uint8_t> copia((size_t)d->unpacked + extra_old, 0);
      int npos = 0;
      for (const TNodoMapa2* p : d->ptr_nodos) {
        std::memcpy(&copia[(size_t)npos], &p->cab, 4);
        const int k = p->NumVecinos();
        if (p->Compacto() || !extra_old) {
          std::memcpy(&copia[(size_t)npos + 4], p->W(), (size_t)p->Tamanyo() - 4);
          npos += p->Tamanyo();
          continue;
        }
        for (int j = 0; j < k; j++) {
          uint8_t* v = &copia[(size_t)npos + 4 + 16 * j];
          // The second word holds the link index in bits 0 to 11, passable in bit 12,
          // international in bit 13 and the turn mask from bit 16. The mask moves to bits 8 to 23
          // and the international bit to 24.
          const uint32_t w1 = p->W()[2 * j + 1];
          P32(v, (int32_t)p->W()[2 * j]);
          P32(v + 4, (int32_t)(w1 & 0xFFF));
          P32(v + 8, 0);
          P32(v + 12, (int32_t)(((w1 >> 12) & 1) | ((w1 >> 16) << 8) | (((w1 >> 13) & 1) << 24)));
        }
        npos += 4 + 16 * k;
      }
      // Everything behind the nodes is copied unchanged and so shifts by extra_old; the offsets
      // into it move by the same amount. An offset of 0 is left at 0.
      std::memcpy(&copia[(size_t)npos], b + fin_reg, (size_t)(d->unpacked - fin_reg));
      for (int32_t* o : {&off_links, &off_extra, &off_tmc, &off_spare})
        if (*o > 0) *o += extra_old;
      // Has to follow the offset shift, since off_links is now used inside the copy. Bit 18 is
      // read before it is overwritten: byte 0 = 6 with bit 18 set becomes 0x80 | 3 = 0x83.
      for (int k = 0; k < d->num_links; k++) {
        uint8_t* u = &copia[(size_t)off_links + 8 * k];
        const uint32_t w1 = (uint32_t)I32_Fichero(u + 4);
        u[0] = (uint8_t)((((w1 >> 18) & 1) << 7) | (u[0] >> 1));
        P32(u + 4, (int32_t)(w1 | (1u << 18)));
      }
      unpacked = (int)copia.size();
      void* z = Enzipa_MEM_MEM_Adv(0, copia.data(), unpacked, packed);
      ok = z && f.PonTokenBin(z, packed);
      std::free(z);
      if (!ok) error = "Error saving the road network: a cell could not be compressed";
    }
    int campo_textos = d->bytes_signpost;
    const int entradas = d->signposts ? d->num_signpost : 0;
    if (ok && version >= 57 && entradas > 0) ok = Guarda_Signpost(f, *d, campo_textos, error);
    if (!ok) break;
    uint8_t* r = &registros[(size_t)i * tam];
    for (int k = 0; k < 4; k++) std::memcpy(r + 4 * k, &d->rect[k], 4);
    P32(r + 16, Celda_n1(i));
    P32(r + 20, celdas[(size_t)i]->ultimo);
    P32(r + 24, unpacked);
    P32(r + 28, packed);
    std::memcpy(r + 32, &pos_payload, 8);
    if (tam >= 52) {
      P32(r + 40, d->num_links);
      P32(r + 44, off_links);
      P32(r + 48, d->extra ? off_extra : 0);
    }
    if (tam >= 66) {
      P32(r + 52, off_tmc);
      P32(r + 56, off_spare);
      P16(r + 60, d->tmc ? d->num_tmc : 0);
      P16(r + 62, (int16_t)(version >= 57 ? entradas : 0));
      P16(r + 64, (int16_t)(version >= 57 && entradas > 0 ? campo_textos : 0));
    }
    // The sizes of the form just written are kept with the cell; GetStatsSaving sums packed for
    // its disk size.
    if (TCeldaNodosFixtData* c = celdas[(size_t)i]->DatosCreator()) {
      c->unpacked = unpacked;
      c->packed = packed;
      c->posicion = pos_payload;
    }
  }
  if (s_celdas) s_celdas->Stop(f);
  if (!ok) return false;
  Texto_Monitor(monitor, "Guarda cabecera celdas", n_celdas);
  const int64_t fin = f.PosActual64();
  if (!f.Posicionate64(pos_tabla_celdas)) return false;
  if (!registros.empty()) f.PonTokenBin(registros.data(), (int)registros.size());
  Texto_Monitor(monitor, "", -1);
  // Leaves the file at the end of the payloads, where the next network or block goes on.
  return f.Posicionate64(fin);
}

// Writes the network to a file of its own and then empties the object to free its memory. A
// non-empty nombre_temporal marks this state, and Guarda_Fitx2 later copies that file into the
// map.
bool TRedMapa::Guarda_En_Temporal(int codec_pedido, TMonitorProc* monitor, DString& error) {
  if (!temporales.nuevo) {
    error = "Error saving the road network: no temporary files";
    return false;
  }
  nombre_temporal = temporales.nuevo("red.dat");
  TFicheroQRB t;
  if (nombre_temporal.strlen() == 0 || !t.Abre(nombre_temporal, mfEscritura | mfBinario, &error)) {
    nombre_temporal = "";
    return false;
  }
  stats_temp.Vacia();
  const bool ok = Guarda_Fitx(t, codec_pedido, &stats_temp, monitor, error);
  DString texto;
  // Cleared first because GetStatsSaving returns a stored text when there is one. The new text
  // must be made before Vacia, while the cells and their sizes are still there.
  texto_stats = "";
  GetStatsSaving(texto);
  texto_stats = texto;
  // The close counts as part of the save, and is done even after a failed write so that the file
  // can be given up below.
  const bool cerrado = t.Cierra(&error);
  if (!ok || !cerrado) {
    if (temporales.fin) temporales.fin(nombre_temporal);
    nombre_temporal = "";
    return false;
  }
  Vacia();
  return true;
}

// Writes directly when no temporary file is pending. Otherwise it copies that file whole to the
// current position P and then corrects the payload positions; codec_pedido has no effect then, as
// the cells are already encoded.
bool TRedMapa::Guarda_Fitx2(TFicheroQRB& f, int codec_pedido, TNodoStatsMPVF* stats, TMonitorProc* monitor,
                            DString& error) {
  if (nombre_temporal.strlen() == 0) return Guarda_Fitx(f, codec_pedido, stats, monitor, error);
  const int64_t P = f.PosActual64();
  TFicheroThreaded t;
  if (!t.Abre(nombre_temporal, mfLectura | mfBinario)) {
    error = "ERROR!!!";
    return false;
  }
  // The header and cells again; the pair's TMC table keeps its texts.
  TTablaTMCGlobal* tabla = tmc;
  // With tmc null, Lee_Fitx reads the table into a local one and leaves the shared table
  // untouched. The pointer is restored whatever the result.
  tmc = nullptr;
  const bool leido = Lee_Fitx(t, true, datum_leido, nullptr, error);
  tmc = tabla;
  const int tam = Get_sizeof_celda();
  std::vector<uint8_t> registros((size_t)NumCeldas() * tam);
  bool ok = leido && (registros.empty() || t.LeeBytesPos(pos_tabla_celdas, registros.data(), (int)registros.size()));
  // The lazy read left fichero pointing at the local t, which ends with this function.
  fichero = nullptr;
  const int64_t total = t.FileSize64();
  ok = ok && t.Posicionate64(0);
  std::vector<char> trozo;
  for (int64_t hecho = 0; ok && hecho < total;) {
    // Copies in pieces of at most 16 MiB, so memory use does not grow with the network.
    const int n = (int)std::min<int64_t>(0x1000000, total - hecho);
    trozo.resize((size_t)n);
    ok = t.LeeTokenBin(trozo.data(), n) && f.PonTokenBin(trozo.data(), n);
    hecho += n;
  }
  t.Cierra();
  // Done whether or not the copy worked, so a failed copy cannot be repeated from this file.
  if (temporales.fin) temporales.fin(nombre_temporal);
  nombre_temporal = "";
  if (!ok) {
    if (error.strlen() == 0) error = "Error saving the road network from its temporary file";
    return false;
  }
  // Payload positions count from the start of the temporary file, which began at 0. With P =
  // 200000, a payload at 5000 is now at 205000. Only this field at offset 32 is absolute; the
  // other offsets lie within a cell.
  for (size_t i = 0; i < registros.size() / tam; i++) {
    int64_t p;
    std::memcpy(&p, &registros[i * tam + 32], 8);
    p += P;
    std::memcpy(&registros[i * tam + 32], &p, 8);
  }
  const int64_t fin = f.PosActual64();
  Texto_Monitor(monitor, "Guarda cabecera celdas", NumCeldas());
  // pos_tabla_celdas also counts from the start of the temporary file, hence the added P. This
  // overwrites the table copied above with the corrected one.
  if (!f.Posicionate64(P + pos_tabla_celdas)) return false;
  if (!registros.empty()) f.PonTokenBin(registros.data(), (int)registros.size());
  if (monitor) monitor->pos = NumCeldas();
  Texto_Monitor(monitor, "", -1);
  f.Posicionate64(fin);
  CacheCeldasRed.Reset(this);
  celdas.clear();
  ultimos_celdas.clear();
  Nueva_Serie();
  if (stats) stats_temp.Copia(*stats);
  return true;
}

// Overwrites the outside-node entries in the open map file without saving the rest. The count in
// front is not rewritten and other data follows directly, so nodos_ex must still have as many
// entries as when it was read. Returns false when no file is attached, as after a full load.
bool TRedMapa::ReGuarda_NodosEx() {
  if (!fichero) return false;
  // Held over the seek and all writes, so that another user of the same file taking this lock
  // cannot move the position in between.
  std::lock_guard<std::recursive_mutex> l(fichero->cerrojo);
  if (!fichero->Posicionate64(pos_nodos_ex)) return false;
  for (int i = 0; i < nodos_ex.Numero(); i++) {
    int32_t v[3] = {nodos_ex[i].id, nodos_ex[i].id_mapa, nodos_ex[i].nodo_mapa};
    if (!fichero->PonTokenBin(v, 12)) return false;
  }
  return fichero->Flush();
}

// Appends to texto and does not clear it. The text stored by Guarda_En_Temporal wins, because by
// then the cells it describes are gone.
void TRedMapa::GetStatsSaving(DString& texto) {
  if (texto_stats.strlen() > 0) {
    texto += texto_stats;
    return;
  }
  // Cells without such data are left out of the sum.
  int64_t disco = 0;
  for (int i = 0; i < NumCeldas(); i++)
    if (TCeldaNodosFixtData* c = celdas[(size_t)i]->DatosCreator()) disco += c->packed;
  texto += "  memused:  ";
  texto << bytes_nodos;
  texto += "\r\n  numnodes: ";
  texto << num_nodos;
  texto += "\r\n  numcells: ";
  texto << NumCeldas();
  char b[32];
  std::snprintf(b, sizeof b, "%lld", (long long)disco);
  texto += "\r\n  disksize: ";
  texto += b;
  texto += "\r\n";
}
