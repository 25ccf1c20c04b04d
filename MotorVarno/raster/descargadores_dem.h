#pragma once
// Elevation downloaders: each fetches the one-degree tiles of its source that a rectangle
// touches and joins them into one BIL grid (.hdr and .bil, geographic WGS 84) that the relief
// reader opens. The download runs on the calling thread and reports through its monitor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"

class TMonitorProc;
class TInternetQRB;

// One tile's heights, rows north to south, columns west to east.
struct TTeselaDem {
  int columnas = 0, filas = 0;
  std::vector<int16_t> alturas;
};

class TDescargadorMapas {
 public:
  TDescargadorMapas();
  virtual ~TDescargadorMapas();
  TDescargadorMapas(const TDescargadorMapas&) = delete;
  TDescargadorMapas& operator=(const TDescargadorMapas&) = delete;

  TRectCoord rect;
  double resolucion = 0;
  // The caller's file name: the grid's .hdr; when empty a free name in carpeta is taken and
  // written here.
  TStringNomFitx* fichero = nullptr;
  DString carpeta;
  DString texto;

  TMonitorProc& Monitor() { return *monitor; }
  TInternetQRB& Internet() { return *internet; }

  virtual bool Descarga(DString& error);
  virtual void TextoInicial(DString& texto, bool& disponible, TRectCoord& rect);
  virtual void Titulo(DString& titulo);
  virtual bool Manual() const { return false; }
  virtual void GetURLs(DString&, DString&, DString&) {}

  // Tiles over this many are refused: the joined grid is kept in memory.
  static const int kMaxTeselas = 16;

 protected:
  // The tile whose south-west corner is (lat, lon); falta when the source has none there
  // (open sea), which the join fills with height 0.
  virtual bool Descarga_Tesela(int lat, int lon, TTeselaDem& tesela, bool& falta, DString& error) = 0;
  virtual const char* Prefijo() const = 0;
  // The downloaded body of one address into a file beside the result.
  bool Descarga_Temporal(const DString& url, TStringNomFitx& temporal, bool& falta, DString& error);
  // The rectangle's whole-degree tile range, west and south inclusive.
  bool Rango_Teselas(int& lat0, int& lat1, int& lon0, int& lon1, DString& error) const;

 private:
  std::unique_ptr<TMonitorProc> monitor;
  std::unique_ptr<TInternetQRB> internet;
};

// A zone of the tile server: a folder and the degree rectangle of the tiles it holds.
struct TZonaHGT {
  DString nombre;
  int lat_s, lat_n, lon_w, lon_e;  // tiles with sw corner lat_s <= lat < lat_n, lon_w <= lon < lon_e
};

class TDescargador_Dem_HGT : public TDescargadorMapas {
 public:
  ~TDescargador_Dem_HGT() override;
  void GetURLs(DString& url1, DString& url2, DString& url3) override;
  void TextoInicial(DString& texto, bool& disponible, TRectCoord& rect) override;
  // Whether every tile the rectangle touches lies in a zone of the index.
  bool Rect_Disponible(const TRectCoord& r) const;
  // The zone of a tile, or null.
  const TZonaHGT* Zona(int lat, int lon) const;
  // "N41E002", "S01W001".
  static DString Nombre_Tesela(int lat, int lon);
  // The heights of an .hgt file (raw, or zipped as served): square, big-endian 16-bit.
  static bool Lee_HGT(const TStringNomFitx& f, TTeselaDem& tesela, DString& error);

 protected:
  TDescargador_Dem_HGT(const char* carpeta_servidor, const char* prefijo);
  bool Descarga_Tesela(int lat, int lon, TTeselaDem& tesela, bool& falta, DString& error) override;
  const char* Prefijo() const override { return prefijo; }
  VectorP<TZonaHGT> zonas;

 private:
  const char* carpeta_servidor;
  const char* prefijo;
};

// SRTM3: three arc-seconds, near-global between 56 S and 60 N.
class TDescargador_Dem_HGT100 : public TDescargador_Dem_HGT {
 public:
  TDescargador_Dem_HGT100();
  void Titulo(DString& titulo) override;
};

// SRTM1: one arc-second, the United States only.
class TDescargador_Dem_HGT30 : public TDescargador_Dem_HGT {
 public:
  TDescargador_Dem_HGT30();
  void Titulo(DString& titulo) override;
};

// DTED level 0 tiles, "<base>/e002/n41.dt0", anywhere.
class TDescargadorMapas_NIMA_Generico : public TDescargadorMapas {
 public:
  // The heights of a DTED file; false with an error text when it is not one.
  static bool Lee_DTED(const TStringNomFitx& f, TTeselaDem& tesela, DString& error);

 protected:
  bool Descarga_Tesela(int lat, int lon, TTeselaDem& tesela, bool& falta, DString& error) override;
  const char* Prefijo() const override { return "dted0"; }
};

class TDescargador_Dem_Nima : public TDescargadorMapas_NIMA_Generico {
 public:
  void Titulo(DString& titulo) override;
};
