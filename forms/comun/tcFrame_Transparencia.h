#pragma once
// The map transparency panel: how much of the maps under it shows through one map, and how
// see-through tracks are drawn. It works on the map it was opened for, which the main window
// brought to the front of the map set. The sliders live in a layout form of the toolkit layer
// above, made through the maker that layer binds.
#include "forms/comun/frame_flotante.h"

class TMapa;
class TVisor_Varnoxis;

// The layout form as its panel sees it.
class TFrame_Transparencia_Base {
 public:
  virtual ~TFrame_Transparencia_Base() = default;
  virtual wxWindow* Ventana() = 0;
  virtual void Init(TVisor_Varnoxis* visor, TMapa* mapa) = 0;
  // The map is gone: the sliders no longer touch it.
  virtual void Suelta_Mapa() = 0;
};

typedef TFrame_Transparencia_Base* (*TFnCrea_Frame_Transparencia)(wxWindow* padre);
void Enlaza_Crea_Frame_Transparencia(TFnCrea_Frame_Transparencia f);

class TCFrame_Transparencia : public TFrameFlotante {
 public:
  TCFrame_Transparencia() = default;

  void Construct() override;
  void Init(TVisor_Varnoxis* visor, TMapa* mapa);
  TMapa* Mapa() const { return mapa; }
  TVisor_Varnoxis* Visor() const { return visor; }
  // The layout form, null before Construct or once the panel's window is gone.
  TFrame_Transparencia_Base* Form() const { return Ventana() ? frame : nullptr; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  wxWindow* GetFrame() override { return Form() ? Form()->Ventana() : nullptr; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  // A map closed meanwhile is no longer worked on.
  void Datos_Modificados(TElementoGPS* e) override;

 private:
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TMapa* mapa = nullptr;             // not owned
  TFrame_Transparencia_Base* frame = nullptr;  // a child of the panel's window
};
