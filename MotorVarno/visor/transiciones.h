#pragma once
// TTransicion: one glide of a flight, the straight run between two climbs. The thermal
// analysis of a track makes one per run and lists it among the track's segments; it shows
// the figures of a glide: duration, distance, height lost, sink rate and glide ratios.
#include "MotorVarno/graficas/tramo_track.h"

class TTransicion : public TTramoTrack {
 public:
  // The segment of points ini..fin of the track, every value computed from them.
  TTransicion(TVolGPS& vol, int ini, int fin);

  void Nom__Elemento(DString& texto) override;
  // 208 and 209 the glide ratios by speeds and by distance, 210 the name, 211 the name with
  // its picture; the rest as any segment.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // Only in the OpenGL 3D view with "3D"/"See_3d_Distances" on: the measuring triangle.
  void Pinta(IDCcoord& dc) override;

  // |speed / vertical speed| and |straight distance / height difference|; 0 when level.
  double Planeo_Velocidades() const;
  double Planeo_Distancia() const;
};

// Gives the track code its maker of glides (at start-up).
void Enlaza_Transiciones_Visor();
