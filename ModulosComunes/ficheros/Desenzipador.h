#pragma once
// Zip and gzip helpers over zlib and minizip: zlib blocks in memory, gzip files, finding and
// extracting zip members, and a zip member held as a temporary file while it is read.
//
// Extraction never writes outside its target: an entry named with "..", an absolute path, a
// backslash or an embedded NUL is refused, link entries are not extracted, and every file is
// written under a temporary name and renamed over its final name only once it is complete.
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TMonitorProc;
template <class T> class Vector;

// "zip", "apk" and "kmz", letter case ignored.
bool Es_Extension_Zip(const char* nombre);
// The same for the first n bytes of nombre.
bool Es_Extension_Zip(const char* nombre, size_t n);

// --- zlib blocks in memory (the format of compress/uncompress)
// A buffer of (int)(size * 1.1 + 20) bytes (malloc; the caller frees it) holding the
// compressed data, out_size its length; null on any zlib error.
void* Enzipa_MEM_MEM(const void* data, int size, int& out_size);
// out_size: capacity of out on entry, decompressed length on return; false on any error,
// a buffer too small included.
bool Desenzipa_MEM_MEM(const void* data, int size, void* out, int& out_size);
void* Enzipa_MEM_MEM_Adv(int, const void* data, int size, int& out_size);
bool Desenzipa_MEM_MEM_Adv(int, const void* data, int size, void* out, int& out_size);

// --- gzip
// Unpacks a gzip file; false when either file cannot be opened or the data is damaged.
bool Desen_GZ(const TStringNomFitx& origen, const TStringNomFitx& destino);

// Whether the file holds the pattern anywhere; read in chunks of at most 64 KiB that overlap by
// the pattern's length, so a pattern across a boundary is found too.
bool Smell_StrInFile(const TStringNomFitx& archivo, const char* patron);

// --- zip archives
// Whether a member with that extension holds the pattern within its first 256,000 bytes.
bool Smell_StrInZIP(const TStringNomFitx& archivo, const char* extension, const char* patron);
// Appends every entry name in archive order; false when the archive cannot be opened, is
// empty or a record cannot be read.
bool GetListaZipZ(const TStringNomFitx& archivo, Vector<DString>& nombres);
// Extracts one member (letter case ignored, "\" read as "/") into the file destino. With
// primero_si_falta a missing member is replaced by the archive's first entry.
bool Desenzipa(const TStringNomFitx& archivo, TStringNomFitx& miembro, TStringNomFitx& destino,
               bool primero_si_falta = false);
// Extracts every entry into carpeta. Unsafe entries are skipped and make the answer false,
// with their name in error; a cancel through the monitor gives "Operation canceled".
bool Desen_ZIP_Monitor(const TStringNomFitx& archivo, TStringNomFitx& carpeta, DString& error,
                       TMonitorProc* monitor = nullptr);

// Packs fichero, deflated, into a new archive that holds it alone as the member named. The
// archive is written under a temporary name and replaces an earlier one only once complete;
// false when the file cannot be read, the member name is unsafe or the archive not written.
bool Enzipa(const TStringNomFitx& archivo, const TStringNomFitx& miembro,
            const TStringNomFitx& fichero);

// Whether an entry name may be written below a target folder.
bool NombreEntradaSeguro(const char* nombre, int longitud);

// --- tar archives (ustar), plain or gzip-compressed
// Unpacks every regular member below carpeta, folders of members made as needed. Nothing is
// written unless every entry is safe: an absolute name, a ".." part, a link, a device or an
// entry that renames the next one refuses the archive with "Error desenzipando archivo" and
// the entry's name in error. The compressed form is inflated into a scratch file of the
// system's temporary area first.
bool Desen_TAR(const TStringNomFitx& origen, const TStringNomFitx& carpeta, TMonitorProc* monitor = nullptr,
               DString* error = nullptr);
bool Desen_TAR_GZ(const TStringNomFitx& origen, const TStringNomFitx& carpeta, TMonitorProc* monitor = nullptr,
                  DString* error = nullptr);

// Operations without effect in this system.
bool Enzipa(const TStringNomFitx& archivo, const TStringNomFitx& fichero);
bool Enzipa(const TStringNomFitx& archivo, Vector<DString>& ficheros);
bool Verifica_ZLIB();
void CancelZip(void* datos);

// A zip member extracted to a temporary file for as long as the object lives.
class TZiperReaderT {
 public:
  // nombre: "archive!/member", or "folder.zip/member" (anyadir_zip adds ".zip" to a folder
  // part without extension). The file goes to carpeta, or to the temporary folder.
  TZiperReaderT(const TStringNomFitx& nombre, bool anyadir_zip, bool nombre_miembro,
                const char* carpeta = nullptr);
  ~TZiperReaderT();
  TZiperReaderT(const TZiperReaderT&) = delete;
  TZiperReaderT& operator=(const TZiperReaderT&) = delete;

  bool Extraido() const { return extraido; }
  const TStringNomFitx& NombreTemporal() const { return temporal; }
  const TStringNomFitx& NombreMostrado() const { return mostrado; }

 private:
  bool extraido = false;
  TStringNomFitx temporal;
  TStringNomFitx mostrado;  // archive + "/" + member
  DString nombre_zip;       // the archive's file name without folder
  bool borrar = true;
};
