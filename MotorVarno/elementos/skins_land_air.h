#pragma once
// The look of the program's own controls: the day and night colours of backgrounds, text,
// tool bars and menus (sections "SkinDay" and "SkinNight" of the settings), and the images
// of tabs, close buttons, property-sheet parts, colour-scale panels, menu check marks and
// command buttons, read from the skin folder "symbols\skins" of the program folder. The
// image groups load on first use and a failed group is not tried again; missing files raise
// warning 32001 and the helpers then draw nothing. Main thread only.
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class TDibIGyMask;
class TConfig;

// A picture drawn in nine pieces: corners of b x b kept as they are, edges stretched along
// their length, the centre stretched both ways.
class TDibStretched9 {
 public:
  // Source pieces in the order drawn: top-left, top, top-right, left, bottom-right, right,
  // bottom-left, bottom, centre.
  enum { kPiezas = 9 };
  TDibIG dib;
  TRectIG origen[kPiezas];
  int32_t borde = 10;

  bool Init(const char* nombre);
  // The nine destination pieces laid out inside r with the same border.
  void Rects_Destino(const TRectIG& r, TRectIG* destino) const;
  // hueco: the centre is left out.
  void Pinta(IDC& dc, const TRectIG& r, bool hueco);
};

// A tab picture cut in three 10-pixel slices: left end, middle (stretched) and right end.
class TImageTab {
 public:
  TDibIG izquierda, medio, derecha;

  bool Init(const char* nombre);
  void Pinta(IDC& dc, const TRectIG& r);
};

// The masked images of the skin come from the program's bitmap cache, which lies above this
// layer: the start-up binds the look-up (read and keep a missing image, null on failure).
typedef TDibIGyMask* (*TFuncIconoSkin)(const char* ruta);
void Enlaza_Iconos_Skin(TFuncIconoSkin funcion);

class TSkinVarnoxis {
 public:
  // State flags of tabs and close buttons.
  enum {
    kPestanyaNormal = 1,
    kPestanyaEncima = 2,
    kCerrarEncima = 4,
    kPestanyaActiva = 8,
    kCerrarPulsado = 0x10
  };

  TColorIG Background;
  TColorIG BackgroundWin;
  TColorIG colorFondo2;
  TColorIG TextWin;
  TColorIG ToolBar_bk1, ToolBar_bk2;
  TColorIG Favorites_bk1, Favorites_bk2;
  TColorIG MovingMap_bk1, MovingMap_bk2;
  TColorIG ViewBar_bk1, ViewBar_bk2;
  TColorIG EditBar_bk1, EditBar_bk2;
  TColorIG MenuBackground;
  TColorIG MenuBackgroundMain;
  TColorIG MenuText;
  TColorIG MenuSelectedBackground;
  TColorIG MenuSelectedBackgroundOscuro;
  TColorIG MenuSelectedText;
  TColorIG MenuSeparator;
  int32_t reservado = 0;
  int32_t ToolBarsGradientDir = 0;
  int32_t Menus_Owner_Draw = 0;

  // Loading states of the image groups: 0 not loaded, 2 loading, 1 loaded.
  int32_t EstadoPropiedades = 0;
  TDibIG props_arrow_folders_closed, props_arrow_folders_open;
  TDibStretched9 props_background_section, but_normal, but_pressed;
  TDibIG props_tree_checks, props_arrows_nav, props_edit, updown_arrow, bot_fields_select;

  int32_t EstadoVColor = 0;
  TDibStretched9 vcolor_title_background, vcolor_background;
  TDibIG vcolor_shadow_bar, vcolor_indicador;

  TDibIG new_window;
  // 0 day, any other value night; -1 before the first Init.
  int32_t NumSkin = -1;

  int32_t EstadoPestanyas = 0;
  // Borrowed from the bitmap cache.
  TDibIGyMask* x_repose = nullptr;
  TDibIGyMask* x_over = nullptr;
  TDibIGyMask* x_pressed = nullptr;
  TDibIG* checkedbutton = nullptr;
  TImageTab tab_under, tab_normal, tab_active, over_background;
  TDibIG* buttons24 = nullptr;
  TDibIG* buttonsCampos16 = nullptr;

  // The settings read; the program's own unless another store is given.
  explicit TSkinVarnoxis(TConfig* ajustes = nullptr);
  ~TSkinVarnoxis();
  TSkinVarnoxis(const TSkinVarnoxis&) = delete;
  TSkinVarnoxis& operator=(const TSkinVarnoxis&) = delete;

  // Reads the colours of the day or night skin, as "Windows"/"Vision_Nocturna" says; without
  // force nothing happens while that skin is already in use.
  void Init(bool forzar);
  const char* GetSkinSection() const { return NumSkin == 0 ? "SkinDay" : "SkinNight"; }

  // The full name of a skin file.
  static DString RutaSkin(const char* nombre);
  static bool CargaImagenSkin(TDibIG& dib, const char* nombre);
  // The cached masked image of a skin file, or null (warned).
  static TDibIGyMask* CargaImagenSkin(const char* nombre);
  static void WarnErrorFileSkins(const char* ruta, const char* texto);

  void InitPropiedades();
  void InitVColor();
  void InitPestanyas();

  bool Rect_props_edit(TRectIG& r, bool primero, bool segundo);
  bool Rect_props_arrows_nav(TRectIG& r, bool espejo, bool segundo, bool tercero, bool cuarto);
  TRectIG lists_arrows_GetRect_down();

  void Pinta_Pestanya(IDC& dc, const TRectIG& r, const char* texto, int flags, TRectIG& r_cerrar,
                      bool con_cerrar);
  void Pinta_BotonCerrarX(IDC& dc, TRectIG& r, int flags);
  void Pinta_Menu_Checked(IDC& dc, const TRectIG& r, bool marcado);
  // A command's button image: a file, ".campo" and a field icon's cell, or (empty name, or a
  // file that cannot be read) cell index of the built-in strip. "0": no image.
  bool GetCommandImage(int indice, const char* nombre, TDibIG& out);

  // Cell i of a strip of square cells as high as the strip.
  static TRectIG Celda(const TDibIG& tira, int i);

 private:
  void LeeColor_GpsIni(const char* clave, TColorIG& color);
  void LeeInt_GpsIni(const char* clave, int32_t& valor);
  TDibIGyMask* Imagen_Cerrar(int flags) const;
  static bool Copia_Celda(const TDibIG& tira, int i, TDibIG& out);

  TConfig* config;
};

extern TSkinVarnoxis SkinVarnoxis;
