/*
 * Turns TMC code texts into 32-bit codes and back, for tables that come from a compiler's list or
 * from a map file. Compila_GTMC decodes its entries at once; Lee_Fitx notes where the texts lie,
 * and the first lookup reads and decodes them through Carga_Fitx. Both ways publish one array
 * through an atomic pointer, and the once flag keeps the decoding to a single run until Vacia
 * starts afresh. Guarda_Fitx needs the texts themselves, so it takes them from memory or reads
 * them back.
 */
#include "MotorVarno/routing/red_mapa_tmc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "ModulosComunes/ficheros/lector_acotado.h"

namespace {

// A code counts without its continuation mark.
int Longitud_Codigo(const DString& c) {
  // "+D04+12345 ;" has 12 characters and counts as 10.
  int n = (int)c.strlen();
  if (n >= 2 && c.c_str()[n - 2] == ' ' && c.c_str()[n - 1] == ';') n -= 2;
  return n;
}

// The widest entry a table may have; real codes take 12 bytes.
const int kAnchoMaximo = 256;

}  // namespace

TTablaTMCGlobal::~TTablaTMCGlobal() = default;

void TTablaTMCGlobal::Vacia() {
  textos.clear();
  num = ancho = 0;
  bits.store(nullptr);
  bits_propios.reset();
  fichero = nullptr;
  pos_textos = 0;
  // A once flag cannot be rearmed, so a new one takes its place and lets the next table be
  // decoded.
  carga.reset(new std::once_flag);
}

void TTablaTMCGlobal::Alloca_creator() { textos.assign((size_t)num * (size_t)ancho, 0); }

void TTablaTMCGlobal::Compila_GTMC(const std::vector<DString>& codigos) {
  Vacia();
  int w = 0;
  for (const DString& c : codigos) w = std::max(w, Longitud_Codigo(c));
  // Rounded up to even, plus two bytes for the mark: longest codes of 9 and of 10 characters both
  // give 12.
  ancho = (w + 1) / 2 * 2 + 2;
  num = (int32_t)codigos.size();
  Alloca_creator();
  for (int i = 0; i < num; i++) {
    const DString& c = codigos[(size_t)i];
    std::memcpy(&textos[(size_t)i * ancho], c.c_str(), std::min<size_t>((size_t)ancho, c.strlen()));
  }
  // A compiled table answers from its texts.
  bits_propios.reset(new TTMCbits[(size_t)std::max(num, 1)]);
  for (int i = 0; i < num; i++) strTMCtoBitsTMC(&textos[(size_t)i * ancho], bits_propios[i], ancho);
  bits.store(bits_propios.get());
  std::call_once(*carga, [] {});
}

void TTablaTMCGlobal::Compila_GTMC(VectorPO<DString>& codigos) {
  // Empty slots are skipped and later codes close the gap: slots 0 and 2 become entries 0 and 1.
  std::vector<DString> v;
  for (int i = 0; i < codigos.Numero(); i++)
    if (codigos.Existe(i)) v.push_back(codigos[i]);
  Compila_GTMC(v);
}

bool TTablaTMCGlobal::Lee_Fitx(TFicheroThreaded& f, int, bool) {
  Vacia();
  TLectorAcotado l{f};
  int32_t n = 0, w = 0;
  l(n);
  l(w);
  if (!l.ok) return false;
  if (n < 1) return true;
  // Multiplied in 64 bits, since a wrong count could overflow 32 and slip under the comparison.
  if (w < 1 || w > kAnchoMaximo || (int64_t)n * w > Bytes_Quedan(f)) return false;
  num = n;
  ancho = w;
  fichero = &f;
  pos_textos = f.PosActual64();
  return f.Posicionate64(pos_textos + (int64_t)n * w);
}

bool TTablaTMCGlobal::Lee_Textos(std::vector<char>& destino) {
  if (!fichero || num <= 0) return false;
  std::lock_guard<std::recursive_mutex> l(fichero->cerrojo);
  destino.assign((size_t)num * (size_t)ancho, 0);
  return fichero->LeeBytesPos(pos_textos, destino.data(), num * ancho);
}

void TTablaTMCGlobal::Carga_Fitx() {
  std::call_once(*carga, [this] {
    std::vector<char> t;
    if (!Lee_Textos(t)) return;
    std::unique_ptr<TTMCbits[]> b(new TTMCbits[(size_t)num]);
    for (int i = 0; i < num; i++) strTMCtoBitsTMC(&t[(size_t)i * ancho], b[i], ancho);
    bits_propios = std::move(b);
    // The release pairs with the acquire in GetBitsTMC: whoever sees the pointer also sees the
    // decoded entries.
    bits.store(bits_propios.get(), std::memory_order_release);
  });
}

const TTMCbits* TTablaTMCGlobal::GetBitsTMC(int i) {
  Carga_Fitx();
  TTMCbits* b = bits.load(std::memory_order_acquire);
  if (!b || i < 0 || i >= num) return nullptr;
  return &b[i];
}

bool TTablaTMCGlobal::GetString(int i, DString& texto) {
  const TTMCbits* b = GetBitsTMC(i);
  if (!b) return false;
  bitsTMCtoStrTMC(*b, texto);
  return true;
}

bool TTablaTMCGlobal::Guarda_Fitx(TFicheroQRB& f, int) {
  f << (int)num << (int)ancho;
  if (num <= 0) return true;
  // A compiled table still has its texts; Vacia emptied them in one read from a map.
  if (textos.size() == (size_t)num * (size_t)ancho) return f.PonTokenBin(textos.data(), num * ancho);
  std::vector<char> t;
  if (!Lee_Textos(t)) return false;
  return f.PonTokenBin(t.data(), num * ancho);
}

void TTablaTMCGlobal::strTMCtoBitsTMC(const char* t, TTMCbits& b, int ancho) {
  b = 0;
  // The entry may fill its width without a zero.
  char texto[kAnchoMaximo + 1] = {0};
  const int w = std::max(0, std::min(ancho, kAnchoMaximo));
  for (int i = 0; i < w && t[i]; i++) texto[i] = t[i];
  if (texto[0] == '+') b |= 1;
  switch (texto[4]) {
    case 'N': b |= 1u << 1; break;
    case '+': b |= 2u << 1; break;
    case 'P': b |= 3u << 1; break;
    default: break;
  }
  const char p = texto[1];
  const int c = (p >= '0' && p <= '9') ? p - 48 : p - 55;
  // For "+D04+12345", D is 13 and the digits are 4, so this gives 13 * 256 + 4 = 3332: country and
  // table number in one 12-bit field.
  const int tabla = c * 256 + (texto[2] - 48) * 10 + (texto[3] - 48);
  b |= ((uint32_t)(tabla & 0xFFF)) << 3;
  // atoi stops at the blank before a mark. A text of five characters or fewer is read from its end
  // and gives location 0.
  const int loc = std::atoi(texto + (std::strlen(texto) > 5 ? 5 : std::strlen(texto)));
  b |= ((uint32_t)loc & 0xFFFF) << 15;
  if (std::strlen(texto) < 11) b |= 1u << 31;
}

void TTablaTMCGlobal::bitsTMCtoStrTMC(TTMCbits b, DString& texto) {
  static const char hex[] = "0123456789ABCDEF";
  static const char dir[] = "-N+P";
  char t[32];
  // The continuation bit is not written back, so "+D04+12345 ;" comes out as "+D04+12345".
  std::snprintf(t, sizeof t, "%c%c%02d%c%05d", (b & 1) ? '+' : '-', hex[(b >> 11) & 15], (int)((b >> 3) & 0xFF),
                dir[(b >> 1) & 3], (int)((b >> 15) & 0xFFFF));
  texto = t;
}
