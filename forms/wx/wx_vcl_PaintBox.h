#pragma once
// The paint-box control: a window whose paint handler draws through the device context of
// its canvas, in 2D into the canvas's off-screen bitmap, copied to the window at the end of
// the paint, and in 3D into an OpenGL context made when a paint first needs one and dropped
// again when the context goes back to 2D. The OpenGL window itself is a child covering the
// box, made at the first OpenGL paint: choosing its visual loads the driver, which a box that
// only ever draws in 2D never pays for.
#include <wx/glcanvas.h>

#include <functional>
#include <memory>

#include "ModulosComunes/dibujo/idc.h"
#include "forms/comun/wx_vcl_controls.h"

class wxClientDC;
class TLienzoGL;

// The canvas of a paint box: the device context everything is drawn with (at first one of its
// own) and the off-screen bitmap of its 2D paints.
class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The context the paints draw with; assigning another leaves the canvas's own untouched.
  IDC* dc = nullptr;
  // When set, the copy to the window writes the milliseconds it took.
  bool mostrarTiempo = false;

  // Draws through the given context from now on, without owning it; the canvas's own goes.
  void SetIDC(IDC* otro);
  bool PoseeIDC() const { return propio && dc == propio.get(); }
  // One 2D paint onto a toolkit context: binds the context to the bitmap (made on first use)
  // until End copies the picture out. False when nothing could be bound.
  bool Start(wxDC& tdc, bool es2D, const wxRect* r);
  void End();
  TDibIGrasterizable* Bitmap() const { return bmp.get(); }

 private:
  std::unique_ptr<IDC> propio;
  bool es2D = true;
  wxDC* tdc = nullptr;
  bool conRect = false;
  int rx = 0, ry = 0, rw = 0, rh = 0;
  std::unique_ptr<TDibIGrasterizable> bmp;
};

// The layout control "TPaintBox". Made from a layout its window comes with Creat; made in code
// with a parent window, at once.
class TPaintBox : public wxWindow, public TControl {
 public:
  TPaintBox();
  // dc: the canvas's device context (not owned; null keeps the canvas's own).
  TPaintBox(wxWindow* padre, IDC* dc, const wxSize& tam = wxDefaultSize);
  ~TPaintBox() override;

  TCanvas Canvas;
  TOnEventMng OnPaint{this, evOnPaint};
  TOnEventMng OnKeyDown{this, evOnKeyDown};
  TOnEventMng OnKeyUp{this, evOnKeyUp};
  TOnEventMng OnMouseWheel{this, evOnMouseWheel};
  // Runs while the box paints, with the context current for an OpenGL paint (besides the
  // OnPaint handler of a layout).
  std::function<void(TPaintBox&)> AlPintar;
  // An OpenGL paint found no context it could make current. When the handler turns the
  // canvas's context to 2D, the same paint goes on in software.
  std::function<void(TPaintBox&)> OnFalloOpenGL;

  int Width() const;
  int Height() const;
  void* Creat(TControl* parent) override;
  // OnPaint binds the paint, size and erase events; other kinds as every control.
  bool CreaEvento_WX(eTipoEventos k) override;
  // Repaints the whole window, erasing.
  void Invalidate() { Refresh(true); }
  // A toolkit client device context for the box, made once, given to the canvas's context.
  void Prepare_wxClientDC();
  // True: makes the OpenGL context when there is none (RGBA, double buffer, depth) and makes
  // it current; false: deletes it. False when the context cannot be made current.
  bool ShowGLwindow(bool gl);
  wxGLContext* ContextoGL() const { return contexto; }
  // One OpenGL paint, callable directly (a 2D context asks for a paint event instead).
  // False when OpenGL could not start.
  bool OnPaintW();
  // One paint now, outside a paint event: OpenGL, or 2D onto a client DC.
  void PintaAhora();
  // One paint whose 2D picture goes onto the given toolkit context (sized by it).
  void PintaEn(wxDC& tdc);
  // False when the display offers no OpenGL visual of the box's format.
  static bool OpenGLDisponible();
  // The OpenGL window over the box while it draws in 3D; null before the first OpenGL paint.
  wxGLCanvas* LienzoGL() const;
  // While the OpenGL window covers the box, repaints and the cursor go to it.
  void Refresh(bool borrar = true, const wxRect* r = nullptr) override;
  void Update() override;
  bool SetCursor(const wxCursor& c) override;

 protected:
  void Crea_Ventana(wxWindow* padre, int id, const wxPoint& pos, const wxSize& tam);
  void Dispara_OnPaint();
  void OnSizeW(wxSizeEvent&);
  void OnEraseBackgroundW(wxEraseEvent&) {}
  void OnPaintEvent(wxPaintEvent&);
  bool tamanyoConectado = false;
  bool pinturaConectada = false;

 private:
  friend class TLienzoGL;
  void OnPost3Dinit(wxCommandEvent&);
  void OnSizeLienzo(wxSizeEvent&);
  bool LienzoVisible() const;
  wxClientDC* clientDC = nullptr;
  TLienzoGL* lienzo = nullptr;
  bool sinTamanyoX = false;  // shown again, its X window not yet sized by the toolkit
  wxGLContext* contexto = nullptr;
  bool post3DConectado = false;
};

// A context bound to a paint box for one paint: it draws into the box's canvas context (when
// that is another one) over the box's size. The flag is not used.
class IDCPaintBox : public IDC {
 public:
  IDCPaintBox(TPaintBox* caja, bool flag);
  ~IDCPaintBox() override;
  bool doubleBuffered = false;  // a double-buffered paint is ended when the context goes
};

// "TImage": a paint box with a class of its own.
class TImage : public TPaintBox {
 public:
  TImage() = default;
  ~TImage() override;
};

// The paint boxes join the control factory.
void Registra_PaintBox_VCL();

// Posted to a paint box when its first OpenGL context appears.
wxDECLARE_EVENT(eventPost3D, wxCommandEvent);
