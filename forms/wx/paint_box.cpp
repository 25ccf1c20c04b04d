#include "forms/wx/paint_box.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "forms/wx/paint_wx.h"

namespace {
// RGBA, double-buffered, a depth buffer and colour channels of at least one bit, no alpha
// asked for: the minimum the 3D view needs, so any true-colour visual serves.
wxGLAttributes Atributos() {
  wxGLAttributes a;
  a.PlatformDefaults().RGBA().DoubleBuffer().Depth(1).MinRGBA(1, 1, 1, 0).EndList();
  return a;
}
}  // namespace

bool TPaintBox::OpenGLDisponible() { return wxGLCanvas::IsDisplaySupported(Atributos()); }

TPaintBox::TPaintBox(wxWindow* padre, IDC* dc, const wxSize& tam)
    : wxGLCanvas(padre, Atributos(), wxID_ANY, wxDefaultPosition, tam) {
  Canvas.dc = dc;
  Bind(wxEVT_PAINT, &TPaintBox::Pinta, this);
}

TPaintBox::~TPaintBox() {
  // The context may be gone before the window: it is touched only while a client DC is lent.
  if (clientDC && Canvas.dc && Canvas.dc->ToolkitDC() == (wxDC*)clientDC) Canvas.dc->SetToolkitDC(nullptr);
  delete clientDC;
  delete contexto;
}

int TPaintBox::Width() const { return GetClientSize().GetWidth(); }
int TPaintBox::Height() const { return GetClientSize().GetHeight(); }

void TPaintBox::Prepare_wxClientDC() {
  if (!clientDC) clientDC = new wxClientDC(this);
  if (Canvas.dc) Canvas.dc->SetToolkitDC(clientDC);
}

bool TPaintBox::ShowGLwindow(bool mostrar) {
  if (!mostrar) {
    delete contexto;
    contexto = nullptr;
    return true;
  }
  if (!contexto) {
    // Without attributes the driver gives its compatibility profile (Mesa: the highest
    // version it has), which the fixed-pipeline drawing needs.
    contexto = new wxGLContext(this);
    if (!contexto->IsOK()) {
      delete contexto;
      contexto = nullptr;
      return false;
    }
    // Textures and lists of the previous context mean nothing in this one: bitmaps upload
    // their textures again on their next bind.
    IDCOpenGL::Incrementa_idgl();
  }
  return SetCurrent(*contexto);
}

void TPaintBox::Pinta(wxPaintEvent&) {
  wxPaintDC pdc(this);
  PintaEn(pdc);
}

void TPaintBox::PintaAhora() {
  wxClientDC cdc(this);
  PintaEn(cdc);
}

void TPaintBox::PintaEn(wxDC& tdc) {
  IDC* dc = Canvas.dc;
  if (dc && dc->IsOpenGLRequired()) {
    if (OnPaintW()) return;
    dc = Canvas.dc;
    if (!dc || dc->IsOpenGLRequired()) return;
  }
  TDibIGrasterizable bmp;
  if (dc && StartPaintWX(*dc, false, false, &tdc, bmp, nullptr)) {
    if (OnPaint) OnPaint(*this);
    EndPaintWX(*dc, false, false, &tdc, bmp, nullptr, false);
  }
}

bool TPaintBox::OnPaintW() {
  IDC* dc = Canvas.dc;
  if (!dc) return true;
  if (!dc->IsOpenGLRequired()) {
    Refresh();
    return true;
  }
  if (!ShowGLwindow(true)) {
    if (OnFalloOpenGL) OnFalloOpenGL(*this);
    return false;
  }
  dc->clientWidth = (float)Width();
  dc->clientHeight = (float)Height();
  if (OnPaint) OnPaint(*this);
  glFlush();
  SwapBuffers();
  return true;
}
