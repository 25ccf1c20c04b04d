#pragma once
// Track graphs: one curve per track and field against a common time axis (or against the
// point number for a track without times), every curve scaled to the graph's height on its own
// range. The axes are labelled, in the caller's font, with the first and last time and the
// range of the first curve.
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"

typedef int TEnumCampo;
class TCampos;
class TTrackRutaBase;

class TGraficasGPS2 {
 public:
  // The field a one-track graph draws: the altitude.
  static constexpr TEnumCampo kCampoDefecto = 6;

  TGraficasGPS2(TTrackRutaBase& track, TIntervalTempsUTC& intervalo, bool);
  // campos null or empty: no curves; extra, when given, is drawn as one more field.
  TGraficasGPS2(VectorP<TTrackRutaBase>& tracks, TIntervalTempsUTC& intervalo, bool, TCampos* campos,
                TEnumCampo* extra);
  TGraficasGPS2(const TGraficasGPS2&) = delete;
  TGraficasGPS2& operator=(const TGraficasGPS2&) = delete;

  // Draws into idc at ancho x alto pixels from origen; the colours are the background of the
  // plot (the first) and of its frame (the second); curves take one colour per curve.
  void Pinta(TPointIG& origen, bool, TColorIG& fondo, TColorIG& marco, TColorIG&, TColorIG&, TColorIG&,
             TColorIG&);

  int Numero_Curvas() const { return static_cast<int>(tracks.size() * campos.size()); }
  // The colour of curve i (track-major).
  static TColorIG Color_Curva(int i);

  // The plot inside the axes at the last drawing; empty when nothing could be drawn.
  const TRectIG& Area() const { return area; }

  IDC idc;
  int ancho = 0, alto = 0;  // pixels

 private:
  std::vector<TTrackRutaBase*> tracks;  // not owned
  std::vector<TEnumCampo> campos;
  TIntervalTempsUTC intervalo;
  TRectIG area;
};
