#pragma once
// The image library panel: the pictures of the program's symbol packs, one pack at a time, to
// be dropped on the map, a data-tree node or a list row to give an element that icon. It
// belongs to the main window that opens it and to that window's viewer. The list itself lives
// in a layout form of the toolkit layer above, made through the maker that layer binds.
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/frame_flotante.h"

class TDibIGyMask;
class TVisor_Varnoxis;
class wxWindow;

// One library picture while it is listed or dragged. The picture belongs to the bitmap cache.
class TIconLibraryImageVarno : public TElementoGPS {
 public:
  TIconLibraryImageVarno(TDibIGyMask* imagen, const char* nombre_imagen)
      : TElementoGPS(TIPO_OBJ_BIBLIOTECA_IMAGENES, nullptr), imagen(imagen) {
    nombre = nombre_imagen;
  }
  TDibIGyMask* imagen;  // not owned
};

// The layout form as its panel sees it.
class TFrame_Image_Library_Base {
 public:
  virtual ~TFrame_Image_Library_Base() = default;
  virtual wxWindow* Ventana() = 0;
};

typedef TFrame_Image_Library_Base* (*TFnCrea_Frame_Image_Library)(wxWindow* padre, TVisor_Varnoxis* visor);
void Enlaza_Crea_Frame_Image_Library(TFnCrea_Frame_Image_Library f);

class TCFrame_Image_Library : public TFrameFlotante {
 public:
  TCFrame_Image_Library(wxWindow* ventana_ppal, TVisor_Varnoxis* visor) : ventana_ppal(ventana_ppal), visor(visor) {}

  wxWindow* Ventana_Principal() const { return ventana_ppal; }
  TVisor_Varnoxis* Visor() const { return visor; }
  // The layout form, null before Construct or once the panel's window is gone.
  TFrame_Image_Library_Base* Form() const { return Ventana() ? frame : nullptr; }

  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  wxWindow* GetFrame() override { return Form() ? Form()->Ventana() : nullptr; }
  void GetRecomendedSizes(int& ancho, int& alto) override;

 private:
  wxWindow* ventana_ppal;   // not owned
  TVisor_Varnoxis* visor;   // not owned
  TFrame_Image_Library_Base* frame = nullptr;  // a child of the panel's window
};
