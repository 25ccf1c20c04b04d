#pragma once
// Multiple-file containers ("btrk", "bwpt", "hmap", "cskin"): several files (entries) packed
// in one file with an index at its end.
//
//   header  "Varnoxis File Packet file\0" (26 bytes), version int32 (1), index position int64
//   entry   0x5244AABB, number int32, size S int64, name length N int32, name (N bytes),
//           data (S bytes), 0x5254AABB
//   index   0x5234AABB, count int32, per entry: upper-case name (binary text), position of
//           the entry's size field int64, size int64; then 0x5264AABB
//
// The reader registers itself with the file class as the container manager, so a name such
// as "folder/tracks.btrk/Track.trk" opens like a disk file. Open containers are cached; each
// open entry reads with positioned reads of its own, so entries of one container may be read
// at once from several threads. The cache and the manager work under one lock, and a cached
// container whose file changed on disk (size or modification time) is read again.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"

class TFicheroQRBdatos;
class TMonitorProc;

// One index entry in memory.
struct TMIndexFile {
  TStringNomFitx nombre;  // upper case
  DString nombre2;
  int64_t pos = 0;  // position of the entry's size field
  int64_t tamanyo = 0;
};

class TArchivoMultipleRead : public TVirtualFatMultipleFiles {
 public:
  TArchivoMultipleRead() = default;
  ~TArchivoMultipleRead() override;

  // --- manager operations
  bool Smell(const TStringNomFitx& contenedor) override;
  bool Lee_Posiciones(TFicheroQRB* file, TStringNomFitx& nombre, const DString& entrada,
                      int64_t& inicio, int64_t& tamanyo, bool& ofuscada, DString* err) override;
  bool OpenCachedFile(const TStringNomFitx& contenedor, const DString& entrada, TFicheroQRB* file,
                      bool& failed, bool& ofuscada, DString* err) override;
  void CloseDuplicate(const TStringNomFitx& nombre) override;
  bool Verifica_Existencia_Archivo_2(const TStringNomFitx& nombre) override;
  bool GetFileList(TFicheroQRB* file, const TStringNomFitx& contenedor,
                   Vector<DString>& lista) override;
  bool SetKey(const TStringNomFitx& contenedor, const unsigned char* key, int len) override;

  // --- one container
  // Reads header and index from the file's start; false at the first failing check.
  bool Open(TFicheroQRB& f);
  // Finds an entry: its data start and size. With a file, the entry's record is checked.
  bool Calcula_Offsets(TFicheroQRB* f, const DString& entrada, int64_t& inicio, int64_t& tamanyo,
                       bool& ofuscada, DString* err);
  int NumEntradas() const { return (int)indice.size(); }

  int64_t pos_indice = 0;
  std::vector<TMIndexFile> indice;  // sorted by name
  TFicheroQRB fichero;              // the container's own open file
  TStringNomFitx nombre;
  std::atomic<int> usos{0};  // entries open on the container
  int64_t pos_guardada = 0;
  int version = 0;
  std::string clave;  // bytes
  int long_clave = 0;
  int64_t sello_tamanyo = -1;  // size and modification time when opened
  int64_t sello_fecha = -1;
};

// The manager instance: registers itself with the file class.
class TArchivoMultipleReadR : public TArchivoMultipleRead {
 public:
  TArchivoMultipleReadR();
  ~TArchivoMultipleReadR() override;
};

class TArchivoMultipleWrite : public TArchivoMultipleRead {
 public:
  TArchivoMultipleWrite() = default;
  ~TArchivoMultipleWrite() override;

  bool Create(const TStringNomFitx& nombre, DString& error, int version = 1);
  bool Create(TFicheroQRBdatos* memoria, DString& error, int version = 1);
  bool AddFile(const TStringNomFitx& nombre, const void* datos, int tamanyo,
               TStringNomFitx& guardado, DString& error, TMonitorProc* monitor = nullptr,
               bool cifra = false);
  bool AddFile(const TStringNomFitx& nombre, TFicheroQRB& origen, TStringNomFitx& guardado,
               DString& error, TMonitorProc* monitor = nullptr, bool cifra = false);
  bool AddFile(const TStringNomFitx& ruta, TStringNomFitx& guardado, DString& error,
               TMonitorProc* monitor = nullptr, bool cifra = false);
  // Version-1 containers never use it.
  void SetCreationKey(const char* key, int len);
  // Writes the index and finishes the file; false when any write failed.
  bool CloseCreate();

 private:
  bool SaveHead();
  bool Cabecera(const TStringNomFitx& nombre, int64_t tamanyo, TMIndexFile& e);
  bool Pon(const void* b, int n);

  TFicheroQRB* salida = nullptr;
  bool salida_propia = false;
  bool fallo = false;
};

extern TArchivoMultipleReadR* ReadRFicheroQRB;
extern const char headerstr[26];

// Creates the manager when there is none (and registers it again when another was set).
void StartMultipeFiles();
// Closes every cached container and deletes the manager.
void CloseMultipleFiles();
// Containers now cached.
int NumMultipleFilesAbiertos();
