#pragma once
// TIniManager: one ini file kept in memory as its exact text, indexed by the offsets of its
// section and key lines. Look-ups scan the key lines of one section; writes edit the text in
// place; the whole text goes back to disk only on a flush, through "name.$$$" with the old
// file kept as "name.BAK". A read-only table from "<name>.default" in the program folder
// answers the keys the file lacks; that file is never written.
#include <atomic>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TFicheroQRB;

// One section: its name, the offset of its "[" line and the offsets of its key lines.
class TSeccionIni {
 public:
  DString nombre;
  int pos_linea = 0;
  Vector<int> claves{10, 10};
};

// The text of one file and its sections, in text order.
class TTablaIni {
 public:
  DString texto;
  VectorP<TSeccionIni> secciones{30, 30, true};

  TSeccionIni* Busca_Seccion(const char* seccion);
  // Offset of the first key line of s matching key, or -1.
  int Busca_Clave(TSeccionIni& s, const char* key) const;
  // Copies the value of the key line at pos into out.
  void Valor_Linea(int pos, const char* key, DString& out) const;
  // Moves every stored offset at or after desde by diff.
  void Desplaza(int desde, int diff);
  void Vacia();
};

class TIniManager {
 public:
  TIniManager();
  ~TIniManager();  // flushes a modified text
  TIniManager(const TIniManager&) = delete;
  TIniManager& operator=(const TIniManager&) = delete;

  // Opens the store over name; alternative (may be null) stands in for a missing file.
  // Always true: an unreadable file leaves the tables empty.
  bool Abre(const char* name, const char* alternative);
  // Deletes the file, then opens anew. Only for a new store.
  bool SetByDefault(const char* name, const char* alternative);

  // The key's value from the file or, failing that, the ".default" table; on false out is
  // left as it was.
  bool GetPrivateProfileString2(DString& out, const char* section, const char* key);
  // Sets the key in the file's text, adding the section and the key when missing.
  void WritePrivateProfileString2(const char* section, const char* key, const char* value);
  // Writes the text to disk when modified; false when that failed (still modified).
  bool Flush();
  // Marks modified; flushes when the last flush lies more than 10 seconds back.
  void TeModifique();

  bool Modificado() const { return modificado; }
  const DString& GetNombre() const { return nombre; }
  // The file's text as it would be written (a copy, taken under the lock).
  DString Texto();
  TCriticalSectionQRB& Lock() { return seccion; }
  // Time of the last successful flush; settable so that the 10-second rule can be exercised.
  TTempsUTC Get_Ultimo_Flush();
  void Set_Ultimo_Flush(const TTempsUTC& t);

  static const int SegundosEntreFlush = 10;

 private:
  // Reads the rest of f into t; true when a final run of line ends had to be shortened.
  static bool Lee_Ini(TFicheroQRB& f, TTablaIni& t);
  static void Trata_Linea(TTablaIni& t, int ini, int len);

  TTablaIni principal;
  TTablaIni defecto;
  DString nombre;
  std::atomic<bool> modificado{false};
  TCriticalSectionQRB seccion;
  TTempsUTC ultimo_flush;
};
