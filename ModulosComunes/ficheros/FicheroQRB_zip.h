#pragma once
// Zip backend of the file class: "archive.zip!/path/member" opens a member for reading.
// Members are found through a sorted list of the archive's members kept for the last few
// archives used. The list notes where each member's local header lies and keeps the archive
// open (a small archive's bytes are kept in memory), so an open costs a hash lookup, one read
// of the local header and the inflate. A list is rebuilt when its archive changes on disk (size, modification time or the file
// itself replaced). The kernel tells of changes to a cached archive and to the folders on
// its path (inotify), so the archive's state on disk is asked for again only after one.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/Thread_QRB.h"

typedef void* unzFile;

class TFicheroQRB_zip : public TFicheroQRB_Base {
 public:
  ~TFicheroQRB_zip() override;
  // Whether the name's container part has a zip extension.
  static bool Smell(const TStringNomFitx& nombre);
  bool Abre(const TStringNomFitx& nombre, int& modo, DString* err) override;
  bool Cierra(DString* err) override;
  bool Abierto() override { return zip != nullptr || lector != nullptr; }
  bool LeeBytes(void* buffer, int n) override;
  bool GuardaBytes(const void*, int) override { return false; }
  // Stored members seek freely (read straight from the archive); compressed ones only
  // forwards in place or back to 0.
  bool Posicionate64(int64_t pos) override;
  bool eof() override;
  int64_t PosActual64() override;
  int64_t FileSize64() override;
  bool AceptasRandomPos() override { return true; }

  // Whether the member named exists (letter case ignored).
  static bool Verifica_Existencia_Archivo(const TStringNomFitx& nombre);
  // Members in key order, then folders; each true answer advances indice.
  static bool Siguiente3(const TStringNomFitx& archivo, int& indice, DString& nombre,
                         bool& esCarpeta);
  static void DeleteGlobals();

 private:
  struct TLectorDirecto;
  // One closed reader kept per thread for its next member.
  static std::unique_ptr<TLectorDirecto>& Repuesto();
  bool ReabreMiembro();
  bool AbreConMinizip(const TStringNomFitx& nombre, const TStringNomFitx& archivo,
                      const DString& miembro, DString* err);

  // A member read from the archive's shared descriptor; the members it cannot take
  // (encrypted, other methods) go through minizip's handle.
  std::unique_ptr<TLectorDirecto> lector;
  unzFile zip = nullptr;
  FILE* directo = nullptr;  // the archive's stream once a stored member is read directly
  int64_t inicio_datos = 0;
  bool directo_intentado = false;
  int64_t tamanyo = -1;
};

// An archive held open for reading members by position (pread), shared by every member
// opened from it; closed when the last one lets go.
struct TArchivoZipAbierto {
  TArchivoZipAbierto() = default;
  TArchivoZipAbierto(const TArchivoZipAbierto&) = delete;
  TArchivoZipAbierto& operator=(const TArchivoZipAbierto&) = delete;
  ~TArchivoZipAbierto();
  int fd = -1;
  int64_t tamanyo = 0;
};

// The bytes of a small archive, read once when its list is made: its members then open
// without a system call.
struct TCopiaZip {
  std::unique_ptr<unsigned char[]> datos;
  int64_t tamanyo = 0;
};

// Sorted member list of one archive.
class TListaFileInZip3 {
 public:
  struct TFileInZip3 {
    DString nombre;  // as stored
    DString clave;   // upper case: the sort and search key
    int numero = 0;  // index in the central directory, folder entries counted
    int64_t pos_directorio = 0;
    // From the directory record: where the local header lies in the archive (-1 when it
    // could not be confirmed), and what the local header must repeat.
    int64_t pos_local = -1;
    int64_t comprimido = 0;
    int64_t tamanyo = 0;
    uint32_t crc = 0;
    uint16_t metodo = 0;
    uint16_t flags = 0;
    uint32_t long_nombre = 0;  // stored name length
  };

  TStringNomFitx archivo;
  std::vector<TFileInZip3> miembros;
  std::vector<DString> carpetas;  // byte order, no repeats
  int64_t tamanyo_archivo = -1;   // size, modification time and file when the list was made
  int64_t fecha_archivo = -1;
  uint64_t inodo_archivo = 0;
  uint64_t disp_archivo = 0;
  // The archive as the list read it, open; null when the members' local headers are not
  // known (they then open through minizip).
  std::shared_ptr<TArchivoZipAbierto> abierto;
  // The archive's bytes as the list read them (within the lists' shared budget). Dropped once a
  // notice came for the archive, even when it proves unchanged: members are then read from
  // the file.
  std::shared_ptr<const TCopiaZip> copia;
  // What an open needs of a member, with its key right behind it (long_clave bytes, no
  // terminator): a lookup and the open then read one place, not the member, its key string
  // and the table apart.
  struct TAcceso {
    int64_t pos_local;
    int64_t comprimido;
    int64_t tamanyo;
    uint32_t crc;
    uint16_t metodo;
    uint16_t flags;
    uint32_t long_nombre;
    int32_t indice;  // in miembros
    uint32_t long_clave;
    uint32_t relleno;
  };
  // The records, each at a multiple of 8 bytes.
  std::vector<uint64_t> accesos;
  // Hash table of the keys: the high half of the key's hash and 1 + the record's place in
  // accesos, in 8-byte units (0: empty); a search touches a slot or two instead of a key
  // string at every step of a binary search.
  struct TRanura {
    uint32_t marca = 0;
    uint32_t registro = 0;
  };
  std::vector<TRanura> por_hash;
  // Watches on the archive (empty name) and on each folder above it (the name of the entry
  // below it that matters), and whether nothing they watch changed since the archive was last
  // found as the list read it. vigilable: -1 when the name cannot be watched (relative, links
  // on the path, no inotify): every use then checks the archive on disk.
  std::vector<std::pair<int, std::string>> vigias;
  bool sin_cambios = false;
  int vigilable = 0;
  bool clave_ascii = false;  // an ASCII name's key is its a-z turned to A-Z

  // Builds the list by walking the directory from the handle.
  bool CreaListaZipAdv(unzFile zip, const TStringNomFitx& nombre);
  // Finds the member (case ignored, "\\" taken as "/"); null when absent.
  const TFileInZip3* Busca(const char* miembro) const;
  const TAcceso* BuscaAcceso(const char* miembro) const;
  // Finds the member (case ignored) and, with a handle, makes it current.
  bool LocateFileFast(unzFile zip, const char* miembro) const;
  bool Siguiente4(int& indice, DString& nombre, bool& esCarpeta) const;
};

// The cache of member lists (global Zips), at most three archives, used under its lock.
class TListaZips3 {
 public:
  ~TListaZips3();
  TListaFileInZip3* GetListaZips(unzFile zip, const TStringNomFitx& archivo);
  // The cached list of the archive named by the n bytes at archivo, still describing it on
  // disk; null when there is none.
  TListaFileInZip3* EnCache(const char* archivo, size_t n);
  // The cached list, or one built from a handle opened for the purpose; null when the
  // archive cannot be opened.
  TListaFileInZip3* GetListaZipsB(const TStringNomFitx& archivo);
  void Vacia();
  int Numero() const { return (int)listas.size(); }
  // The archive bytes the cached lists hold in memory (at most 24 MiB together).
  int64_t Bytes_En_Memoria();

  TCriticalSectionQRB seccion;

 private:
  struct TVigia;
  // Whether the list still describes its archive on disk.
  bool Vigente(TListaFileInZip3* p);
  // Watches the list's archive and path, then checks the archive against the list.
  void Arma(TListaFileInZip3* p);
  void Borra(TListaFileInZip3* p);
  std::vector<TListaFileInZip3*> listas;  // oldest first
  TVigia* vigia = nullptr;
};

extern TListaZips3 Zips;

// Registers this backend with the file class (done at start-up; again after a caller
// registered another one).
void Registra_Zip_Backend();
