#pragma once
// Bit-packed integer streams: fields of 0 to 32 bits, least significant bit first, bit k of
// the stream being bit k % 8 of byte k / 8. The writer appends fields and whole coded series
// (choosing the smallest coding that reads back exactly); the reader takes them back and
// refuses to pass the end of its buffer. Codec errors are thrown as texts (const char*):
// "Serie mal formateada", "Codigo invalido", "Algo 5 Buffer Overflow", "Undefined algorithm".
#include <cstdint>

// Where a written series reports its sizes; the map factory's statistics tree is one.
class TSumideroTamanosSerie {
 public:
  virtual ~TSumideroTamanosSerie() = default;
  // A series of `elementos` values of `bits` bits, reported under `nombre`, took `codificados`
  // bytes with coding `algoritmo` against `originales` bytes uncoded.
  virtual void Anota_Serie(const char* nombre, int algoritmo, int codificados, int originales, int bits,
                           int elementos) = 0;
};

// The lines a series writes when its last check reads back other values; the start-up
// points this at the main log. Null (the default): the lines are dropped.
void Enlaza_Registro_PacketBits(void (*registra)(const char* texto));
// The codecs' hooks, bound together at start-up.
struct TEnlacesCodecs {
  void (*registro_packet_bits)(const char* texto) = nullptr;
};
void Enlaza_Codecs(const TEnlacesCodecs& e);
// Whether every hook of the codecs is bound (the start-up check asks: this folder lies below
// the owners' registry and cannot register itself).
bool Codecs_Enlazados();

class TEncoderPacketBits {
 public:
  class TSerie;

  TEncoderPacketBits() = default;
  ~TEncoderPacketBits();
  TEncoderPacketBits(const TEncoderPacketBits&) = delete;
  TEncoderPacketBits& operator=(const TEncoderPacketBits&) = delete;

  // Owned, zeroed, fixed buffer of (size + 4) / 4 * 4 bytes; the caller sizes it.
  void Alloc(int size);
  // Owned, zeroed buffer of size bytes that grows by size bytes as it fills.
  void InitDynamic(int size);
  // The caller's own zeroed buffer of size bytes; not owned, never grows.
  void SetBuffer(void* buffer, int size);
  // Hands the owned buffer over (release it with free()); size gets the stream size.
  void* EndDynamic(int& size);

  // Appends the low n bits (0..32) of value; sign is ignored on writing.
  // A fixed buffer that would overflow throws "Error writing packet bits serial".
  void CodificaBits2(int value, int n, bool sign);
  // Bare bit copy: n bits of value at (*word, bitpos), advancing both. No checks.
  static void CodificaBits(unsigned int** word, int& bitpos, int value, int n);
  void Realloca();

  int TotalSizeBytes() const;
  static int CalcBitsDelta(int value, bool sign);

  // 0..7 in 4 bits; else a 4-bit width (8..15) and the value. Values from 0x8000 throw.
  void CodificaShort4o20(unsigned short value);
  // Value of 0..2^24-1 relative to the previous one (2-bit code, then 0, 12 or 24 bits).
  void Codifica2o24dif(int value, int previous);

  TEncoderPacketBits& operator<<(TSerie& serie);

  const unsigned char* Buffer() const { return reinterpret_cast<const unsigned char*>(inicio); }
  // Stream position in bits.
  int64_t PosicionBits() const { return 32 * (int64_t)(actual - inicio) + bit; }

 private:
  void Libera();
  void AseguraSitio(int n);
  void Vacia();  // back to the start of a zeroed buffer, keeping it

  unsigned int* actual = nullptr;  // current word
  unsigned int* inicio = nullptr;  // buffer start
  int bit = 0;                     // bit position within the current word
  uint8_t propio = 0;              // the writer owns the buffer
  int longitud = 0;                // buffer length in bytes (growing buffers)
  int incremento = 0;              // growth step in bytes; 0: fixed buffer
  int capacidad = 0;               // bytes actually allocated or given; 0: no buffer
};

class TDecoderPacketBits {
 public:
  // Destination of a series read: the caller's array for n values, and the series' sign.
  struct TSerieRead {
    int* vec;
    int n;
    uint8_t signo;
  };

  TDecoderPacketBits() = default;
  // A buffer of size bytes; the reader never reads past it.
  TDecoderPacketBits(const void* buffer, int size) { Set(buffer, size); }
  void Set(const void* buffer, int size);

  // The next n bits (0..32), sign-extended when asked. Past the end: "Serie mal formateada".
  int DecodificaBits(int n, bool sign);
  int DecodificaShort4o20();
  int Decodifica2o24dif(int previous);
  // Decodes one series of s.n values into s.vec; on a throw s.vec holds what was decoded.
  TDecoderPacketBits& operator>>(TSerieRead& s);

  int64_t PosicionBits() const { return pos; }

 private:
  uint32_t Palabra(int64_t indice) const;
  void LeeLZW(TSerieRead& s, int E, int B);

  const unsigned char* inicio = nullptr;
  int64_t pos = 0;          // bit position from the start
  int64_t limite = 0;       // size in bits
};

// A series of integers to be written once into a TEncoderPacketBits.
class TEncoderPacketBits::TSerie {
 public:
  // n values of nominal width bits (1..32).
  TSerie(int n, int bits, bool sign);
  ~TSerie();
  TSerie(const TSerie&) = delete;
  TSerie& operator=(const TSerie&) = delete;

  // Appends a value; more than n values throws "Error writing packet bits serial".
  TSerie& operator<<(int value);
  // All values equal (the algorithm becomes 7). False until n values were appended.
  bool SerieAllTheSame();
  // Fixes extremes, widths and flags for one algorithm. False until n values were appended.
  bool SetAlgorithIniData(int algorithm);
  // Writes with the algorithm and parameters last fixed.
  void SaveToPacketBits2(TEncoderPacketBits& bits);
  // Chooses the smallest coding that reads back exactly, writes it and releases the values.
  void SaveToPacketBits(TEncoderPacketBits& bits);
  // Reports the sizes of the series last written; a series without values reports nothing.
  void SetStats(TSumideroTamanosSerie& stats, const char* name);

  int Algoritmo() const { return algoritmo; }
  int BitsElemento() const { return bits_elemento; }
  int BitsSerie() const { return bits_serie; }
  int BitsLargos() const { return bits_largos; }
  bool UsaLargos() const { return largos; }
  int Minimo() const { return minimo; }
  int Base() const { return base; }
  int Centro() const { return centro; }
  int TamanoCodificado() const { return tam_codificado; }
  int TamanoOriginal() const { return tam_original; }

 private:
  bool AnchurasValidas() const;
  bool EscribeLZW(TEncoderPacketBits& bits);
  bool Verifica(TEncoderPacketBits& scratch, int* leidos, bool registra);
  void Libera();

  int* vec = nullptr;
  int numero = 0;       // values appended
  int n = 0;            // values declared
  int maximo = 0;
  int base = 0;         // the minimum, or 0 when it is negative
  int minimo = 0;
  int algoritmo = -1;
  int bits_elemento;    // E
  int bits_serie;       // B
  int bits_largos = 0;  // L
  uint8_t signo;
  uint8_t paso_negativo = 0;
  uint8_t largos = 0;
  int tam_codificado = 0;
  int tam_original = 0;
  int centro = 0;
};
