#pragma once
// What the elements need of block files (BWPT, BTRK): a writer that packs element records
// into compressed blocks and a reader that gives them back. The block-file unit lives above
// the elements that use it, so it binds its makers here at start-up; until then no element
// reads or writes block files.
#include <cstdint>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TFicheroQRB;
class TRectCoord;

class TEscritorBloques {
 public:
  virtual ~TEscritorBloques() = default;
  // Options: "/version=N". Writes the header with the element's extent and the count.
  virtual bool InitSave(TElementoGPS& elemento, DString& error, const char* opciones,
                        int32_t numero) = 0;
  virtual bool AddObject(TElementoGPS& elemento, DString& error) = 0;
  virtual bool EndSave(DString& error) = 0;
};

class TLectorBloques {
 public:
  virtual ~TLectorBloques() = default;
  virtual bool OpenFileRead(const TStringNomFitx& nombre, DString& error) = 0;
  virtual bool InitRead(TElementoGPS& elemento, DString& error, TRectCoord& extension,
                        int32_t& numero) = 0;
  // False at the end (empty error) or on damage (error text).
  virtual bool ReadObject(TElementoGPS& elemento, DString& error) = 0;
  virtual bool ReadObjectPuntVol(TElementoGPS& punto, DString& error) = 0;
  // Size of the data, to bound what a header announces.
  virtual int64_t TamanyoFichero() = 0;
};

struct TFormatoBloques {
  TEscritorBloques* (*nuevo_escritor)(TFicheroQRB& fichero);  // on a file open for writing
  TLectorBloques* (*nuevo_lector)();
};
// Binds the makers (null: none).
void Enlaza_Formato_Bloques(const TFormatoBloques* formato);
// The bound makers; null until bound.
const TFormatoBloques* Formato_Bloques();
