#pragma once
// The field viewer panel: a dashboard of the live data fields of the moving map, one tile per
// field, packed into a grid that fits the panel and refreshed from a timer. The tiles and
// their container are toolkit frames of the layer above, made through the maker it binds.
#include "forms/comun/frame_flotante.h"

class TControl;
class TVisor_Varnoxis;
class wxWindow;

// The dashboard frame as the panel sees it.
class TFrame_Visor_Campos_Base {
 public:
  virtual ~TFrame_Visor_Campos_Base() = default;
  virtual wxWindow* Ventana() = 0;
  // Builds the tiles of the field list for the viewer.
  virtual void Init(TVisor_Varnoxis* visor) = 0;
  virtual void Actu_Paneles_Nocturno() = 0;
};

typedef TFrame_Visor_Campos_Base* (*TFnCrea_Frame_Visor_Campos)(wxWindow* padre);
void Enlaza_Crea_Frame_Visor_Campos(TFnCrea_Frame_Visor_Campos f);

class TCFrame_Visor_Campos : public TFrameFlotante {
 public:
  TCFrame_Visor_Campos() = default;

  void Init(TVisor_Varnoxis* visor);
  TVisor_Varnoxis* Visor() const { return visor; }
  TFrame_Visor_Campos_Base* Frame() const { return frame; }

  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  wxWindow* GetFrame() override;
  bool CanClose() override { return true; }
  void Actu_Paneles_Nocturno() override;
  // No hint over the tiles.
  virtual bool DoShowHint(const DString&, TControl*) { return false; }

 private:
  TVisor_Varnoxis* visor = nullptr;         // not owned
  TFrame_Visor_Campos_Base* frame = nullptr;  // a child window of the panel's window
};
