#pragma once
// TMapImport: the map factory's entry for a creator file. The creator's extension names the
// vendor data it describes (TeleAtlas, Navteq, generic shapefile sets); this program carries
// no importer of vendor data yet, so each kind fails with its own clear text.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TMonitorProc;
class TMapStats;

class TMapImport {
 public:
  // Runs the factory on the creator file; false with the error text. A text or DString
  // exception may also leave it (the engine's worker catches both).
  static bool MapImport(const char* nombre, TMonitorProc* monitor, DString& error);

  // ---- working folders, configuration copy, decompression and joining of the sources
  // (mapImport_fuentes.cpp). Steps throw a text (const char* or DString) on failure; what
  // they need of the run's configuration comes as arguments.

  // What the steps work on: the output and temporary folders (ending in "/") and the
  // working folders that hold the vendor files, one per area.
  TStringNomFitx carpetaSalida, carpetaTemp;
  Vector<DString> carpetas;

  // Makes "output_" + nombreFecha and "temp_" + nombreFecha + "/" + creator name beside the
  // creator file; unless sinCarpetas, builds the working folders from the src folders (their
  // area subfolders with subcarpetas) and the subfolders of the sro folders.
  void Prepara_Lista_Carpetas(const TStringNomFitx& creador, const char* nombreFecha, const Vector<DString>& src,
                              const Vector<DString>& sro, bool subcarpetas, bool sinCarpetas);
  // An "ax" folder holds the auxiliary file set of an area.
  static bool EsCarpetaAx(const char* carpeta);
  // Copies the files of carpetaFormats matching each pattern of the comma list into carpetaTemp.
  void CopiaArchivosConfiguracion(const char* carpetaFormats, const char* patrones, TMonitorProc* monitor);
  bool Copy_File(const TStringNomFitx& origen, const TStringNomFitx& destino);
  // Newer deliveries: files prefijo + word + ".*" of the i-th sra folder (and its subfolders)
  // replace those of the i-th src folder; the same files are deleted from the sro folders.
  void UpgradeExternalFiles(TMonitorProc* monitor, TMapStats& stats, const Vector<DString>& src,
                            const Vector<DString>& sro, const Vector<DString>& sra, const char* palabras,
                            const char* prefijo);
  static void UpgradeExternalFiles(const char* de, const char* a, const char* patron);
  // Unpacks the ".tar.gz" and inflates the ".gz" files of the working folders in place.
  void Descomprime_Archivos_GZ(TMonitorProc* monitor, TMapStats& stats);

  // Joins each layer of mapList (ordinary folders) and mapListAux ("ax" folders) into
  // carpetaTemp: shapefiles (formato 0) as ".shp" + ".shx" + ".dbf", MP and text sources as
  // one file named elMapa. Outputs already there are kept.
  void JoinFiles(TMonitorProc* monitor, TMapStats& stats, const char* mapList, const char* mapListAux,
                 const char* prefijo, int formato, const char* elMapa, bool dbfCompatibles);
  void Unifica_Todos_Archivos(const char* capas, TMonitorProc* monitor, bool ax, const char* prefijo,
                              bool dbfCompatibles);
  // modo 0: shapefile main files, modo 1: dBase tables.
  void Unifica_Archivos(int modo, const Vector<DString>& entradas, const TStringNomFitx& salida,
                        TMonitorProc* monitor);
  void UnificaArchivosDBF(const Vector<DString>& entradas, const TStringNomFitx& salida, TMonitorProc* monitor);
  void Unifica_Todos_Archivos_TXT(const char* capas, TMonitorProc* monitor, const char* prefijo,
                                  const char* elMapa);
  // ---- end of working folders and joining
};

// Binds MapImport as the engine's map importer (SetFuncImportaMapas); at start-up.
void Enlaza_Importador_Mapas();
