/*
 * Keeps the colours and images with which the program paints its own controls, and does that
 * painting. Init picks day or night, fills in that skin's default colours and then lets the
 * settings replace them one by one. Images take a separate path: a painting or lookup method loads
 * what it needs on first use, and a failed load leaves a state or an empty image behind that stops
 * further attempts. Files named by skin name resolve through RutaSkin, and their failures end in
 * WarnErrorFileSkins. Two small picture classes, one cut in nine pieces and one in three, stretch
 * a bitmap over a control without distorting its corners or ends.
 */
#include "MotorVarno/elementos/skins_land_air.h"

#include <cstdio>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/avisos.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"

// Given no settings store, so it reads the global Config. Its colours mean nothing until Init has
// run, because the constructor only keeps the pointer.
TSkinVarnoxis SkinVarnoxis;

namespace {

const char* const kCarpetaSkins = "symbols\\skins";
const int kAvisoSkin = 32001;

// While this is null every masked image counts as missing. It has to be bound before the first tab
// or close button is painted: InitPestanyas would otherwise fail, and it does not try again.
TFuncIconoSkin icono_skin = nullptr;

// System colours the defaults name (indexes of the window system's colour table).
TColorIG ColorSistema(int indice) {
  TColorIG c;
  c.LeeColorSistemaWin(indice);
  return c;
}

}  // namespace

void Enlaza_Iconos_Skin(TFuncIconoSkin funcion) { icono_skin = funcion; }

// ---- Nine-slice picture ----

bool TDibStretched9::Init(const char* nombre) {
  // The pieces are laid out even when the load fails; the result only reports the failure, and
  // Pinta tests the picture again before drawing. With a 30 x 30 picture the top edge is (10, 0,
  // 20, 10) and the centre (10, 10, 20, 20).
  borde = 10;
  bool ok = TSkinVarnoxis::CargaImagenSkin(dib, nombre);
  const int W = dib.Width(), H = dib.AbsHeight(), b = borde;
  origen[0] = TRectIG(0, 0, b, b);
  origen[1] = TRectIG(b, 0, W - b, b);
  origen[2] = TRectIG(W - b, 0, W, b);
  origen[3] = TRectIG(0, b, b, H - b);
  origen[4] = TRectIG(W - b, H - b, W, H);
  origen[5] = TRectIG(W - b, b, W, H - b);
  origen[6] = TRectIG(0, H - b, b, H);
  origen[7] = TRectIG(b, H - b, W - b, H);
  origen[8] = TRectIG(b, b, W - b, H - b);
  return ok;
}

// Must list the pieces in the same order as origen in Init, since Pinta pairs the two arrays by
// index. Note that 4 is the bottom-right corner and 5 the right edge.
void TDibStretched9::Rects_Destino(const TRectIG& r, TRectIG* d) const {
  const int b = borde;
  const int l = r.left, t = r.top, R = r.right, B = r.bottom;
  d[0] = TRectIG(l, t, l + b, t + b);
  d[1] = TRectIG(l + b, t, R - b, t + b);
  d[2] = TRectIG(R - b, t, R, t + b);
  d[3] = TRectIG(l, t + b, l + b, B - b);
  d[4] = TRectIG(R - b, B - b, R, B);
  d[5] = TRectIG(R - b, t + b, R, B - b);
  d[6] = TRectIG(l, B - b, l + b, B);
  d[7] = TRectIG(l + b, B - b, R - b, B);
  d[8] = TRectIG(l + b, t + b, R - b, B - b);
}

void TDibStretched9::Pinta(IDC& dc, const TRectIG& r, bool hueco) {
  if (!dib.Es_Ok(15)) return;
  TRectIG d[kPiezas];
  Rects_Destino(r, d);
  // Filtered stretching would pull the neighbouring piece's pixels across each seam.
  dc.SetHalftoneMode(false);
  // The centre is the last piece, so a hollow frame is had by ending the loop one piece early.
  const int n = hueco ? kPiezas - 1 : kPiezas;
  for (int i = 0; i < n; i++) {
    // A target smaller than two borders turns the middle pieces inside out: 15 pixels wide with a
    // border of 10 gives them a width of -5. They are skipped, and the corners overlap by 5
    // pixels.
    if (d[i].Width() <= 0 || d[i].Height() <= 0) continue;
    if (origen[i].Width() <= 0 || origen[i].Height() <= 0) continue;
    dc.StretchDIBits_Transparent(d[i], origen[i], dib, nullptr);
  }
}

// ---- Tab picture ----

namespace {

// A 10-pixel column band of a top-down 32-bit source.
bool Corta_Tira(const TDibIG& fuente, int x0, TDibIG& out) {
  // The negative height makes the slice top-down like the source, so row y is copied to row y. The
  // 40 bytes of each row are 10 pixels of 4 bytes.
  const int h = fuente.AbsHeight();
  if (x0 < 0 || x0 + 10 > fuente.Width() || !out.Crea(10, -h, 32, 0, nullptr, false)) return false;
  for (int y = 0; y < h; y++)
    std::memcpy(out.GetBits() + (int64_t)y * out.LineSizeBytes(),
                fuente.GetBits() + (int64_t)y * fuente.LineSizeBytes() + (int64_t)x0 * 4, 40);
  return true;
}

}  // namespace

bool TImageTab::Init(const char* nombre) {
  TDibIG fuente;
  if (!TSkinVarnoxis::CargaImagenSkin(fuente, nombre)) return false;
  // Corta_Tira copies raw rows and relies on 4-byte pixels and top-down order, so both are brought
  // about here before any cut.
  if (fuente.Bits_Per_Pixel() != 32) fuente.ConvertDIB_Bits(32, -1);
  fuente.SetYDirection(false);
  const int W = fuente.Width();
  // At least 10 columns are needed for one slice. Between 10 and 29 columns the slices share
  // pixels; a width of 10 gives the same slice three times.
  if (fuente.Bits_Per_Pixel() != 32 || W < 10 || !fuente.GetBits()) {
    TSkinVarnoxis::WarnErrorFileSkins(TSkinVarnoxis::RutaSkin(nombre).c_str(), nullptr);
    return false;
  }
  // The middle slice is taken around the centre: a width of 40 gives columns 15 to 24. The cuts
  // stop at the first that fails, and Pinta then draws nothing because it wants all three.
  return Corta_Tira(fuente, 0, izquierda) && Corta_Tira(fuente, W / 2 - 5, medio) &&
         Corta_Tira(fuente, W - 10, derecha);
}

void TImageTab::Pinta(IDC& dc, const TRectIG& r) {
  if (!izquierda.Es_Ok(15) || !medio.Es_Ok(15) || !derecha.Es_Ok(15)) return;
  dc.SetHalftoneMode(false);
  // The ends keep their width and are stretched only in height. In a target narrower than both
  // together the middle is left out and the right end is painted over part of the left one.
  const int wi = izquierda.Width(), wd = derecha.Width();
  dc.StretchDIBits_Transparent(TRectIG(r.left, r.top, r.left + wi, r.bottom), izquierda.Rect(), izquierda, nullptr);
  dc.StretchDIBits_Transparent(TRectIG(r.right - wd, r.top, r.right, r.bottom), derecha.Rect(), derecha, nullptr);
  if (r.right - wd > r.left + wi)
    dc.StretchDIBits_Transparent(TRectIG(r.left + wi, r.top, r.right - wd, r.bottom), medio.Rect(), medio, nullptr);
}

// ---- The skin ----

TSkinVarnoxis::TSkinVarnoxis(TConfig* ajustes) : config(ajustes) {}

// Only the three strips created here with new are freed; the close button images belong to the
// bitmap cache and must not be deleted.
TSkinVarnoxis::~TSkinVarnoxis() {
  delete checkedbutton;
  delete buttons24;
  delete buttonsCampos16;
}

void TSkinVarnoxis::Init(bool forzar) {
  TConfig& c = config ? *config : Config;
  const int nocturna = c.windows.Vision_Nocturna.Get();
  if (!forzar && NumSkin == nocturna) return;
  // Set before any key is read, because GetSkinSection chooses the settings section from it.
  NumSkin = nocturna;

  const TColorIG negro = TColoresIG::Black, blanco = TColoresIG::White;
  if (NumSkin == 0) {
    Background = TColorIG(0xF5F5F5);
    BackgroundWin = ColorSistema(5);
    TextWin = ColorSistema(8);
    ToolBar_bk1 = ToolBar_bk2 = TColorIG(0xF0F0F0);
    Favorites_bk1 = TColorIG(0xF0F0F0);
    Favorites_bk2 = TColorIG(0xDBDBDB);
    MovingMap_bk1 = MovingMap_bk2 = ViewBar_bk1 = ViewBar_bk2 = EditBar_bk1 = EditBar_bk2 = TColorIG(0xF0F0F0);
    MenuBackground = ColorSistema(4);
    MenuBackgroundMain = Background;
    MenuText = ColorSistema(7);
    MenuSelectedBackground = ColorSistema(13);
    MenuSelectedText = ColorSistema(14);
    MenuSeparator = TColoresIG::LtGray;
    colorFondo2 = TColorIG(0xE6E6E6);
  } else {
    Background = BackgroundWin = negro;
    TextWin = blanco;
    ToolBar_bk1 = ToolBar_bk2 = Favorites_bk1 = Favorites_bk2 = negro;
    MovingMap_bk1 = MovingMap_bk2 = ViewBar_bk1 = ViewBar_bk2 = EditBar_bk1 = EditBar_bk2 = negro;
    MenuBackground = MenuBackgroundMain = negro;
    MenuText = blanco;
    MenuSelectedBackground = TColoresIG::LtBlue;
    MenuSelectedText = blanco;
    MenuSeparator = blanco;
    colorFondo2 = TColorIG(0x282828);
  }
  // The darker shade is worked out on a copy, which is decoded first because the 0.6 factor has to
  // act on real colour components and not on a reference to a system colour.
  MenuSelectedBackgroundOscuro = MenuSelectedBackground;
  MenuSelectedBackgroundOscuro.DescodificaColorSistema();
  MenuSelectedBackgroundOscuro.MultiplicaPor(0.6f);
  reservado = 0;
  ToolBarsGradientDir = 1;
  Menus_Owner_Draw = 1;

  // From here on the colours set above serve as defaults: a key that is absent or empty leaves its
  // value as it is.
  LeeColor_GpsIni("Background", Background);
  LeeColor_GpsIni("BackgroundWin", BackgroundWin);
  LeeColor_GpsIni("TextWin", TextWin);
  LeeColor_GpsIni("ToolBar_bk1", ToolBar_bk1);
  LeeColor_GpsIni("ToolBar_bk2", ToolBar_bk2);
  LeeColor_GpsIni("Favorites_bk1", Favorites_bk1);
  LeeColor_GpsIni("Favorites_bk2", Favorites_bk2);
  LeeColor_GpsIni("MovingMap_bk1", MovingMap_bk1);
  LeeColor_GpsIni("MovingMap_bk2", MovingMap_bk2);
  LeeColor_GpsIni("ViewBar_bk1", ViewBar_bk1);
  LeeColor_GpsIni("ViewBar_bk2", ViewBar_bk2);
  LeeColor_GpsIni("EditBar_bk1", EditBar_bk1);
  LeeColor_GpsIni("EditBar_bk2", EditBar_bk2);
  LeeInt_GpsIni("ToolBarsGradientDir", ToolBarsGradientDir);
  LeeInt_GpsIni("Menus_Owner_Draw", Menus_Owner_Draw);
  LeeColor_GpsIni("MenuBackground", MenuBackground);
  LeeColor_GpsIni("MenuBackgroundMain", MenuBackgroundMain);
  LeeColor_GpsIni("MenuText", MenuText);
  LeeColor_GpsIni("MenuSelectedBackground", MenuSelectedBackground);
  LeeColor_GpsIni("MenuSelectedText", MenuSelectedText);
  LeeColor_GpsIni("MenuSeparator", MenuSeparator);
}

// The colour passed in is both the default and the result. It is decoded last, so in developer
// mode the value written to the settings is the default before decoding.
void TSkinVarnoxis::LeeColor_GpsIni(const char* clave, TColorIG& color) {
  TConfig& c = config ? *config : Config;
  DString texto;
  c.GetValorStr(GetSkinSection(), clave, texto);
  if (texto.strlen() > 0) {
    color = TColorIG((uint32_t)texto.atoi());
  } else if (Modo_Desarrollador()) {
    // So that the settings file lists every key of the skin.
    char valor[16];
    std::snprintf(valor, sizeof valor, "0x%08X", (unsigned)color.color);
    c.SetValorStr(GetSkinSection(), clave, valor);
  }
  color.DescodificaColorSistema();
}

// Unlike the colours, a missing number is not written back to the settings in developer mode.
void TSkinVarnoxis::LeeInt_GpsIni(const char* clave, int32_t& valor) {
  TConfig& c = config ? *config : Config;
  DString texto;
  c.GetValorStr(GetSkinSection(), clave, texto);
  if (texto.strlen() > 0) valor = texto.atoi();
}

DString TSkinVarnoxis::RutaSkin(const char* nombre) {
  TStringNomFitx f(nombre ? nombre : "");
  f.Set_Path_Exe();
  f.cd(kCarpetaSkins, true);
  return f;
}

// A text that is not empty is shown as it is; the path is used only to build a message when there
// is none.
void TSkinVarnoxis::WarnErrorFileSkins(const char* ruta, const char* texto) {
  if (texto && *texto) {
    Warning_Varnoxis(kAvisoSkin, texto, 0);
    return;
  }
  DString t("Skin error: ");
  t += ruta ? ruta : "";
  Warning_Varnoxis(kAvisoSkin, t.c_str(), 0);
}

// Reads into a local image and swaps it in only on success, so a failed load leaves the caller's
// image as it was. A read that reports success but yields no pixels counts as a failure.
bool TSkinVarnoxis::CargaImagenSkin(TDibIG& dib, const char* nombre) {
  DString ruta = RutaSkin(nombre);
  TDibIGformat leida;
  DString error;
  if (!leida.Lee(ruta.c_str(), error, nullptr, "") || !leida.GetBits()) {
    if (error.strlen() == 0) error = DString("Skin error: ") + ruta.c_str();
    WarnErrorFileSkins(ruta.c_str(), error.c_str());
    return false;
  }
  dib.Swap(leida);
  return true;
}

// The caller does not own the result. A look-up that is not bound gives the same warning as a file
// that cannot be read.
TDibIGyMask* TSkinVarnoxis::CargaImagenSkin(const char* nombre) {
  DString ruta = RutaSkin(nombre);
  TDibIGyMask* d = icono_skin ? icono_skin(ruta.c_str()) : nullptr;
  if (!d) WarnErrorFileSkins(ruta.c_str(), nullptr);
  return d;
}

// Ends in state 1 even if some images are missing, since each part can be drawn without the
// others. InitVColor and InitPestanyas reach 1 only when their required images are there.
void TSkinVarnoxis::InitPropiedades() {
  if (EstadoPropiedades != 0) return;
  // Marked before loading, so a call that arrives meanwhile returns at once.
  EstadoPropiedades = 2;
  CargaImagenSkin(props_arrow_folders_closed, "props_arrow_folders_closed.png");
  CargaImagenSkin(props_arrow_folders_open, "props_arrow_folders_open.png");
  props_background_section.Init("props_background_section.png");
  but_normal.Init("but_normal.png");
  but_pressed.Init("but_pressed.png");
  CargaImagenSkin(props_tree_checks, "props_tree_checks.png");
  CargaImagenSkin(props_arrows_nav, "props_arrows_nav.png");
  CargaImagenSkin(props_edit, "props_edit.png");
  CargaImagenSkin(updown_arrow, "updown_arrow.png");
  CargaImagenSkin(bot_fields_select, "bot_fields_select.png");
  EstadoPropiedades = 1;
}

void TSkinVarnoxis::InitVColor() {
  if (EstadoVColor != 0) return;
  EstadoVColor = 2;
  // All four are tried, so that each missing file is reported.
  bool ok = vcolor_title_background.Init("vcolor_title_background.png");
  // The load stands to the left of the && so that it runs even when ok is already false.
  ok = vcolor_background.Init("vcolor_background.png") && ok;
  ok = CargaImagenSkin(vcolor_shadow_bar, "vcolor_shadow_bar.png") && ok;
  ok = CargaImagenSkin(vcolor_indicador, "vcolor_indicador.png") && ok;
  if (ok) EstadoVColor = 1;
}

// Stops at the first missing image and stays in state 2, which makes Pinta_Pestanya draw nothing
// from then on.
void TSkinVarnoxis::InitPestanyas() {
  if (EstadoPestanyas != 0) return;
  EstadoPestanyas = 2;
  if (!tab_under.Init("tab_under.png")) return;
  if (!tab_normal.Init("tab_normal.png")) return;
  if (!tab_active.Init("tab_active.png")) return;
  if (!over_background.Init("over_background.png")) return;
  x_repose = CargaImagenSkin("x_repose.png");
  if (!x_repose) return;
  x_over = CargaImagenSkin("x_over.png");
  if (!x_over) return;
  x_pressed = CargaImagenSkin("x_pressed.png");
  if (!x_pressed) return;
  EstadoPestanyas = 1;
  // Loaded after the state is set because tabs can be painted without it.
  CargaImagenSkin(new_window, "new_window.png");
}

// In a strip 24 pixels high, cell 2 is (48, 0, 72, 24).
TRectIG TSkinVarnoxis::Celda(const TDibIG& tira, int i) {
  const int s = tira.AbsHeight();
  return TRectIG(s * i, 0, s * i + s, s);
}

// The cell size is the height of the strip, so InitPropiedades must have run before; the same
// holds for Rect_props_arrows_nav. When both flags are set, primero wins.
bool TSkinVarnoxis::Rect_props_edit(TRectIG& r, bool primero, bool segundo) {
  r = Celda(props_edit, primero ? 0 : segundo ? 1 : 2);
  return true;
}

bool TSkinVarnoxis::Rect_props_arrows_nav(TRectIG& r, bool espejo, bool segundo, bool tercero, bool cuarto) {
  // The strip holds eight cells, the mirrored ones in reverse order at the end. With segundo alone
  // k is 1, and its mirrored cell is 7 - 1 = 6.
  const int k = cuarto ? 0 : segundo ? 1 : tercero ? 2 : 3;
  r = Celda(props_arrows_nav, espejo ? 7 - k : k);
  return true;
}

TRectIG TSkinVarnoxis::lists_arrows_GetRect_down() {
  InitPropiedades();
  return Celda(updown_arrow, 1);
}

// Pressed wins over hovered when both flags are set. The result is null if that image was not
// loaded.
TDibIGyMask* TSkinVarnoxis::Imagen_Cerrar(int flags) const {
  if (flags & kCerrarPulsado) return x_pressed;
  if (flags & kCerrarEncima) return x_over;
  return x_repose;
}

// r_cerrar is written only when the close button is drawn; otherwise it keeps what the caller put
// there, so a hit test must not rely on it after a call without the button.
void TSkinVarnoxis::Pinta_Pestanya(IDC& dc, const TRectIG& r, const char* texto, int flags, TRectIG& r_cerrar,
                                   bool con_cerrar) {
  InitPestanyas();
  if (EstadoPestanyas != 1) return;
  if (flags & kPestanyaActiva)
    tab_active.Pinta(dc, r);
  else if (flags & kPestanyaNormal)
    tab_normal.Pinta(dc, r);
  else
    tab_under.Pinta(dc, r);

  TRectIG t = r;
  t.Inflate(-4, -4);
  if (flags & kPestanyaEncima) {
    TRectIG o = r;
    o.Inflate(-2, -2);
    o.right -= con_cerrar ? 18 : 3;
    o.left += 2;
    o.top += 2;
    over_background.Pinta(dc, o);
  }
  if (con_cerrar) {
    t.right -= 18;
    TDibIGyMask* x = Imagen_Cerrar(flags);
    if (!x) return;
    // In the room the text leaves, 2 pixels inside the tab's right edge.
    const int w = x->Width(), h = x->AHeight(), derecha = r.right - 2;
    // Centred, then lowered by 2 pixels: a 16-pixel image in a tab 24 pixels high starts at 4 + 2
    // = 6.
    const int top = r.top + (r.Height() - h) / 2 + 2;
    r_cerrar = TRectIG(derecha - w, top, derecha, top + h);
    dc.StretchDIBits_Mask(r_cerrar, x->Dib_Original().Rect(), *x);
  }
  if (texto && *texto) {
    t.Offset(4, 2);
    dc.SetBkMode(4);
    dc.DrawTextA(texto, -1, t, 8);
  }
}

// r brings in the room available and leaves with the rectangle really drawn, for hit testing;
// without an image it is unchanged. Only the image itself is tested, not the state of the tab
// group.
void TSkinVarnoxis::Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int flags) {
  InitPestanyas();
  TDibIGyMask* x = Imagen_Cerrar(flags);
  if (!x) return;
  const int w = x->Width(), h = x->AHeight();
  const int right = r.right - 2;
  const int top = r.top + (r.Height() - h) / 2;
  r = TRectIG(right - w, top, right, top + h);
  dc.StretchDIBits_Mask(r, x->Dib_Original().Rect(), *x);
}

void TSkinVarnoxis::Pinta_Menu_Checked(IDC& dc, const TRectIG& r, bool marcado) {
  if (!checkedbutton) {
    // Created before the load is tried. If that fails the empty image remains, the size test below
    // turns it away, and the file is not read or warned about again.
    checkedbutton = new TDibIG;
    CargaImagenSkin(*checkedbutton, "checkedbutton.png");
  }
  if (checkedbutton->AbsHeight() != 26 || checkedbutton->Width() < 78) return;
  // Of the three 26-pixel cells, the second is the marked look and the third the unmarked one.
  const TRectIG origen = marcado ? TRectIG(26, 0, 52, 26) : TRectIG(52, 0, 78, 26);
  TRectIG d = r;
  d.Inflate(1, 1);
  d.Offset(-1, -1);
  dc.StretchDIBits_Transparent(d, origen, *checkedbutton, nullptr);
}

// Gives a top-down copy of one cell, whichever way the strip is stored. When it returns false, out
// has not been touched.
bool TSkinVarnoxis::Copia_Celda(const TDibIG& tira, int i, TDibIG& out) {
  const int s = tira.AbsHeight();
  const int bits = tira.Bits_Per_Pixel();
  // Also turns away the empty strip that a failed load leaves behind.
  if (i < 0 || s <= 15 || !tira.GetBits()) return false;
  // A cell past the end of the strip is no image.
  if ((int64_t)s * i + s > tira.Width()) return false;
  const TRectIG r = Celda(tira, i);
  // Below 8 bits several pixels share a byte, so a cell may not start on a byte boundary and the
  // row copy further down cannot be used.
  if (bits < 8) {
    TDibIG trozo;
    if (!tira.Copia_Trozo(trozo, r)) return false;
    trozo.SetYDirection(false);
    out.Swap(trozo);
    return true;
  }
  TDibIG celda;
  if (!celda.Crea(s, -s, bits, tira.GetNumColorsPallete(), tira.GetPallete(), false)) return false;
  const int bpp = bits / 8;
  const bool abajo_arriba = tira.Height() > 0;
  for (int y = 0; y < s; y++) {
    // In a bottom-up strip the top row is stored last: for a cell 24 pixels high, y 0 reads row
    // 23.
    const int fy = abajo_arriba ? s - 1 - y : y;
    std::memcpy(celda.GetBits() + (int64_t)y * celda.LineSizeBytes(),
                tira.GetBits() + (int64_t)fy * tira.LineSizeBytes() + (int64_t)r.left * bpp, (size_t)s * bpp);
  }
  if (tira.alphas && bits == 16) {
    celda.CreaAlphaBuffer();
    // The alpha buffer has one byte per pixel, with rows as long as the padded pixel rows. At 16
    // bits that is half the line size in bytes.
    const int paso_f = tira.LineSizeBytes() / 2, paso_c = celda.LineSizeBytes() / 2;
    for (int y = 0; y < s; y++) {
      const int fy = abajo_arriba ? s - 1 - y : y;
      std::memcpy(celda.alphas + (int64_t)y * paso_c, tira.alphas + (int64_t)fy * paso_f + r.left, (size_t)s);
    }
  }
  out.Swap(celda);
  return true;
}

bool TSkinVarnoxis::GetCommandImage(int indice, const char* nombre, TDibIG& out) {
  if (!nombre) nombre = "";
  if (std::strcmp(nombre, "0") == 0) return false;
  // The digits after the prefix are the cell number, so ".campo12" gives cell 12. A cell that does
  // not exist returns false, with no fallback to the command strip.
  if (std::strncmp(nombre, ".campo", 6) == 0) {
    if (!buttonsCampos16) {
      buttonsCampos16 = new TDibIG;
      // The strip is prepared once, right after loading, so every cell copied later takes its
      // alpha with it.
      if (CargaImagenSkin(*buttonsCampos16, "buttonsCampos16.bmp")) {
        buttonsCampos16->SetYDirection(false);
        buttonsCampos16->Crea_Alphas_RightBottom(10000);
      }
    }
    DString n(nombre + 6);
    return Copia_Celda(*buttonsCampos16, n.atoi(), out);
  }
  if (*nombre) {
    TDibIGformat leida;
    DString error;
    // The name is used as given, not looked up in the skin folder. A failed read raises no
    // warning; its error is dropped and the command strip is used.
    if (leida.Lee(nombre, error, nullptr, "") && leida.GetBits()) {
      out.Swap(leida);
      return true;
    }
  }
  if (!buttons24) {
    buttons24 = new TDibIG;
    CargaImagenSkin(*buttons24, "buttons24.png");
  }
  return Copia_Celda(*buttons24, indice, out);
}
