/*
 * Writes and reads integers packed into bit fields, and codes whole series with the algorithm that
 * takes the fewest bytes. A TSerie collects its values, then tries algorithms 0 to 5 on a scratch
 * encoder, fixing widths with SetAlgorithIniData, writing with SaveToPacketBits2 and reading back
 * through a TDecoderPacketBits before a candidate may win. The winner is written to the caller's
 * encoder and the values are released. The stream carries neither the count nor the sign of a
 * series, so the reader must be given both. Writer and reader mirror each other field by field, so
 * a change of order, width or limit on one side needs the same change on the other.
 */
#include "ModulosComunes/codecs/packet_bits.h"

#include <cstddef>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

// Fields are built in 32-bit words and copied to memory as they are; just on a little-endian
// machine does bit k of the stream then land in byte k / 8.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stream's words are little-endian");

namespace {

const char* const ERROR_MAL_FORMATEADA = "Serie mal formateada";
const char* const ERROR_CODIGO = "Codigo invalido";
const char* const ERROR_ALGO5 = "Algo 5 Buffer Overflow";
const char* const ERROR_ALGORITMO = "Undefined algorithm";
const char* const ERROR_ESCRITURA = "Error writing packet bits serial";
const char* const ERROR_SIN_ALGORITMO = "Error writing packet bits serial. No algorithm found";
const char* const ERROR_NEGATIVO = "Error, negative value for not signed serie";

// Words of an LZW dictionary may not pass this many symbols.
const int MAX_PALABRA_LZW = 500;

// Low-n-bits masks and sign-extension masks, n = 0..32.
struct TMascaras {
  uint32_t bajos[33];
  uint32_t signo[33];
  TMascaras() {
    for (int n = 0; n <= 32; n++) {
      bajos[n] = n == 32 ? 0xFFFFFFFFu : (uint32_t)((1ull << n) - 1);
      // Sets bit n - 1 and all above it: for n = 4 the mask is 0xFFFFFFF8, so the raw field 1010
      // becomes 0xFFFFFFFA, which is -6. Widths 0 and 1 are handled apart because n = 0 would
      // shift by -1.
      signo[n] = n <= 1 ? 0xFFFFFFFFu : (uint32_t)(0xFFFFFFFFull << (n - 1));
    }
  }
};
const TMascaras mascaras;

// Counts the bits up to the highest one set: 0 gives 0, 1 gives 1, 8 gives 4.
int BitLen(uint64_t x) {
  int n = 0;
  while (x) {
    n++;
    x >>= 1;
  }
  return n;
}

// Callers widen int values and differences to 64 bits first, so even -2^31 can be negated.
int64_t Abs64(int64_t x) { return x < 0 ? -x : x; }

std::atomic<void (*)(const char*)> registro{nullptr};

void RegistraError(const char* texto) {
  // One load serves both the test and the call, so a hook cleared meanwhile by another thread
  // cannot turn into a null call.
  if (auto r = registro.load()) r(texto);
}

// Two's-complement sums: corrupt streams must wrap, not overflow.
inline int Suma(int a, int b) { return (int)((uint32_t)a + (uint32_t)b); }
// Keeps the low 32 bits of b, which lets LZW codes above the int range be added with the same
// wrapping as int values.
inline int Suma64(int a, int64_t b) { return (int)((uint32_t)a + (uint32_t)(uint64_t)b); }

}  // namespace

void Enlaza_Registro_PacketBits(void (*registra)(const char* texto)) { registro.store(registra); }
void Enlaza_Codecs(const TEnlacesCodecs& e) { Enlaza_Registro_PacketBits(e.registro_packet_bits); }
bool Codecs_Enlazados() { return registro.load() != nullptr; }

// =============================================================================================
// Writer

TEncoderPacketBits::~TEncoderPacketBits() { Libera(); }

// Frees the buffer when it is owned; one given through SetBuffer is just let go. The length and
// the growth step stay as they were, so callers set those they rely on.
void TEncoderPacketBits::Libera() {
  if (propio) std::free(inicio);
  inicio = actual = nullptr;
  bit = 0;
  propio = 0;
  capacidad = 0;
}

void TEncoderPacketBits::Alloc(int size) {
  Libera();
  if (size < 0) size = 0;
  // Rounds to whole words with at least one spare byte: 5 gives 8, but 8 gives 12. The memory must
  // start zeroed because fields are ORed in.
  int bytes = (size + 4) / 4 * 4;
  inicio = static_cast<unsigned int*>(std::calloc((size_t)bytes, 1));
  if (!inicio) throw std::bad_alloc();
  actual = inicio;
  propio = 1;
  capacidad = bytes;
  incremento = 0;  // a fixed buffer: the caller sized it
}

void TEncoderPacketBits::InitDynamic(int size) {
  Libera();
  if (size < 8) size = 8;
  int bytes = (size + 3) / 4 * 4;
  inicio = static_cast<unsigned int*>(std::calloc((size_t)bytes, 1));
  if (!inicio) throw std::bad_alloc();
  actual = inicio;
  propio = 1;
  capacidad = bytes;
  // The length keeps the size asked for while the capacity is rounded up to words: 10 gives a
  // length of 10 and a capacity of 12.
  longitud = size;
  incremento = size;
}

void TEncoderPacketBits::SetBuffer(void* buffer, int size) {
  Libera();
  inicio = actual = static_cast<unsigned int*>(buffer);
  // A null buffer or a size of zero or less leaves capacity 0, so the first field written throws.
  // Room is counted in whole words: a buffer of 6 bytes takes 32 bits.
  capacidad = buffer && size > 0 ? size : 0;
  longitud = capacidad;
  incremento = 0;
}

void* TEncoderPacketBits::EndDynamic(int& size) {
  // The size is taken before the pointers are cleared. Dropping ownership keeps the destructor
  // from freeing what the caller now holds.
  size = TotalSizeBytes();
  void* b = inicio;
  inicio = actual = nullptr;
  bit = 0;
  propio = 0;
  capacidad = longitud = incremento = 0;
  return b;
}

// Moves the stream to a larger zeroed block. The current position is carried over as a word index,
// since the old pointers die with the old block, and the new block is owned even if the old one
// was the caller's.
void TEncoderPacketBits::Realloca() {
  int nueva = longitud + incremento;
  int bytes = (nueva + 3) / 4 * 4;
  // A length that lags behind the capacity must not shrink the block, or the copy below would run
  // past its end.
  if (bytes < capacidad) bytes = capacidad;
  unsigned int* b = static_cast<unsigned int*>(std::calloc((size_t)bytes, 1));
  if (!b) throw std::bad_alloc();
  std::ptrdiff_t palabra = actual - inicio;
  if (inicio) std::memcpy(b, inicio, (size_t)capacidad);
  if (propio) std::free(inicio);
  inicio = b;
  actual = b + palabra;
  propio = 1;
  capacidad = bytes;
  longitud = nueva;
}

// Makes room for a field of n bits at the current position.
void TEncoderPacketBits::AseguraSitio(int n) {
  // Counts the words from the current one that the field touches: at bit 30 a field of 5 bits
  // needs (30 + 5 + 31) / 32 = 2 words, while a field ending exactly at bit 32 needs one.
  int64_t necesarios = 4 * ((int64_t)(actual - inicio) + (bit + n + 31) / 32);
  while (necesarios > capacidad) {
    // A fixed buffer has a growth step of 0, so it throws here before anything is written.
    if (!inicio || incremento <= 0) throw ERROR_ESCRITURA;
    Realloca();
  }
}

// ORs the field in, so the target bits must be zero already; bitpos must be 0 to 31 and n at most
// 32, the last index of the masks. Example: 22 (10110) in 5 bits at bit 30 puts its low bits 10 in
// bits 30 and 31, then 101 at the start of the next word, leaving bitpos at 3.
void TEncoderPacketBits::CodificaBits(unsigned int** word, int& bitpos, int value, int n) {
  if (n <= 0) return;
  uint64_t v = (uint32_t)value & mascaras.bajos[n];
  unsigned int* w = *word;
  uint32_t a;
  std::memcpy(&a, w, 4);
  a |= (uint32_t)(v << bitpos);
  std::memcpy(w, &a, 4);
  // The next word is touched just when the field crosses into it. That takes a bitpos of at least
  // 1, so the shift by 32 - bitpos stays below 32.
  if (bitpos + n > 32) {
    std::memcpy(&a, w + 1, 4);
    a |= (uint32_t)(v >> (32 - bitpos));
    std::memcpy(w + 1, &a, 4);
  }
  bitpos += n;
  if (bitpos >= 32) {
    bitpos -= 32;
    (*word)++;
  }
}

void TEncoderPacketBits::CodificaBits2(int value, int n, bool sign) {
  if (n <= 0) return;
  // Checked before the mask table is indexed with n.
  if (n > 32) throw ERROR_ESCRITURA;
  AseguraSitio(n);
  CodificaBits(&actual, bit, value, n);
  // A growing buffer is enlarged early, once the current word comes within 64 bytes of its length.
  // With small steps the first fields therefore grow it repeatedly.
  if (incremento && 4 * (int64_t)(actual - inicio) >= (int64_t)longitud - 64) Realloca();
}

// A byte begun counts as a whole one: two full words and 3 bits give 9.
int TEncoderPacketBits::TotalSizeBytes() const { return (int)(4 * (actual - inicio)) + (bit + 7) / 8; }

// Bits of the magnitude, plus one for the sign when the value is negative or the field is signed:
// 5 unsigned needs 3, -5 needs 4, and 0 needs none.
int TEncoderPacketBits::CalcBitsDelta(int value, bool sign) {
  if (value == 0) return 0;
  return BitLen((uint64_t)Abs64(value)) + ((value < 0 || sign) ? 1 : 0);
}

void TEncoderPacketBits::CodificaShort4o20(unsigned short value) {
  if (value < 8) {
    CodificaBits2(value, 4, false);
    return;
  }
  int w = BitLen(value);
  if (w > 15) throw ERROR_ESCRITURA;  // the 4-bit width tops at 15
  // A first field below 8 is read as the value itself, so widths start at 8: 9 is written as width
  // 8 and then 9 in eight bits, 12 bits in all.
  if (w < 8) w = 8;
  CodificaBits2(w, 4, false);
  CodificaBits2(value, w, false);
}

// Codes 0 and 1 stand for steps of +1 and -1, code 2 for a 12-bit signed difference and code 3 for
// the value itself. From 1000 to 3000 the difference 2000 takes 14 bits; from 1000 to 3048 it is
// 2048, so the value goes out in 26. Bits of the value above the 24th are dropped.
void TEncoderPacketBits::Codifica2o24dif(int value, int previous) {
  int64_t d = (int64_t)value - previous;
  if (d == 1) {
    CodificaBits2(0, 2, false);
  } else if (d == -1) {
    CodificaBits2(1, 2, false);
  } else if (Abs64(d) < 2048) {
    CodificaBits2(2, 2, false);
    CodificaBits2((int)d, 12, true);
  } else {
    CodificaBits2(3, 2, false);
    CodificaBits2(value, 24, false);
  }
}

// Writing releases the values of the series, so putting the same non-empty series out a second
// time throws.
TEncoderPacketBits& TEncoderPacketBits::operator<<(TSerie& serie) {
  serie.SaveToPacketBits(*this);
  return *this;
}

// =============================================================================================
// Reader

void TDecoderPacketBits::Set(const void* buffer, int size) {
  inicio = static_cast<const unsigned char*>(buffer);
  pos = 0;
  // A null buffer or a size of zero or less gives a limit of 0, so reading a field of one bit or
  // more throws.
  limite = buffer && size > 0 ? 8 * (int64_t)size : 0;
}

// Word i of the buffer; bytes past the end read as 0 (only ever the unused tail of a field).
uint32_t TDecoderPacketBits::Palabra(int64_t indice) const {
  int64_t off = 4 * indice, tam = limite / 8;
  uint32_t w = 0;
  if (off + 4 <= tam) {
    std::memcpy(&w, inicio + off, 4);
  } else {
    // Builds the last, incomplete word byte by byte: in a buffer of 6 bytes, word 1 takes bytes 4
    // and 5 and its upper half is 0.
    for (int b = 0; b < 4 && off + b < tam; b++) w |= (uint32_t)inicio[off + b] << (8 * b);
  }
  return w;
}

int TDecoderPacketBits::DecodificaBits(int n, bool sign) {
  if (n <= 0) return 0;
  // Tested before the position moves, so a field that is refused leaves the reader where it was.
  if (n > 32 || pos + n > limite) throw ERROR_MAL_FORMATEADA;
  int64_t w = pos >> 5;
  int b = (int)(pos & 31);
  uint64_t v = Palabra(w) >> b;
  // A field that crosses words starts at bit 1 or later, which keeps this shift below 32.
  if (b + n > 32) v |= (uint64_t)Palabra(w + 1) << (32 - b);
  uint32_t r = (uint32_t)v & mascaras.bajos[n];
  if (sign && ((r >> (n - 1)) & 1)) r |= mascaras.signo[n];
  pos += n;
  return (int)r;
}

int TDecoderPacketBits::DecodificaShort4o20() {
  int c = DecodificaBits(4, false);
  // A first field of 8 to 15 is the width of the value that follows.
  if (c < 8) return c;
  return DecodificaBits(c, false);
}

int TDecoderPacketBits::Decodifica2o24dif(int previous) {
  switch (DecodificaBits(2, false)) {
    case 0:
      return Suma(previous, 1);
    case 1:
      return Suma(previous, -1);
    case 2:
      return Suma(previous, DecodificaBits(12, true));
    default:
      return DecodificaBits(24, false);
  }
}

// Reads the header (3 bits of algorithm, E - 1 in 5 bits, a flag, and B - 1 in 5 bits if the flag
// is set), then the data of that algorithm. E is the width of the elements and B that of whole
// values. An empty destination reads nothing, not even the header.
TDecoderPacketBits& TDecoderPacketBits::operator>>(TSerieRead& s) {
  const int n = s.n;
  if (n <= 0 || !s.vec) return *this;
  int* vec = s.vec;
  const bool sg = s.signo != 0;
  int algoritmo = DecodificaBits(3, false);
  int E = DecodificaBits(5, false) + 1;
  // A clear flag means B equals E. The header takes 9 bits in that case, 14 otherwise.
  int B = DecodificaBits(1, false) ? DecodificaBits(5, false) + 1 : E;
  switch (algoritmo) {
    case 0: {
      int base = DecodificaBits(B, sg);
      for (int i = 0; i < n; i++) vec[i] = Suma(base, DecodificaBits(E, sg));
      break;
    }
    case 1:
    case 4: {
      bool sd = DecodificaBits(1, false) != 0;
      bool largos = DecodificaBits(1, false) != 0;
      int L = largos ? DecodificaBits(6, false) : 0;
      // The 6-bit field can say up to 63, but no field is wider than 32 bits.
      if (L > 32) throw ERROR_MAL_FORMATEADA;
      vec[0] = DecodificaBits(B, sg);
      // Escape value of algorithm 4, compared on the raw E bits.
      uint32_t X = sd ? (uint32_t)((1ull << (E - 1)) - 1) : mascaras.bajos[E];
      for (int i = 1; i < n; i++) {
        int d;
        if (algoritmo == 1) {
          int w = E;
          // With two widths in use, a leading 1 announces the short width E and a 0 the long width
          // L; without them there is no flag.
          if (largos && !DecodificaBits(1, false)) w = L;
          d = DecodificaBits(w, sd);
        } else {
          d = DecodificaBits(E, sd);
          // When long widths are off L is 0, so a raw field equal to the escape reads as a
          // difference of 0.
          if (((uint32_t)d & mascaras.bajos[E]) == X) d = DecodificaBits(L, sd);
        }
        vec[i] = Suma(vec[i - 1], d);
      }
      break;
    }
    case 2: {
      int base = DecodificaBits(B, sg);
      int hechos = 0;
      while (hechos < n) {
        bool repite = DecodificaBits(1, false) != 0;
        int k = DecodificaBits(3, false);
        int cuenta = k == 7 ? DecodificaBits(12, false) + 1 : k + 1;
        // Keeps a corrupt count from writing past the caller's array.
        if (cuenta > n - hechos) throw ERROR_MAL_FORMATEADA;
        if (repite) {
          int v = Suma(base, DecodificaBits(E, sg));
          for (int i = 0; i < cuenta; i++) vec[hechos++] = v;
        } else {
          for (int i = 0; i < cuenta; i++) vec[hechos++] = Suma(base, DecodificaBits(E, sg));
        }
      }
      break;
    }
    case 3: {
      int centro = DecodificaBits(B, sg);
      // Offsets from the centre fall on both sides, so they are signed whatever the sign of the
      // series.
      for (int i = 0; i < n; i++) vec[i] = Suma(centro, DecodificaBits(E, true));
      break;
    }
    case 5:
      LeeLZW(s, E, B);
      break;
    case 6:
      throw ERROR_ALGORITMO;
    default: {  // 7
      int v = DecodificaBits(B, sg);
      for (int i = 0; i < n; i++) vec[i] = v;
      break;
    }
  }
  return *this;
}

// Rebuilds the dictionary from the codes themselves. Codes below K are single symbols and those
// from K on are words in order of creation, kept end to end in pool and found through inicios and
// longitudes.
void TDecoderPacketBits::LeeLZW(TSerieRead& s, int E, int B) {
  const int n = s.n;
  int* vec = s.vec;
  const bool sg = s.signo != 0;
  int base = DecodificaBits(B, sg);
  int maximo = DecodificaBits(B, sg);
  int minimo = sg ? DecodificaBits(B, sg) : base;
  int64_t K = (int64_t)maximo - minimo + 1;
  if (K <= 0) throw ERROR_MAL_FORMATEADA;
  // Symbols are stored relative to base, codes count from the minimum, and m turns one into the
  // other. With minimum -3 and base 0, code 5 is symbol 2 and value 2; with both at 10, code 5 is
  // symbol 5 and value 15.
  int m = minimo == base ? 0 : minimo;

  uint32_t primero = (uint32_t)DecodificaBits(E, false);
  vec[0] = Suma64(minimo, primero);
  // The dictionary grows with the stream, bounded by 3 n symbols in all.
  const int64_t max_simbolos = 3 * (int64_t)n;
  std::vector<int> pool, inicios, longitudes;
  std::vector<int> anterior, palabra;
  anterior.reserve(MAX_PALABRA_LZW + 1);
  palabra.reserve(MAX_PALABRA_LZW + 1);
  anterior.push_back(Suma64(m, primero));
  int hechos = 1;
  int64_t d = 0;
  while (hechos < n) {
    // The reader is one word behind the writer, which has already entered the word that this code
    // will complete here; the + 1 makes both arrive at the same width.
    int ancho = BitLen((uint64_t)(K + d + 1));
    if (ancho > 32) throw ERROR_MAL_FORMATEADA;
    // Goes through uint32_t so that a code with bit 31 set does not turn negative.
    int64_t F = (uint32_t)DecodificaBits(ancho, false);
    palabra.clear();
    if (F < K) {
      palabra.push_back(Suma64(m, F));
    } else if (F < K + d) {
      int j = (int)(F - K);
      palabra.assign(pool.begin() + inicios[j], pool.begin() + inicios[j] + longitudes[j]);
    } else if (F == K + d) {
      if ((int)anterior.size() + 1 > MAX_PALABRA_LZW) throw ERROR_ALGO5;
      // The code names the word still being formed, which must be the previous word plus its own
      // first symbol. With values 2, 2, 2, 0 and K = 3, the first code is 2 and the second is 3,
      // not yet in the dictionary: it yields 2, 2.
      palabra = anterior;
      palabra.push_back(anterior[0]);
    } else {
      throw ERROR_CODIGO;
    }
    if ((int64_t)palabra.size() > n - hechos) throw ERROR_MAL_FORMATEADA;
    for (int sim : palabra) vec[hechos++] = Suma(sim, base);
    // The writer enters no word after its last code, so the limits below must not be tested then.
    if (hechos == n) break;
    // New word: the previous word and the first symbol of this one.
    int64_t len = (int64_t)anterior.size() + 1;
    // The same limits as in EscribeLZW; a looser writer would produce streams refused here.
    if (len > MAX_PALABRA_LZW || (int64_t)pool.size() + len >= max_simbolos) throw ERROR_ALGO5;
    inicios.push_back((int)pool.size());
    longitudes.push_back((int)len);
    pool.insert(pool.end(), anterior.begin(), anterior.end());
    pool.push_back(palabra[0]);
    d++;
    anterior.swap(palabra);
  }
}

// =============================================================================================
// Series

TEncoderPacketBits::TSerie::TSerie(int n, int bits, bool sign) {
  if (n < 0) n = 0;
  if (bits < 1) bits = 1;
  if (bits > 32) bits = 32;
  this->n = n;
  vec = n ? new int[n] : nullptr;
  bits_elemento = bits_serie = bits;
  signo = sign;
}

TEncoderPacketBits::TSerie::~TSerie() { Libera(); }

void TEncoderPacketBits::TSerie::Libera() {
  delete[] vec;
  vec = nullptr;
}

TEncoderPacketBits::TSerie& TEncoderPacketBits::TSerie::operator<<(int value) {
  // Also throws once the values have been released.
  if (!vec || numero >= n) throw ERROR_ESCRITURA;
  vec[numero++] = value;
  return *this;
}

bool TEncoderPacketBits::TSerie::SerieAllTheSame() {
  if (!vec || numero < n || n == 0) return false;
  bool iguales = true;
  // The loop goes on after a difference is found, so that a negative value anywhere in an unsigned
  // series throws here, ahead of the trials.
  for (int i = 0; i < n; i++) {
    if (!signo && vec[i] < 0) throw ERROR_NEGATIVO;
    if (vec[i] != vec[0]) iguales = false;
  }
  if (iguales) algoritmo = 7;
  return iguales;
}

// Measures the series and derives the parameters of one algorithm, first resetting the widths and
// flags left by the previous candidate. Algorithms 0 and 7 keep E equal to B.
bool TEncoderPacketBits::TSerie::SetAlgorithIniData(int a) {
  if (!vec || numero < n || n == 0) return false;
  algoritmo = a;
  bits_elemento = bits_serie;
  largos = 0;
  bits_largos = 0;
  paso_negativo = 0;
  int maxv = vec[0], minv = vec[0];
  int64_t D = 0;
  // Counts the steps by the bits they need. A signed step can reach 2^32 - 1, which is 32 bits and
  // a sign, so index 33 must exist.
  int64_t por_necesidad[34] = {0};
  for (int i = 0; i < n; i++) {
    int v = vec[i];
    if (v > maxv) maxv = v;
    if (v < minv) minv = v;
    if (i) {
      int64_t dif = (int64_t)v - vec[i - 1];
      if (dif < 0) paso_negativo = 1;
      int64_t ad = Abs64(dif);
      if (ad > D) D = ad;
      por_necesidad[ad ? BitLen((uint64_t)ad) + (signo ? 1 : 0) : 0]++;
    }
  }
  maximo = maxv;
  minimo = minv;
  if (minv < 0 && !signo) throw ERROR_NEGATIVO;
  base = minv < 0 ? 0 : minv;
  const int B = bits_serie;
  switch (a) {
    case 1:
    case 4: {
      const int64_t pasos = n - 1;
      int W = D ? BitLen((uint64_t)D) + (signo ? 1 : 0) : 0;
      int64_t T0 = pasos * W;
      int64_t previo = T0, C = 0;
      int E = B;
      // Seeks the short width with the lowest total, stopping at the first rise. Example: 10
      // steps, 8 needing 3 bits and 2 needing 10, so W = 10 and T0 = 100. Width 3 costs 8 * 3 + 2
      // * 10 = 44 and width 4 costs 52, so E = 3.
      for (int j = 0; j < B; j++) {
        C += por_necesidad[j];  // differences whose need is at most j
        int64_t coste = j * C + W * (pasos - C);
        if (coste > previo) {
          E = j - 1;
          break;
        }
        largos = 1;
        previo = coste;
      }
      if (E <= 0) E = 1;
      // Two widths cost one more flag bit a step. In the example 44 + 10 stays below 100 and they
      // are kept; otherwise all steps use W.
      if (E < W && previo + pasos > T0) {
        E = W;
        largos = 0;
      }
      bits_largos = W;
      // Falling steps need a sign, which takes one more bit in both widths.
      if (paso_negativo) {
        E++;
        bits_largos++;
      }
      bits_elemento = E;
      break;
    }
    case 2:
      if (maxv != minv) bits_elemento = BitLen((uint64_t)((int64_t)maxv - minv)) + (signo ? 1 : 0);
      break;
    case 3:
      if (n >= 2) {
        int64_t t = (int64_t)maxv - minv + 1;
        if (t <= 1) {
          centro = 1;
          bits_elemento = 1;
        } else {
          int64_t c = t / 2;  // half the range count, as the format has it
          centro = (int)c;
          // The width must reach the farther extreme. For -10 to 20 the count is 31 and the centre
          // 15, the sides are 25 and 5, and E = 1 + 5 = 6.
          int64_t lado = c - minv > maxv - c ? c - minv : maxv - c;
          bits_elemento = 1 + BitLen((uint64_t)lado);
        }
      } else {
        centro = minv;
        bits_elemento = 1 + BitLen((uint64_t)Abs64(minv));
      }
      break;
    case 5:
      // Width of the first code alone; EscribeLZW recomputes it as the dictionary grows.
      bits_elemento = BitLen((uint64_t)((int64_t)maxv - minv + 1));
      break;
    default:
      break;
  }
  return true;
}

// Widths that fit the header and the field reader; other candidates are not tried.
bool TEncoderPacketBits::TSerie::AnchurasValidas() const {
  // A signed series spanning the whole int range would need 33 bits in algorithm 2, and the header
  // holds just 1 to 32.
  if (bits_elemento < 1 || bits_elemento > 32) return false;
  if ((algoritmo == 1 || algoritmo == 4) && (bits_largos < 0 || bits_largos > 32)) return false;
  if (algoritmo == 3 && n >= 2 && (int64_t)centro * 2 > (int64_t)maximo - minimo + 2) return false;
  return true;
}

// Mirror of the reader's operator>>. It trusts the parameters left by SetAlgorithIniData for the
// current algorithm, and writes nothing while the series is incomplete.
void TEncoderPacketBits::TSerie::SaveToPacketBits2(TEncoderPacketBits& bits) {
  if (!vec || numero < n || n == 0) return;
  if (!AnchurasValidas()) throw ERROR_ESCRITURA;
  const int E = bits_elemento, B = bits_serie;
  bits.CodificaBits2(algoritmo, 3, false);
  bits.CodificaBits2(E - 1, 5, false);
  bits.CodificaBits2(E != B, 1, false);
  if (E != B) bits.CodificaBits2(B - 1, 5, false);
  if (algoritmo == 0 || algoritmo == 5) bits.CodificaBits2(base, B, signo);
  if (algoritmo == 2 || algoritmo == 7) bits.CodificaBits2(minimo, B, signo);
  switch (algoritmo) {
    case 0:
      for (int i = 0; i < n; i++) bits.CodificaBits2((int)((int64_t)vec[i] - base), E, signo);
      break;
    case 1:
    case 4: {
      const int L = bits_largos;
      bits.CodificaBits2(paso_negativo, 1, false);
      bits.CodificaBits2(largos, 1, false);
      if (largos) bits.CodificaBits2(L, 6, false);
      bits.CodificaBits2(vec[0], B, signo);
      const int64_t X = paso_negativo ? (1ll << (E - 1)) - 1 : (1ll << E) - 1;
      for (int i = 1; i < n; i++) {
        int64_t d = (int64_t)vec[i] - vec[i - 1];
        if (algoritmo == 1) {
          int necesidad = d ? BitLen((uint64_t)Abs64(d)) + (paso_negativo ? 1 : 0) : 0;
          if (largos && necesidad <= E) {
            bits.CodificaBits2(1, 1, false);
            bits.CodificaBits2((int)d, E, paso_negativo);
          } else if (largos) {
            bits.CodificaBits2(0, 1, false);
            bits.CodificaBits2((int)d, L, paso_negativo);
          } else {
            bits.CodificaBits2((int)d, E, paso_negativo);
          }
        } else if (largos && Abs64(d) >= X) {
          bits.CodificaBits2((int)X, E, false);
          bits.CodificaBits2((int)d, L, paso_negativo);
        } else {
          bits.CodificaBits2((int)d, E, paso_negativo);
        }
      }
      break;
    }
    case 2: {
      // Runs of equal values long enough to pay for themselves, literal stretches between.
      const int minimo_run = 4 / E + 1;
      auto datos = [&](bool repite, int desde, int cuenta) {
        if (repite) {
          bits.CodificaBits2((int)((int64_t)vec[desde] - minimo), E, signo);
        } else {
          for (int i = desde; i < desde + cuenta; i++) bits.CodificaBits2((int)((int64_t)vec[i] - minimo), E, signo);
        }
      };
      auto pieza = [&](bool repite, int desde, int N) {
        bits.CodificaBits2(repite, 1, false);
        bits.CodificaBits2(N - 1 < 7 ? N - 1 : 7, 3, false);
        int resto = N;
        if (N >= 8) {
          // The 12-bit count holds at most 4096, so longer pieces are split and the header
          // repeated: 5000 values go out as count 4095 with its data, a new header, then count 903
          // for the other 904.
          while (resto > 4096) {
            bits.CodificaBits2(4095, 12, false);
            datos(repite, desde, 4096);
            desde += 4096;
            resto -= 4096;
            bits.CodificaBits2(repite, 1, false);
            bits.CodificaBits2(7, 3, false);
          }
          bits.CodificaBits2(resto - 1, 12, false);
        }
        datos(repite, desde, resto);
      };
      auto run_en = [&](int i) {
        int j = i;
        while (j < n && vec[j] == vec[i]) j++;
        return j - i;
      };
      int i = 0;
      while (i < n) {
        int r = run_en(i);
        if (r >= minimo_run) {
          pieza(true, i, r);
          i += r;
          continue;
        }
        int j = i + r;
        while (j < n) {
          int rj = run_en(j);
          if (rj >= minimo_run) break;
          // Runs too short to pay are absorbed into the literal stretch.
          j += rj;
        }
        pieza(false, i, j - i);
        i = j;
      }
      break;
    }
    case 3:
      bits.CodificaBits2(centro, B, signo);
      for (int i = 0; i < n; i++) bits.CodificaBits2((int)((int64_t)vec[i] - centro), E, true);
      break;
    case 5:
      // Codes already written stay in the encoder when this throws; during the trials that is the
      // scratch one.
      if (!EscribeLZW(bits)) throw ERROR_ESCRITURA;
      break;
    default:
      break;
  }
}

namespace {

// Open-addressing table from (code of a word, next symbol) to the code of the longer word.
class TTablaLZW {
 public:
  // The size is a power of two so that a mask can wrap the index. With room for more than twice
  // the n values and fewer than n words entered, free slots always remain, and these end the
  // searches.
  explicit TTablaLZW(int n) {
    size_t t = 16;
    while (t < 2 * (size_t)n + 2) t <<= 1;
    claves.assign(t, 0);
    valores.assign(t, -1);
    mascara = t - 1;
  }
  int64_t Busca(int64_t codigo, int simbolo) const {
    uint64_t c = Clave(codigo, simbolo);
    for (size_t h = Hash(c);; h = (h + 1) & mascara) {
      if (valores[h] < 0) return -1;
      if (claves[h] == c) return valores[h];
    }
  }
  // Called after Busca has failed for the same key, so no duplicate is looked for.
  void Inserta(int64_t codigo, int simbolo, int64_t valor) {
    uint64_t c = Clave(codigo, simbolo);
    size_t h = Hash(c);
    while (valores[h] >= 0) h = (h + 1) & mascara;
    claves[h] = c;
    valores[h] = valor;
  }

 private:
  // Codes stay below 2^32 (wider codes abandon the coding), so code and symbol fit one key.
  static uint64_t Clave(int64_t codigo, int simbolo) { return ((uint64_t)codigo << 32) ^ (uint32_t)simbolo; }
  // The low bits of the product depend on the symbol alone; the shift drops them and takes bits
  // that the code also affects.
  size_t Hash(uint64_t c) const { return (size_t)((c * 0x9E3779B97F4A7C15ull) >> 20) & mascara; }

  std::vector<uint64_t> claves;
  std::vector<int64_t> valores;
  size_t mascara;
};

}  // namespace

// Extends the current word while the table knows it, and otherwise writes its code and starts
// again from the present value. Returns false when a limit is passed, which rules the algorithm
// out for this series.
bool TEncoderPacketBits::TSerie::EscribeLZW(TEncoderPacketBits& bits) {
  bits.CodificaBits2(maximo, bits_serie, signo);
  if (signo) bits.CodificaBits2(minimo, bits_serie, signo);
  const int64_t K = (int64_t)maximo - minimo + 1;
  const int64_t max_simbolos = 3 * (int64_t)n;
  int ancho = bits_elemento;
  TTablaLZW tabla(n);
  int64_t palabras = 0, simbolos = 0;
  int64_t codigo = (int64_t)vec[0] - minimo;  // a word of one symbol: its value - minimum
  int64_t largo = 1;
  for (int i = 1; i < n; i++) {
    int s = (int)((int64_t)vec[i] - base);
    int64_t hallado = tabla.Busca(codigo, s);
    if (hallado >= 0) {
      codigo = hallado;
      largo++;
      continue;
    }
    // The longer word has no code yet: it enters the dictionary, the previous one is written.
    if (largo + 1 > MAX_PALABRA_LZW || simbolos + largo + 1 >= max_simbolos) return false;
    tabla.Inserta(codigo, s, K + palabras);
    palabras++;
    simbolos += largo + 1;
    // Written with the width in force before the new word. For 2, 2, 2, 0 with K = 3, code 2 takes
    // 2 bits, then codes 3 and 0 take 3 bits each.
    bits.CodificaBits2((int)codigo, ancho, false);
    ancho = BitLen((uint64_t)(K + palabras));
    if (ancho > 32) return false;
    codigo = (int64_t)vec[i] - minimo;
    largo = 1;
  }
  bits.CodificaBits2((int)codigo, ancho, false);
  return true;
}

void TEncoderPacketBits::Vacia() {
  if (!inicio) return;
  // Zeroes the words written and the current one, enough for later fields to be ORed into clean
  // bits without clearing the whole buffer.
  std::memset(inicio, 0, (size_t)std::min<int64_t>(capacidad, 4 * (int64_t)(actual - inicio) + 8));
  actual = inicio;
  bit = 0;
}

// Decodes the scratch stream and compares it with the values; leidos needs room for n of them.
// When registra is set every wrong position is logged, otherwise the first one ends the check.
bool TEncoderPacketBits::TSerie::Verifica(TEncoderPacketBits& scratch, int* leidos, bool registra) {
  TDecoderPacketBits lector(scratch.Buffer(), scratch.TotalSizeBytes());
  TDecoderPacketBits::TSerieRead r{leidos, n, signo};
  try {
    lector >> r;
  } catch (const char*) {
    return false;
  }
  // Equal values are not enough: a reader that stopped at another bit would misread whatever
  // follows the series.
  if (lector.PosicionBits() != scratch.PosicionBits()) return false;
  bool iguales = true;
  for (int i = 0; i < n; i++) {
    if (leidos[i] == vec[i]) continue;
    iguales = false;
    if (!registra) break;
    DString t;
    t << "Error Algo==" << algoritmo << "posicion " << i << " valor vec: " << vec[i] << " valor SerieRead.vec:"
      << leidos[i];
    RegistraError(t.c_str());
  }
  if (!iguales && registra) RegistraError("\r\n");
  return iguales;
}

// An empty series writes nothing. One with fewer values than declared fits no algorithm and
// throws.
void TEncoderPacketBits::TSerie::SaveToPacketBits(TEncoderPacketBits& bits) {
  if (numero == 0) return;
  std::vector<int> leidos((size_t)n);
  TEncoderPacketBits scratch;
  scratch.InitDynamic(64000);
  int elegido = -1;
  if (SerieAllTheSame()) {
    elegido = 7;
  } else {
    int mejor = 0;
    for (int a = 0; a <= 5; a++) {
      if (!SetAlgorithIniData(a) || !AnchurasValidas()) continue;
      scratch.Vacia();
      try {
        SaveToPacketBits2(scratch);
      } catch (const char*) {
        continue;  // the coding cannot hold this series
      }
      int tam = scratch.TotalSizeBytes();
      // Sizes are compared in whole bytes and a tie keeps the lower algorithm. Testing this first
      // spares the read-back of candidates that cannot win.
      if (elegido >= 0 && tam >= mejor) continue;
      if (!Verifica(scratch, leidos.data(), false)) continue;
      elegido = a;
      mejor = tam;
    }
  }
  if (elegido < 0) throw ERROR_SIN_ALGORITMO;

  // The trials left the parameters of the last candidate behind, so those of the winner are worked
  // out again.
  SetAlgorithIniData(elegido);
  int antes = bits.TotalSizeBytes();
  SaveToPacketBits2(bits);
  tam_codificado = bits.TotalSizeBytes() - antes;
  // Whole bytes plus one: 10 values of 12 bits give 120 / 8 + 1 = 16. The product is taken in 64
  // bits.
  tam_original = (int)((int64_t)n * bits_serie / 8 + 1);

  // Last check of the coding actually written.
  scratch.Vacia();
  SaveToPacketBits2(scratch);
  bool bien = Verifica(scratch, leidos.data(), true);
  // Comes before the throw, so the values are released whether or not the check passes. By then
  // the series is already in the caller's encoder.
  Libera();
  if (!bien) throw ERROR_ESCRITURA;
}

void TEncoderPacketBits::TSerie::SetStats(TSumideroTamanosSerie& stats, const char* name) {
  // The count of appended values outlives their release, so the sizes can be reported after
  // writing.
  if (numero == 0) return;
  stats.Anota_Serie(name, algoritmo, tam_codificado, tam_original, bits_elemento, n);
}
