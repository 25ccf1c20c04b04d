#pragma once
// The paint-box control: a window whose paint handler draws through the device context of
// its canvas, in software (a window bitmap) or, for a context that asks for OpenGL, in the
// OpenGL context the box makes when it is shown.
#include <wx/glcanvas.h>

#include <functional>

#include "ModulosComunes/dibujo/idc.h"

class wxClientDC;

// The canvas of a paint box: its first member is the device context everything is drawn with.
struct TCanvas {
  IDC* dc = nullptr;
};

class TPaintBox : public wxGLCanvas {
 public:
  // dc: the canvas's device context (not owned).
  TPaintBox(wxWindow* padre, IDC* dc, const wxSize& tam = wxDefaultSize);
  ~TPaintBox() override;

  TCanvas Canvas;
  // Runs while the box paints, with the context current for an OpenGL paint.
  std::function<void(TPaintBox&)> OnPaint;
  // An OpenGL paint found no context it could make current. When the handler turns the
  // canvas's context to 2D, the same paint goes on in software.
  std::function<void(TPaintBox&)> OnFalloOpenGL;

  int Width() const;
  int Height() const;
  // A toolkit client device context for the box, made once, given to the canvas's context.
  void Prepare_wxClientDC();
  // Show: makes the OpenGL context once (RGBA, double buffer, depth, the compatibility
  // profile) and makes it current; hide: destroys it. False when the context cannot be made
  // current.
  bool ShowGLwindow(bool mostrar);
  wxGLContext* ContextoGL() const { return contexto; }
  // One OpenGL paint, callable directly (a software context asks for a paint event instead).
  // False when OpenGL could not start.
  bool OnPaintW();
  // One paint now, outside a paint event: OpenGL, or software onto a client DC.
  void PintaAhora();
  // One paint whose software picture goes onto the given toolkit context (sized by it).
  void PintaEn(wxDC& tdc);
  // False when the display offers no OpenGL visual of the box's format.
  static bool OpenGLDisponible();

 private:
  void Pinta(wxPaintEvent&);
  wxGLContext* contexto = nullptr;
  wxClientDC* clientDC = nullptr;
};
