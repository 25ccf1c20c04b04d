#pragma once
// TFicheroQRB: the one file class through which every data file is read and written.
// A file object is opened by name and a set of mode flags; a backend does the byte work:
// a disk file, a member of an archive (backend registered by the archive unit), or an entry
// of a multiple-file container (through the registered container manager). On top of the
// bytes the class reads and writes typed values as text tokens or little-endian binary,
// lines, byte-order marks and code pages.
//
// Safe replace: with mfTemporal the data goes to "name.$$$"; a commit close keeps the old
// file as "name.BAK" and renames the new one over the name only when every write, the
// flush and the close succeeded; otherwise the name keeps its old content.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TMonitorProc;
class TTemps;
class TDifTemps;
template <class T> class Vector;

// Open-mode flags, combined by callers (0x9 read text, 0x12 write binary, 0x10A write text
// under a temporary name...).
enum EModoFitx {
  mfLectura = 0x1,
  mfEscritura = 0x2,      // create, or truncate an existing file
  mfAnyadir = 0x4,        // append
  mfTexto = 0x8,          // values as text tokens; byte-order mark on open
  mfBinario = 0x10,       // values as little-endian binary
  mfBakExt = 0x20,        // with mfEscritura: old file copied to the name with extension "BAK"
  mfVersion = 0x40,       // with mfLectura: read the format version right after any mark
  mfActualizar = 0x80,    // update: read and write ("+")
  mfTemporal = 0x100,     // write "name.$$$", replace the name on a commit close
  mfBak = 0x200,          // with mfEscritura: old file copied to "name.BAK"
  mfEntradaMultiple = 0x400,  // the name was resolved to an entry of a multiple-file container
  mfCache = 0x1000,       // with mfLectura: read cache on after opening
  mfSinBOM = 0x4000       // never write a byte-order mark
};

// Byte-level backend of a file object.
class TFicheroQRB_Base {
 public:
  virtual ~TFicheroQRB_Base() = default;
  // modo may be adjusted by the backend.
  virtual bool Abre(const TStringNomFitx& nombre, int& modo, DString* err) = 0;
  // False when data could not reach the file (failed flush or close).
  virtual bool Cierra(DString* err) = 0;
  virtual bool Abierto() = 0;
  // True only when exactly n bytes moved.
  virtual bool LeeBytes(void* buffer, int n) = 0;
  virtual bool GuardaBytes(const void* bytes, int n) = 0;
  virtual bool Posicionate64(int64_t pos) = 0;
  virtual bool eof() = 0;
  virtual int64_t PosActual64() = 0;
  virtual int64_t FileSize64() = 0;
  virtual bool Flush() { return true; }
  virtual FILE* GetFilePointer() { return nullptr; }
  virtual void SetEndOfFile() {}
  // False for a backend that cannot seek freely (the read cache then holds the whole file).
  virtual bool AceptasRandomPos() { return true; }
};

// Disk file through one C stream.
class TFicheroQRB_stdio : public TFicheroQRB_Base {
 public:
  ~TFicheroQRB_stdio() override;
  bool Abre(const TStringNomFitx& nombre, int& modo, DString* err) override;
  bool Cierra(DString* err) override;
  bool Abierto() override { return fp != nullptr; }
  bool LeeBytes(void* buffer, int n) override;
  bool GuardaBytes(const void* bytes, int n) override;
  bool Posicionate64(int64_t pos) override;
  bool eof() override;
  int64_t PosActual64() override;
  int64_t FileSize64() override;
  bool Flush() override;
  FILE* GetFilePointer() override { return fp; }
  void SetEndOfFile() override;

  // "r", "w" or "a", then "+" for mfActualizar and "b"; throws "Error en TFicheroQRB::Abre"
  // for any other combination of read, write and append.
  static const char* Calcula_str_stdio(int modo, char* buf);
  // Also forces the data to the disk before closing (used before a safe replace).
  void SetSincroniza(bool s) { sincroniza = s; }

 private:
  FILE* fp = nullptr;
  bool fallo = false;  // a write failed: the close reports it
  bool sincroniza = false;
  bool solo_lectura = false;  // nothing of ours is buffered: the size on disk is the file's
};

// Hook for members of archives ("maps.zip!/a/b.png"). The archive unit registers one with
// Set_Zip_Backend; without one every name is a plain disk name.
class TFicheroQRB_ZipHook {
 public:
  virtual ~TFicheroQRB_ZipHook() = default;
  // Whether the name's container part is an archive this backend reads.
  virtual bool Smell(const TStringNomFitx& nombre) = 0;
  // A new closed backend for such a name (owned by the caller).
  virtual TFicheroQRB_Base* NuevoBackend() = 0;
  // Releases shared caches at exit.
  virtual void DeleteGlobals() {}
};
void Set_Zip_Backend(TFicheroQRB_ZipHook* hook);
TFicheroQRB_ZipHook* Get_Zip_Backend();

class TFicheroQRB;

// Manager of multiple-file containers: the container reader registers one global instance
// with Set_MultipleFiles_Manager and clears it on destruction. Without one, no name is a
// container entry.
class TVirtualFatMultipleFiles {
 public:
  virtual ~TVirtualFatMultipleFiles() = default;
  // Whether the named file is a container this manager reads.
  virtual bool Smell(const TStringNomFitx& container) = 0;
  // Given a file opened on the container, finds the entry; fills its start, size and
  // scrambled flag. False when absent.
  virtual bool Lee_Posiciones(TFicheroQRB* file, TStringNomFitx& nombre, const DString& entry,
                              int64_t& inicio, int64_t& tamanyo, bool& ofuscada,
                              DString* err) = 0;
  // May open the entry itself into file (usually as a duplicate) and answer true; false
  // with failed set when the entry cannot be opened; false with failed clear to let the
  // file class open the container itself.
  virtual bool OpenCachedFile(const TStringNomFitx& container, const DString& entry,
                              TFicheroQRB* file, bool& failed, bool& ofuscada, DString* err) {
    failed = false;
    return false;
  }
  virtual void CloseDuplicate(const TStringNomFitx& nombre) {}
  virtual bool Verifica_Existencia_Archivo_2(const TStringNomFitx& nombre) { return false; }
  virtual bool GetFileList(TFicheroQRB* file, const TStringNomFitx& container,
                           Vector<DString>& list) {
    return false;
  }
  virtual bool SetKey(const TStringNomFitx& container, const unsigned char* key, int len) {
    return false;
  }
};
void Set_MultipleFiles_Manager(TVirtualFatMultipleFiles* manager);
TVirtualFatMultipleFiles* Get_MultipleFiles_Manager();

// A plain fopen of a UTF-8 name.
FILE* fopen_utf8(const char* nombre, const char* modo);

typedef void (*THookEscrituraQRB)(void* datos, const void* bytes, int n);

class TFicheroQRB {
 public:
  // Byte mask with which the line reader unscrambles container entries stored scrambled.
  static const unsigned char MascaraOfuscada = 0xA7;
  // Characters kept by get_linea when no limit is given.
  static const int MaxLinea = 19999;

  char SeparadorSalida = ' ';  // written after each text token; 0 writes nothing
  int BytesLongitudTexto = 2;  // width of the length read before a binary text (1, 2 or 4)
  int Version = 0;
  int Modo = 0;
  // -1 not examined, 65001 UTF-8 mark, 0 UTF-16 mark, 1 no mark.
  int CodepageFitx = -1;
  THookEscrituraQRB HookEscritura = nullptr;  // sees every block written
  void* DatosHook = nullptr;
  DString Separadores;  // token separators, " \t\n"
  int NumLineas = 0;    // line ends passed by the line reader
  bool EntradaOfuscada = false;
  char UltimoCaracter = 0;
  int64_t InicioEntrada = 0;  // entry window inside the underlying file (0, 0: whole file)
  int64_t TamanyoEntrada = 0;
  bool EsDuplicado = false;

  TFicheroQRB();
  // Opens; throws the text "Error al abrir archivo" when the open fails.
  TFicheroQRB(const TStringNomFitx& nombre, int modo);
  // Closes with commit; while an exception unwinds, a temporary-name file is discarded.
  virtual ~TFicheroQRB();
  TFicheroQRB(const TFicheroQRB&) = delete;
  TFicheroQRB& operator=(const TFicheroQRB&) = delete;

  // --- opening and closing
  bool Abre(const TStringNomFitx& nombre, int modo, DString* err = nullptr);
  // commit false discards a file written under a temporary name.
  bool CierraEx(bool commit = true, DString* err = nullptr);
  // The open disk file's stream (null for other backends), for a writer of its own records
  // whose file is still put in place by this object's close (mfTemporal).
  FILE* Flujo_Disco() const { return fpDirecto; }
  bool Cierra(DString* err = nullptr) { return CierraEx(true, err); }
  // The replace of a commit close, for a file written whole apart (nuevo, on the same disk as
  // the name): the old file is kept as "name.BAK" and nuevo renamed over the name in one step.
  // False when the rename failed (errno says why): the name keeps its old file and nuevo stays.
  static bool Reemplaza(const TStringNomFitx& nuevo, const TStringNomFitx& nombre, DString* err = nullptr);
  bool Abierto() const;
  bool IsFilePersistent() const { return nombre.strlen() > 0; }
  const TStringNomFitx& GetNombre() const { return nombre; }

  // --- positions and sizes (relative to the entry start)
  virtual bool Posicionate(int pos);
  virtual bool Posicionate64(int64_t pos);
  virtual int PosActual();
  virtual int64_t PosActual64();
  virtual int FileSize();
  virtual int64_t FileSize64();
  bool Skip(int n);
  virtual bool eof();

  // --- blocks
  virtual bool LeeTokenBin(void* buffer, int n, TMonitorProc* monitor = nullptr, int chunk = 0);
  virtual bool PonTokenBin(const void* bytes, int n, TMonitorProc* monitor = nullptr,
                           int chunk = 0);
  virtual char fgetc_dir();
  bool LeeBytesPos(int64_t pos, void* buffer, int n);
  // Appends n bytes from the current position to out, growing it block by block as they
  // arrive: a size a damaged header claims costs no more memory than the bytes really there.
  bool LeeTokenBinCreciendo(std::string& out, int64_t n);
  // A 32-bit little-endian integer, whatever the file's text mode.
  void Pon_i32(int32_t v);
  bool Lee_i32(int32_t& v);
  bool Flush();
  void SetEndOfFile();
  void SetCache(bool on);
  bool CacheActiva() const { return cache != nullptr; }
  void SetOffsets(int64_t inicio, int64_t tamanyo) {
    InicioEntrada = inicio;
    TamanyoEntrada = tamanyo;
    finEntrada = false;
  }
  bool SetKey(const unsigned char* key, int len);
  TFicheroQRB_Base* GetBackend() const { return backend; }

  // --- container support
  bool CreateDuplicate(TFicheroQRB& otro, const TStringNomFitx& nombre);
  // Adopts bytes (allocated with new[]) as the whole content of the entry.
  bool CreateDuplicateWithData(TFicheroQRB& otro, const TStringNomFitx& nombre,
                               unsigned char* bytes, int n);
  bool CopyFileData(TFicheroQRB& destino, int64_t n, TMonitorProc* monitor, bool grande);
  // Moves the bytes [start, end) by shift places inside the file (end < 0: file size).
  bool MoveBytesEnd(int start, int shift, int chunk, int end);
  int64_t GetMultipleFilePos(TStringNomFitx& nombre, int64_t& tamanyo);
  static bool GetMultipleFileList(const TStringNomFitx& container, Vector<DString>& list);

  // Copies the file to "name.BAK" (append) or to the name with extension "BAK".
  bool Crea_Bak(const TStringNomFitx& nombre, bool append) const;
  static void ComposeStringError(DString* err, bool escritura, const char* nombre,
                                 const char* texto);
  static void SetErrMsgs(const char* noEncontrado, const char* escritura);
  static void DeleteGlobals();

  // --- byte-order mark and code page
  bool Lee_BOM();
  void Guarda_BOM(int codepage);
  void TransformStrCodepage(DString& text) const;

  // --- characters
  char fgetc();
  void Unget(char c);
  void Unget(const char* text);
  void Skip(const char* set);

  // --- text tokens and lines
  void get_dato_texto(DString& text);
  void PonTokenText(const char* text);
  int fprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetVersion(int v);
  // Next non-empty line without its comment; answers its 0-based line number.
  int get_linea(DString& text, int max = -1);
  bool get_linea_CR(DString& text);
  bool Lee_Str_Hasta(DString& text, char c);
  bool Lee_Str_Hasta_alguno(DString& text, const char* set, char& found);
  void Lee_Todo_Str(DString& text);

  // --- typed values, in the file's form (mfTexto and/or mfBinario)
  TFicheroQRB& operator>>(bool& v);
  TFicheroQRB& operator>>(char& v);
  TFicheroQRB& operator>>(unsigned char& v);
  TFicheroQRB& operator>>(short& v);
  TFicheroQRB& operator>>(unsigned short& v);
  TFicheroQRB& operator>>(int& v);
  TFicheroQRB& operator>>(unsigned int& v);
  TFicheroQRB& operator>>(unsigned long& v);
  TFicheroQRB& operator>>(long long& v);
  TFicheroQRB& operator>>(float& v);
  TFicheroQRB& operator>>(double& v);
  TFicheroQRB& operator>>(DString& v);
  TFicheroQRB& operator>>(TTemps& v);
  TFicheroQRB& operator>>(TDifTemps& v);

  TFicheroQRB& operator<<(bool v);
  TFicheroQRB& operator<<(char v);
  TFicheroQRB& operator<<(unsigned char v);
  TFicheroQRB& operator<<(short v);
  TFicheroQRB& operator<<(unsigned short v);
  TFicheroQRB& operator<<(int v);
  TFicheroQRB& operator<<(unsigned int v);
  TFicheroQRB& operator<<(long v);
  TFicheroQRB& operator<<(unsigned long v);
  TFicheroQRB& operator<<(long long v);
  TFicheroQRB& operator<<(float v);
  TFicheroQRB& operator<<(double v);
  TFicheroQRB& operator<<(const char* v);
  TFicheroQRB& operator<<(const TTemps& v);
  TFicheroQRB& operator<<(const TDifTemps& v);

 protected:
  // One character for the readers; false at the end of the data.
  bool LeeCaracter(char& c);
  // Writes the bytes of a value in text form, followed by SeparadorSalida.
  void PonTexto(const char* text, int n);
  // An entry window inside a larger file is in force.
  bool EnVentana() const { return InicioEntrada > 0 && TamanyoEntrada > 0; }
  void LeeTextoBinario(DString& v);
  bool CargaCache(int64_t pos);
  void LiberaCache();

  unsigned char* key = nullptr;
  int keyLen = 0;
  TFicheroQRB_Base* backend = nullptr;
  FILE* fpDirecto = nullptr;  // the disk backend's stream, for the character readers
  // Characters that end a token, built from Separadores when it changes.
  unsigned char sepTabla[256] = {};
  char sepTablaTexto[32] = {};
  bool sepTablaLista = false;
  bool temporal = false;  // being written under "name.$$$"
  bool fallo_escritura = false;
  bool finEntrada = false;  // a read stopped at the end of the entry window
  TStringNomFitx nombre;

  DString Devueltos;  // pushed-back characters, last pushed at the end
  int NumDevueltos = 0;

  // Read cache: non-null buffer means on.
  unsigned char* cache = nullptr;
  int64_t cacheTamanyoDatos = 0;
  int cacheCapacidad = 0;
  int64_t cachePos = 0;  // logical position
  int64_t cacheIni = 0;  // window held by the buffer
  int64_t cacheFin = 0;
  int64_t cacheTotal = 0;
  int cacheError = 0;
  bool conDatos = false;  // the cache buffer holds adopted entry bytes (duplicate with data)
};
