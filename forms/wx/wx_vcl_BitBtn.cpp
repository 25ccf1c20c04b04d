/*
 * Draws a button's glyph and caption into one bitmap per state and hands these to the toolkit's
 * bitmap button. Carga_Dibs_Data fills the two glyphs from the layout's hex data or else from a
 * stock file, and Render_Dibs turns them into bitmaps. Creat needs both done before the toolkit
 * window exists; later changes of kind or caption go through the same rendering. A click runs the
 * handler first and then passes the modal result to the form.
 */
#include "forms/wx/wx_vcl_BitBtn.h"

#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// The key colour of the rendered pictures: what the toolkit shows as transparent.
const TColorIG ColorClave(0x00DE1721);

int Valor_Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The rows x0 .. x0 + w of a bitmap as a new bitmap of the same depth (whole-byte depths).
bool Copia_Columnas(const TDibIG& src, int x0, int w, TDibIG& out) {
  const int bits = src.Bits_Per_Pixel();
  const int h = src.AbsHeight();
  // Below 8 bits several pixels share a byte, so a column could not be addressed by a byte offset.
  if (bits < 8 || w <= 0 || x0 < 0 || x0 + w > src.Width()) return false;
  if (!out.Crea(w, -h, bits, src.GetNumColorsPallete(), nullptr, false)) return false;
  const int bpp = bits / 8;
  const uint8_t* s = src.GetBits();
  uint8_t* d = out.GetBits();
  if (!s || !d) return false;
  // The two bitmaps have different line sizes, so each row is copied separately. With 3 bytes per
  // pixel, x0 = 16 starts 48 bytes into the source row.
  for (int y = 0; y < h; y++)
    std::memcpy(d + (size_t)y * out.LineSizeBytes(), s + (size_t)y * src.LineSizeBytes() + (size_t)x0 * bpp,
                (size_t)w * bpp);
  return true;
}
}  // namespace

// Loading comes before rendering, which draws whatever glyphs are then held.
TBitBtn::TKindMng& TBitBtn::TKindMng::operator=(TBitBtnKind k) {
  b->dfm.Kind = k;
  b->Carga_Dibs_Data();
  b->Render_Dibs();
  b->Calcula_ModalResult();
  return *this;
}

TBitBtn::TBitBtn() : wxBitmapButton(), TControl(this) {}

TBitBtn::~TBitBtn() {
  delete glifo;
  delete glifoDeshabilitado;
}

const char* TBitBtn::Fichero_Stock(TBitBtnKind k) {
  switch (k) {
    case 1: return "bot_ok_vcl.bmp";
    case 2:
    case 5: return "bot_cancel_vcl.bmp";
    case 6: return "bot_close_vcl.bmp";
    default: return "";
  }
}

// Kind 5 has the cancel picture but no result of its own, so it gives 0 here.
int TBitBtn::ModalResult_Kind(TBitBtnKind k) {
  switch (k) {
    case 1: return 1;
    case 2: return 2;
    case 6: return 11;
    default: return 0;
  }
}

void TBitBtn::Calcula_ModalResult() {
  // Only a result of 333 is replaced by that of the kind; any other value in the layout stays.
  if (dfm.Kind == 0 || dfm.ModalResult != 333) return;
  const int mr = ModalResult_Kind(dfm.Kind);
  if (mr) dfm.ModalResult = mr;
}

bool TBitBtn::Lee_Glyph_Data() {
  // The first 8 digits are the byte count that precedes the bitmap.
  const char* t = dfm.GlyphData.c_str();
  const size_t n = std::strlen(t);
  // There must be something after the 8 digits, in whole pairs. "02000000424D" has 12 digits, so
  // (12 - 8) / 2 = 2 bytes: 0x42 and 0x4D. The count itself is skipped, not compared.
  if (n <= 8 || (n - 8) % 2) return false;
  std::vector<unsigned char> bytes((n - 8) / 2);
  for (size_t i = 0; i < bytes.size(); i++) {
    const int a = Valor_Hex(t[8 + 2 * i]), b = Valor_Hex(t[9 + 2 * i]);
    if (a < 0 || b < 0) return false;
    bytes[i] = (unsigned char)(a * 16 + b);
  }
  TFicheroQRBdatos f(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
  // Read into a new bitmap, so a failure leaves the present glyph untouched.
  auto* g = new TDibIG;
  DString error;
  if (!g->Read_BMP_FicheroQRB(f, true, error, nullptr) || !g->GetBits()) {
    delete g;
    return false;
  }
  delete glifo;
  glifo = g;
  return true;
}

void TBitBtn::Carga_Dibs_Data() {
  delete glifoDeshabilitado;
  glifoDeshabilitado = nullptr;
  bool leido = dfm.GlyphData.strlen() > 0 && Lee_Glyph_Data();
  if (!leido) {
    const char* stock = Fichero_Stock(dfm.Kind);
    if (*stock) {
      DString ruta = TStringNomFitx::Ret_Path_Exe();
      if (ruta.strlen() > 0 && ruta.c_str()[ruta.strlen() - 1] != '/') ruta << "/";
      // The part after "!/" is the entry inside the archive. The backend that opens it is
      // registered on first need.
      ruta << "dfm.zip!/" << stock;
      if (!Get_Zip_Backend()) Registra_Zip_Backend();
      if (!glifo) glifo = new TDibIG;
      DString error;
      leido = glifo->ReadFile_BMP(ruta.c_str(), error, nullptr) && glifo->GetBits();
      // The stock bitmaps hold the enabled and disabled pictures side by side, whatever the layout
      // said.
      if (leido) dfm.NumGlyphs = 2;
    }
  }
  // With no picture at all the glyph goes too, and the button is drawn with its caption alone.
  if (!leido) {
    delete glifo;
    glifo = nullptr;
    return;
  }
  glifo->SetYDirection(false);
  glifo->Crea_Alphas_RightBottom(-1);
  if (dfm.NumGlyphs != 2) return;
  // Enabled on the left, disabled on the right, each a square of the bitmap's height.
  const int w = glifo->Width(), h = glifo->AbsHeight();
  auto* d = new TDibIG;
  TDibIG izquierda;
  // A 32 x 16 bitmap gives columns 16 to 31 as the disabled picture and 0 to 15 as the enabled
  // one. If it is too narrow or a copy fails, the glyph stays whole and there is no disabled one.
  if (2 * h <= w && Copia_Columnas(*glifo, h, h, *d) && Copia_Columnas(*glifo, 0, w / 2, izquierda)) {
    glifo->Swap(izquierda);
    glifoDeshabilitado = d;
  } else {
    delete d;
  }
}

void TBitBtn::Render_Dib_Text_2(const TDibIG* g, bool habilitado, wxBitmap& out) {
  const DString caption = dfm.Caption;
  const int largo = (int)caption.strlen();
  IDC dc;
  TSizeIG texto(0, 0);
  if (largo) {
    // The size of the final canvas depends on the text, and measuring needs a DC with a bitmap,
    // hence this small scratch one.
    TDibIGrasterizable borrador;
    if (borrador.Crea(10, -10)) {
      dc.BeginPaint(borrador);
      texto = dc.GetTextExtent(caption.c_str(), largo);
      dc.EndPaint();
    }
  }
  const int gw = g ? g->Width() : 0, gh = g ? g->AbsHeight() : 0;
  // A 16 x 16 glyph with a caption of 40 x 13 makes 56 x 16. The text's height counts only when
  // there is no glyph.
  int w = gw + texto.cx, h = g ? gh : texto.cy;
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  TDibIGrasterizable lienzo;
  if (!lienzo.Crea(w, -h)) {
    out = wxBitmap();
    return;
  }
  // What neither glyph nor text covers keeps the key colour and is exported as transparent.
  lienzo.SetAllPixels(ColorClave);
  dc.BeginPaint(lienzo);
  if (g) dc.StretchDIBits(TRectIG(0, 0, gw, gh), TRectIG(0, 0, gw, gh), const_cast<TDibIG&>(*g));
  if (largo) {
    dc.SetTextColor(habilitado ? TColorIG(0x000000) : TColorIG(0x808080));
    dc.SetBkMode(4);
    TRectIG r(gw, 0, w, h);
    dc.DrawTextA(caption.c_str(), largo, r, 8);
  }
  dc.EndPaint();
  lienzo.SetAllAlphas(255);
  // The export hands over a new bitmap, freed at the end of this function; out shares its data by
  // reference count. A failure leaves out invalid, which the callers test with IsOk.
  std::unique_ptr<wxBitmap> b(lienzo.Exporta_a_WX(false, &ColorClave));
  out = b && b->IsOk() ? *b : wxBitmap();
}

void TBitBtn::Render_Dib_Text(wxBitmap& normal, wxBitmap& deshabilitado) {
  Render_Dib_Text_2(glifo, true, normal);
  Render_Dib_Text_2(glifoDeshabilitado, false, deshabilitado);
}

void TBitBtn::Render_Dibs() {
  wxBitmap normal, deshabilitado;
  Render_Dib_Text(normal, deshabilitado);
  // Kind and caption may be set before Creat, when there is no toolkit button to take the
  // pictures.
  if (!creado) return;
  if (normal.IsOk()) SetBitmapLabel(normal);
  if (deshabilitado.IsOk()) SetBitmapDisabled(deshabilitado);
}

void TBitBtn::SetCaption(const char* t) {
  dfm.Caption = t ? t : "";
  Render_Dibs();
}

bool TBitBtn::CreaEvento_WX(eTipoEventos k) {
  if (k != evOnClick) return TControl::CreaEvento_WX(k);
  // Creat calls this and a later request may too; the flag keeps it to one binding.
  if (!clickConectado) Bind(wxEVT_BUTTON, &TBitBtn::OnClickW, this);
  clickConectado = true;
  return true;
}

void* TBitBtn::Creat(TControl* parent) {
  Carga_Dibs_Data();
  wxBitmap normal, deshabilitado;
  Render_Dib_Text(normal, deshabilitado);
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  const int id = GetID();
  wxBitmapButton::Create(parent ? parent->window : nullptr, id, normal, r.GetPosition(), r.GetSize(), wxBU_AUTODRAW,
                         wxDefaultValidator, "button");
  // Must be set before SetCaption below, or Render_Dibs would return without setting the pictures.
  creado = true;
  SetBitmapMargins(4, 4);
  if (dfm.Caption.strlen()) SetCaption(dfm.Caption.c_str());
  Calcula_ModalResult();
  // Connected even if no handler is assigned, since the click must still deliver the modal result.
  CreaEvento_WX(evOnClick);
  if (deshabilitado.IsOk() && dfm.Caption.strlen() == 0) SetBitmapDisabled(deshabilitado);
  return this;
}

void TBitBtn::OnClickW(wxCommandEvent&) {
  DoEvent(evOnClick);
  // Read after the handler has run, so a handler can change the result that reaches the form.
  Termina_Form_Con(form, ModalResult);
}

namespace {
// Makes the object only; its window comes later, with Creat.
TControl* Crea_BitBtn() { return new TBitBtn; }
}  // namespace

void Registra_BitBtn_VCL() { Registra_Clase_VCL("TBitBtn", Crea_BitBtn); }
