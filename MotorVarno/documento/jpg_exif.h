#pragma once
// The EXIF block of a JPEG photo: the TIFF-structured tags of its APP1 "Exif" segment read
// into one flat list, the photo's position and date taken from them, the GPS tags set for a
// new position, and the file written back with a rebuilt block; the embedded thumbnail can be
// copied out. Every count, length and offset of the file is checked against the segment it
// lies in, so a damaged or hostile file fails with a text and never reads or allocates past it.
#include <cstdint>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TPuntoCoord;
class TTempsLocal;

// Directories ("sectors") of a tag.
enum : int32_t {
  EXIF_SECTOR_IFD0 = 0,
  EXIF_SECTOR_EXIF = 1,
  EXIF_SECTOR_GPS = 2,
  EXIF_SECTOR_THUMB = 3,
};

// Keys (the tag number with its bytes exchanged, outside the GPS directory) the code uses.
enum : int {
  EXIF_KEY_EXIF_IFD = 27015,     // 0x8769
  EXIF_KEY_GPS_IFD = 9608,       // 0x8825
  EXIF_KEY_INTEROP_IFD = 1440,   // 0xA005
  EXIF_KEY_THUMB_OFFSET = 258,   // 0x0201
  EXIF_KEY_THUMB_LENGTH = 514,   // 0x0202
  EXIF_KEY_DATETIME = 12801,     // 0x0132
  EXIF_KEY_DATE_ORIGINAL = 912,  // 0x9003
  EXIF_KEY_DATE_DIGITIZED = 1168,  // 0x9004
  EXIF_KEY_SOFTWARE = 12545,     // 0x0131
};

// TIFF field types.
enum : int {
  TIF_BYTE = 1,
  TIF_ASCII = 2,
  TIF_SHORT = 3,
  TIF_LONG = 4,
  TIF_RATIONAL = 5,
  TIF_SBYTE = 6,
  TIF_UNDEFINED = 7,
  TIF_SSHORT = 8,
  TIF_SLONG = 9,
  TIF_SRATIONAL = 10,
  TIF_FLOAT = 11,
};

class TTifTag {
 public:
  TTifTag() = default;
  ~TTifTag() { delete[] datos; }
  TTifTag(const TTifTag&) = delete;
  TTifTag& operator=(const TTifTag&) = delete;

  // Bytes of one value of the type (0 for an unknown type).
  static int TamTipo(int tipo);
  int64_t TamDatos() const { return (int64_t)count * TamTipo(tipo); }

  // Sets type and count, growing the buffer when needed; copies count x size bytes of data.
  void ModificaTag(int tipo, int32_t count, const void* data);
  // ASCII of the given length, or the text's length plus its terminator when negative.
  void SetAscii(const char* texto, int longitud);
  void SetULongs(const uint32_t* valores);
  // Each value v is v/1 when it is whole (within 0.000001), else (integer part of v*1000)/1000.
  void SetURationals(const double* valores);
  // Numerator / denominator of each rational of the data (the numerator alone over 0);
  // answers how many were written, at most max.
  int GetURationals(double* valores, int max) const;

  const char* TagName() const;
  DString StrDescriptDatos() const;

  uint16_t key = 0;
  int16_t tipo = 0;
  int32_t count = 0;
  int32_t valor = 0;  // the value/offset field as read
  int32_t sector = 0;
  uint8_t* datos = nullptr;  // count x size + 1 bytes, values in host (little-endian) order
  int32_t capacidad = 0;     // bytes allocated
  int32_t pos_cabecera = 0;  // where the entry went in the output
};

class TJpegExif {
 public:
  TJpegExif() = default;
  TJpegExif(const TJpegExif&) = delete;
  TJpegExif& operator=(const TJpegExif&) = delete;

  bool Abre(const TStringNomFitx& fichero, DString& error);
  bool GetCoordinates(TPuntoCoord& punto, DString& error) const;
  bool GetDate(TTempsLocal& fecha, DString& error) const;
  bool GuardaCoordinates(const TPuntoCoord& punto);
  bool Guarda(const TStringNomFitx& fichero, DString& error);
  bool Obrir_thumbnail(const char* no_usado, const TStringNomFitx& salida, DString& error);

  int BuscaTag(int sector, int key) const;
  int NumeroTagsSector(int sector) const;
  TTifTag* SetTag(int sector, int key, int tipo, int32_t count, const void* data);
  int Numero() const { return tags.Numero(); }
  TTifTag& operator[](int i) { return tags[i]; }
  const TTifTag& operator[](int i) const { return tags[i]; }

  VectorP<TTifTag> tags{100, 100, true};
  TStringNomFitx nombre;

 private:
  void Completa_Obligatorios(const std::string& jpeg);
};

bool Get_JPG_Exif_Date(const TStringNomFitx& fichero, TTempsLocal& fecha, DString& error);
