#include "forms/wx/wx_vcl_PaintBox.h"

#include <GL/gl.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "forms/wx/wx_PaintBox.h"
#include "forms/wx/ventana_x11.h"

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

// The OpenGL window of a paint box, over the whole box. It takes no focus: a click focuses
// the box, and the mouse reaches the box's handlers as if the box had been clicked itself.
class TLienzoGL : public wxGLCanvas {
 public:
  explicit TLienzoGL(TPaintBox* caja)
      : wxGLCanvas(caja, Atributos(), wxID_ANY, wxPoint(0, 0), caja->GetClientSize(), wxWANTS_CHARS, "GLCanvas"),
        caja(caja) {
    SetCursor(caja->GetCursor());
    Bind(wxEVT_PAINT, &TLienzoGL::OnPintura, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  }
  bool AcceptsFocus() const override { return false; }
  TPaintBox* caja;

 protected:
  bool TryBefore(wxEvent& e) override {
    if (!caja) return wxGLCanvas::TryBefore(e);
    wxEvent* copia = nullptr;
    if (auto* m = dynamic_cast<wxMouseEvent*>(&e)) {
      if (m->LeftDown() && caja->AcceptsFocus() && wxWindow::FindFocus() != caja) caja->SetFocus();
      copia = new wxMouseEvent(*m);
    } else if (auto* k = dynamic_cast<wxKeyEvent*>(&e)) {
      copia = new wxKeyEvent(*k);
    }
    if (!copia) return wxGLCanvas::TryBefore(e);
    copia->SetEventObject(caja);
    copia->SetId(caja->GetId());
    caja->GetEventHandler()->ProcessEvent(*copia);
    e.Skip(copia->GetSkipped());
    delete copia;
    return true;
  }

 private:
  void OnPintura(wxPaintEvent&) {
    wxPaintDC pdc(this);
    if (!caja) return;
    IDC* dc = caja->Canvas.dc;
    if (dc && dc->IsOpenGLRequired() && caja->OnPaintW()) return;
    // Back in 2D: the box shows its own picture, once this paint is over.
    caja->CallAfter([c = caja] {
      c->ShowGLwindow(false);
      c->Refresh();
    });
  }
};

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
    : wxWindow(padre, wxID_ANY, wxDefaultPosition, tam, 0, "GLCanvas"), TControl(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (dc) Canvas.SetIDC(dc);
  Bind(wxEVT_PAINT, &TPaintBox::OnPaintEvent, this);
  pinturaConectada = true;
}

TPaintBox::TPaintBox()
    : wxWindow(Aparcamiento(), wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxWANTS_CHARS, "GLCanvas"),
      TControl(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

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
  // The OpenGL window goes first, while the box can still be told nothing of it.
  if (lienzo) {
    lienzo->caja = nullptr;
    delete lienzo;
  }
}

wxGLCanvas* TPaintBox::LienzoGL() const { return lienzo; }

bool TPaintBox::LienzoVisible() const { return lienzo && lienzo->IsShown(); }

void TPaintBox::Refresh(bool borrar, const wxRect* r) {
  if (LienzoVisible()) {
    if (Canvas.dc && Canvas.dc->IsOpenGLRequired()) {
      lienzo->Refresh(false, r);
      return;
    }
    lienzo->Hide();
  }
  wxWindow::Refresh(borrar, r);
}

void TPaintBox::Update() {
  if (LienzoVisible()) lienzo->Update();
  wxWindow::Update();
}

bool TPaintBox::SetCursor(const wxCursor& c) {
  if (lienzo) lienzo->SetCursor(c);
  return wxWindow::SetCursor(c);
}

void TPaintBox::OnSizeLienzo(wxSizeEvent& e) {
  if (lienzo) lienzo->SetSize(GetClientSize());
  e.Skip();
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
    if (LienzoVisible()) lienzo->Hide();
    return true;
  }
  if (!lienzo) {
    if (!OpenGLDisponible()) return false;
    lienzo = new TLienzoGL(this);
    Bind(wxEVT_SIZE, &TPaintBox::OnSizeLienzo, this);
    sinTamanyoX = true;
  }
  if (!lienzo->IsShown()) {
    lienzo->SetSize(GetClientSize());
    lienzo->Show();
    sinTamanyoX = true;
  }
  if (!contexto) {
    // Without attributes the driver gives its compatibility profile (Mesa: the highest
    // version it has), which the fixed-pipeline drawing needs.
    contexto = new wxGLContext(lienzo);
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
  // The toolkit sizes a new window at its next layout, after the first frame is drawn; the
  // driver takes the drawable's size when the context is made current: it gets the box's.
  if (sinTamanyoX && lienzo->GetXWindow()) {
    Redimensiona_Ventana_X11(wxGetX11Display(), lienzo->GetXWindow(), Width(), Height());
    sinTamanyoX = false;
  }
  return lienzo->SetCurrent(*contexto);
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
  // The OpenGL window covers the box and paints itself.
  if (LienzoVisible() && Canvas.dc && Canvas.dc->IsOpenGLRequired()) return;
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
  // The OpenGL window may have been 1 x 1 when its context was first made current, which
  // leaves that as the viewport: each paint starts over the whole box.
  glViewport(0, 0, Width(), Height());
  Dispara_OnPaint();
  // The handler may have turned the context to 2D: nothing of OpenGL to show then.
  if (Canvas.dc && Canvas.dc->IsOpenGLRequired()) {
    glFlush();
    lienzo->SwapBuffers();
  }
  return true;
}
