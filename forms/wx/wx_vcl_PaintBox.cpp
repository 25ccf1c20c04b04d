#include "forms/wx/wx_vcl_PaintBox.h"

#include <GL/gl.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "forms/wx/wx_PaintBox.h"

void Registra_PaintBox_VCL() {
  Registra_Clase_VCL("TPaintBox", []() -> TControl* { return new TPaintBox; });
  Registra_Clase_VCL("TImage", []() -> TControl* { return new TImage; });
  IDC::Enlaza_Contexto_Canvas([](TCanvas* c) { return c ? c->dc : nullptr; });
}

IDCPaintBox::IDCPaintBox(TPaintBox* caja, bool) {
  if (!caja) return;
  IDC::Enlaza_Contexto_Canvas([](TCanvas* c) { return c ? c->dc : nullptr; });
  SetCanvas(&caja->Canvas);
  clientWidth = (float)caja->Width();
  clientHeight = (float)caja->Height();
}

IDCPaintBox::~IDCPaintBox() {
  if (doubleBuffered) EndPaintDBuffer(nullptr);
}

wxDEFINE_EVENT(eventPost3D, wxCommandEvent);

namespace {
// RGBA, double-buffered, a depth buffer and colour channels of at least one bit, no alpha
// asked for: the minimum the 3D view needs, so any true-colour visual serves.
wxGLAttributes Atributos() {
  wxGLAttributes a;
  a.PlatformDefaults().RGBA().DoubleBuffer().Depth(1).MinRGBA(1, 1, 1, 0).EndList();
  return a;
}

// A box read from a layout exists before its parent window does, and the toolkit's OpenGL
// window cannot be made without one: it waits in this hidden window until it is placed. The
// window never keeps the program running once the last real window has closed.
class TAparcamiento : public wxFrame {
 public:
  TAparcamiento() : wxFrame(nullptr, wxID_ANY, "GLCanvas", wxDefaultPosition, wxSize(16, 16), 0) {}
  bool ShouldPreventAppExit() const override { return false; }
};

wxWindow* Aparcamiento() {
  static wxWeakRef<wxFrame> f;
  if (!f) {
    f = new TAparcamiento;
    f->Hide();
  }
  return f;
}
}  // namespace

// ---- TCanvas ----

TCanvas::TCanvas() : propio(new IDC_wx) { dc = propio.get(); }

TCanvas::~TCanvas() {
  if (dc && bmp && dc->Rasterizer() == bmp->rasterizer) dc->EndPaint();
}

void TCanvas::SetIDC(IDC* otro) {
  if (propio && propio.get() != otro) propio.reset();
  dc = otro;
}

bool TCanvas::Start(wxDC& t, bool flag2D, const wxRect* r) {
  tdc = &t;
  es2D = flag2D;
  conRect = r != nullptr;
  if (r) {
    rx = r->x;
    ry = r->y;
    rw = r->width;
    rh = r->height;
  }
  if (!dc) return false;
  if (!bmp) bmp.reset(new TDibIGrasterizable);
  return StartPaintWX(*dc, es2D, false, t, bmp.get(), r);
}

void TCanvas::End() {
  if (!dc || !tdc) return;
  const wxRect r(rx, ry, rw, rh);
  EndPaintWX(*dc, es2D, false, *tdc, bmp.get(), conRect ? &r : nullptr, mostrarTiempo);
  tdc = nullptr;
}

// ---- TPaintBox ----

bool TPaintBox::OpenGLDisponible() { return wxGLCanvas::IsDisplaySupported(Atributos()); }

TPaintBox::TPaintBox(wxWindow* padre, IDC* dc, const wxSize& tam)
    : wxGLCanvas(padre, Atributos(), wxID_ANY, wxDefaultPosition, tam), TControl(this) {
  if (dc) Canvas.SetIDC(dc);
  Bind(wxEVT_PAINT, &TPaintBox::OnPaintEvent, this);
  pinturaConectada = true;
}

TPaintBox::TPaintBox()
    : wxGLCanvas(Aparcamiento(), Atributos(), wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxWANTS_CHARS,
                 "GLCanvas"),
      TControl(this) {}

TImage::~TImage() = default;

void* TPaintBox::Creat(TControl* parent) {
  const TRectwxDlg r(dfm, parent);
  Crea_Ventana(parent ? parent->window : nullptr, TControl::GetID(), wxPoint(r.x, r.y), wxSize(r.width, r.height));
  // No context until a 3D paint needs one.
  ShowGLwindow(false);
  return this;
}

bool TPaintBox::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnPaint) return TControl::CreaEvento_WX(k);
  if (!pinturaConectada) {
    Bind(wxEVT_PAINT, &TPaintBox::OnPaintEvent, this);
    Bind(wxEVT_ERASE_BACKGROUND, &TPaintBox::OnEraseBackgroundW, this);
    pinturaConectada = true;
  }
  if (!tamanyoConectado) {
    Bind(wxEVT_SIZE, &TPaintBox::OnSizeW, this);
    tamanyoConectado = true;
  }
  return true;
}

void TPaintBox::Crea_Ventana(wxWindow* padre, int id, const wxPoint& pos, const wxSize& tam) {
  if (padre && GetParent() != padre) Reparent(padre);
  SetId(id);
  // Ten pixels wider first, then the size itself: the toolkit then sends the size the
  // handlers see, as for a box made at its place.
  SetSize(pos.x, pos.y, tam.x + 10, tam.y);
  SetSize(tam);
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

bool TPaintBox::ShowGLwindow(bool gl) {
  if (!gl) {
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
    if (!post3DConectado) {
      Bind(eventPost3D, &TPaintBox::OnPost3Dinit, this);
      post3DConectado = true;
    }
    wxCommandEvent e(eventPost3D, GetId());
    e.SetEventObject(this);
    wxPostEvent(this, e);
  }
  return SetCurrent(*contexto);
}

void TPaintBox::OnPost3Dinit(wxCommandEvent&) {
  // A window resized once after its first context gets that context on its drawable.
  if (tamanyoConectado) Unbind(wxEVT_SIZE, &TPaintBox::OnSizeW, this);
  const wxSize t = GetSize();
  SetSize(t.x + 10, t.y);
  SetSize(t);
  if (tamanyoConectado) Bind(wxEVT_SIZE, &TPaintBox::OnSizeW, this);
}

void TPaintBox::OnSizeW(wxSizeEvent& e) {
  if (Canvas.dc) {
    Canvas.dc->clientWidth = (float)e.GetSize().x;
    Canvas.dc->clientHeight = (float)e.GetSize().y;
  }
  Refresh(true);
  e.Skip();
}

void TPaintBox::OnPaintEvent(wxPaintEvent&) {
  wxPaintDC pdc(this);
  PintaEn(pdc);
}

void TPaintBox::PintaAhora() {
  wxClientDC cdc(this);
  PintaEn(cdc);
}

void TPaintBox::Dispara_OnPaint() {
  if (AlPintar) AlPintar(*this);
  DoEvent(evOnPaint);
}

void TPaintBox::PintaEn(wxDC& tdc) {
  IDC* dc = Canvas.dc;
  if (dc && dc->IsOpenGLRequired()) {
    if (OnPaintW()) return;
    dc = Canvas.dc;
    if (!dc || dc->IsOpenGLRequired()) return;
  }
  // Back in 2D the OpenGL context goes: the next 3D paint makes a new one.
  ShowGLwindow(false);
  if (dc) dc->SetOpenGLActivo(false);
  if (dc && Canvas.Start(tdc, true, nullptr)) {
    Dispara_OnPaint();
    Canvas.End();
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
  Dispara_OnPaint();
  // The handler may have turned the context to 2D: nothing of OpenGL to show then.
  if (Canvas.dc && Canvas.dc->IsOpenGLRequired()) {
    glFlush();
    SwapBuffers();
  }
  return true;
}
