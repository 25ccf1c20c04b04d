// The paint box's OpenGL side in a real window under xvfb-run: its context is made on show
// and dropped on hide, a new context makes bitmaps upload their textures again, and an
// OpenGL paint runs the handler with the context current, read back before the swap.
#include "forms/wx/wx_vcl_PaintBox.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <vector>

#include "EntornoWx.h"
#include "support/DriverGL.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"

namespace {

struct IDC3D : IDC {
  bool IsOpenGLRequired() override { return true; }
};

struct Ventana_Vcl_PaintBox {
  wxFrame* marco;
  TPaintBox* caja;
  explicit Ventana_Vcl_PaintBox(IDC* dc) {
    marco = new wxFrame(nullptr, wxID_ANY, "gl", wxDefaultPosition, wxSize(200, 150));
    caja = new TPaintBox(marco, dc, wxSize(64, 48));
    marco->Show();
    for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  }
  ~Ventana_Vcl_PaintBox() {
    // The frame goes later, with the toolkit's pending deletions; the context does not wait.
    caja->Canvas.dc = nullptr;
    varno_test::FijaDriverGL();
    marco->Destroy();
  }
};

}  // namespace

TEST(TPaintBox, ContextoAlMostrarYNuevaGeneracion) {
  VARNO_REQUIRE_WX();
  if (!TPaintBox::OpenGLDisponible()) GTEST_SKIP() << "no OpenGL visual on this display";
  IDC3D dc;
  Ventana_Vcl_PaintBox v(&dc);
  // Showing may already have painted (and made a context): start from a hidden box.
  v.caja->ShowGLwindow(false);
  EXPECT_EQ(v.caja->ContextoGL(), nullptr);
  const unsigned antes = IDCOpenGL::auto_idgl;
  ASSERT_TRUE(v.caja->ShowGLwindow(true));
  EXPECT_NE(v.caja->ContextoGL(), nullptr);
  EXPECT_EQ(IDCOpenGL::auto_idgl, antes + 1);
  EXPECT_TRUE(v.caja->ShowGLwindow(true));
  EXPECT_EQ(IDCOpenGL::auto_idgl, antes + 1) << "the same context";
  v.caja->ShowGLwindow(false);
  EXPECT_EQ(v.caja->ContextoGL(), nullptr);
  ASSERT_TRUE(v.caja->ShowGLwindow(true));
  EXPECT_EQ(IDCOpenGL::auto_idgl, antes + 2);
  v.caja->ShowGLwindow(false);
}

TEST(TPaintBox, PintaConOpenGL) {
  VARNO_REQUIRE_WX();
  if (!TPaintBox::OpenGLDisponible()) GTEST_SKIP() << "no OpenGL visual on this display";
  IDC3D dc;
  Ventana_Vcl_PaintBox v(&dc);
  const int w = v.caja->Width(), h = v.caja->Height();
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 2);
  std::vector<uint8_t> px((size_t)w * h * 4);
  bool pintado = false;
  v.caja->AlPintar = [&](TPaintBox& caja) {
    dc.BeginPaintDBuffer(nullptr, &caja, 3, false);
    DString e;
    if (!dc.BeginOpenGL("caja", e)) return;
    dc.SetOpenGLActivo(true);
    dc.SetBrush(TColoresIG::LtBlue);
    dc.Rectangle(TRectIG(0, 0, w / 2, h));
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    dc.EndPaintDBuffer(nullptr);
    pintado = true;
  };
  v.caja->OnPaintW();
  ASSERT_TRUE(pintado);
  EXPECT_EQ(dc.clientWidth, w);
  EXPECT_EQ(dc.clientHeight, h);
  // Left half blue, right half the cleared black (rows from the bottom).
  const uint8_t* izq = &px[((size_t)(h / 2) * w + 5) * 4];
  const uint8_t* der = &px[((size_t)(h / 2) * w + w - 5) * 4];
  EXPECT_LE(izq[0], 2);
  EXPECT_GE(izq[2], 253);
  EXPECT_EQ(der[2], 0);
  v.caja->ShowGLwindow(false);
}

namespace {
struct IDCConmutable : IDC {
  bool en3D = true;
  bool IsOpenGLRequired() override { return en3D; }
};
}  // namespace

// A paint that needs OpenGL makes the context on Mesa; the next 2D paint deletes it, draws into
// the canvas's own bitmap and leaves the context's OpenGL off; the next 3D paint makes another.
TEST(TPaintBox, ThreeDMakesAContextAndTwoDDeletesIt) {
  VARNO_REQUIRE_WX();
  if (!TPaintBox::OpenGLDisponible()) GTEST_SKIP() << "no OpenGL visual on this display";
  IDCConmutable dc;
  Ventana_Vcl_PaintBox v(&dc);
  int pinturas = 0;
  v.caja->AlPintar = [&](TPaintBox&) {
    pinturas++;
    if (!dc.en3D) dc.Clear(TColoresIG::LtBlue);
  };
  v.caja->PintaAhora();
  EXPECT_NE(v.caja->ContextoGL(), nullptr);
  dc.en3D = false;
  v.caja->PintaAhora();
  EXPECT_EQ(v.caja->ContextoGL(), nullptr);
  ASSERT_NE(v.caja->Canvas.Bitmap(), nullptr);
  EXPECT_EQ(v.caja->Canvas.Bitmap()->Width() % 4, 0);
  EXPECT_EQ(v.caja->Canvas.Bitmap()->GetPixel(2, 2).color & 0xFFFFFF, TColorIG(TColoresIG::LtBlue).color & 0xFFFFFF);
  EXPECT_FALSE(dc.OpenGLActivado());
  dc.en3D = true;
  v.caja->PintaAhora();
  EXPECT_NE(v.caja->ContextoGL(), nullptr);
  EXPECT_EQ(pinturas, 3);
  v.caja->ShowGLwindow(false);
}

// The OpenGL window is made at the first OpenGL paint, over the whole box; the mouse on it
// reaches the box's own handlers and focuses the box; back in 2D it hides and the box paints.
TEST(TPaintBox, TheOpenGLWindowComesWithTheFirstOpenGLPaintAndPassesTheMouseOn) {
  VARNO_REQUIRE_WX();
  if (!TPaintBox::OpenGLDisponible()) GTEST_SKIP() << "no OpenGL visual on this display";
  IDCConmutable dc;
  dc.en3D = false;
  Ventana_Vcl_PaintBox v(&dc);
  v.caja->PintaAhora();
  EXPECT_EQ(v.caja->LienzoGL(), nullptr) << "2D paints make no OpenGL window";
  dc.en3D = true;
  v.caja->PintaAhora();
  wxGLCanvas* gl = v.caja->LienzoGL();
  ASSERT_NE(gl, nullptr);
  EXPECT_TRUE(gl->IsShown());
  EXPECT_EQ(gl->GetSize(), v.caja->GetClientSize());
  wxObject* origen = nullptr;
  wxPoint donde;
  v.caja->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
    origen = e.GetEventObject();
    donde = e.GetPosition();
  });
  wxMouseEvent clic(wxEVT_LEFT_DOWN);
  clic.SetPosition(wxPoint(7, 9));
  clic.SetEventObject(gl);
  gl->GetEventHandler()->ProcessEvent(clic);
  EXPECT_EQ(origen, (wxObject*)v.caja);
  EXPECT_EQ(donde, wxPoint(7, 9));
  EXPECT_EQ(wxWindow::FindFocus(), (wxWindow*)v.caja);
  dc.en3D = false;
  v.caja->Refresh();
  EXPECT_FALSE(gl->IsShown());
  v.caja->PintaAhora();
  EXPECT_EQ(v.caja->ContextoGL(), nullptr);
}

// A box read from a layout gets its window from Creat and binds painting only for OnPaint.
TEST(TPaintBox, ALayoutBoxIsPlacedByCreat) {
  VARNO_REQUIRE_WX();
  struct Padre : wxFrame, TwxVCLsize {
    Padre() : wxFrame(nullptr, wxID_ANY, "padre"), TwxVCLsize(this) {}
    void* Creat(TControl*) override { return this; }
  };
  auto* p = new Padre;
  TDataDFM d;
  d.ClassName = "TPaintBox";
  d.Left = 5;
  d.Top = 6;
  d.Width = 40;
  d.Height = 30;
  Registra_PaintBox_VCL();
  TControl* c = NewControl(d);
  auto* caja = dynamic_cast<TPaintBox*>(c);
  ASSERT_NE(caja, nullptr);
  caja->dfm = d;
  caja->parent = p;
  p->items_Anyade(*caja);
  caja->Creat(p);
  EXPECT_EQ(caja->GetParent(), p);
  EXPECT_EQ(caja->GetName(), "GLCanvas");
  EXPECT_EQ(caja->ContextoGL(), nullptr);
  EXPECT_EQ(caja->GetId(), TControl::GetID() - 1) << "its id is the layer's next";
  EXPECT_TRUE(caja->CreaEvento_WX(evOnPaint));
  EXPECT_GT(caja->GetSize().x, 0);
  d.ClassName = "TImage";
  auto* imagen = dynamic_cast<TImage*>(NewControl(d));
  EXPECT_NE(imagen, nullptr);
  delete imagen;
  varno_test::FijaDriverGL();
  p->Destroy();
}
