#pragma once
// A thermal: the segment of a free flight in which the pilot circled while climbing. It is
// filled from a separate track holding the climb's points: turn counts, time turning right
// and left, climb, drift and inclination, and an axis of one centre per completed turn.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/graficas/tramo_track.h"

class TProyeccion;
class TQuadProy;

// One point of the axis: the mean position of one turn and that turn's radius and climb.
struct TPuntTermica {
  TPuntoCoord posicion;        // altitude: the turn's mean altitude
  TTempsUTC hora;              // time of the point that completed the turn
  double ascenso_max = 0;      // m/s, at least 0.01
  double ascenso_min = 0;      // the same value
  double reservado = 0;
  double radio = 0;            // m
};

class TTermica : public TTramoTrack {
 public:
  explicit TTermica(TVolGPS* vol);
  ~TTermica() override;
  TTermica(const TTermica&) = delete;
  // Copies the axis only.
  TTermica& operator=(const TTermica& o);

  // Fills the thermal from sub, whose first point is point ini of the flight. Nothing
  // refers to sub afterwards.
  void Calculate(TVolGPS& sub, int ini);
  // The axis point of the turn made by points desde .. hasta-1; desde becomes hasta.
  void Anyade_Punto_Eje(int& desde, int hasta, TVolGPS& sub);
  // Time from the first to the last axis point; 0 with fewer than two.
  double TiempoTotal() const;

  // The column's wall quads for the view's projection: eight per pair of axis points that
  // climbs and leans less than 12 to 1, coloured by climb, with smoothed corner normals.
  void Calcula_Caras(IDCcoord& dc);
  void Pinta_Paredes(IDCcoord& dc) const;
  // The 3D column and the measuring triangle, in the OpenGL 3D view with the setting on; the
  // quads are rebuilt only when the view's projection object changes.
  void Pinta(IDCcoord& dc) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  void Nom__Elemento(DString& texto) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  int Dragable(int, int) const override { return 1; }

  VectorP<TPuntTermica> Eje{0, 100};
  VectorP<TQuadProy> Caras;  // sized in the constructor, where the type is complete
  const TProyeccion* ProyCaras = nullptr;  // not owned: compared only
  int32_t NumGiros = 0;
  int32_t GirosIzquierda = 0;
  int32_t GirosDerecha = 0;
  double VelDeriva = 0;     // m/s
  double RadioMedio = 0;    // m
  double RumboDeriva = 0;   // radians from north
  double Inclinacion = 0;   // radians from the vertical
};

// Ors alfa into the colour's top byte.
void SetAlphaColor(TColorIG& color, int alfa);
