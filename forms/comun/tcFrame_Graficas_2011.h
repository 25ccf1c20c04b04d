#pragma once
// The track graphs panel: the data fields of one track (or of every loaded track) drawn
// against time, rebuilt after every change of the document's data. It draws into a paint box
// of the toolkit side, made through a hook that side sets at start-up.
#include <type_traits>

#include <wx/window.h>
#include <wx/weakref.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/comun/frame_flotante.h"

class IDC;
class TDatos_Varnoxis;
class TGraficasGPS2;
class TTrackRutaBase;
class TVisor_Varnoxis;
class TVolGPS;
class TCFrame_Graficas_2011;

// Makes the paint box of a panel as a child of padre; it calls the panel's OnPaintGraf.
typedef wxWindow* (*TFnCrea_PaintBoxGraf)(wxWindow* padre, TCFrame_Graficas_2011* panel);
void Enlaza_Crea_PaintBoxGraf(TFnCrea_PaintBoxGraf f);

class TCFrame_Graficas_2011 : public TFrameFlotante {
 public:
  TCFrame_Graficas_2011() = default;
  ~TCFrame_Graficas_2011() override;

  // track: the track to show while the document holds one track; null for the selected one.
  void Activate(TVolGPS* track, TVisor_Varnoxis* visor);
  void Modificado_Objetos();
  void ReLayout();
  // The fields of a several-track graph, from the setting "Campos"/"Graficas".
  void Update_campos_Y();
  void OnPaintGraf(IDC& dc);

  TVolGPS* Track() const { return track; }
  TVisor_Varnoxis* Visor() const { return visor; }
  TGraficasGPS2* Grafica() const { return grafica; }
  wxWindow* PaintBox() const { return paint_box.get(); }
  const TCampos& Campos() const { return campos; }

  void Construct() override;
  void OnSize() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  // The last track leaving the document closes the panel; any other change rebuilds it.
  void Datos_Modificados(TElementoGPS* e) override;

 private:
  TColorIG colores[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  TVisor_Varnoxis* visor = nullptr;   // not owned
  TDatos_Varnoxis* datos = nullptr;   // not owned
  TGraficasGPS2* grafica = nullptr;   // owned
  TCampos campos;
  wxWeakRef<wxWindow> paint_box;      // a child of the panel's window
  TVolGPS* track = nullptr;           // the track last asked for, not owned
};
