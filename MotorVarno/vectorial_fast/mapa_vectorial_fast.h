#pragma once
// Fast vector maps: compiled vector maps split into levels of detail, each level a grid of
// cells read on demand. TMapaVectorialFast holds what every such map has (projection,
// geographic extent, levels, layers); where the cells come from is the subclass's
// Lee_Celda_Disk. TMapaVectorialFastCreator is the writer's interface.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/zona_mapa.h"

class TMapaVectorialFast;

// One cell of a level: the entities read into it.
class TCeldaVectorialFast {
 public:
  TCeldaVectorialFast(int i1, int i2) : i1(i1), i2(i2) {}
  int i1, i2;  // first and second index in the level's grid
  bool leida = false;
  TCjtoPolilineasCoords cjto{nullptr};
};

// One level of detail: extent (map projection), cells per axis, scale, ready flag.
class TLevelVectorialFast {
 public:
  TLevelVectorialFast(TMapaVectorialFast* mapa, int nivel) : mapa(mapa), nivel(nivel) {}

  // The cell (made when missing); null outside the grid.
  TCeldaVectorialFast* Celda(int i1, int i2);
  // The cell, read through the map when not read yet; null when outside or unreadable.
  TCeldaVectorialFast* Lee_Celda(int i1, int i2);
  int64_t Memoria_Usada() const;

  TMapaVectorialFast* mapa;
  int nivel;
  TRectIGd extremos;
  int32_t celdas_x = 1, celdas_y = 1;
  double escala = 1.0;
  bool listo = false;
  std::vector<std::unique_ptr<TCeldaVectorialFast>> celdas;
};

class TMapaVectorialFast : public TZonaMapa {
 public:
  explicit TMapaVectorialFast(TElementoGPS* padre);
  ~TMapaVectorialFast() override;

  // Fills one cell of a level; the plain map has no cells of its own.
  virtual bool Lee_Celda_Disk(TCeldaVectorialFast& celda, TLevelVectorialFast& nivel, int i1, int i2) { return false; }
  // A new level at the end of the list.
  TLevelVectorialFast& Anyade_Nivel();

  int GetNiveles() const override { return (int)niveles.size(); }
  TLevelVectorialFast* Nivel(int i) { return i >= 0 && i < (int)niveles.size() ? niveles[i].get() : nullptr; }
  // Bytes held by the cells read so far.
  int64_t Memoria_Usada_Cache() const;
  // The network category of the road at a point; false when none.
  virtual bool GetNetCategory(const TPuntoCoord& punto, int& categoria) { return false; }

  // What every fast vector map answers.
  void TeModifique(TeModifiqueParam* param = nullptr) override {}
  void Set_Escala_Mpix(double e) override {}
  bool Modificado() const override { return false; }
  bool EsVacia() const override { return false; }
  bool PuedeExportarTrozo() const override { return false; }
  bool Puede_Canviar_Datum() const override { return true; }
  bool EsFast() const override { return true; }
  TCapasPolilineas* GetCapas() override { return &capas; }
  // The cells are read on demand: reading only marks the map as read.
  bool Lee_Vectores(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                    TMonitorProc* monitor, const char* opciones) override;
  int64_t Memoria_Estimada(bool estimar) override { return Memoria_Usada_Cache(); }

  TRectCoord extremos_geo;  // geographic extent
  std::vector<std::unique_ptr<TLevelVectorialFast>> niveles;
  TCapasPolilineasMain capas{this};
  double escala = 0;
  TRedesMapa* redes = nullptr;  // not owned; null without road networks
  int32_t codepage = 1;
  int32_t version_formato = 0;
  bool leido = false;
  mutable std::mutex cerrojo_cache;  // over the cells of every level
};

// One level the writer makes: the scales it serves.
struct TParamsCreateVectLevel {
  double escala_min = 0;
  double escala_max = 0;
};

struct TParamsCreateVect {
  std::vector<TParamsCreateVectLevel> niveles;
  int32_t version = 0;
  DString nombre_origen;
  TStringNomFitx fichero_origen;
  bool todas_capas = true;
};

// The writer of fast vector map files. Its operations are virtual so that other writers (and
// tests) can stand in; this one does not write the format and says so.
class TMapaVectorialFastCreator : public TMapaVectorialFast {
 public:
  explicit TMapaVectorialFastCreator(TElementoGPS* padre) : TMapaVectorialFast(padre) {}
  ~TMapaVectorialFastCreator() override = default;

  virtual bool Crea(const TStringNomFitx& fichero, const TRectCoord& extremos, const TProyeccion& proyeccion,
                    DString& error, const TParamsCreateVect& params, TMonitorProc* monitor);
  // Puts one entity of the set (its index i) into the levels desde..hasta.
  virtual bool Anyade_Poly_a_MPVF(TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad, int i, int nivel_desde,
                                  int nivel_hasta, int a, int b, TExtRoutingInfo* ruta);
  virtual bool Reordena_Por_Capa(int nivel, TMonitorProc* monitor, int a, int b, const std::vector<int32_t>& capas_ids);
  virtual bool Cierra(TMonitorProc* monitor, DString& error);
};
