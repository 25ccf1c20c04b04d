#pragma once
// The image library panel: the pictures of the program's symbol folders, to be dropped on
// waypoints and maps. It belongs to the main window that opens it and to that window's viewer.
#include "forms/comun/frame_flotante.h"

class TVisor_Varnoxis;
class wxWindow;

class TCFrame_Image_Library : public TFrameFlotante {
 public:
  TCFrame_Image_Library(wxWindow* ventana_ppal, TVisor_Varnoxis* visor) : ventana_ppal(ventana_ppal), visor(visor) {}

  wxWindow* Ventana_Principal() const { return ventana_ppal; }
  TVisor_Varnoxis* Visor() const { return visor; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  void GetRecomendedSizes(int& ancho, int& alto) override;

 private:
  wxWindow* ventana_ppal;   // not owned
  TVisor_Varnoxis* visor;   // not owned
};
