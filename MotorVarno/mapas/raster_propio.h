#pragma once
// The program's own multi-level raster files (RMAP, RTMAP) as the maps reach them. Their
// reader and writer live in the raster layer above, which fills this table at start-up;
// unbound, those files neither read nor save, with a clear text.
class DString;
class TDibIG;
class TMonitorProc;
class TStringNomFitx;
class TVisorGrandesBitmaps;

struct TEnlacesRasterPropio {
  // A new reader open on the file (owned by the caller); null with the reader's text.
  TVisorGrandesBitmaps* (*abre)(const TStringNomFitx& fichero, DString& error, const char* opciones) = nullptr;
  // The file of an own-format reader behind a picture reader (itself or inside its cell
  // cache); false for any other reader.
  bool (*fichero_propio)(TVisorGrandesBitmaps* visor, TStringNomFitx& fichero) = nullptr;
  bool (*lee_extra_texto)(TVisorGrandesBitmaps* visor, DString& texto, DString& error) = nullptr;
  // Writes the extra text into the file at once (n < 0: up to the zero).
  bool (*guarda_extra_texto)(TVisorGrandesBitmaps* visor, const char* texto, int n, DString& error) = nullptr;
  // Copies the own-format file behind the reader to a new name carrying the given text.
  bool (*copia)(TVisorGrandesBitmaps* visor, const TStringNomFitx& destino, const char* extra, int n,
                DString& error, TMonitorProc* monitor) = nullptr;
  // Writes a new own-format file from a picture, with the given extra text.
  bool (*crea)(TDibIG& imagen, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
               const char* opciones, const char* extra, int n) = nullptr;
};

extern TEnlacesRasterPropio EnlacesRasterPropio;
