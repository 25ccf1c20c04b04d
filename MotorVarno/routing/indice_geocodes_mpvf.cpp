// The address index block: reading (lazy or full), writing, the tables loaded on demand, the
// street cache and the accessors of areas, postcodes and street-type words.
#include "MotorVarno/routing/indice_geocodes_mpvf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "ModulosComunes/ficheros/nodo_stats.h"
#include "ModulosComunes/texto/BMString.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/routing/geocode.h"

namespace {

// A zlib stream never inflates by more than this factor: larger claims are damage.
const int64_t kFactorZip = 1040;

// A size of zero or less from the 64-bit call falls back to the older one. A position beyond the
// end gives 0, so callers can compare the result directly with the bytes they want.
int64_t Quedan(TFicheroQRB& f) {
  int64_t tam = f.FileSize64();
  if (tam <= 0) tam = f.FileSize();
  const int64_t r = tam - f.PosActual64();
  return r > 0 ? r : 0;
}

// Fixed-width reads that fail (ok false) instead of passing the end of the file.
struct Lector {
  TFicheroQRB& f;
  // Once this turns false it stays false, because Hay stops testing and the reads return zeros. A
  // caller can therefore read a whole row of fields and check ok once at the end.
  bool ok = true;
  explicit Lector(TFicheroQRB& f) : f(f) {}
  // A negative count fails like a short file does, so a damaged length taken from the file can be
  // passed here unchecked.
  bool Hay(int64_t n) {
    if (ok && (n < 0 || Quedan(f) < n)) ok = false;
    return ok;
  }
  template <class T>
  T N() {
    T v{};
    if (Hay((int64_t)sizeof(T))) f >> v;
    return ok ? v : T{};
  }
  int32_t I32() { return N<int>(); }
  uint32_t U32() { return N<unsigned int>(); }
  int16_t I16() { return N<short>(); }
  uint16_t U16() { return N<unsigned short>(); }
  uint8_t U8() { return N<unsigned char>(); }
  float F32() { return N<float>(); }
  bool Bytes(void* d, int64_t n) {
    if (!Hay(n)) return false;
    if (n > 0 && !f.LeeTokenBin(d, (int)n)) ok = false;
    return ok;
  }
  // The string is sized only after Hay has confirmed that the bytes exist, so a damaged length
  // cannot ask for a huge allocation.
  bool Bytes(std::string& s, int64_t n) {
    if (!Hay(n)) return false;
    s.assign((size_t)n, '\0');
    return Bytes(n ? &s[0] : nullptr, n);
  }
  bool Salta(int64_t n) {
    if (!Hay(n)) return false;
    ok = f.Posicionate64(f.PosActual64() + n);
    return ok;
  }
  // A text is stored as a 16-bit length, its bytes and a closing zero, so "Calle" takes 2 + 5 + 1
  // = 8 bytes. The zero is read with the rest and then cut off; a zero inside the text would end
  // it earlier, as the copy goes through c_str().
  bool Texto(DString& t) {
    const uint16_t n = U16();
    std::string b;
    if (!Bytes(b, (int64_t)n + 1)) return false;
    b.resize(n);
    t = b.c_str();
    return true;
  }
};

// Values are put together byte by byte, low byte first, so records may start at any address and
// the result does not depend on the byte order of the machine. Pon16 and Pon32 write the same
// order.
uint16_t Lee16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
int32_t Lee32(const uint8_t* p) { return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24)); }
void Pon16(std::string& s, uint16_t v) {
  s.push_back((char)(v & 0xff));
  s.push_back((char)(v >> 8));
}
void Pon32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; i++) s.push_back((char)(((uint32_t)v >> (8 * i)) & 0xff));
}

// Inflates exactly tam bytes; false on any damage, a size that differs included.
bool Infla(const std::string& z, int64_t tam, std::string& out) {
  // The claimed size is tested before the buffer is allocated. With 10 compressed bytes the limit
  // is 10 * 1040 + 64 = 10464, and a larger claim is refused without inflating anything.
  if (tam < 0 || tam > (int64_t)z.size() * kFactorZip + 64) return false;
  out.assign((size_t)tam, '\0');
  if (tam == 0) return true;
  int n = (int)tam;
  return Desenzipa_MEM_MEM(z.data(), (int)z.size(), &out[0], n) && n == tam;
}

// Same checks as the other overload, but the output belongs to the caller, who must have reserved
// at least tam bytes.
bool Infla(const uint8_t* z, int tz, uint8_t* out, int tam) {
  if (tam < 0 || (int64_t)tam > (int64_t)tz * kFactorZip + 64) return false;
  if (tam == 0) return true;
  int n = tam;
  return Desenzipa_MEM_MEM(z, tz, out, n) && n == tam;
}

// Compresses, and is the counterpart of Infla. The buffer that comes back is released with free
// once it has been copied. An empty input still passes a valid pointer, and a failure is thrown as
// text, which Guarda_Fitx turns into its error message.
std::string Desinfla(const void* d, int n) {
  int tam = 0;
  void* z = Enzipa_MEM_MEM(n ? d : "", n, tam);
  if (!z) throw "Error compressing the geocodes index";
  std::string s(static_cast<const char*>(z), (size_t)tam);
  std::free(z);
  return s;
}

void Pon_Bytes(TFicheroQRB& f, const std::string& s) {
  if (!s.empty()) f.PonTokenBin(s.data(), (int)s.size());
}

// A section of the statistics measured by the file position (nothing without a node).
struct Seccion {
  // Stays null when there is no parent node. Nested sections take this pointer as their parent, so
  // without statistics the inner ones measure nothing either. Since the destructor stops the
  // measure, the braces around a section decide which bytes it counts.
  TNodoStatsMPVF* n = nullptr;
  TFicheroQRB& f;
  Seccion(TNodoStatsMPVF* padre, const char* nombre, TFicheroQRB& f) : f(f) {
    if (padre) {
      n = &padre->Get(nombre, false, 5);
      n->Start(f);
    }
  }
  ~Seccion() {
    if (n) n->Stop(f);
  }
};

// Messages add up, separated by a space, so a detail set deeper down is kept when an outer step
// adds its own.
void Error(DString& error, const char* t) {
  if (error.strlen()) error << " ";
  error << t;
}

}  // namespace

// Static, so one callback and one context serve all the indexes of the process.
TIndiceGeoCodesMPVF::TCancelaReferencias TIndiceGeoCodesMPVF::cancela_referencias = nullptr;
void* TIndiceGeoCodesMPVF::contexto_cancela = nullptr;

// ---- records

int TAreaAdmin_CMP_v2::GetParent(int numero_areas) const {
  // From 65535 areas on, 16 bits cannot number the parents, so the top three bits of flags become
  // bits 16 to 18. With padre 5 and flags 0x21 the parent is 0x10000 + 5 = 65541. All 19 bits set
  // means no parent, as 0xFFFF does in smaller indexes.
  if (numero_areas >= 65535) {
    const int p = (int)padre + (((int)flags << 11) & 0x70000);
    return p == 0x7FFFF ? -1 : p;
  }
  return padre == 0xFFFF ? -1 : (int)padre;
}

// The other accessors of a street trust its lengths, so this must pass before they are used on
// data from a file. The record needs its 16-byte header, all its segments and a name whose zero
// lies inside the record. With two 16-byte segments the name starts at 48, so a length of 48 is
// already refused.
bool TCalleCMP::Valida(int version) const {
  if (!datos || disponible < 17) return false;
  const int l = Longitud();
  if (l < 17 || l > disponible) return false;
  const int fin_tramos = 16 + NumTramos() * TamTramo(version);
  if (fin_tramos >= l) return false;
  return std::memchr(datos + fin_tramos, 0, (size_t)(l - fin_tramos)) != nullptr;
}

// The index is not checked: i must lie between 0 and NumTramos() - 1 of a valid record. Below
// version 4 a segment carries two numbers, and the last two are left as the structure initialises
// them.
TTramoCalle_v2 TCalleCMP::Tramo(int i, int version) const {
  TTramoCalle_v2 t;
  const uint8_t* p = datos + 16 + i * TamTramo(version);
  t.id_tramo = Lee32(p);
  t.id_nodo = Lee32(p + 4);
  t.num[0] = (int16_t)Lee16(p + 8);
  t.num[1] = (int16_t)Lee16(p + 10);
  if (version >= 4) {
    t.num[2] = (int16_t)Lee16(p + 12);
    t.num[3] = (int16_t)Lee16(p + 14);
  }
  return t;
}

// Points into the record itself, right behind the last segment, so the text lives only as long as
// the buffer the street was built on.
const char* TCalleCMP::Nombre(int version) const {
  return reinterpret_cast<const char*>(datos + 16 + NumTramos() * TamTramo(version));
}

// Takes the last of the areas 3, 2 and 1 that is not zero, and area 0 if they are all zero. Areas
// {2, 15, 0, 0} give 15. TGrupoCalles::id8 must choose in the same way, because Recorre_Calles
// compares groups and streets by this number.
uint16_t TCalleCMP::id8() const {
  for (int k = 3; k >= 1; k--)
    if (Area(k)) return Area(k);
  return Area(0);
}

// The area is compared first because it is cheap, while the name is normalised again on each call
// that gets past it. The normalised name is handed back in nombre, which is left untouched when
// the area differs. An empty pattern matches at position 0.
int TCalleCMP::Compara8(uint16_t area, const BMString& patron, int version, DString& nombre, int codepage) const {
  if (id8() != area) return -1;
  nombre = TIndiceGeoCodesMPVF::Normaliza(DString(Nombre(version)), codepage, true);
  if (patron.Longitud() == 0) return 0;
  return patron.Busca(nombre.c_str(), nombre.strlen());
}

// This variant searches the name as stored, without normalising it first.
int TCalleCMP::Compara8(uint16_t area, const DString& texto, int, int version) const {
  if (id8() != area) return -1;
  return DstrstrIa(Nombre(version), texto.c_str());
}

// Returns the position of the first segment with that id, or -1. The pointer out may be null, and
// what it points to is unchanged when nothing is found.
int TCalleCMP::Busca_Tramo_por_Idtramo(int id, int version, TTramoCalle_v2* out) const {
  for (int i = 0; i < NumTramos(); i++) {
    TTramoCalle_v2 t = Tramo(i, version);
    if (t.id_tramo == id) {
      if (out) *out = t;
      return i;
    }
  }
  return -1;
}

// The result stays at 0 and 0 below version 4 and for a street without segments.
void TCalleCMP::GetIntervaloNumeracion(int& bajo, int& alto, int version) const {
  bajo = alto = 0;
  if (version < 4) return;
  for (int i = 0; i < NumTramos(); i++) {
    const TTramoCalle_v2 t = Tramo(i, version);
    for (int16_t n : t.num) TIndiceGeoCodesMPVF::Incre_Nums(n, bajo, alto);
  }
}

// Looks for the segment in three steps: a range of the right parity, then a range that merely
// contains the number, then the nearest one. It returns -1 only for a street without segments, and
// in that case the output arguments are not set.
int TCalleCMP::Busca_Tramo_por_num(int n, int version, float& proporcion, bool& primero, TTramoCalle_v2& out) const {
  const int k = NumTramos();
  if (k == 0) return -1;
  // Without a usable house number the answer is the start of the first segment.
  if (n <= 0) {
    proporcion = 0;
    primero = true;
    out = Tramo(0, version);
    return 0;
  }
  // A range matches if its first number is positive and has the parity of n, and it may run
  // downwards. For the range 21 to 3, n = 7 matches because both are odd and 3 <= 7 <= 21, while n
  // = 8 does not.
  auto En = [n](int a, int b) {
    if (a <= 0 || (a & 1) != (n & 1)) return false;
    return (n >= a && n <= b) || (n >= b && n <= a);
  };
  if (version >= 4) {
    for (int i = 0; i < k; i++) {
      const TTramoCalle_v2 t = Tramo(i, version);
      if (En(t.num[0], t.num[1])) {
        // primero tells which pair of numbers matched: true for the first two, false for the last
        // two. The proportion is computed on that same pair.
        primero = true;
        proporcion = TIndiceGeoCodesMPVF::CalcPropNumeros(n, t.num[0], t.num[1]);
        out = t;
        return i;
      }
      if (En(t.num[2], t.num[3])) {
        primero = false;
        proporcion = TIndiceGeoCodesMPVF::CalcPropNumeros(n, t.num[2], t.num[3]);
        out = t;
        return i;
      }
    }
  }
  // From here on the proportion stays 0, since no numbered range matched and there is nothing to
  // interpolate.
  proporcion = 0;
  primero = false;
  int mejor = -1;
  int64_t dmejor = 0;
  for (int i = 0; i < k; i++) {
    const TTramoCalle_v2 t = Tramo(i, version);
    if (t.num[0] <= n && n < t.num[1]) {
      out = t;
      return i;
    }
    // The distance to a segment is that to its farther end. For n = 50, the range 10 to 20 gives
    // 40 and the range 60 to 100 gives 50, so the first is chosen. On a tie the earlier segment
    // stays.
    const int64_t d = std::max(std::llabs((int64_t)n - t.num[0]), std::llabs((int64_t)n - t.num[1]));
    if (mejor < 0 || d < dmejor) {
      mejor = i;
      dmejor = d;
    }
  }
  out = Tramo(mejor, version);
  return mejor;
}

// Appends one record to out in the layout that Valida, Tramo and Nombre read back: a 16-byte
// header, the segments and the name.
void TCalleCMP::Compone(std::string& out, const uint16_t areas[4], int16_t prefix, int16_t suffix,
                        const std::vector<TTramoCalle_v2>& tramos, const char* nombre, int version) {
  const size_t ln = std::strlen(nombre ? nombre : "");
  // The name is padded with zeros to a multiple of 8 and keeps at least one zero: 7 letters take 8
  // bytes and 8 letters take 16. With two 16-byte segments, a name of 8 letters makes a record of
  // 16 + 32 + 16 = 64 bytes.
  const size_t hueco = (ln + 1 + 7) / 8 * 8;
  const size_t total = 16 + tramos.size() * (size_t)TamTramo(version) + hueco;
  // Length and segment count are stored in 16 bits. The test comes before the first byte is
  // appended, so a street that is too big leaves out as it was.
  if (total > 65535 || tramos.size() > 65535) throw "Too big street";
  Pon16(out, (uint16_t)total);
  Pon16(out, (uint16_t)tramos.size());
  for (int k = 0; k < 4; k++) Pon16(out, areas[k]);
  Pon16(out, (uint16_t)prefix);
  Pon16(out, (uint16_t)suffix);
  for (const TTramoCalle_v2& t : tramos) {
    Pon32(out, t.id_tramo);
    Pon32(out, t.id_nodo);
    Pon16(out, (uint16_t)t.num[0]);
    Pon16(out, (uint16_t)t.num[1]);
    if (version >= 4) {
      Pon16(out, (uint16_t)t.num[2]);
      Pon16(out, (uint16_t)t.num[3]);
    }
  }
  std::string n(hueco, '\0');
  if (ln) std::memcpy(&n[0], nombre, ln);
  out += n;
}

void TGrupoCalles::Init(const TCalleCMP& calle, int version) {
  for (int k = 0; k < 4; k++) key[k] = calle.Area(k);
  // The buffer is cleared first and at most 7 bytes are copied, so the last byte remains as the
  // terminator even for longer names.
  std::memset(nombre, 0, sizeof nombre);
  std::strncpy(nombre, calle.Nombre(version), 7);
  off_datos = off_zip = tam = tam_zip = numero = 0;
}

// Looks only at the key and the name, not at the sizes. Lee_Grupos_Datos uses it to drop blank
// entries at the end of the table.
bool TGrupoCalles::EsNulo() const { return !key[0] && !key[1] && !key[2] && !key[3] && !nombre[0]; }

uint16_t TGrupoCalles::id8() const {
  for (int k = 3; k >= 1; k--)
    if (key[k]) return key[k];
  return key[0];
}

int TGrupoCalles::Compara8(uint16_t area) const {
  const uint16_t a = id8();
  return a < area ? -1 : (a > area ? 1 : 0);
}

// ---- POI records

int TPOI::Read(TFicheroQRB& f, uint8_t xbits, uint8_t ybits, uint8_t shift, const TPointIG& origen, bool todos) {
  if (todos) {
    if (posicion < 0 || !f.Posicionate64(posicion)) throw "Error reading POI";
  } else {
    posicion = (int32_t)f.PosActual64();
  }
  Lector l(f);
  DString n;
  l.Texto(n);
  const uint16_t k = l.U16();
  // A decoded coordinate is held in 32 bits, and Serialize refuses more than 32768 points, so
  // larger values here can only come from damage.
  if (!l.ok || k > 32768 || xbits > 32 || ybits > 32 || shift > 31) throw "Error reading POI";
  // The points are packed without gaps and rounded up to whole bytes. Three points of 10 + 9 bits
  // need 57 bits, that is 8 bytes.
  const int64_t bytes = ((int64_t)k * (xbits + ybits) + 7) / 8;
  std::string b;
  if (!l.Bytes(b, bytes)) throw "Error reading POI";
  nombre = n;
  numero = k;
  // The sequential pass decodes just the first point, and only if the list is still empty; numero
  // holds the real total. The packed bytes are read in full in both cases, so the file is left at
  // the next record.
  const int cuantos = todos ? k : (puntos.empty() && k > 0 ? 1 : 0);
  if (todos) puntos.clear();
  TDecoderPacketBits d(b.data(), (int)b.size());
  for (int i = 0; i < cuantos; i++) {
    // Zero bits for an axis means nothing was stored for it, and the points take the coordinate of
    // the origin.
    const uint32_t x = xbits ? (uint32_t)d.DecodificaBits(xbits, false) : 0;
    const uint32_t y = ybits ? (uint32_t)d.DecodificaBits(ybits, false) : 0;
    TPuntoCoord p;
    p.lon = (int32_t)((int64_t)origen.x + ((int64_t)x << shift));
    p.lat = (int32_t)((int64_t)origen.y + ((int64_t)y << shift));
    puntos.push_back(p);
  }
  return posicion;
}

int TPOI::Serialize(TFicheroQRB& f, uint8_t xbits, uint8_t ybits, uint8_t shift, const TPointIG& origen, bool todos) {
  if ((f.Modo & mfLectura) && !(f.Modo & mfEscritura)) return Read(f, xbits, ybits, shift, origen, todos);
  posicion = (int32_t)f.PosActual64();
  f << nombre.c_str();
  int n = (int)puntos.size();
  // The excess is thrown as a DString and not as plain text, so a caller must be ready to catch
  // both types.
  if (n > 32768) {
    DString t("El poi ");
    t << nombre.c_str() << " tiene " << n << " elementos";
    throw t;
  }
  numero = n;
  f << (unsigned short)n;
  TEncoderPacketBits e;
  e.InitDynamic(64 + n * 8);
  for (const TPuntoCoord& p : puntos) {
    // A point west or south of the origin is moved onto it, as negative offsets cannot be stored.
    // The shift drops the low bits: with shift 3 an offset of 1003 is stored as 125 and read back
    // as 1000.
    const int64_t dx = std::max<int64_t>(0, (int64_t)p.lon - origen.x) >> shift;
    const int64_t dy = std::max<int64_t>(0, (int64_t)p.lat - origen.y) >> shift;
    if (xbits) e.CodificaBits2((int)dx, xbits, false);
    if (ybits) e.CodificaBits2((int)dy, ybits, false);
  }
  const int64_t bytes = ((int64_t)n * (xbits + ybits) + 7) / 8;
  std::string b(reinterpret_cast<const char*>(e.Buffer()), (size_t)e.TotalSizeBytes());
  // Trimmed or padded to the size that Read works out from the point count; otherwise the next
  // record would be read from the wrong place.
  b.resize((size_t)bytes, '\0');
  Pon_Bytes(f, b);
  return posicion;
}

void TPOI::CalculaBitsCoordenada(const TRectCoord& caja, uint8_t& xbits, uint8_t& ybits, uint8_t shift) {
  const TPuntoCoord sw = caja.ExtremoSW(), ne = caja.ExtremoNE();
  const double dx = (double)ne.lon - sw.lon, dy = (double)ne.lat - sw.lat;
  if (dx > std::ldexp(1.0, shift) - 1) {
    // Bits needed for the extent once the shift has removed the low ones, kept between 0 and 32.
    // An extent of 1000 needs 10 bits, and with shift 3 it gets 7, enough for 1000 >> 3 = 125.
    auto Bits = [shift](double d) {
      if (d <= 1) return 0;
      const int b = (int)(std::ceil(std::log2(d)) - shift);
      return std::max(0, std::min(32, b));
    };
    xbits = (uint8_t)Bits(dx);
    ybits = (uint8_t)Bits(dy);
  } else {
    xbits = ybits = 0;
  }
}

// ---- construction and tables

TIndiceGeoCodesMPVF::TIndiceGeoCodesMPVF(TRedMapa* red, int codepage, const char* fuente, TMapaVectorialFast* mapa)
    : fuente(fuente ? fuente : ""), red(red), codepage(codepage), mapa(mapa) {}

// Whoever holds references to the area tree is told before the root is destroyed, since the member
// is released after this body has run.
TIndiceGeoCodesMPVF::~TIndiceGeoCodesMPVF() {
  if (area_raiz && cancela_referencias) cancela_referencias(contexto_cancela, *area_raiz);
}

void TIndiceGeoCodesMPVF::Enlaza_Cancela_Referencias(TCancelaReferencias f, void* contexto) {
  cancela_referencias = f;
  contexto_cancela = contexto;
}

// Unlinks only if the context is the one registered, so an owner that goes away late does not
// remove the callback of the one that replaced it.
void TIndiceGeoCodesMPVF::Desenlaza_Cancela_Referencias(void* contexto) {
  if (contexto_cancela == contexto) {
    cancela_referencias = nullptr;
    contexto_cancela = nullptr;
  }
}

// Translates the outer version number into that of this block: 23 gives 4, and 27 to 35 give 8.
// Any number not listed, higher ones included, gives 3.
int TIndiceGeoCodesMPVF::GetVersion(int v) {
  if (v == 23) return 4;
  if (v == 24) return 5;
  if (v == 25) return 6;
  if (v == 26) return 7;
  if (v >= 27 && v <= 35) return 8;
  return 3;
}

// Starts a new read from empty tables. The normalised names and suffixes go as well, because they
// are indexed by the positions of the old groups and areas. In lazy mode the memory figure leaves
// out areas and streets, which are not kept.
void TIndiceGeoCodesMPVF::Alloca_Tablas(bool lazy) {
  grupos.assign((size_t)std::max(0, numero_grupos), TGrupoCalles());
  grupos_indexados.clear();
  areas_normalizadas.clear();
  memoria_nombres = 0;
  memoria_sufijos = 0;
  datos_calles.clear();
  datos_calles.shrink_to_fit();
  if (!lazy) {
    areas_aparte = false;
  }
  memoria_tablas = (int64_t)tam_grupo * numero_grupos + (lazy ? 0 : (int64_t)tam_area * numero_areas + tam_datos_calles);
}

void TIndiceGeoCodesMPVF::Alloca_Postcodes() {
  // Two spare zeros follow the last slot, as in Lee_Postcodes.
  postcodes.assign((size_t)numero_postcodes * ancho_postcode + 2, '\0');
  areas_postcodes.assign((size_t)std::max(0, numero_postcodes), 0);
}

// An estimate that counts groups and areas at their stored record sizes. The suffix tables are
// already inside memoria_nombres, because Sufijos_Area adds its bytes to both counters, so
// memoria_sufijos must not be added again.
int64_t TIndiceGeoCodesMPVF::Memoria_Estimada() const {
  int64_t m = (int64_t)grupos.size() * 36 + (int64_t)datos_calles.size() + bytes_cache + (int64_t)nombres.size() +
              (int64_t)postcodes.size() + 4 * (int64_t)areas_postcodes.size() + memoria_nombres;
  for (const DString& s : prefixes) m += s.memsize() + 4;
  for (const DString& s : suffixes) m += s.memsize() + 4;
  m += (int64_t)areas1.size() * 100 + (int64_t)areas2.size() * 16;
  return m;
}

// Decides from the first number of the section alone: if it points no further than 16 bytes past
// the start, there are no records. A section cut short counts as empty too. The file is shared, so
// its lock is held and its position put back.
void TIndiceGeoCodesMPVF::Mira_POIs() {
  pois_vacios = false;
  if (pos_pois <= 0 || !fichero) return;
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  const int64_t vuelta = fichero->PosActual64();
  int32_t arbol = -1;
  if (fichero->Posicionate64(pos_pois) && Quedan(*fichero) >= 16) {
    *fichero >> arbol;
    pois_vacios = arbol <= pos_pois + 16;
  } else {
    pois_vacios = true;
  }
  fichero->Posicionate64(vuelta);
}

const wchar_t* TIndiceGeoCodesMPVF::GetCountryKeyboard() const { return TIdiomaDef::GetStaticCountryKeyboard(); }

// Areas store their rectangles as 16-bit steps inside the main rectangle, and this gives the size
// of one step: a width of 6552.6 makes it 0.1. It must run after rect_main is read and before
// GetRectCoordArea is used.
void TIndiceGeoCodesMPVF::Calcula_Props_rect_main() {
  if (!rect_main.Lleno()) {
    paso_x = paso_y = 0;
    return;
  }
  paso_x = (rect_main.extremo_ne.x - rect_main.extremo_sw.x) / 65526.0f;
  paso_y = (rect_main.extremo_ne.y - rect_main.extremo_sw.y) / 65526.0f;
}

void TIndiceGeoCodesMPVF::Calcula_Flags_Areas() {
  if (version < 4) return;
  const int n = (int)areas2.size();
  for (int i = 0; i < n; i++) {
    const int p = areas2[(size_t)i].GetParent(n);
    // Area 0 is not marked as a parent, and a parent number outside the table is ignored.
    if (p > 0 && p < n) {
      // Below 65535 areas the flags byte holds nothing needed for the parent and can be
      // overwritten. Above that its high bits are part of the parent number, so the mark must be
      // added with an OR or the area would lose its place in the tree.
      if (n < 65535)
        areas2[(size_t)p].flags = 1;
      else
        areas2[(size_t)p].flags |= 1;
    }
  }
}

void TIndiceGeoCodesMPVF::Crea_AreaElemGPS() {
  // The callback must run while the old root still exists, so it comes before the reset.
  if (area_raiz && cancela_referencias) cancela_referencias(contexto_cancela, *area_raiz);
  area_raiz.reset(new TAreaElemGPS(this, 0, nullptr));
}

// ---- strings

bool TIndiceGeoCodesMPVF::LeeVectorStrings(std::vector<DString>& v, int n, TFicheroQRB& f, bool saltar,
                                           DString& error) {
  v.clear();
  Lector l(f);
  if (n < 0) return false;
  // Up to version 5 the texts follow one another. Even an empty one takes 3 bytes, its length and
  // its zero, so a count that cannot fit in the rest of the file is refused before the loop.
  if (version <= 5) {
    if ((int64_t)n * 3 > Quedan(f)) return false;
    for (int i = 0; i < n && l.ok; i++) {
      DString t;
      l.Texto(t);
      if (!saltar) {
        t.SetCodepage(codepage);
        v.push_back(t);
      }
    }
    return l.ok;
  }
  // Later versions keep all texts in one compressed piece, preceded by its full and its compressed
  // size. The full size cannot be below n, as a text takes at least its zero.
  const int32_t tam = l.I32(), tz = l.I32();
  if (!l.ok || tam < n || tz < 0 || !l.Hay(tz)) return false;
  if (saltar) return l.Salta(tz);
  std::string z, t;
  if (!l.Bytes(z, tz) || !Infla(z, tam, t)) {
    Error(error, "err7 strings");
    return false;
  }
  // Exactly n texts, each ended by its zero.
  size_t desde = 0;
  for (int i = 0; i < n; i++) {
    const size_t fin = t.find('\0', desde);
    if (fin == std::string::npos) {
      Error(error, "err7 strings");
      return false;
    }
    DString s(t.substr(desde, fin - desde).c_str());
    s.SetCodepage(codepage);
    v.push_back(s);
    desde = fin + 1;
  }
  // Bytes left over mean that the count and the texts disagree, which is treated as damage like a
  // missing text.
  if (desde != t.size()) {
    Error(error, "err7 strings");
    return false;
  }
  return true;
}

// Must write what LeeVectorStrings expects for the same version, with the full size before the
// compressed one.
void TIndiceGeoCodesMPVF::GuardaVectorStrings(const std::vector<DString>& v, TFicheroQRB& f) {
  if (version <= 5) {
    for (const DString& s : v) f << s.c_str();
    return;
  }
  std::string t;
  for (const DString& s : v) {
    t += s.c_str();
    t.push_back('\0');
  }
  const std::string z = Desinfla(t.data(), (int)t.size());
  f << (int)t.size() << (int)z.size();
  Pon_Bytes(f, z);
}

bool TIndiceGeoCodesMPVF::Lee_Prefixes(TFicheroQRB& f, DString& error) {
  if (!f.Posicionate64(pos_prefixes)) return false;
  if (!LeeVectorStrings(prefixes, numero_prefixes, f, false, error)) return false;
  if (version >= 3) {
    // Where the suffixes start is known only after the prefixes have been read, so the two lists
    // are loaded together and in this order. The file is left behind the second list, where
    // Lee_Fitx2 goes on reading.
    pos_suffixes = f.PosActual64();
    if (!LeeVectorStrings(suffixes, numero_suffixes, f, false, error)) return false;
  }
  return true;
}

// ---- areas

bool TIndiceGeoCodesMPVF::Lee_Areas_2(TFicheroQRB& f, DString& error) {
  areas_normalizadas.clear();
  if (!f.Posicionate64(pos_areas)) return false;
  Lector l(f);
  int32_t tz = 0;
  // From version 6 the compressed size of the names comes before the area records, although the
  // names themselves come after them.
  if (version >= 6) tz = l.I32();
  // The room for all records is checked before the tables are sized, so a wrong count fails here
  // without allocating.
  if (!l.ok || tz < 0 || !l.Hay((int64_t)numero_areas * tam_area)) return false;
  areas1.clear();
  areas2.clear();
  if (version < 4) {
    areas1.resize((size_t)numero_areas);
    for (TAreaAdmin_CMP_v1& a : areas1) {
      l.Bytes(a.nombre, 80);
      // The name is a fixed field of 80 bytes. Forcing the last one to zero ends it even if the
      // stored text fills the field.
      a.nombre[79] = 0;
      a.nivel = l.I16();
      a.padre = l.U16();
      for (float& r : a.rect) r = l.F32();
    }
    nombres.clear();
  } else {
    areas2.resize((size_t)numero_areas);
    for (TAreaAdmin_CMP_v2& a : areas2) {
      a.nombre = l.U32();
      a.nivel = (int8_t)l.U8();
      a.flags = l.U8();
      a.padre = l.U16();
      for (uint16_t& r : a.rect) r = l.U16();
    }
    if (!l.ok || tam_nombres < 0) return false;
    if (version >= 6) {
      std::string z;
      if (!l.Bytes(z, tz) || !Infla(z, tam_nombres, nombres)) {
        Error(error, "err7 names");
        return false;
      }
    } else if (!l.Bytes(nombres, tam_nombres)) {
      return false;
    }
    // An extra zero ends the last name even if the stored text lacks one.
    nombres.push_back('\0');
    // Every name starts inside the names text: the last byte is a zero, so each ends there.
    for (const TAreaAdmin_CMP_v2& a : areas2)
      if ((size_t)a.nombre >= nombres.size()) {
        Error(error, "err8 names");
        return false;
      }
  }
  if (!l.ok) return false;
  // The steps need rect_main and the flags need the finished records, so both wait until here. The
  // tree root is rebuilt on each load.
  Calcula_Props_rect_main();
  Calcula_Flags_Areas();
  areas_leidas = true;
  Crea_AreaElemGPS();
  return true;
}

void TIndiceGeoCodesMPVF::Lee_Areas() {
  // The loaders on demand take the lock of the index first and that of the file second; the
  // opposite order elsewhere could leave two threads waiting for each other. The test for loaded
  // tables is made under the lock, so a second thread does not load them again.
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  if (areas_leidas || !fichero || numero_areas <= 0) return;
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  const int64_t vuelta = fichero->PosActual64();
  DString e;
  areas_aparte = true;
  if (!Lee_Areas_2(*fichero, e)) {
    // A failed load leaves no partial tables: the flag stays false, the accessors give their empty
    // answers, and the next call tries again.
    areas1.clear();
    areas2.clear();
    nombres.clear();
    areas_leidas = false;
  }
  fichero->Posicionate64(vuelta);
}

// In lazy mode this invalidates the pointers that GetNombreArea has handed out. The found areas
// are forgotten in both modes.
void TIndiceGeoCodesMPVF::ClearAreas() {
  areas_halladas.clear();
  if (!fichero) return;  // full mode keeps its tables
  areas_normalizadas.clear();
  areas1.clear();
  areas1.shrink_to_fit();
  areas2.clear();
  areas2.shrink_to_fit();
  nombres.clear();
  nombres.shrink_to_fit();
  areas_leidas = false;
}

// Gives -1 for a root, for an index out of range and when the areas are not loaded. It does not
// load them itself, so Lee_Areas must have run before.
int TIndiceGeoCodesMPVF::GetParentArea(int i) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return -1;
  if (version >= 4) return areas2[(size_t)i].GetParent(numero_areas);
  return areas1[(size_t)i].padre == 0xFFFF ? -1 : areas1[(size_t)i].padre;
}

int TIndiceGeoCodesMPVF::GetNivelArea(int i) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return -1;
  return version >= 4 ? areas2[(size_t)i].nivel : areas1[(size_t)i].nivel;
}

bool TIndiceGeoCodesMPVF::TieneSubAreas(int i) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return false;
  if (version >= 4) return areas2[(size_t)i].flags & 1;
  // Before version 4 there is no mark for having children, so the whole table is scanned for an
  // area whose parent is this one.
  for (int k = 0; k < numero_areas; k++)
    if (GetParentArea(k) == i) return true;
  return false;
}

int TIndiceGeoCodesMPVF::GetNivelArea2(int i) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return -1;
  if (version < 4) return areas1[(size_t)i].nivel;
  const TAreaAdmin_CMP_v2& a = areas2[(size_t)i];
  // A level up to 7 is reported as it is only if the area has children; without them it becomes 8.
  // So level 5 gives 5 with subareas and 8 without, while level 9 stays 9.
  if (a.nivel > 7 || (a.flags & 1)) return a.nivel;
  return 8;
}

bool TIndiceGeoCodesMPVF::GetRectCoordArea(int i, TRectCoordf& r) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return false;
  if (version < 4) {
    const TAreaAdmin_CMP_v1& a = areas1[(size_t)i];
    r.extremo_sw = vector2Df{a.rect[0], a.rect[1]};
    r.extremo_ne = vector2Df{a.rect[2], a.rect[3]};
    return true;
  }
  const TAreaAdmin_CMP_v2& a = areas2[(size_t)i];
  // The corners are stored as steps from the south-west corner of the main rectangle. With that
  // corner at 10 and a step of 0.1, a stored 200 gives 30.
  r.extremo_sw = vector2Df{rect_main.extremo_sw.x + a.rect[0] * paso_x, rect_main.extremo_sw.y + a.rect[1] * paso_y};
  r.extremo_ne = vector2Df{rect_main.extremo_sw.x + a.rect[2] * paso_x, rect_main.extremo_sw.y + a.rect[3] * paso_y};
  return true;
}

const char* TIndiceGeoCodesMPVF::GetNombreArea(int i) const {
  if (i < 0 || i >= numero_areas || !areas_leidas) return "";
  if (version < 4) return areas1[(size_t)i].nombre;
  const uint32_t o = areas2[(size_t)i].nombre;
  return o < nombres.size() ? nombres.c_str() + o : "";
}

// Climbs through the parents until it meets level 0. It returns null when there is none, unlike
// GetNombreArea, which returns an empty text.
const char* TIndiceGeoCodesMPVF::GetCountryName(int i) const {
  // Bounded: parents that loop in a damaged index end the climb.
  for (int k = 0; k <= numero_areas && i >= 0; k++) {
    if (GetNivelArea(i) == 0) return GetNombreArea(i);
    i = GetParentArea(i);
  }
  return nullptr;
}

// Keeps the last parent above zero on the way up. For the chain 40, 12, 3, 0 it names area 3. An
// area whose parent is 0, or that has none, gives an empty text.
DString TIndiceGeoCodesMPVF::GetNamePais(int i) const {
  DString t;
  int p = GetParentArea(i);
  if (p <= 0) {
    t.SetCodepage(codepage);
    return t;
  }
  int top = p;
  for (int k = 0; k <= numero_areas && p > 0; k++) {
    top = p;
    p = GetParentArea(p);
  }
  t = GetNombreArea(top);
  t.SetCodepage(codepage);
  return t;
}

DString TIndiceGeoCodesMPVF::GetNameAreaRegions(int i) const {
  std::vector<int> cadena;
  int p = GetParentArea(i);
  for (int k = 0; k <= numero_areas && p > 0; k++) {
    cadena.push_back(p);
    p = GetParentArea(p);
  }
  DString t;
  // The chain was collected from the bottom, so it is written backwards: for 40, 12, 3, 0 the
  // result is the name of 3, then " > " and the name of 12. The area itself and area 0 are left
  // out.
  for (size_t k = cadena.size(); k-- > 0;) {
    if (k + 1 != cadena.size()) t << " > ";
    t << GetNombreArea(cadena[k]);
  }
  t.SetCodepage(codepage);
  return t;
}

// ---- street-type words

void TIndiceGeoCodesMPVF::LoadPrefixesSuffixes() {
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  // The state is 0 while the lists are not loaded, 1 when they were loaded on demand and -1 in
  // full mode. A failed read leaves 0, so a later call tries again.
  if (estado_prefixes != 0 || !fichero) return;
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  const int64_t vuelta = fichero->PosActual64();
  DString e;
  if (Lee_Prefixes(*fichero, e))
    estado_prefixes = 1;
  else
    prefixes.clear(), suffixes.clear();
  fichero->Posicionate64(vuelta);
}

void TIndiceGeoCodesMPVF::UnloadPrefixesSuffixes() {
  // Only lists that can be read again are released; in full mode there is no file to bring them
  // back from.
  if (estado_prefixes != 1) return;
  prefixes.clear();
  suffixes.clear();
  estado_prefixes = 0;
}

// Compares exact bytes, upper and lower case included. If a word is repeated, the first position
// counts.
int TIndiceGeoCodesMPVF::BuscaTipoPrefix(const DString& palabra) const {
  for (size_t i = 0; i < prefixes.size(); i++)
    if (std::strcmp(prefixes[i].c_str(), palabra.c_str()) == 0) return (int)i;
  return -1;
}

int TIndiceGeoCodesMPVF::BuscaTipoSuffix(const DString& palabra) const {
  for (size_t i = 0; i < suffixes.size(); i++)
    if (std::strcmp(suffixes[i].c_str(), palabra.c_str()) == 0) return (int)i;
  return -1;
}

// ---- postcodes

bool TIndiceGeoCodesMPVF::Lee_Postcodes(TFicheroQRB& f, DString& error) {
  if (!f.Posicionate64(pos_postcodes)) return false;
  Lector l(f);
  const int64_t bytes = (int64_t)numero_postcodes * ancho_postcode;
  // The total must stay within what an int can hold, with room for the two zeros added at the end.
  // Slots of width zero are refused if there are codes, because each needs at least its own zero.
  if (numero_postcodes < 0 || (numero_postcodes > 0 && ancho_postcode == 0) || bytes > 0x7ffffff0) return false;
  std::string t;
  if (version >= 6) {
    const int32_t tz = l.I32();
    std::string z;
    if (!l.ok || tz < 0 || !l.Bytes(z, tz)) return false;
    if (!Infla(z, bytes, t)) {
      Error(error, "err7 postcodes");
      return false;
    }
  } else if (!l.Bytes(t, bytes)) {
    return false;
  }
  // Every slot holds its zero.
  for (int i = 0; i < numero_postcodes; i++)
    if (!std::memchr(t.data() + (size_t)i * ancho_postcode, 0, ancho_postcode)) {
      Error(error, "err8 postcodes");
      return false;
    }
  // Texts and area numbers are built in local variables and handed over at the end, so damage
  // found halfway leaves the current tables as they were.
  std::vector<int32_t> a((size_t)numero_postcodes, 0);
  if (version >= 6) {
    const int32_t ts = l.I32();
    std::string s;
    if (!l.ok || ts < 0 || !l.Bytes(s, ts)) return false;
    if (numero_postcodes > 0) {
      // The added zeros give the bit decoder readable bytes behind the last real one.
      s.append(20, '\0');
      try {
        TDecoderPacketBits d(s.data(), (int)s.size());
        TDecoderPacketBits::TSerieRead r{a.data(), numero_postcodes, 0};
        d >> r;
      } catch (const char*) {
        Error(error, "err7 postcodes");
        return false;
      }
    }
  } else {
    if (!l.Hay((int64_t)numero_postcodes * 2)) return false;
    // Older versions store the area in 16 bits and it is read as signed: area 40000 arrives as
    // -25536. That is why the searches by area compare such values as unsigned 16-bit numbers.
    for (int32_t& v : a) v = l.I16();
  }
  if (!l.ok) return false;
  postcodes = t;
  postcodes.append(2, '\0');
  areas_postcodes = a;
  postcodes_leidos = true;
  return true;
}

void TIndiceGeoCodesMPVF::Lee_Zips() {
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  // Below version 4 the block has no postcodes, so there is nothing to load.
  if (postcodes_leidos || !fichero || version < 4) return;
  std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
  const int64_t vuelta = fichero->PosActual64();
  DString e;
  if (!Lee_Postcodes(*fichero, e)) ClearPostcodes();
  fichero->Posicionate64(vuelta);
}

void TIndiceGeoCodesMPVF::ClearPostcodes() {
  areas_halladas.clear();
  if (!fichero) return;
  postcodes.clear();
  postcodes.shrink_to_fit();
  areas_postcodes.clear();
  areas_postcodes.shrink_to_fit();
  postcodes_leidos = false;
}

const char* TIndiceGeoCodesMPVF::BuscaPostCodePorArea(int area, bool& mas) {
  mas = false;
  Lee_Zips();
  if (!postcodes_leidos) return nullptr;
  auto Igual = [&](int i) {
    return version >= 6 ? areas_postcodes[(size_t)i] == area
                        : (uint16_t)areas_postcodes[(size_t)i] == (uint16_t)area;
  };
  for (int i = 0; i < numero_postcodes; i++) {
    if (!Igual(i)) continue;
    // Only the next entry is looked at, so mas is reliable as long as the codes of one area stand
    // together in the table. The pointer returned lasts until ClearPostcodes releases the texts.
    mas = i + 1 < numero_postcodes && Igual(i + 1);
    return postcodes.c_str() + (size_t)i * ancho_postcode;
  }
  return nullptr;
}

// Goes through the whole table and joins the matches with colons, as in "28001:28002". The result
// is empty if there are none or the postcodes cannot be loaded.
DString TIndiceGeoCodesMPVF::BuscaPostCodeListPorArea(int area) {
  Lee_Zips();
  DString t;
  for (int i = 0; postcodes_leidos && i < numero_postcodes; i++) {
    if ((uint16_t)areas_postcodes[(size_t)i] != (uint16_t)area) continue;
    if (t.strlen()) t << ":";
    t << postcodes.c_str() + (size_t)i * ancho_postcode;
  }
  t.SetCodepage(codepage);
  return t;
}

// The code must match byte for byte, and the first match wins. If there is none, area is
// unchanged.
bool TIndiceGeoCodesMPVF::BuscaAreaPorPostCode(const DString& postcode, int& area) {
  Lee_Zips();
  for (int i = 0; postcodes_leidos && i < numero_postcodes; i++)
    if (std::strcmp(postcodes.c_str() + (size_t)i * ancho_postcode, postcode.c_str()) == 0) {
      area = areas_postcodes[(size_t)i];
      return true;
    }
  return false;
}

bool TIndiceGeoCodesMPVF::PostCode_a_Geocode(const DString& postcode, TGeoCode& g) {
  // The areas must be loaded before the names are asked for, or they would come out empty. If the
  // postcode is unknown, g is left as it was.
  Lee_Areas();
  int area = -1;
  if (!BuscaAreaPorPostCode(postcode, area)) return false;
  g.ciudad = GetNombreArea(area);
  g.ciudad.SetCodepage(codepage);
  g.region = GetNameAreaRegions(area);
  return true;
}

// ---- street groups

bool TIndiceGeoCodesMPVF::LoadCache(int grupo, int area, TCalleCMP& calle) {
  calle = TCalleCMP();
  if (grupo < 0 || grupo >= (int)grupos.size()) return false;
  const TGrupoCalles& g = grupos[(size_t)grupo];
  // In full mode the street points straight into the table of all streets and nothing is copied or
  // evicted.
  if (!fichero) {
    if (g.off_datos < 0 || g.tam < 0 || (int64_t)g.off_datos + g.tam > (int64_t)datos_calles.size()) return false;
    calle = TCalleCMP(datos_calles.data() + g.off_datos, g.tam);
    return true;
  }
  if (cache_grupos.size() != grupos.size()) {
    ClearCache();
    cache_grupos.resize(grupos.size());
    uso_grupos.assign(grupos.size(), 0);
  }
  std::vector<uint8_t>& hecho = cache_grupos[(size_t)grupo];
  // A group already in memory is stamped as just used, which keeps it from being the next to go.
  // An empty group needs no reading.
  if (!hecho.empty() || g.tam == 0) {
    uso_grupos[(size_t)grupo] = ++reloj_grupos;
    calle = TCalleCMP(hecho.data(), g.tam);
    return true;
  }
  if (g.tam > tam_datos_calles || g.tam < 0 || g.tam_zip < 0) return false;
  std::vector<uint8_t> datos((size_t)g.tam);
  // The data goes into a local buffer first, so a failed read leaves the cache and its byte count
  // alone.
  if (g.tam_zip > 0) {
    std::vector<uint8_t> z((size_t)g.tam_zip);
    std::lock_guard<std::recursive_mutex> bf(fichero->cerrojo);
    const int64_t vuelta = fichero->PosActual64();
    const bool ok = fichero->Posicionate64(pos_datos_calles + g.off_zip) && Quedan(*fichero) >= g.tam_zip &&
                    fichero->LeeTokenBin(z.data(), g.tam_zip) && Infla(z.data(), g.tam_zip, datos.data(), g.tam);
    fichero->Posicionate64(vuelta);
    if (!ok) return false;
  }
  // The crossings found belong to the streets read before.
  lista_cruces.reset();
  // Room first: the groups used least recently go, never the one asked for.
  while (bytes_cache + g.tam > kCacheCalles) {
    int viejo = -1;
    for (size_t k = 0; k < cache_grupos.size(); k++)
      if (!cache_grupos[k].empty() && (viejo < 0 || uso_grupos[k] < uso_grupos[(size_t)viejo])) viejo = (int)k;
    // With nothing left to evict the group goes in even if it exceeds the limit by itself. Its own
    // slot is still empty at this point, so the loop cannot choose it.
    if (viejo < 0) break;
    bytes_cache -= (int64_t)cache_grupos[(size_t)viejo].size();
    std::vector<uint8_t>().swap(cache_grupos[(size_t)viejo]);
  }
  hecho.swap(datos);
  bytes_cache += (int64_t)hecho.size();
  uso_grupos[(size_t)grupo] = ++reloj_grupos;
  // The street points into the cached group. A later LoadCache may evict that group, so a street
  // must not be kept across calls for other groups.
  calle = TCalleCMP(hecho.data(), g.tam);
  return true;
}

void TIndiceGeoCodesMPVF::ClearCache() {
  // Swapping with an empty vector gives the memory back, which clear alone would not do. In lazy
  // mode the streets obtained so far become invalid.
  std::vector<std::vector<uint8_t>>().swap(cache_grupos);
  uso_grupos.clear();
  bytes_cache = 0;
  lista_cruces.reset();
}

// Walks the group once and keeps what searches need. The street passed in must be the first of the
// group as LoadCache returns it, since the offsets are counted from there.
TIndiceGeoCodesMPVF::TGrupoIndexado& TIndiceGeoCodesMPVF::Indexa_Grupo(int grupo, const TCalleCMP& primera) {
  if (grupos_indexados.size() != grupos.size()) grupos_indexados.resize(grupos.size());
  TGrupoIndexado& g = grupos_indexados[(size_t)grupo];
  if (g.hecho) return g;
  g.hecho = true;
  TCalleCMP c = primera;
  const uint8_t* fin = primera.datos + primera.disponible;
  for (int k = 0; k < grupos[(size_t)grupo].numero; k++) {
    // The walk ends at the first broken record, so there can be fewer offsets than
    // grupos[grupo].numero says.
    if (!c.Valida(version)) break;
    // Offsets are kept instead of pointers because the group may be evicted and loaded again at
    // another address, and the index must still fit.
    g.offsets.push_back((uint32_t)(c.datos - primera.datos));
    g.por_area[c.id8()].push_back(k);
    TGrupoIndexado::TResumen r;
    r.prefix = c.Prefix();
    r.suffix = c.Suffix();
    int bajo = 0, alto = 0;
    c.GetIntervaloNumeracion(bajo, alto, version);
    r.bajo = bajo;
    r.alto = alto;
    r.nombre = (uint32_t)g.nombres_calles.size();
    g.nombres_calles.append(c.Nombre(version));
    g.nombres_calles.push_back('\0');
    g.resumen.push_back(r);
    // The next record begins right behind this one and gets only the bytes that remain, so Valida
    // can stop a length that would leave the group.
    const uint8_t* sig = c.datos + c.Longitud();
    c = TCalleCMP(sig, (int)(fin - sig));
  }
  // The normalised names and their masks are made later, by Nombre_Normalizado, for the streets
  // that are really looked at.
  g.nombres.resize(g.offsets.size());
  g.letras.assign(g.offsets.size(), 0);
  g.pares.assign(g.offsets.size(), 0);
  memoria_nombres += (int64_t)g.offsets.size() * (64 + (int64_t)sizeof(TGrupoIndexado::TResumen)) +
                     (int64_t)g.por_area.size() * 64 + (int64_t)g.nombres_calles.capacity();
  return g;
}

// An empty text means not normalised yet. The index is not checked and must be a valid area.
const std::string& TIndiceGeoCodesMPVF::Nombre_Area_Normalizado(int i) {
  if ((int)areas_normalizadas.size() != numero_areas) areas_normalizadas.assign((size_t)std::max(0, numero_areas), std::string());
  std::string& n = areas_normalizadas[(size_t)i];
  if (n.empty()) n = Normaliza(DString(GetNombreArea(i)), codepage, true).c_str();
  return n;
}

const std::string& TIndiceGeoCodesMPVF::Nombre_Normalizado(TGrupoIndexado& g, int k, const TCalleCMP& calle) {
  std::string& n = g.nombres[(size_t)k];
  if (n.empty()) {
    n = Normaliza(DString(calle.Nombre(version)), codepage, true).c_str();
    memoria_nombres += (int64_t)n.capacity();
    // The masks are filled together with the name, so letras and pares mean nothing for a street
    // until this function has been called for it.
    Mascaras(n.data(), n.size(), g.letras[(size_t)k], g.pares[(size_t)k]);
  }
  return n;
}

// Builds, once per group and area, a sorted list of all the endings of the normalised street
// names, so that the names containing a text can be found by looking up endings that start with
// it. It returns null if the names do not fit the packed form.
const TIndiceGeoCodesMPVF::TSufijos* TIndiceGeoCodesMPVF::Sufijos_Area(TGrupoIndexado& g, uint16_t area,
                                                                       const TCalleCMP& primera,
                                                                       const std::vector<int32_t>& ks) {
  auto hecho = g.sufijos.find(area);
  // A failed attempt is remembered as well, so it is not repeated on each search.
  if (hecho != g.sufijos.end()) return hecho->second.usable ? &hecho->second : nullptr;
  if (memoria_sufijos > kMemoriaSufijos) {
    // Searches in many towns: the suffixes start again from this one.
    for (TGrupoIndexado& otro : grupos_indexados) otro.sufijos.clear();
    // The suffixes of all groups have just been dropped, so their share leaves the general counter
    // too. Pointers returned earlier by this function are no longer valid.
    memoria_nombres -= memoria_sufijos;
    memoria_sufijos = 0;
  }
  TSufijos& s = g.sufijos[area];
  // An ending is packed in 32 bits: 24 for the street and 8 for the offset in its name. Street 3
  // at offset 5 gives 3 * 256 + 5 = 773. More streets or a name over 255 bytes would overflow, so
  // the table is then declared unusable.
  s.usable = ks.size() < (1u << 24);
  for (size_t j = 0; s.usable && j < ks.size(); j++) {
    const uint32_t off = g.offsets[(size_t)ks[j]];
    const std::string& n = Nombre_Normalizado(g, ks[j], TCalleCMP(primera.datos + off, primera.disponible - (int)off));
    if (n.size() > 255) s.usable = false;
    s.inicio.push_back((uint32_t)s.texto.size());
    s.texto.append(n.data(), n.size());
    s.texto.push_back('\0');
    for (size_t o = 0; o < n.size(); o++) s.orden.push_back((uint32_t)(j << 8 | o));
  }
  if (!s.usable) {
    s = TSufijos();
    s.usable = false;
    return nullptr;
  }
  const char* t = s.texto.data();
  const std::vector<uint32_t>& ini = s.inicio;
  // Equal endings are ordered by their packed value, that is by street and then by offset, which
  // makes the order fully determined.
  std::sort(s.orden.begin(), s.orden.end(), [t, &ini](uint32_t a, uint32_t b) {
    const int r = std::strcmp(t + ini[a >> 8] + (a & 255), t + ini[b >> 8] + (b & 255));
    return r != 0 ? r < 0 : a < b;
  });
  // The first four bytes of each ending as one number, high byte first, so most comparisons need
  // no access to the text. "AB" gives 0x41420000. Missing bytes count as zero, which keeps the
  // numbers in the order of the sorted endings.
  s.clave.resize(s.orden.size());
  for (size_t e = 0; e < s.orden.size(); e++) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(t + ini[s.orden[e] >> 8] + (s.orden[e] & 255));
    uint32_t k = 0;
    int b = 0;
    for (; b < 4 && p[b]; b++) k = k << 8 | p[b];
    s.clave[e] = b == 0 ? 0 : k << (8 * (4 - b));
  }
  // Notes how many first bytes of an ending already occur earlier in the same name, so a search
  // can count a street once. In "ANANAS" the ending "ANAS" shares "ANA" with the start, so its
  // value is 3 if the cap allows it. Bit 128 marks an ending that is the whole name.
  s.repite.resize(s.orden.size());
  for (size_t e = 0; e < s.orden.size(); e++) {
    const uint32_t j = s.orden[e] >> 8, o = s.orden[e] & 255;
    const char* n = t + ini[j];
    unsigned comun = 0;
    for (uint32_t antes = 0; antes < o && comun < TSufijos::kRepiteMax; antes++) {
      unsigned l = 0;
      while (l < TSufijos::kRepiteMax && n[o + l] && n[antes + l] == n[o + l]) l++;
      comun = std::max(comun, l);
    }
    s.repite[e] = (uint8_t)(comun | (o == 0 ? 128 : 0));
  }
  // Counting one place higher and then adding up makes the endings that start with byte b run from
  // por_byte[b] to por_byte[b + 1]. For endings starting with A, A and C, entries 65 to 68 are 0,
  // 2, 2 and 3.
  s.por_byte.assign(257, 0);
  for (size_t e = 0; e < s.clave.size(); e++) s.por_byte[(s.clave[e] >> 24) + 1]++;
  for (size_t b = 1; b < 257; b++) s.por_byte[b] += s.por_byte[b - 1];
  const int cp_nombres = codepage ? codepage : DString().GetCodepage();
  for (int b = 1; b < 256; b++) {
    if (s.por_byte[(size_t)b] == s.por_byte[(size_t)b + 1]) continue;
    TSufijos::TUno u;
    u.byte = (uint8_t)b;
    for (uint32_t e = s.por_byte[(size_t)b]; e < s.por_byte[(size_t)b + 1]; e++) {
      // An ending whose first byte occurred earlier in the name is skipped, so each street counts
      // once per byte, at its first occurrence.
      if ((s.repite[e] & 127) >= 1) continue;
      u.n++;
      const uint32_t sig = (s.clave[e] >> 16) & 255;
      if (sig == 0) {
        u.finales++;
        if (s.repite[e] & 128) u.exactas++;
      } else if (cp_nombres == 65001 && sig >= 0x80) {
        u.entera = false;
      } else {
        // The set of following bytes is kept as 64-bit words: byte 65 is bit 1 of word 1.
        u.siguientes[sig >> 6] |= 1ULL << (sig & 63);
      }
    }
    s.unos.push_back(u);
  }
  const int64_t bytes =
      (int64_t)s.texto.size() + 4 * (int64_t)(s.inicio.size() + 2 * s.orden.size() + s.por_byte.size()) +
      (int64_t)s.repite.size() + (int64_t)(s.unos.size() * sizeof(TSufijos::TUno)) + 64;
  // Added to both counters because the clean-up above subtracts memoria_sufijos from
  // memoria_nombres.
  memoria_nombres += bytes;
  memoria_sufijos += bytes;
  return &s;
}

// Makes two 64-bit filters, one of bytes and one of neighbouring pairs. "AB" sets bits 1 and 2 in
// letras, and bit (65 * 37 + 66) & 63 = 39 in pares. Different bytes can share a bit, so a set bit
// proves nothing, but a clear one proves that the byte or pair is absent.
void TIndiceGeoCodesMPVF::Mascaras(const char* s, size_t n, uint64_t& letras, uint64_t& pares) {
  letras = pares = 0;
  for (size_t i = 0; i < n; i++) {
    const unsigned b = (unsigned char)s[i];
    letras |= 1ULL << (b & 63);
    if (i + 1 < n) pares |= 1ULL << ((b * 37u + (unsigned char)s[i + 1]) & 63);
  }
}

void TIndiceGeoCodesMPVF::ClearGeocodeCache() {
  // The lock keeps the loaders on demand out while the tables go. In full mode the areas,
  // postcodes and street-type words stay, as they could not be read again.
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  ClearCache();
  grupos_indexados.clear();
  memoria_nombres = 0;
  memoria_sufijos = 0;
  ClearAreas();
  UnloadPrefixesSuffixes();
  ClearPostcodes();
}

// Visits the streets of the groups that may contain an area until visita returns true. The groups
// must be sorted by id8. A visited group can also hold streets of neighbouring areas, so visita
// has to check the area itself.
template <class F>
bool TIndiceGeoCodesMPVF::Recorre_Calles(int area, F visita) {
  const int n = (int)grupos.size();
  for (int g = 0; g < n; g++) {
    if (grupos[(size_t)g].id8() > area) break;
    // A group is skipped only if the next one still starts below the area. With groups starting at
    // 5, 9, 9 and 14 and area 9, the first is visited too, because its last streets may already
    // belong to 9; the fourth ends the loop.
    if (g + 1 < n && grupos[(size_t)g + 1].id8() < area) continue;
    TCalleCMP c;
    if (!LoadCache(g, area, c)) continue;
    const uint8_t* fin = c.datos + c.disponible;
    for (int k = 0; k < grupos[(size_t)g].numero; k++) {
      // A broken record ends the walk through this group, and the next group is still tried.
      if (!c.Valida(version)) break;
      if (visita(static_cast<const TCalleCMP&>(c))) return true;
      const uint8_t* sig = c.datos + c.Longitud();
      c = TCalleCMP(sig, (int)(fin - sig));
    }
  }
  return false;
}

// The street returned points into the group data, so in lazy mode it must be used before other
// groups are loaded. If the segment is not found the cache is emptied and the street returned has
// no data.
TCalleCMP TIndiceGeoCodesMPVF::Busca_Calle_por_Idtramo(int area, int tramo, TTramoCalle_v2* segmento) {
  TCalleCMP hallada;
  if (Recorre_Calles(area, [&](const TCalleCMP& c) {
        if (c.id8() != (uint16_t)area || c.Busca_Tramo_por_Idtramo(tramo, version, segmento) < 0) return false;
        hallada = c;
        return true;
      }))
    return hallada;
  ClearCache();
  return TCalleCMP();
}

int TIndiceGeoCodesMPVF::Cuenta_Calles(int area) {
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  // Without an area the answer is the total from the header, and no group is loaded.
  if (area <= 0) return numero_calles;
  int cuenta = 0;
  Recorre_Calles(area, [&](const TCalleCMP& c) {
    if (c.id8() == (uint16_t)area) cuenta++;
    return false;
  });
  return cuenta;
}

// ---- reading the block

bool TIndiceGeoCodesMPVF::Lee_Grupos_Datos(TFicheroQRB& f, DString& error) {
  Lector l(f);
  if (!l.Hay((int64_t)numero_grupos * 36)) return false;
  grupos.assign((size_t)numero_grupos, TGrupoCalles());
  for (TGrupoCalles& g : grupos) {
    for (uint16_t& k : g.key) k = l.U16();
    l.Bytes(g.nombre, 8);
    g.nombre[7] = 0;
    g.off_datos = l.I32();
    g.off_zip = l.I32();
    g.tam = l.I32();
    g.tam_zip = l.I32();
    g.numero = l.I32();
  }
  if (!l.ok) return false;
  while (!grupos.empty() && grupos.back().EsNulo()) grupos.pop_back();
  // Blank entries at the end have been dropped, but the street data still begins behind the whole
  // stored table, so its position is taken from the file and not from the new count.
  numero_grupos = (int)grupos.size();
  pos_datos_calles = f.PosActual64();
  // Finds the farthest end of the compressed groups, so that the file can be left right behind the
  // block without reading the data.
  int64_t fin = 0;
  for (const TGrupoCalles& g : grupos) {
    if (g.off_datos < 0 || g.tam < 0 || g.tam_zip < 0 || g.off_zip < 0 || g.numero < 0 ||
        (int64_t)g.off_datos + g.tam > tam_datos_calles || g.off_zip + (int64_t)g.tam_zip > Quedan(f) ||
        (int64_t)g.tam > (int64_t)g.tam_zip * kFactorZip + 64) {
      Error(error, "err8 groups");
      return false;
    }
    if (g.tam_zip > 0) fin = std::max<int64_t>(fin, (int64_t)g.off_zip + g.tam_zip);
  }
  // Lazy mode stops after the checks. It is recognised by fichero, so Lee_Fitx2 must set that
  // before calling.
  if (fichero) return f.Posicionate64(pos_datos_calles + fin);
  datos_calles.assign((size_t)tam_datos_calles, 0);
  int64_t salida = 0;
  std::string z;
  // The groups are inflated one behind the other in table order, while LoadCache finds them by
  // off_datos, so the table must list them in that same order and without gaps.
  for (const TGrupoCalles& g : grupos) {
    if (g.tam_zip <= 0) continue;
    if (!f.Posicionate64(pos_datos_calles + g.off_zip) || !l.Bytes(z, g.tam_zip) || salida + g.tam > tam_datos_calles ||
        !Infla(reinterpret_cast<const uint8_t*>(z.data()), g.tam_zip, datos_calles.data() + salida, g.tam)) {
      Error(error, "err6");
      return false;
    }
    salida += g.tam;
  }
  return f.Posicionate64(pos_datos_calles + fin);
}

bool TIndiceGeoCodesMPVF::Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, DString& error) {
  // The lock is recursive, so the steps below may take it again. It is held for the whole read
  // because they depend on the file position.
  std::lock_guard<std::recursive_mutex> bf(f.cerrojo);
  DString e;
  if (Lee_Fitx2(f, lazy, datum, e)) return true;
  // A half-read index answers nothing.
  fichero = nullptr;
  // With the counts at zero the accessors reject any index, whatever the failed read had already
  // stored.
  numero_areas = numero_calles = numero_grupos = numero_postcodes = 0;
  areas1.clear();
  areas2.clear();
  grupos.clear();
  datos_calles.clear();
  areas_leidas = postcodes_leidos = false;
  // A short read fails without a text of its own and is reported as "err1".
  error << (e.strlen() ? e.c_str() : "err1");
  return false;
}

bool TIndiceGeoCodesMPVF::Lee_Fitx2(TFicheroThreaded& f, bool lazy, int, DString& error) {
  areas_halladas.clear();
  posicion = f.PosActual64();
  fichero = nullptr;
  Lector l(f);
  auto Corto = [&]() { return false; };
  version = l.I32();
  if (!l.ok) return Corto();
  if (version >= 9 || version < 1) {
    DString t("err2 ");
    t << version << "," << 8;
    Error(error, t.c_str());
    return false;
  }
  codificacion = version >= 2 ? l.I32() : 1;
  tam_registro = l.U32();
  tam_grupo = l.U32();
  tam_area = l.U32();
  if (!l.ok) return Corto();
  if (tam_grupo != 36) {
    Error(error, "err3");
    return false;
  }
  // The records are read at their fixed sizes: any other size cannot be this format.
  if (tam_area != (version >= 4 ? 16u : 100u)) {
    Error(error, "err4");
    return false;
  }
  if (l.U8() != 4) {
    if (!l.ok) return Corto();
    Error(error, "err5");
    return false;
  }
  l.Salta(4);
  numero_prefixes = l.I32();
  numero_suffixes = version >= 3 ? l.I32() : 0;
  numero_areas = l.I32();
  numero_calles = l.I32();
  numero_grupos = l.I32();
  tam_datos_calles = l.I32();
  if (!l.ok) return Corto();
  // The counts are compared with the bytes left in the file before any table is sized. The street
  // data is compressed, so its full size may exceed the rest of the file by the largest zlib
  // factor.
  const int64_t resto = Quedan(f);
  if (numero_prefixes < 0 || numero_suffixes < 0 || numero_areas < 0 || numero_calles < 0 || numero_grupos < 0 ||
      tam_datos_calles < 0 || numero_prefixes > resto || numero_suffixes > resto ||
      (int64_t)numero_areas * tam_area > resto || (int64_t)numero_grupos * 36 > resto ||
      (int64_t)tam_datos_calles > resto * kFactorZip + 64) {
    Error(error, "err8 counts");
    return false;
  }
  Alloca_Tablas(lazy);
  // Every part is read once here, so that a damaged block fails now; lazy mode then lets go of
  // what it loads on demand.
  pos_prefixes = f.PosActual64();
  if (!Lee_Prefixes(f, error)) return false;
  tam_nombres = 0;
  if (version >= 4) {
    tam_nombres = l.I32();
    const float w = l.F32(), s = l.F32(), e = l.F32(), n = l.F32();
    rect_main.extremo_sw = vector2Df{w, s};
    rect_main.extremo_ne = vector2Df{e, n};
    if (!l.ok || tam_nombres < 0 || (version <= 5 && tam_nombres > Quedan(f))) return Corto();
  }
  pos_areas = f.PosActual64();
  if (!Lee_Areas_2(f, error)) return false;
  if (version >= 5) {
    // The stored number is the absolute end position of the area tree, not its length. It must
    // leave at least 4 bytes and lie inside the file. The bytes are kept only in full mode, and
    // the seek to the end works for both.
    const int32_t fin = l.I32();
    pos_arbol_areas = f.PosActual64();
    if (!l.ok || fin < pos_arbol_areas + 4 || fin - pos_arbol_areas > Quedan(f)) return Corto();
    tam_arbol_areas = (int32_t)(fin - pos_arbol_areas);
    arbol_areas_memoria.clear();
    if (!lazy && !l.Bytes(arbol_areas_memoria, tam_arbol_areas)) return Corto();
    if (!f.Posicionate64(fin)) return Corto();
  }
  if (version >= 4) {
    numero_postcodes = l.I32();
    ancho_postcode = l.U32();
    pos_postcodes = f.PosActual64();
    if (!l.ok || numero_postcodes < 0 || ancho_postcode > 0xffff) return Corto();
    if (!Lee_Postcodes(f, error)) return false;
    const int16_t n = l.I16();
    if (!l.ok || n < 0 || !l.Hay((int64_t)n * 2)) return Corto();
    teclado.clear();
    for (int i = 0; i < n; i++) {
      const uint16_t u = l.U16();
      // Zeros are dropped, so the terminator that Guarda_Fitx adds does not become part of the
      // keyboard.
      if (u) teclado.push_back((wchar_t)u);
    }
  }
  // Must be set before the groups are read and before the clean-up below, because all of them tell
  // the two modes apart by this pointer.
  fichero = lazy ? &f : nullptr;
  if (!Lee_Grupos_Datos(f, error)) return false;
  busqueda_avanzada = version >= 4 && numero_calles > 0 ? 1 : 0;
  estado_prefixes = lazy ? 1 : -1;
  // The state was set to 1 just above so that the unload takes effect and goes back to 0. The
  // positions found during the read remain, and the loaders on demand use them.
  if (lazy) {
    UnloadPrefixesSuffixes();
    ClearAreas();
    ClearPostcodes();
  }
  longitud = f.PosActual64() - posicion;
  return true;
}

// ---- writing the block

bool TIndiceGeoCodesMPVF::Guarda_Fitx(TFicheroQRB& f, int codigo, TNodoStatsMPVF* stats, TMonitorProc* monitor,
                                      DString& error) {
  // The errors thrown below are turned into a message and a false result. What had been written by
  // then stays in the file.
  try {
    const int64_t inicio = f.PosActual64();
    if (version < 1 || version > 8) throw "Unknown version of the geocodes index";
    // The counts of the header are taken from the tables themselves, so they match what is written
    // below. The number of streets is the exception: it must already be right.
    tam_area = version >= 4 ? 16 : 100;
    numero_areas = (int)(version >= 4 ? areas2.size() : areas1.size());
    numero_prefixes = (int)prefixes.size();
    numero_suffixes = version >= 3 ? (int)suffixes.size() : 0;
    numero_grupos = (int)grupos.size();
    tam_datos_calles = (int)datos_calles.size();
    {
      Seccion s(stats, "Head", f);
      f << (int)version;
      if (version >= 2) {
        f << (int)codigo;
        codificacion = codigo;
      }
      f << (unsigned int)16 << (unsigned int)36 << (unsigned int)tam_area;
      f << (unsigned char)4;
      f << (int)0;
      f << (int)numero_prefixes;
      if (version >= 3) f << (int)numero_suffixes;
      f << (int)numero_areas << (int)numero_calles << (int)numero_grupos << (int)tam_datos_calles;
    }
    {
      Seccion s(stats, "Prefixes", f);
      GuardaVectorStrings(prefixes, f);
    }
    if (version >= 3) {
      Seccion s(stats, "Suffixes", f);
      GuardaVectorStrings(suffixes, f);
    }
    {
      Seccion s(stats, "Areas", f);
      std::string z;
      if (version >= 4) {
        Seccion h(s.n, "Head", f);
        tam_nombres = (int)nombres.size();
        f << (int)tam_nombres << rect_main.extremo_sw.x << rect_main.extremo_sw.y << rect_main.extremo_ne.x
          << rect_main.extremo_ne.y;
        if (version >= 6) {
          // Compressed here, ahead of its place, because its size has to be written before the
          // area records.
          z = Desinfla(nombres.data(), (int)nombres.size());
          f << (int)z.size();
        }
      }
      {
        Seccion d(s.n, "Data", f);
        std::string b;
        if (version < 4) {
          for (const TAreaAdmin_CMP_v1& a : areas1) {
            b.append(a.nombre, 80);
            Pon16(b, (uint16_t)a.nivel);
            Pon16(b, a.padre);
            for (float r : a.rect) {
              uint32_t u;
              // The bits of the float are copied as they are, so the value read back is identical.
              std::memcpy(&u, &r, 4);
              Pon32(b, (int32_t)u);
            }
          }
        } else {
          for (const TAreaAdmin_CMP_v2& a : areas2) {
            Pon32(b, (int32_t)a.nombre);
            b.push_back((char)a.nivel);
            b.push_back((char)a.flags);
            Pon16(b, a.padre);
            for (uint16_t r : a.rect) Pon16(b, r);
          }
        }
        Pon_Bytes(f, b);
      }
      if (version >= 4) {
        Seccion nm(s.n, "Names", f);
        Pon_Bytes(f, version >= 6 ? z : nombres);
      }
    }
    if (version >= 5) {
      // The end of the tree is not known yet, so a zero holds its place and is overwritten once
      // the tree is written. The reader uses this number to jump over the tree.
      const int64_t hueco = f.PosActual64();
      f << (int)0;
      {
        Seccion s(stats, "IndexAreas", f);
        arbol_areas.buildBalancedTree();
        arbol_areas.Serialize(f, version > 6);
      }
      const int64_t fin = f.PosActual64();
      if (fin > 0x7fffffff) throw "Size error, gaurdando ternary tree";
      tam_arbol_areas = (int32_t)(fin - hueco - 4);
      f.Posicionate64(hueco);
      f << (int)fin;
      f.Posicionate64(fin);
    }
    if (version >= 4) {
      Seccion s(stats, "Postcodes", f);
      numero_postcodes = (int)areas_postcodes.size();
      const size_t bytes = (size_t)numero_postcodes * ancho_postcode;
      // The two spare zeros kept in memory are not written, and a table that is too short is
      // filled with zeros up to the size the header announces.
      std::string t = postcodes.substr(0, std::min(bytes, postcodes.size()));
      t.resize(bytes, '\0');
      {
        Seccion h(s.n, "Head", f);
        f << (int)numero_postcodes << (unsigned int)ancho_postcode;
      }
      {
        Seccion st(s.n, "String", f);
        if (version >= 6) {
          const std::string z = Desinfla(t.data(), (int)t.size());
          f << (int)z.size();
          Pon_Bytes(f, z);
        } else {
          Pon_Bytes(f, t);
        }
      }
      {
        Seccion d(s.n, "Data", f);
        if (version >= 6) {
          TEncoderPacketBits e;
          e.InitDynamic(64000);
          if (numero_postcodes > 0) {
            TEncoderPacketBits::TSerie serie(numero_postcodes, 20, false);
            for (int32_t a : areas_postcodes) serie << a;
            serie.SaveToPacketBits(e);
            if (d.n) serie.SetStats(*d.n, "SeriePostcodeAreas");
          }
          const int n = e.TotalSizeBytes();
          f << (int)n;
          if (n) f.PonTokenBin(e.Buffer(), n);
        } else {
          for (int32_t a : areas_postcodes) f << (short)a;
        }
      }
    }
    if (version >= 4) {
      Seccion k(stats, "Keyboard", f);
      if (teclado.empty()) {
        f << (short)0;
      } else {
        if (teclado.size() + 1 > 32767) throw "Keyboard text too long";
        // The count includes the closing zero, so a keyboard of 30 characters is stored as 31
        // values. An empty one is just a count of 0.
        f << (short)(teclado.size() + 1);
        // Values are stored in 16 bits, so a character beyond that range becomes a question mark.
        for (wchar_t c : teclado) f << (unsigned short)(c <= 0xFFFF ? c : '?');
        f << (unsigned short)0;
      }
    }
    const int64_t pos_grupos = f.PosActual64();
    // The table is written twice. The first time it only takes up its room, since the compressed
    // sizes and positions are set while the streets are written; the second time it goes over the
    // same bytes with the final values.
    auto Tabla = [&]() {
      std::string b;
      for (const TGrupoCalles& g : grupos) {
        for (uint16_t k : g.key) Pon16(b, k);
        b.append(g.nombre, 8);
        Pon32(b, g.off_datos);
        Pon32(b, g.off_zip);
        Pon32(b, g.tam);
        Pon32(b, g.tam_zip);
        Pon32(b, g.numero);
      }
      return b;
    };
    {
      Seccion s(stats, "StreetIndex", f);
      Pon_Bytes(f, Tabla());
    }
    {
      Seccion s(stats, "Streets", f);
      if (monitor) monitor->Start(numero_grupos);
      int64_t off = 0;
      for (TGrupoCalles& g : grupos) {
        // Reset before the test, so an empty group gets size 0 and not that of an earlier save,
        // and its position is where the next data begins.
        g.tam_zip = 0;
        g.off_zip = (int32_t)off;
        if (g.numero > 0 && g.tam > 0) {
          if (g.off_datos < 0 || (int64_t)g.off_datos + g.tam > (int64_t)datos_calles.size())
            throw "Wrong street group";
          const std::string z = Desinfla(datos_calles.data() + g.off_datos, g.tam);
          g.tam_zip = (int32_t)z.size();
          Pon_Bytes(f, z);
          off += (int64_t)z.size();
          // Positions are kept in signed 32-bit fields, so the compressed streets together may not
          // pass 0x7fffffff bytes.
          if (off > 0x7fffffff) throw "The streets of the geocodes index are too large";
        }
        if (monitor) monitor->Incre();
      }
    }
    const int64_t fin = f.PosActual64();
    f.Posicionate64(pos_grupos);
    Pon_Bytes(f, Tabla());
    // Returns to the end after rewriting the table, so whatever the caller writes next does not
    // fall on top of the streets.
    f.Posicionate64(fin);
    tam_bloque = fin - inicio;
    return true;
  } catch (const char* t) {
    error = t;
  } catch (const DString& t) {
    error = t;
  } catch (const std::bad_alloc&) {
    error = "Sin memoria disponible";
  }
  return false;
}
