#pragma once
// The sub-track window: for each track, the points, distance, duration and mean speed of its
// marked stretch (from the viewer) or of the whole track (a list the caller hands in).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TMemo;
class TVisor_Varnoxis;
class TVolGPS;

// The lines shown for one track.
DString Texto_Propiedades_Subtrack(const TVolGPS& t);

class TForm_Propiedades_Subtrack : public TForm {
 public:
  TForm_Propiedades_Subtrack();
  void DeclareControls() override;

  // The marked stretch of every loaded track of the viewer, beside the map (not modal).
  void Activa(TVisor_Varnoxis& visor);
  // The tracks, which stay the caller's, until the window is closed (modal).
  void Ejecuta(VectorP<TVolGPS>& tracks);
  // What the window shows.
  DString Texto() const;

 private:
  void Muestra(VectorP<TVolGPS>& tracks);
  TMemo* MemoDatos = nullptr;
};

// The one window of the run, made on first use (main thread), and the viewer's hooks.
TForm_Propiedades_Subtrack& Form_Propiedades_Subtrack();
void Activa_Form_Propiedades_Subtrack(TVisor_Varnoxis& visor);
void Ejecuta_Form_Propiedades_Subtrack(VectorP<TVolGPS>& tracks);
