#pragma once
// The TMC location table of a map's network pair: the traffic-message location codes its
// roads carry, one code text per entry ("+D04+12345", an optional " ;" when the next entry
// belongs to the same road piece). Each cell of a network holds indices into it and each link
// an index into its cell's list. The builders compile it, the first network's block stores
// it, and a table read from a map keeps only the place of its texts until a code is asked for.
//
// File form: int32 entry count, int32 width (bytes per entry, even), then count x width
// bytes: each text zero-padded to the width (a text that fills it has no zero).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TFicheroThreaded;
template <class T> class VectorPO;

// A decoded code: bit 0 the sign ("+" 1), bits 1..2 the direction ("-" 0, "N" 1, "+" 2,
// "P" 3), bits 3..10 the location table number, bits 11..14 the country, bits 15..30 the
// location, bit 31 set when the text has no continuation mark.
typedef uint32_t TTMCbits;

class TTablaTMCGlobal {
 public:
  TTablaTMCGlobal() = default;
  ~TTablaTMCGlobal();
  TTablaTMCGlobal(const TTablaTMCGlobal&) = delete;
  TTablaTMCGlobal& operator=(const TTablaTMCGlobal&) = delete;

  // Builds the table from the compiler's list, in its order.
  void Compila_GTMC(const std::vector<DString>& codigos);
  void Compila_GTMC(VectorPO<DString>& codigos);
  // Room for count x width bytes of texts, zeroed.
  void Alloca_creator();
  // Reads the header and skips the texts, keeping the file and their place; false (nothing
  // kept) when the count or width cannot be right for the bytes the file holds.
  bool Lee_Fitx(TFicheroThreaded& f, int version, bool primera);
  // Count, width and, when there are entries, the texts (read again from the map when the
  // table came from one).
  bool Guarda_Fitx(TFicheroQRB& f, int version);
  // Decodes the texts once, under the map file's lock; lookups see the codes only when all
  // are decoded. A failed decode is not retried.
  void Carga_Fitx();
  // Entry i decoded, or null.
  const TTMCbits* GetBitsTMC(int i);
  // Entry i as code text; false when there is none.
  bool GetString(int i, DString& texto);
  static void bitsTMCtoStrTMC(TTMCbits bits, DString& texto);
  static void strTMCtoBitsTMC(const char* texto, TTMCbits& bits, int ancho = 12);
  int Memoria_Usada() const { return 4 * num; }
  int Numero() const { return num; }
  int Ancho() const { return ancho; }
  // The file the table was read from is gone (the network was loaded whole).
  void Olvida_Fichero() { fichero = nullptr; }
  void Vacia();

  std::vector<char> textos;  // count x width, while compiling
 private:
  int32_t num = 0;
  int32_t ancho = 0;
  std::unique_ptr<TTMCbits[]> bits_propios;
  std::atomic<TTMCbits*> bits{nullptr};  // published once every entry is decoded
  TFicheroThreaded* fichero = nullptr;     // not owned
  int64_t pos_textos = 0;
  std::unique_ptr<std::once_flag> carga{new std::once_flag};
  bool Lee_Textos(std::vector<char>& destino);
};
