#pragma once
// The administrative areas of a Polish MP file: its countries, regions and cities sections and
// the city outlines its POI records give. Ids encode the kind, the number in the file and the
// map part: part x 2^18 + N for countries, + 65536 + N for regions, + 131072 + N for cities.
// Lines are bounded (10,000,000 characters, a section at most kMaxLineasSeccion lines).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapfactory/area_admin_crt.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TMonitorProc;
class TStringNomFitx;

class TMpReader {
 public:
  static const int kMaxLinea = 10000000;
  static const int kMaxLineasSeccion = 1000000;

  struct TAreaMP {
    std::unique_ptr<TAreaAdmin_CRT> area;
    int64_t id_padre = 0;  // 0: none
  };

  // Throws "Error reading file" when the file cannot be opened.
  TMpReader(const TStringNomFitx& fichero, TMonitorProc* monitor);
  // Reads an open text file (lent).
  TMpReader(TFicheroQRB& fichero, TMonitorProc* monitor);
  ~TMpReader();
  TMpReader(const TMpReader&) = delete;
  TMpReader& operator=(const TMpReader&) = delete;

  // False at the end of the file, or on a format error (error then says which).
  bool NextSection(std::vector<DString>& lineas, DString& seccion);
  // Every section; true when the whole file was well formed. Throws "Invalid region Id" and
  // "Too much prefixes".
  bool GetAdminAreas(std::vector<TAreaMP>& areas);
  int64_t GetNodeId(const char* numero, int tipo);

  bool ReadCountries(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas);
  bool ReadRegions(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas);
  bool ReadCities(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas);
  bool ReadCitiePOI(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas);
  bool ReadImgId(const DString& seccion);

  DString error;
  int parte = 0;

 private:
  void Empieza();
  bool Linea(DString& l);
  TMonitorProc* monitor = nullptr;
  std::unique_ptr<TFicheroQRB> propio;
  TFicheroQRB* f = nullptr;
  DString actual;
  int64_t ultima_pos = 0;
};
