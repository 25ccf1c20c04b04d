#pragma once
// Block files ("BWPT", "BTRK"): a header with the element's extent and an object count, then
// blocks of element stream records (stream type 2) packed with zlib, then an end mark.
//
//   header  u16 13, "Varnoxis.BWPT\0", version i32 (< 10), west, south, east, north f32
//           (WGS 84 degrees), object count i32, cipher mode i32 (0), block capacity i32
//   block   i32 2, cipher flag i32 (0), i32 1, packed size i32, unpacked size i32,
//           objects i32, packed bytes (zlib compress format)
//   end     i32 1
//
// All numbers little-endian. Files that the written objects attach are carried along in a
// multiple-file container whose first entry "main.data" holds the block file.
#include <cstdint>
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/elementos/ficheros_bloques.h"

class TElementoGPS;
class TFicheroQRBdatos;
class TRectCoord;

class TBinaryFormatParser {
 public:
  static const int CapacidadBloque = 65535;
  static const int MaxEmpaquetado = 300000;
  static const int32_t VersionDefecto = 9;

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

// The stream an object is written through; knows its writer, so that the object can ask for
// a file to be carried along.
class TFicheroStreamElementoGPS_BFP : public TFicheroStreamElementoGPS {
 public:
  TFicheroStreamElementoGPS_BFP(TFicheroQRB& f, TBinaryFormatParserSave& escritor);
  void Adjunta_Archivo(const TStringNomFitx& fichero) override;

 private:
  TBinaryFormatParserSave& escritor;
};

class TBinaryFormatParserSave : public TBinaryFormatParser, public TEscritorBloques {
 public:
  // On a file opened for binary writing (not owned).
  explicit TBinaryFormatParserSave(TFicheroQRB& fichero);

  // Options: "/version=N" sets the version. Writes the header with the element's extent.
  bool InitSave(TElementoGPS& elemento, DString& error, const char* opciones,
                int32_t numero) override;
  bool AddObject(TElementoGPS& elemento, DString& error) override;
  // Last block and end mark; then the multiple-file form when files were attached. The
  // caller closes the file before that form can be built, so it is built here on the file's
  // own name after closing it.
  bool EndSave(DString& error) override;
  void Adjunta_Archivo(const TStringNomFitx& fichero);
  const VectorQ<TStringNomFitx>& Adjuntos() const { return adjuntos; }

 private:
  bool Escribe_Bloque(const unsigned char* datos, int n, int objetos, DString& error);
  bool Construye_Multiple(DString& error);

  TFicheroQRB& fichero;
  VectorQ<TStringNomFitx> adjuntos;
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
  // False at the end (empty error) or on damage (error text).
  bool ReadObject(TElementoGPS& elemento, DString& error) override;
  // The same for a track point (any element that reads its type-2 record).
  bool ReadObjectPuntVol(TElementoGPS& punto, DString& error) override;
  // Size of the data read, to bound what a header announces.
  int64_t TamanyoFichero() override;

 private:
  bool Carga_Bloque(DString& error);

  TFicheroQRB fichero;
};

// Lets the elements below reach these readers and writers (bound at start-up).
void Enlaza_Ficheros_Bloques();
