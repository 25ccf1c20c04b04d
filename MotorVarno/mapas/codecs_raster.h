#pragma once
// The raster formats built into the program (PNG, JPEG, TIFF), served as format plug-ins:
// each reads an image held in memory and writes one to a file. Readers refuse sides and
// pixel counts past the bitmap limits before they allocate anything.
#include <cstdint>

class TDibIG;
class DString;
class TStringNomFitx;

struct TCodecRaster {
  const char* nombre;
  const char* const* extensiones;  // null-terminated, compared ignoring case
  // The kind of the raster declaration: 1 read, 1001 read and written.
  int tipo;
  // A top-down bitmap of 24 bits, or 32 with alpha (palette images keep their table).
  bool (*lee)(const uint8_t* datos, int64_t n, TDibIG& dib, DString& error);
  // Writes the whole bitmap (any depth); a failed write keeps the previous file.
  bool (*guarda)(const TDibIG& dib, const TStringNomFitx& nombre, DString& error);
};

extern const TCodecRaster CodecPNG;
extern const TCodecRaster CodecJPEG;
extern const TCodecRaster CodecTIFF;

// Sides above this are refused by the readers.
constexpr int kMaxLadoRaster = 1 << 18;

// A TIFF written in stripes, top to bottom, for images too large for memory. The file
// appears under its name only when it is complete.
class TEscritorTIFF {
 public:
  ~TEscritorTIFF();
  bool Crea(const TStringNomFitx& nombre, int ancho, int alto, int bits, const uint32_t* paleta, int ncolores,
            DString& error);
  // Rows of the stripe in picture order, converted to the file's depth when they differ.
  bool Filas(TDibIG& franja, DString& error);
  // parar: the file is abandoned.
  bool Cierra(bool parar, DString& error);

 private:
  void* tif = nullptr;
  int ancho = 0, alto = 0, bits = 0, fila = 0;
  char* temporal = nullptr;
  char* destino = nullptr;
};
