// The cell cache and cell loading: node access loads a cell on demand under the map file's
// lock; the process-wide cache keeps 30 tracked cells, more within its memory budget, and
// drops the least recently used. Each thread keeps the last cells it read alive, so a cell another thread drops stays
// readable to it until it moves on.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

// Never destroyed: thread holds and networks may outlive the static objects at exit.
TCacheCeldasRedMapa* cache_global = new TCacheCeldasRedMapa();

// The cells a thread read last, newest first.
struct TRetenida {
  // GetNodo and Retenido match a hold by this number, not by a pointer to the network, so an entry
  // left by an earlier load is passed over without being dereferenced.
  uint64_t serie = 0;
  int celda = -1;
  // The empty range 0..-1 contains no id, so an unfilled slot fails the range test in GetNodo.
  int primero = 0, ultimo = -1;
  // This reference keeps the raw pointers handed out by GetNodo valid after the cache has reset
  // its own.
  std::shared_ptr<TDataCeldaNodos> datos;
};
const int kRetenidas = 8;
thread_local TRetenida retenidas[kRetenidas];

void Retiene(uint64_t serie, int celda, int primero, int ultimo, const std::shared_ptr<TDataCeldaNodos>& d) {
  // The scan stops at the matching entry or, failing that, at the last slot, whose cell is then
  // let go. With the cell found at position 3, entries 0 to 2 move to 1 to 3 and position 0 takes
  // the fresh hold, so a cell does not appear twice.
  int k = 0;
  while (k < kRetenidas - 1 && !(retenidas[k].serie == serie && retenidas[k].celda == celda)) k++;
  for (int i = k; i > 0; i--) retenidas[i] = std::move(retenidas[i - 1]);
  retenidas[0] = TRetenida{serie, celda, primero, ultimo, d};
}

// The largest node buffer a cell can need: 16383 nodes of 7 old 16-byte neighbours, their
// extra bytes, 16383 links and 255 TMC ids.
const int64_t kMaxUnpacked = 16383LL * (4 + 7 * 16) + 2 * 16383LL + 8 * 16383LL + 4 * 255 + 64;

// These readers copy through memcpy because the source is a byte buffer with no alignment promise.
// The bytes are taken in the machine's own order.
inline int32_t I32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline int16_t I16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline float F32(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

void Toca(TDataCeldaNodos& d, int32_t& reloj) {
  // The caller holds the cache's lock. The clock advances just when the cell is not already the
  // latest: uso 5 with reloj 7 makes both 8, while uso 7 with reloj 7 changes nothing, so repeated
  // reads of one cell do not use up clock values.
  if (d.uso != reloj) d.uso = ++reloj;
}

// Old full neighbours (16 bytes) to the 8-byte form; the sections after the records move
// down with them.
bool Convierte_Formato_CarrEx2(TDataCeldaNodos& d, int& tam) {
  uint8_t* b = d.Bytes();
  // The records end where the nearer of the links and extra sections starts, or at the end of the
  // data when neither is present (offset 0 or less).
  int fin_registros = tam;
  for (int o : {d.off_links, d.off_extra})
    if (o > 0) fin_registros = std::min(fin_registros, o);
  // The old size is enough for the result, since compact records keep their length and full ones
  // shrink.
  std::unique_ptr<uint32_t[]> nuevo(new (std::nothrow) uint32_t[(size_t)(tam + 3) / 4]());
  if (!nuevo) return false;
  uint8_t* nb = reinterpret_cast<uint8_t*>(nuevo.get());
  int pos = 0, npos = 0;
  for (int i = 0; i < d.num_nodos; i++) {
    if (pos + 4 > fin_registros) return false;
    const TNodoMapa2* n = reinterpret_cast<const TNodoMapa2*>(b + pos);
    const int k = n->NumVecinos();
    // A record is a 4-byte header plus 4 or 16 bytes per neighbour. Three full neighbours take 52
    // bytes here and 28 once converted. The header is bounds-checked before NumVecinos reads it,
    // and the whole record before its neighbours are read.
    const int largo = 4 + k * (n->Compacto() ? 4 : 16);
    if (pos + largo > fin_registros) return false;
    std::memcpy(nb + npos, b + pos, 4);
    if (n->Compacto()) {
      std::memcpy(nb + npos + 4, b + pos + 4, (size_t)k * 4);
    } else {
      uint32_t* w = reinterpret_cast<uint32_t*>(nb + npos + 4);
      const uint8_t* v = b + pos + 4;
      for (int j = 0; j < k; j++, v += 16) {
        const uint32_t id = (uint32_t)I32(v), w1 = (uint32_t)I32(v + 4), w3 = (uint32_t)I32(v + 12);
        const bool pasable = (v[12] & 0x1F) != 0, inter = (v[15] & 0x0F) != 0;
        w[2 * j] = id;
        // The second word packs the low 12 bits of w1, the two flags in bits 12 and 13, and bits 8
        // to 23 of w3 in the upper half. For example w1 = 5 and w3 = 0x00123403 give pasable 1,
        // inter 0 and the word 0x12341005.
        w[2 * j + 1] = (w1 & 0xFFF) | ((uint32_t)pasable << 12) | ((uint32_t)inter << 13) | (((w3 >> 8) & 0xFFFF) << 16);
      }
    }
    pos += largo;
    npos += 4 + k * (n->Compacto() ? 4 : 8);
  }
  const int ahorro = pos - npos;
  if (fin_registros < pos) return false;
  // What follows the records is copied straight after the shortened ones, so any gap between the
  // old records and the first section disappears as well.
  std::memcpy(nb + npos, b + fin_registros, (size_t)(tam - fin_registros));
  // The sections keep their distance from the records' end.
  const int hueco = fin_registros - pos;
  // Offsets drop by the bytes saved plus that gap. If the records ended at 100, now end at 60, and
  // the first section began at 108, the shift is 40 + 8 and 108 becomes 60. An offset of 0 or less
  // means an absent section and stays as it is.
  for (int32_t* o : {&d.off_links, &d.off_extra, &d.off_tmc, &d.off_spare})
    if (*o > 0) *o -= ahorro + hueco;
  // The swap comes last because b and n point into the old buffer. The failure returns above leave
  // the buffer and the offsets untouched. tam is then updated, and later bounds checks must use
  // this new length.
  d.buffer = std::move(nuevo);
  tam = npos + (tam - fin_registros);
  return true;
}

}  // namespace

TCacheCeldasRedMapa& CacheCeldasRed = *cache_global;

int CacheCeldasRed_MemoriaUsada() { return 0; }

// ---- the cache

void TCacheCeldasRedMapa::Reset(const TRedMapa* red) {
  // A null red clears every slot, otherwise just that network's. This forgets the tracking without
  // freeing contents, which DescargaCeldas does itself.
  std::lock_guard<std::mutex> l(cerrojo);
  bool alguno = false;
  for (int i = 0; i < kSlots; i++) {
    if (!red || slots[i].red == red) slots[i] = TSlot();
    alguno = alguno || slots[i].red;
  }
  // en_uso is a high-water mark, not a count: slots below it may be free. It returns to zero once
  // no slot is taken.
  if (!alguno) {
    en_uso = 0;
    if (!red) reloj = 1;
  }
}

int TCacheCeldasRedMapa::Cargadas() {
  std::lock_guard<std::mutex> l(cerrojo);
  int n = 0;
  for (int i = 0; i < en_uso; i++)
    if (slots[i].red) n++;
  return n;
}

int TCacheCeldasRedMapa::Reloj() {
  std::lock_guard<std::mutex> l(cerrojo);
  return reloj;
}

// The caller already holds cerrojo, which is not recursive, so locking here again would be an
// error. Holes left by dropped cells are filled before en_uso grows.
void TCacheCeldasRedMapa::Anyade_Sin_Cerrojo(TRedMapa* red, int celda) {
  for (int i = 0; i < en_uso; i++)
    if (!slots[i].red) {
      slots[i] = TSlot{red, celda};
      return;
    }
  if (en_uso < kSlots) {
    slots[en_uso++] = TSlot{red, celda};
    return;
  }
  // Every slot taken: the cell stays loaded, untracked.
  if (auto& d = red->celdas[(size_t)celda]->contenido) d->registrada = false;
}

int64_t TCacheCeldasRedMapa::Memoria() {
  std::lock_guard<std::mutex> l(cerrojo);
  // Counts tracked cells; those loaded with registrar false are missing here but are included in
  // TRedMapa::Memoria_Estimada.
  int64_t m = 0;
  for (int i = 0; i < en_uso; i++)
    if (slots[i].red)
      if (TDataCeldaNodos* d = slots[i].red->celdas[(size_t)slots[i].celda]->contenido.get()) m += d->MemoriaUsada();
  return m;
}

void TCacheCeldasRedMapa::Descarga_Antiguas_Sin_Cerrojo(int limite) {
  // Each round recounts the slots, drops at most one cell and starts again, so the count and the
  // memory total are fresh for the next decision. The caller holds the lock.
  for (;;) {
    int ocupados = 0, elegido = -1;
    int32_t menor = INT_MAX;
    int64_t memoria = 0;
    for (int i = 0; i < en_uso; i++) {
      TSlot& s = slots[i];
      if (!s.red) continue;
      TDataCeldaNodos* d = s.red->celdas[(size_t)s.celda]->contenido.get();
      if (!d || d->ptr_nodos.empty()) {
        s = TSlot();  // unloaded by other means
        continue;
      }
      ocupados++;
      memoria += d->MemoriaUsada();
      // The strict comparison makes the lowest slot win when two cells have the same uso.
      if (d->uso < menor) {
        menor = d->uso;
        elegido = i;
      }
    }
    // Room for one more within the budget keeps them all.
    const bool caben = ocupados < kSlots - 1 && memoria <= presupuesto;
    // With limite 29, 35 cells and the budget exceeded, the oldest go one at a time until the
    // memory fits or 29 remain. Within the budget, cells above limite are kept as long as fewer
    // than kSlots - 1 slots are taken.
    if (ocupados <= limite || caben || elegido < 0) return;
    TSlot& s = slots[elegido];
    // This gives up the cell's own reference; the memory goes when the last thread holding the
    // contents lets go.
    s.red->celdas[(size_t)s.celda]->contenido.reset();
    s = TSlot();
  }
}

void TCacheCeldasRedMapa::Descarga_Celda_Antigua() {
  std::lock_guard<std::mutex> l(cerrojo);
  // One below the maximum leaves room for the cell about to be loaded.
  Descarga_Antiguas_Sin_Cerrojo(kMaxCargadas - 1);
}

// Returns the slot it freed, or -1 when the cell was not tracked, which Recarga_Celda uses to
// unload it directly instead.
int TCacheCeldasRedMapa::Descarga_Celda(const TRedMapa* red, int celda) {
  std::lock_guard<std::mutex> l(cerrojo);
  for (int i = 0; i < en_uso; i++) {
    TSlot& s = slots[i];
    if (s.red != red || s.celda != celda) continue;
    s.red->celdas[(size_t)celda]->contenido.reset();
    s = TSlot();
    return i;
  }
  return -1;
}

// ---- cells

bool TCeldaNodos::Carga(TRedMapa& red, int indice, bool registrar, int& error) {
  return red.Carga_Celda(indice, registrar, error);
}

void TCeldaNodos::Descarga() {
  std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
  // The cache slot, if there is one, still names this cell; the next pass of
  // Descarga_Antiguas_Sin_Cerrojo finds it empty and frees it.
  contenido.reset();
}

// Returns a counted copy made under the lock, so a drop by another thread cannot free the contents
// while the caller uses them. It does not load: null means a bad index or an unloaded cell.
std::shared_ptr<TDataCeldaNodos> TRedMapa::Contenido(int celda) {
  if (celda < 0 || celda >= NumCeldas()) return nullptr;
  std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
  return celdas[(size_t)celda]->contenido;
}

bool TRedMapa::Carga_Celda(int indice, bool registrar, int& error) {
  error = 0;
  try {
    return Carga_Contenido(indice, registrar) != nullptr;
  } catch (const TXErrorRouting& e) {
    // Every routing exception becomes 1 here, including the code 2 thrown when memory runs out.
    error = 1;
    return false;
  }
}

// Looks in the cache, then takes the file's lock and looks again before reading. The file lock is
// taken before the cache lock and never while holding it; reversing that order elsewhere could
// deadlock. The disk read runs outside the cache lock, so other threads can go on using loaded
// cells. A cell already loaded is returned as it is, whatever registrar says.
std::shared_ptr<TDataCeldaNodos> TRedMapa::Carga_Contenido(int i, bool registrar) {
  if (i < 0 || i >= NumCeldas()) throw TXErrorRouting(1);
  TCeldaNodos& c = *celdas[(size_t)i];
  {
    std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
    if (c.contenido && c.contenido->buffer) {
      Toca(*c.contenido, CacheCeldasRed.reloj);
      return c.contenido;
    }
  }
  if (!fichero) throw TXErrorRouting(1);
  std::lock_guard<std::recursive_mutex> lf(fichero->cerrojo);
  {
    // Another thread may have loaded it meanwhile.
    std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
    if (c.contenido && c.contenido->buffer) {
      Toca(*c.contenido, CacheCeldasRed.reloj);
      return c.contenido;
    }
  }
  std::shared_ptr<TDataCeldaNodos> d;
  try {
    d = std::make_shared<TDataCeldaNodos>();
  } catch (...) {
    throw TXErrorRouting(2);
  }
  int error = 0;
  // d is still private to this call, so a failed or partial read leaves the cell unloaded and
  // nobody sees half-filled contents.
  if (!Lee_Celda_Fichero(i, *d, error)) throw TXErrorRouting(1);
  std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
  d->uso = ++CacheCeldasRed.reloj;
  if (registrar) {
    // Room first, so tracked cells never pass 30 (or the budget) even when threads load at once.
    CacheCeldasRed.Descarga_Antiguas_Sin_Cerrojo(TCacheCeldasRedMapa::kMaxCargadas - 1);
    d->registrada = true;
    c.contenido = d;
    CacheCeldasRed.Anyade_Sin_Cerrojo(this, i);
  } else {
    // An unregistered cell has no slot, so the least-recently-used pass does not drop it.
    c.contenido = d;
  }
  return d;
}

bool TRedMapa::Lee_Celda_Fichero(int i, TDataCeldaNodos& d, int& error) {
  error = 1;
  const int tam = Get_sizeof_celda();
  uint8_t r[68];
  std::memset(r, 0, sizeof r);
  const float menos1 = -1.0f;
  for (int k = 0; k < 4; k++) std::memcpy(r + 4 * k, &menos1, 4);
  // Widening i before the multiplication keeps the table offset from overflowing an int.
  const int64_t pos = pos_tabla_celdas + (int64_t)i * tam;
  const int64_t total = fichero->FileSize64();
  if (pos < 0 || pos + tam > total || !fichero->LeeBytesPos(pos, r, tam)) return false;
  for (int k = 0; k < 4; k++) d.rect[k] = F32(r + 4 * k);
  const int32_t primero = I32(r + 16), ultimo = I32(r + 20);
  d.unpacked = I32(r + 24);
  const int32_t packed = I32(r + 28);
  int64_t pos_payload;
  std::memcpy(&pos_payload, r + 32, 8);
  // Longer records carry more fields: 40 bytes hold the base, 52 add the links and extra offsets,
  // and 66 add the TMC and signpost figures. Fields that the record lacks keep their initial
  // values.
  if (tam >= 52) {
    d.num_links = I32(r + 40);
    d.off_links = I32(r + 44);
    d.off_extra = I32(r + 48);
  }
  if (tam >= 66) {
    d.off_tmc = I32(r + 52);
    d.off_spare = I32(r + 56);
    d.num_tmc = I16(r + 60);
    d.num_signpost = I16(r + 62);
    d.bytes_signpost = I16(r + 64);
  }
  error = 0;
  // The record must describe this cell and fit in the file.
  if (primero != Celda_n1(i) || ultimo != celdas[(size_t)i]->ultimo) return false;
  // Both ends are inclusive: ids 100 to 149 are 50 nodes.
  d.num_nodos = ultimo - primero + 1;
  for (float v : d.rect)
    if (!std::isfinite(v) || std::fabs(v) >= 359) return false;
  // These limits come before the allocations, so a damaged record cannot ask for an arbitrary
  // amount of memory. The lower bound on unpacked allows for one 4-byte header per node.
  if (d.num_nodos < 1 || d.num_nodos >= 16384 || d.unpacked < 4 * d.num_nodos || d.unpacked > kMaxUnpacked ||
      packed < 1 || pos_payload < 0 || pos_payload + packed > total || d.num_links < 0 || d.num_links >= 16384 ||
      d.num_tmc < 0 || d.num_tmc > 255 || d.num_signpost < 0 || d.bytes_signpost < 0)
    return false;
  std::vector<char> payload;
  try {
    payload.resize((size_t)packed);
    d.buffer.reset(new uint32_t[(size_t)(d.unpacked + 3) / 4]());
  } catch (...) {
    return false;
  }
  if (!fichero->LeeBytesPos(pos_payload, payload.data(), packed)) return false;
  const vector2D mn(d.rect[0], d.rect[1]), mx(d.rect[2], d.rect[3]);
  // Codec 8 builds the cell directly from packed bits, while the others inflate a buffer and then
  // set pointers into it. In both branches trans.Init must follow the decoding because it reads
  // d.extra.
  if (codec == 8) {
    if (!TCeldaNodos::LeePacketBits1(d, payload.data(), packed, version)) return false;
    d.trans.Init(mn, mx, d.extra ? 1 : 0);
  } else {
    int n = d.unpacked;
    // n goes in as the expected size and has to come back equal to it; a shorter result is
    // rejected.
    if (!Desenzipa_MEM_MEM_Adv(0, payload.data(), packed, d.buffer.get(), n) || n != d.unpacked) return false;
    payload.clear();
    // datos is the length in use, which the conversion may shorten, so the checks below compare
    // with it and not with d.unpacked.
    int datos = d.unpacked;
    if (version <= 57 && !Convierte_Formato_CarrEx2(d, datos)) return false;
    if ((d.off_links <= 0 && d.num_links > 0) || !d.Calcula_ptr_nodos2_(d.num_nodos, d.off_links, d.off_extra, datos, d.num_links, 0))
      return false;
    d.trans.Init(mn, mx, d.extra ? 1 : 0);
    if (version >= 57 && d.num_tmc > 0) {
      // The table must be 4-byte aligned and end inside the data, since d.tmc is a plain pointer
      // into the buffer. It is set after the conversion, which replaces that buffer.
      if (d.off_tmc <= 0 || (d.off_tmc & 3) || (int64_t)d.off_tmc + 4 * (int64_t)d.num_tmc > datos) return false;
      d.tmc = reinterpret_cast<int32_t*>(d.Bytes() + d.off_tmc);
    } else {
      d.num_tmc = 0;
    }
    // The links' stored form: speed halved in the low bits of byte 0, level-up in its bit 7.
    for (int k = 0; k < d.num_links; k++) {
      TUnion2& u = d.links[k];
      // Bit 7 of the low byte moves to bit 18 of w1 before the shift discards it, and the
      // remaining bits are doubled. A stored 0x9E sets bit 18 and leaves 0x3C, that is 30 doubled
      // to 60. This is done in place, so it must run just once per load.
      const uint32_t b0 = u.w0 & 0xFF;
      u.w1 = (u.w1 & ~(1u << 18)) | (((b0 >> 7) & 1) << 18);
      u.w0 = (u.w0 & ~0xFFu) | ((b0 << 1) & 0xFF);
    }
  }
  if (!d.Enlaces_Validos()) return false;
  // Snapping scans every node of a cell and the search reads the position of each node it
  // settles: the positions are decoded once, here.
  d.Calcula_Posiciones();
  if (modo_signpost && version >= 57 && d.num_signpost > 0) {
    // The signposts lie directly after the packed payload in the file.
    if (!fichero->Posicionate64(pos_payload + packed) || !TCeldaNodos::LeeAdvMan(d, *fichero, version, codepage_signpost))
      return false;
  }
  return true;
}

// ---- signposts

bool TCeldaNodos::LeeAdvMan(TDataCeldaNodos& d, TFicheroQRB& f, int version, int codepage) {
  if (d.num_signpost <= 0) return true;
  const int n = d.num_signpost;
  // The size is checked against what is left in the file before allocating. The entries come
  // first, then a text block of bytes_signpost bytes: plain in version 57, and preceded by a form
  // byte in the others.
  if ((int64_t)4 * n > Bytes_Quedan(f)) return false;
  d.signposts.reset(new uint32_t[(size_t)n]);
  if (!f.LeeTokenBin(d.signposts.get(), 4 * n)) return false;
  std::vector<char> t;
  int T = 0;
  const int tb = d.bytes_signpost;
  if (version == 57) {
    if (tb > Bytes_Quedan(f)) return false;
    t.resize((size_t)tb + 1);
    if (tb > 0 && !f.LeeTokenBin(t.data(), tb)) return false;
    T = tb;
  } else {
    unsigned char forma = 255;
    if (Bytes_Quedan(f) < 1 || tb < 1) return false;
    f >> forma;
    if (forma == 0) {
      if (tb - 1 > Bytes_Quedan(f)) return false;
      t.resize((size_t)tb);
      if (tb > 1 && !f.LeeTokenBin(t.data(), tb - 1)) return false;
      T = tb - 1;
    } else if (forma == 1) {
      uint16_t largo = 0;
      // tb counts the form byte and the 2-byte length too, so 103 bytes hold 100 of compressed
      // text. The remaining-bytes test uses tb - 1 because just the form byte has been read so
      // far.
      if (tb < 3 || tb - 1 > Bytes_Quedan(f)) return false;
      f >> largo;
      std::vector<char> z((size_t)tb - 3 + 1);
      if (tb > 3 && !f.LeeTokenBin(z.data(), tb - 3)) return false;
      t.resize((size_t)largo + 1);
      int m = largo;
      if (!Desenzipa_MEM_MEM_Adv(0, z.data(), tb - 3, t.data(), m) || m != largo) return false;
      T = largo;
    }
  }
  // No text is not a failure: textos_signpost stays null and vecinos_signpost answers null.
  if (T <= 0) return true;
  t.resize((size_t)T + 1);
  t[(size_t)T] = 0;
  // The replacement is skipped for code page 65001 (UTF-8), where 0xAC can be part of a multi-byte
  // character.
  if (codepage != 65001)
    for (int i = 0; i < T; i++)
      if ((unsigned char)t[(size_t)i] == 0xAC) t[(size_t)i] = 0x40;
  const int defecto = DString().GetCodepage();
  if (codepage > 0 && codepage != defecto) {
    std::vector<char> u;
    // Texts are converted one by one because their lengths can change. Their order and the zero
    // after each, even an empty one, must be kept, as vecinos_signpost finds a text by counting
    // them.
    for (int p = 0; p < T;) {
      const int l = (int)strnlen(&t[(size_t)p], (size_t)(T - p));
      DString s;
      s.Anyade(&t[(size_t)p], l);
      s.SetCodepage(codepage, defecto);
      u.insert(u.end(), s.c_str(), s.c_str() + s.strlen());
      u.push_back(0);
      p += l + 1;
    }
    t.swap(u);
    T = (int)t.size();
    t.push_back(0);
  }
  d.textos_signpost.reset(new char[(size_t)T + 1]);
  std::memcpy(d.textos_signpost.get(), t.data(), (size_t)T + 1);
  d.longitud_textos = T;
  return true;
}

bool TRedMapa::SetModoSignPost(bool on) {
  if (version < 57) return false;
  // Cells loaded while the mode was off carry no signposts, so they are dropped to be read again
  // with them. Turning it off keeps the loaded cells.
  if (on && !modo_signpost) DescargaCeldas();
  modo_signpost = on;
  return on;
}

const char* TRedMapa::vecinos_signpost(int id, int slot) {
  if (id < 0) return nullptr;
  id &= 0x1FFFFFF;
  const int c = BuscaCeldaNodo(id);
  if (c < 0) return nullptr;
  // The thread's own hold is tried first because it needs no lock. A cell that is not loaded gives
  // null instead of being read.
  TDataCeldaNodos* d = Retenido(c);
  std::shared_ptr<TDataCeldaNodos> sp;
  if (!d) {
    sp = Contenido(c);
    d = sp.get();
  }
  if (!d || !d->signposts || !d->textos_signpost) return nullptr;
  const int local = id - Celda_n1(c);
  int texto = 0;
  const char* t = d->textos_signpost.get();
  const int T = d->longitud_textos;
  for (int i = 0; i < d->num_signpost; i++) {
    const uint32_t e = d->signposts[(size_t)i];
    // The low 16 bits hold the local node and bits 19 to 21 the neighbour slot: 0x100005 is node
    // 5, slot 2. Entry i owns the i-th text, so texto skips one string for each entry passed.
    if ((int)(e & 0xFFFF) == local && (int)((e >> 19) & 7) == slot) return texto < T ? t + texto : nullptr;
    if (texto >= T) return nullptr;
    texto += (int)strnlen(t + texto, (size_t)(T - texto)) + 1;
  }
  return nullptr;
}

// ---- node access

TDataCeldaNodos* TRedMapa::Retenido(int celda) {
  for (TRetenida& r : retenidas)
    if (r.serie == serie.load(std::memory_order_relaxed) && r.celda == celda && r.datos) return r.datos.get();
  return nullptr;
}

int TRedMapa::BuscaCeldaNodo_Otra(int id) {
  const int n = NumCeldas();
  // With last ids 99, 199 and 299, node 150 gives cell 1. If the index is incomplete or disagrees
  // with the cell, the bisection below decides.
  if ((int)ultimos_celdas.size() == n && n > 0) {
    // The first cell whose last id is not below the node's; kept only when the cell's own
    // record agrees.
    const int c = (int)(std::lower_bound(ultimos_celdas.begin(), ultimos_celdas.end(), id) - ultimos_celdas.begin());
    if (c < n && id >= Celda_n1(c) && id <= celdas[(size_t)c]->ultimo) {
      ultima_celda.store(c, std::memory_order_relaxed);
      return c;
    }
  }
  int lo = 0, hi = n - 1, r = -1;
  auto Contiene = [&](int c) { return id >= Celda_n1(c) && id <= celdas[(size_t)c]->ultimo; };
  while (lo < hi && r < 0) {
    const int mid = (lo + hi) / 2;
    if (Celda_n1(mid) > id)
      hi = mid - 1;
    else if (celdas[(size_t)mid]->ultimo < id)
      lo = mid + 1;
    else
      r = mid;
  }
  // The loop ends with at most one cell untested. An id outside every range gives -1, which is
  // also stored.
  if (r < 0 && lo == hi && lo >= 0 && lo < n && Contiene(lo)) r = lo;
  ultima_celda.store(r, std::memory_order_relaxed);
  return r;
}

std::shared_ptr<TDataCeldaNodos> TRedMapa::Acceso_Celda(int c) {
  if (c < 0 || c >= NumCeldas()) throw TXErrorRouting(1);
  std::shared_ptr<TDataCeldaNodos> sp = Contenido(c);
  if (sp) {
    std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
    Toca(*sp, CacheCeldasRed.reloj);
  } else {
    // Making room before the read lets an old cell's memory go first. Carga_Contenido repeats this
    // under the lock, since other threads may have added cells meanwhile.
    CacheCeldasRed.Descarga_Celda_Antigua();
    sp = Carga_Contenido(c, true);
  }
  Retiene(serie.load(std::memory_order_relaxed), c, Celda_n1(c), celdas[(size_t)c]->ultimo, sp);
  return sp;
}

// The pointers returned for a cell stay valid while it is among this thread's holds, so reading
// eight other cells can end their life. Callers that walk further must fetch the node again.
TNodoMapa2* TRedMapa::GetNodo(int id, TUnion2** links_out, char** bytes_out, int pista,
                             const TDataCeldaNodos** celda_out, int* local_out) {
  // With the whole network in memory the id indexes ptr_nodos directly. celda_out and local_out
  // are not written here, and bytes_out just when links_out is asked for too.
  if (!ptr_nodos.empty()) {
    if (id < 0 || id >= (int)ptr_nodos.size()) throw TXErrorRouting(1);
    if (links_out) {
      const int c = BuscaCeldaNodo(id);
      std::shared_ptr<TDataCeldaNodos> d = Contenido(c);
      *links_out = d ? d->links : links;
      if (bytes_out) *bytes_out = d ? d->bytes_link.get() : bytes_link.get();
    }
    return ptr_nodos[(size_t)id];
  }
  TRetenida& r0 = retenidas[0];
  TDataCeldaNodos* d;
  int c;
  const uint64_t s = serie.load(std::memory_order_relaxed);
  if (r0.serie == s && id >= r0.primero && id <= r0.ultimo && r0.datos) {
    d = r0.datos.get();
    c = r0.celda;
  } else {
    // Another cell this thread holds: to the front, without the cache's lock (a search steps
    // back and forth between a few neighbouring cells).
    int k = 1;
    while (k < kRetenidas && !(retenidas[k].serie == s && id >= retenidas[k].primero && id <= retenidas[k].ultimo &&
                               retenidas[k].datos))
      k++;
    if (k < kRetenidas) {
      TRetenida r = std::move(retenidas[k]);
      for (int i = k; i > 0; i--) retenidas[i] = std::move(retenidas[i - 1]);
      retenidas[0] = std::move(r);
      d = retenidas[0].datos.get();
      c = retenidas[0].celda;
    } else {
      // A hint in range is taken without checking that it holds the id; a wrong one is caught by
      // the local index test below, which throws.
      c = pista >= 0 && pista < NumCeldas() ? pista : BuscaCeldaNodo(id);
      if (c < 0) throw TXErrorRouting(1);
      // The temporary shared pointer dies here, but Acceso_Celda has already put a reference in
      // retenidas[0], which keeps d alive.
      d = Acceso_Celda(c).get();
    }
  }
  const int local = id - Celda_n1(c);
  if (local < 0 || local >= (int)d->ptr_nodos.size()) throw TXErrorRouting(1);
  ultima_celda.store(c, std::memory_order_relaxed);
  if (links_out) *links_out = d->links;
  if (bytes_out) *bytes_out = d->bytes_link.get();
  if (celda_out) *celda_out = d;
  if (local_out) *local_out = local;
  return d->ptr_nodos[(size_t)local];
}

void TRedMapa::GetNodo3(int id, TNodoMapa3& v, int pista) {
  char* b = nullptr;
  v.id = id;
  // Preset because GetNodo leaves these two unwritten in the all-in-memory form.
  v.datos_celda = nullptr;
  v.local = -1;
  v.nodo = GetNodo(id & 0x1FFFFFF, &v.links, &b, pista, &v.datos_celda, &v.local);
  v.bytes = b;
  v.red = this;
  v.num_vecinos = v.nodo->NumVecinos();
}

void TRedMapa::GetNodoCoordsI(int id, int32_t& x, int32_t& y, int pista) {
  // Called for its effect: it loads the cell if needed and brings it to retenidas[0], where the
  // position is read below.
  GetNodo(id, nullptr, nullptr, pista);
  TRetenida& r0 = retenidas[0];
  if (!ptr_nodos.empty() || !(r0.serie == serie.load(std::memory_order_relaxed) && id >= r0.primero && id <= r0.ultimo)) {
    // The all-in-memory form: positions come from the cell that holds the node.
    const int c = BuscaCeldaNodo(id);
    std::shared_ptr<TDataCeldaNodos> d = Contenido(c);
    if (!d) throw TXErrorRouting(1);
    d->GetNodoCoordsI(id - Celda_n1(c), x, y);
    return;
  }
  r0.datos->GetNodoCoordsI(id - r0.primero, x, y);
}

vector2Df TRedMapa::GetNodoCoordsF(int id, int pista) {
  int32_t x, y;
  GetNodoCoordsI(id, x, y, pista);
  return vector2Df{(float)TPuntoCoord::Decodifica(x), (float)TPuntoCoord::Decodifica(y)};
}

TPuntoCoord TRedMapa::GetNodoCoords(int id) {
  TPuntoCoord p;
  GetNodoCoordsI(id, p.lon, p.lat, -1);
  return p;
}

void TRedMapa::Carga_Todas_Celdas() {
  for (int i = 0; i < NumCeldas(); i++) {
    int e;
    // Unregistered, so these cells stay until unloaded explicitly. A cell that fails to load is
    // skipped.
    Carga_Celda(i, false, e);
  }
}

void TRedMapa::DescargaCeldas() {
  // Without a file the contents could not be read again, so they are kept.
  if (!fichero) return;
  CacheCeldasRed.Reset(this);
  {
    std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
    for (auto& c : celdas) c->contenido.reset();
  }
  // Threads may still hold the old contents; the change of series stops those holds from matching.
  Nueva_Serie();
  ultima_celda = -1;
}

void TRedMapa::Recarga_Celda(int celda) {
  if (celda < 0 || celda >= NumCeldas() || !fichero) return;
  // A tracked cell is dropped together with its slot, an untracked one directly. Either way it
  // comes back tracked.
  if (CacheCeldasRed.Descarga_Celda(this, celda) < 0) celdas[(size_t)celda]->Descarga();
  int e;
  Carga_Celda(celda, true, e);
}

void TRedMapa::Recarga_Todas_Celdas_TEST() {
  for (int i = 0; i < NumCeldas(); i++)
    if (Contenido(i)) Recarga_Celda(i);
}

// ---- marks and figures

int TRedMapa::GetSizeUsados() const {
  int n = 0;
  for (int i = 0; i < NumCeldas(); i++) n += celdas[(size_t)i]->GetSizeUsados(Numero_Nodos_Celda(i));
  return n;
}

void TRedMapa::ResetTimerStats() { inicio_timer = GetTickCount(); }

int TRedMapa::LogTimerStats() { return (int)(GetTickCount() - inicio_timer); }

int64_t TRedMapa::Memoria_Estimada(bool) {
  // A fixed 20 bytes per cell, plus 4 per node and the node bytes in the all-in-memory form, plus
  // the loaded contents, tracked or not.
  int64_t m = 20 * (int64_t)NumCeldas();
  if (!ptr_nodos.empty()) m += 4 * (int64_t)num_nodos + bytes_nodos;
  std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
  for (auto& c : celdas)
    if (c->contenido) m += c->contenido->MemoriaUsada();
  return m;
}
