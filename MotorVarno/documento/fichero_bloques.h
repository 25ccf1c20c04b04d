#pragma once
// Block files ("BWPT", "BTRK"): a header with the element's extent and an object count, then
// blocks of element stream records (stream type 2) packed with zlib, then an end mark.
//
//   header  u16 13, "Varnoxis.BWPT\0", version i32 (<= 10), west, south, east, north f32
//           (WGS 84 degrees), object count i32, cipher mode i32 (0), block capacity i32
//   block   i32 2, cipher flag i32 (0), i32 1, packed size i32, unpacked size i32,
//           objects i32, packed bytes (zlib compress format)
//   end     i32 1
//
// All numbers little-endian. Files that the written objects attach are carried along in a
// multiple-file container whose first entry "main.data" holds the block file; pictures go
// in as 16-bit CBMP entries named "<name>.cbmp", other files unchanged, videos not at all.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/elementos/ficheros_bloques.h"

class TArchivoMultipleWrite;
class TElementoGPS;
class TFicheroQRBdatos;
class TRectCoord;

class TBinaryFormatParser {
 public:
  static const int CapacidadBloque = 65535;
  // Packed bytes of one block: the writer refuses more, and so does the reader.
  static const int MaxEmpaquetado = 300000;
  // Unpacked bytes of one block (a record larger than a block goes alone): far above any
  // real record, and the most a reader makes room for whatever a header claims.
  static const int MaxDesempaquetado = 32 << 20;
  // Version 10 records carry what older ones lose (waypoint times, exact altitudes, where a
  // track's segments start); files of every older version still read.
  static const int32_t VersionDefecto = 10;
  static const int32_t VersionMaxima = 10;

  TBinaryFormatParser();
  virtual ~TBinaryFormatParser();
  TBinaryFormatParser(const TBinaryFormatParser&) = delete;
  TBinaryFormatParser& operator=(const TBinaryFormatParser&) = delete;

  int32_t version = VersionDefecto;

 protected:
  unsigned char* bloque = nullptr;  // owned, writing
  int usados = 0;                   // bytes used in the block, writing
  int capacidad = CapacidadBloque;
  int objetos_bloque = 0;  // writing: added so far; reading: still to be read
  std::unique_ptr<TFicheroQRBdatos> bloque_leido;  // reading
  int tamanyo_bloque = 0;
};

class TBinaryFormatParserSave;

// The stream an object is written through (type 2, the file's version); knows its writer,
// so that the object can ask for a file to be carried along.
class TFicheroStreamElementoGPS_BFP : public TFicheroStreamElementoGPS {
 public:
  TFicheroStreamElementoGPS_BFP(TFicheroQRB& f, TBinaryFormatParserSave& escritor);
  void Adjunta_Archivo(const TStringNomFitx& fichero) override;

 private:
  TBinaryFormatParserSave& escritor;
};

class TBinaryFormatParserSave : public TBinaryFormatParser, public TEscritorBloques {
 public:
  // On a file opened for binary writing (not owned), best under its temporary name: a
  // failed save then leaves the previous file as it was.
  explicit TBinaryFormatParserSave(TFicheroQRB& fichero);

  // Options: "/version=N" sets the version. Writes the header with the element's extent.
  bool InitSave(TElementoGPS& elemento, DString& error, const char* opciones,
                int32_t numero) override;
  // False with the stream's text when the element cannot be written, and for a record
  // that would make a block packed above MaxEmpaquetado (no reader would take it).
  bool AddObject(TElementoGPS& elemento, DString& error) override;
  // Last block and end mark. When files were attached, the file's content is replaced by
  // the multiple-file container (the data kept meanwhile under a private temporary name);
  // the file stays open for the caller to close.
  bool EndSave(DString& error) override;
  // Each name once, in the order first asked for.
  void Adjunta_Archivo(const TStringNomFitx& fichero);
  const VectorQ<TStringNomFitx>& Adjuntos() const { return adjuntos; }

 private:
  bool Escribe_Bloque(const unsigned char* datos, int n, int objetos, DString& error);
  bool Construye_Multiple(DString& error);
  bool Anyade_Adjunto(TArchivoMultipleWrite& multiple, const TStringNomFitx& adjunto,
                      std::unordered_set<std::string>& entradas, DString& error);

  TFicheroQRB& fichero;
  VectorQ<TStringNomFitx> adjuntos;
  std::unordered_set<std::string> pedidos;
};

class TBinaryFormatParserRead : public TBinaryFormatParser, public TLectorBloques {
 public:
  TBinaryFormatParserRead();
  ~TBinaryFormatParserRead() override;

  // The entry "main.data" of a multiple-file container of that name, else the file itself.
  bool OpenFileRead(const TStringNomFitx& nombre, DString& error) override;
  // Header: marks the element read-only (and its flag 0x80); gives extent and count.
  bool InitRead(TElementoGPS& elemento, DString& error, TRectCoord& extension,
                int32_t& numero) override;
  // False at the end (empty error) or on damage (error text); after damage every further
  // call answers the same.
  bool ReadObject(TElementoGPS& elemento, DString& error) override;
  // The same for a track point (any element that reads its type-2 record).
  bool ReadObjectPuntVol(TElementoGPS& punto, DString& error) override;
  // Size of the data read, to bound what a header announces.
  int64_t TamanyoFichero() override;
  // Where the attached files named by the records lie: the container, or empty for a plain
  // block file.
  const DString& CarpetaAdjuntos() const { return carpeta_adjuntos; }

 private:
  bool Carga_Bloque(DString& error);

  TFicheroQRB fichero;
  DString carpeta_adjuntos;
  DString fallo;  // the damage met, repeated by later reads
  bool terminado = false;  // the end mark was read
};

// Lets the elements below reach these readers and writers (bound at start-up).
void Enlaza_Ficheros_Bloques();
