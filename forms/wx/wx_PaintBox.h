#pragma once
// The paint bridge between a toolkit window and a device context: one paint draws into a
// top-down 32-bit bitmap through the software rasterizer, then the bitmap goes onto the
// window's toolkit device context. IDC_wx is a context that owns such a bitmap; TwxPaintBoxC
// a plain window for custom-drawn panels that paints through one and reports the mouse.
#include <wx/window.h>

#include "ModulosComunes/dibujo/idc.h"

class wxDC;
class wxRect;

// Sizes the context's surface from the rectangle's far corner (x + width, y + height), or else
// from the toolkit context; makes the bitmap (its width rounded up to a multiple of 4) and
// binds the context to it. False, binding nothing, when the size is negative or the bitmap
// cannot be made.
bool StartPaintWX(IDC& idc, bool, bool, wxDC& dc, TDibIGrasterizable* bmp, const wxRect* r);
// Ends the paint and draws the bitmap at (0, 0) onto the toolkit context; with mostrarTiempo
// the milliseconds the copy took are written at (10, 40).
void EndPaintWX(IDC& idc, bool, bool, wxDC& dc, TDibIGrasterizable* bmp, const wxRect* r, bool mostrarTiempo);

// A drawing context over a toolkit device context, through a bitmap of its own.
class IDC_wx : public IDC {
 public:
  IDC_wx() = default;
  ~IDC_wx() override;
  // Binds to the toolkit context until End; false when nothing could be bound.
  bool Start(wxDC& dc, bool flag, const wxRect* r);
  void End();
  // As End, copying out only those n rectangles of the picture (the window's children cover
  // the rest), each moved by desplazamiento on the window.
  void End(const wxRect* partes, int n, const wxPoint& desplazamiento = wxPoint(0, 0));
  TDibIGrasterizable& Bitmap() { return bmp; }

 private:
  TDibIGrasterizable bmp;
  wxDC* tdc = nullptr;
  bool flag = false;
  bool conRect = false;
  int rx = 0, ry = 0, rw = 0, rh = 0;
};

// An IDC_wx for the length of one paint handler: bound on construction, copied out when it goes.
class IDCPaint_wx : public IDC_wx {
 public:
  IDCPaint_wx(wxDC& dc, bool flag);
  ~IDCPaint_wx() override;
};

// A custom-drawn window: it paints through its own context and hands the mouse, in client
// coordinates, to its overridable operations.
class TwxPaintBoxC : public wxWindow {
 public:
  explicit TwxPaintBoxC(wxWindow* padre);
  ~TwxPaintBoxC() override;

  virtual void OnPaintIDC(IDC&) {}
  // A subclass that paints by itself answers true.
  virtual bool OnPaintX2(wxPaintEvent&) { return false; }
  virtual void OnMouseDown(const TPointIG&, int) {}
  virtual void OnMouseUp(const TPointIG&, int) {}
  virtual void OnMouseMove(const TPointIG&, int) {}
  virtual void OnMouseDblClk(const TPointIG&, int) {}
  virtual void OnMouseLeave() {}
  virtual int OnMouseWheel(const TPointIG&, int) { return 0; }
  virtual void OnContextMenu(const TPointIG&) {}
  virtual void Refresh() { wxWindow::Refresh(true); }
  virtual bool IsIn3D() { return false; }

  // The client rectangle with inclusive right and bottom.
  TRectIG GetClientRectIG() const;
  IDC_wx& Contexto() { return idc; }

 private:
  void OnEraseW(wxEraseEvent&) {}
  void OnPaintW(wxPaintEvent&);
  void OnSizeW(wxSizeEvent&) { Refresh(); }
  void OnLeftDownW(wxMouseEvent&);
  void OnLeftUpW(wxMouseEvent&);
  void OnRightDownW(wxMouseEvent&);
  void OnRightUpW(wxMouseEvent&);
  void OnMotionW(wxMouseEvent&);
  void OnDblClkW(wxMouseEvent&);
  void OnLeaveW(wxMouseEvent&) { OnMouseLeave(); }
  void OnWheelW(wxMouseEvent&);
  void OnContextMenuW(wxContextMenuEvent&);
  void OnCaptureLostW(wxMouseCaptureLostEvent&) {}

  // Button and modifier bits of the last press: 1 left, 2 right, 4 middle, 256 Ctrl, 512 Alt,
  // 1024 Shift.
  int shift = 0;
  bool capturado = false;
  IDC_wx idc;
  TPointIG pulsado, soltado;
};

// The shift-state bits of a mouse event: its button when it is a press, and the modifiers.
int Shift_Raton(const wxMouseEvent& e);
