#pragma once
// The dockable panel of one map view: the main map (view 1) or a further view (2 and up). It
// is a thin shell over its map window, which paints, takes the pointer and keys and runs the
// timer step; the panel adds the view number, the title, the default area and size, and the
// rule that only further views may close or move. The map window lives in the toolkit layer
// above: it is made through the maker that layer binds.
#include "forms/comun/frame_flotante.h"

class TCFrame_2D;
class TVisor_Varnoxiswx;
class wxWindow;

// The map window as its panel sees it.
class TFrame_2D_Base {
 public:
  virtual ~TFrame_2D_Base() = default;
  virtual wxWindow* Ventana() = 0;
  virtual void Init(TVisor_Varnoxiswx* visor) = 0;
  virtual TVisor_Varnoxiswx* Visor() const = 0;
  virtual void Invalidate2(TTipoInvalidate* t) = 0;
  virtual bool EvTimer() = 0;
  virtual void Datos_Modificados(TElementoGPS*) {}
  virtual void Actu_Botones() {}
  virtual void Actu_Checks_Global_Frame() {}
  virtual void Crea_Botones_Config() {}
  virtual void Actu_Paneles_Nocturno() {}
  virtual void FormMainMoved() {}
  virtual void Aborta() {}
  virtual void Actu_Ocultar_Botones(bool) {}
  virtual void Movido_Hwnd() {}
  virtual bool ExecKeyDownUp(int, bool) { return false; }
  virtual bool DropFiles(const DString&) { return false; }
  virtual bool DoShowHint(DString&, void*) { return false; }
};

// Makes the map window of a panel under its window.
typedef TFrame_2D_Base* (*TFnCrea_Frame_2D)(wxWindow* padre, TCFrame_2D* panel);
void Enlaza_Crea_Frame_2D(TFnCrea_Frame_2D f);

class TCFrame_2D : public TFrameFlotante {
 public:
  TCFrame_2D() = default;
  // A further view deletes the viewer its map window uses; the main map's stays with the
  // main window.
  ~TCFrame_2D() override;

  void Set_nFrame(int n) { nFrame = n; }
  int Get_nFrame() const { return nFrame; }
  // Binds the map window to the viewer; nothing before the window exists.
  void Init(TVisor_Varnoxiswx* visor);
  void Actu_Botones();
  TVisor_Varnoxiswx* GetVisor() { return nullptr; }
  TFrame_2D_Base* Frame_2D() const { return frame_2d; }

  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameCentro; }
  void Datos_Modificados(TElementoGPS* e) override;
  void Set_Seleccionado(TElementoGPS* e, int64_t valor) override;
  wxWindow* GetFrame() override;
  void GetRecomendedSizes(int& ancho, int& alto) override;
  bool CanClose() override { return nFrame > 1; }
  void InvalidateAll(TTipoInvalidate* t) override;
  bool PuedeMoverse() override { return nFrame > 1; }
  void Actu_Checks_Global_Frame() override;
  void Crea_Botones_Config() override;
  bool EvTimer() override;
  bool GetFrameName(DString& nombre) override;
  void Actu_Paneles_Nocturno() override;
  void FormMainMoved() override;
  bool ExecKeyDownUp(int key, bool down) override;
  void Aborta() override;
  bool DropFiles(const DString& datos) override;
  void Actu_Ocultar_Botones(bool b) override;
  virtual bool DoShowHint(DString& texto, void* control);
  virtual void Movido_Hwnd();

 private:
  TFrame_2D_Base* frame_2d = nullptr;  // a child of the panel's window
  int nFrame = 1;
};
