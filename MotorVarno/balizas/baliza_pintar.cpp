// Drawing a waypoint on the map view (2D and 3D), its label, circle and selection marks, its
// printed row, hint and context menu.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

const double kPi = 3.14159265358979323846;

// SetMenuPopup passes these numbers to the menu as they stand, the separator included, so a new
// entry must not reuse a value.
enum {
  CMD_SEPARADOR = 10,
  CMD_ABRIR_ADJUNTO = 150,
  CMD_ZOOM = 157,
  CMD_PROYECTAR = 408,
  CMD_PROPIEDADES = 451,
  CMD_BORRAR = 452,
  CMD_IR_A = 453,
  CMD_ENVIAR_GPS = 454,
  CMD_CAMARA_3D = 455,
  CMD_NUEVA_POR_RUMBO = 457,
  CMD_SIMULADOR_INICIO = 459,
  CMD_SIMULADOR_FIN = 460,
  CMD_ABRIR_LINK = 583,
  CMD_RUTA_1 = 2601,
  CMD_RUTA_2 = 2602
};

// Compares whole path components, not characters: /datos/rutas2/a.jpg is not inside /datos/rutas,
// though the text begins alike. Neither ".." nor links are resolved here, so both paths must come
// in canonical form, as Adjuntos_Para_Abrir prepares them. The folder itself does not count as
// inside.
bool Es_Dentro(const std::filesystem::path& carpeta, const std::filesystem::path& f) {
  auto c = carpeta.begin(), p = f.begin();
  for (; c != carpeta.end(); ++c, ++p) {
    if (c->empty()) continue;  // the trailing separator of a folder
    if (p == f.end() || *c != *p) return false;
  }
  return p != f.end();
}

// Links open in the browser: web addresses only.
bool Link_Web(const char* link) {
  return link && (strncasecmp(link, "http://", 7) == 0 || strncasecmp(link, "https://", 8) == 0);
}

// Falls back from the waypoint's own font to the configured one and then to a shared empty one, so
// callers get a valid reference even when neither exists. The caller does not own the font.
TFontIG& Fuente_Baliza(TFontIG* propia) {
  if (propia) return *propia;
  TFontIG* f = Config.balizas.Balizas_Fuente.f2();
  static TFontIG vacia;
  return f ? *f : vacia;
}

// Counts breaks, not lines: "a\nb" gives 1, so callers add one for the text itself. The text must
// not be null.
int Cuenta_Saltos(const char* t) {
  int n = 0;
  for (; *t; t++) n += *t == '\n';
  return n;
}

}  // namespace

// A hidden element stays hidden at any zoom. A zoom_visible of zero or less means no limit; with a
// limit of 50, the waypoint appears once escala reaches 2, as 100 / 2 = 50. The lower bound on
// escala avoids dividing by zero, and below it the limit is not applied.
bool TBaliza::VisibleNivZoom(float escala) const {
  if (!(flags & FLAG_ELEM_VISIBLE)) return false;
  const float v = zoom_visible.AsFloat();
  if (v > 0 && escala > 0.0000001f) return 100.0f / escala <= v;
  return true;
}

// Radius in ground units, which callers multiply by the scale to get pixels. The waypoint's own
// radius wins when above 0.1; otherwise one with attachments takes the configured default for
// route waypoints. Zero means no circle to allow for in the view test.
float TBaliza::CalculaRadioPintar() const {
  if (!presentacion.Bit(TModoPresentacion::CIRCULO)) return 0;
  const float r = radio.AsFloat();
  if (r > 0.1f) return r;
  if (contenedor && contenedor->Numero_Archivos() > 0) return Config.rutas.Radio_Default_Balizas_Ruta.Get();
  return 0;
}

// Hands the circle's radius in pixels to the view test along with the point, so that a circle can
// count as well as its centre: a radius of 50 at scale 0.5 gives 25 pixels. A position that cvar
// cannot place is not visible.
bool TBaliza::Visible(IDCcoord& dc) {
  const float s = dc.Escala();
  if (!VisibleNivZoom(s)) return false;
  TPointIG p;
  if (!dc.cvar(posicion, p)) return false;
  return dc.Punto_Visible(p, (int)(s * CalculaRadioPintar()));
}

void TBaliza::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  Pinta(dc, true, true, sels ? sels->GetSelMask(this) : 0, true);
}

void TBaliza::Pinta(IDCcoord& dc, bool nombre_, bool descripcion, int flags_sel, bool completo) {
  // Zoom and view tests first: large files must cost nothing off screen.
  const float s = dc.Escala();
  if (!VisibleNivZoom(s)) return;
  const float r = CalculaRadioPintar();
  TPointIG p;
  if (!dc.cvar(posicion, p)) return;
  const float rp = s * r;
  // With a fontScale of 3 or more the view test is not required, and the waypoint is drawn
  // wherever cvar places it.
  if (dc.Punto_Visible(p, (int)rp) || dc.fontScale >= 3)
    Pinta2(dc, p, (int)rp, nombre_, descripcion, flags_sel, completo);
}

// Places a text box of size s around p at a gap of d: 1 above, 2 below, 3 to the left, 5 centred
// with the gap ignored, anything else to the right. 0 takes the configured position first. For p =
// (100, 100), s = 40 x 10, d = 9 and position 1, the offsets are -20 and -19, so the box runs from
// (80, 81) to (120, 91).
void TBaliza::Posiciona_Rect_Texto(int pos, TRectIG& r, const TPointIG& p, const TSizeIG& s, int d) {
  if (pos == 0) pos = Config.balizas.TextPos.Get();
  const int w = s.cx, h = s.cy;
  int dx, dy;
  switch (pos) {
    case 1: dx = -(w / 2), dy = -(d + h); break;
    case 2: dx = -(w / 2), dy = d; break;
    case 3: dx = -(d + w), dy = -(h / 2); break;
    case 5: dx = -(w / 2), dy = -(h / 2); break;
    default: dx = d, dy = -(h / 2); break;
  }
  r = TRectIG(p.x + dx, p.y + dy, p.x + dx + w, p.y + dy + h);
}

// partes selects symbol, label or both, so that a caller can draw all symbols first and the labels
// in a second pass. In the symbol pass each symbol reserves its box through InsertLabel, the same
// call that later decides whether a label fits.
void TBaliza::Pinta2(IDCcoord& dc, const TPointIG& p, int rp, bool nombre_, bool descripcion, int flags_sel,
                     bool completo, int partes) {
  const bool simbolos = partes & kPintaSimbolo, etiquetas = partes & kPintaEtiqueta;
  // Selection marks go first so that the symbol is painted over them, not hidden under them.
  if (simbolos) Pinta_SelecSenyal_2D(dc, flags_sel, p);
  if (!completo) {
    if (simbolos) dc.SetPixel(p, TColoresIG::Black);
    return;
  }
  const TColorIG color_txt(RGB555_a_Color(color_texto));
  dc.SetPen(color_txt, 1, 0);
  int pos = presentacion.Posicion_Texto();
  const bool en_3d = dc.modo3D == 2 && dc.OpenGL();
  bool con_simbolo = false;
  // The label keeps clear of the symbol as drawn, whatever its size.
  int distancia = 9 * dc.fontScale;
  if (presentacion.Bit(TModoPresentacion::SIMBOLO)) {
    if (en_3d) {
      // Has to run before Pinta_Icono_3D, which takes the height of the symbol from
      // posicion.altura.
      if (dc.altServer && simbolos) ApoyaSuelo(*dc.altServer, nullptr);
      con_simbolo = simbolos ? Pinta_Icono_3D(dc, flags_sel) : Verifica_Carga_DIB();
    } else {
      // A pass for labels alone draws no symbol but still loads its picture: the size sets the
      // label's distance, and a false result here changes where the text goes.
      con_simbolo = simbolos ? Pinta_Icono(dc, p) : Verifica_Carga_DIB();
      if (con_simbolo) {
        const TSizeIG t = dc.Tamanyo_Icono_2D(*icono, simbolo == 0, -1);
        // Half the longer side plus a small margin, and not less than the starting 9 per
        // fontScale. A 32 x 24 symbol at fontScale 1 gives 16 + 2 = 18.
        distancia = std::max(distancia, std::max(t.cx, t.cy) / 2 + 2 * dc.fontScale);
        // Drawn before the labels of its file: none of them is written over it.
        if (partes == kPintaSimbolo)
          dc.InsertLabel(TRectIG(p.x - t.cx / 2, p.y - t.cy / 2, p.x - t.cx / 2 + t.cx, p.y - t.cy / 2 + t.cy));
      }
    }
  }
  // Two cases end here. With the symbol switched off, the text is centred on the point, whatever
  // position was chosen. With the symbol wanted but not available, a cross marks the point and the
  // text keeps its position beside it.
  if (!con_simbolo) {
    if (!presentacion.Bit(TModoPresentacion::SIMBOLO))
      pos = 5;
    else if (simbolos) {
      const int c = 3 * dc.fontScale;
      dc.Cruz(p, c);
      // The cross a waypoint without a picture shows is kept clear as its symbol would be.
      if (partes == kPintaSimbolo) dc.InsertLabel(TRectIG(p.x - c, p.y - c, p.x + c + 1, p.y + c + 1));
    }
  }

  if (etiquetas && (nombre_ || descripcion)) {
    dc.SetFont(Fuente_Baliza(fuente));
    DString texto;
    // ancho is the widest piece measured and lineas the number of rows; together they give the
    // box. A name followed by the description "a\nb" makes 1 + 2 = 3 rows, the description alone
    // 2.
    int ancho = 0, lineas = 1;
    if (presentacion.Bit(TModoPresentacion::NOMBRE) && nombre_) {
      texto = Nombre();
      ancho = std::max(0, dc.GetTextExtent(texto.c_str(), -1).cx);
    }
    // The altitude continues the name's row, so the width is measured again over the whole text so
    // far.
    if (presentacion.Bit(TModoPresentacion::ALTURA) && posicion.altura > -9998) {
      if (texto.strlen() > 0) texto << "  ";
      Obten_String_Altura(texto);
      ancho = std::max(ancho, dc.GetTextExtent(texto.c_str(), -1).cx);
    }
    const char* desc = GetSubString(TXT_DESCRIPCION);
    if (desc && *desc && descripcion && presentacion.Bit(TModoPresentacion::DESCRIPCION)) {
      if (texto.strlen() > 0) {
        texto << "\r\n";
        lineas = Cuenta_Saltos(desc) + 2;
      } else {
        lineas = Cuenta_Saltos(desc) + 1;
      }
      texto << desc;
      ancho = std::max(ancho, dc.GetTextExtent(desc, -1).cx);
    }
    const char* link = GetSubString(TXT_LINK);
    if (link && *link && presentacion.Bit(TModoPresentacion::LINK)) {
      if (texto.strlen() > 0) {
        texto << "\r\n";
        lineas++;
      }
      texto << link;
      ancho = std::max(ancho, dc.GetTextExtent(link, -1).cx);
    }
    if (texto.strlen() > 0) {
      // Row height comes from a fixed sample with a tall and a descending letter, so it does not
      // vary with the text shown.
      const int alto = lineas * dc.GetTextExtent("Xg", 2).cy;
      TRectIG r;
      Posiciona_Rect_Texto(pos, r, p, TSizeIG(ancho, alto), distancia);
      // Stored before the overlap test, so it holds the computed box even for a label that is then
      // left out.
      rect_etiqueta = r;
      // Where waypoints crowd, a label that would overprint one already placed is left out.
      if (dc.InsertLabel(r)) {
        dc.SetTextColor(color_txt);
        dc.SetBkMode(presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE) ? 4 : 5);
        dc.SetBkColor(TColorIG(RGB555_a_Color(color_fondo)));
        dc.SetTextAlign(0);
        dc.DrawTextA(texto.c_str(), -1, r, 0, nombre.GetCodepage());
      }
    }
  }

  // The flat circle belongs to the symbol pass of the 2D view; a radius under 2 pixels is dropped
  // here, and Pinta_Radio asks for more than 4.
  if (en_3d || rp < 2 || !simbolos) return;
  if (Config.balizas.Draw_Circle.Get() && presentacion.Bit(TModoPresentacion::CIRCULO)) Pinta_Radio(dc);
}

// Builds the circle as a polygon in UTM, where the radius can be added directly to x and y, then
// converts each vertex back and projects it. The outline thus follows the map's projection instead
// of being a plain screen circle.
void TBaliza::Pinta_Radio(IDCcoord& dc) {
  const float r = radio.AsFloat();
  const float rp = dc.Escala() * r;
  // Written as a negation so that a NaN radius is rejected too.
  if (!(rp > 4)) return;
  TPuntoUTM u;
  if (!posicion.A_UTM(u)) return;
  dc.SetPen(Config.balizas.Circle_Color.Get(), Config.balizas.Circle_Thinkness.Get(), 0);
  // About one segment per two pixels of radius.
  const int n = std::min(2500, std::max(8, (int)(rp * 0.5f)));
  // One place more than the segments, for the closing point. The segment count stays between 8 and
  // 2500: a radius of 10 pixels gives 8, one of 300 gives 150.
  TPointIG* pts = dc.SetBufferPoints(n + 1);
  for (int i = 0; i < n; i++) {
    const double a = i * 2 * kPi / n;
    // Copying the centre keeps its other UTM data; only x and y change.
    TPuntoUTM q = u;
    q.x = u.x + r * std::cos(a);
    q.y = u.y + r * std::sin(a);
    TPuntoCoord c;
    c = q;
    // One vertex that cannot be placed drops the whole circle, since a partial polygon would close
    // with a false chord.
    if (!dc.cvar(c, pts[i])) return;
  }
  pts[n] = pts[0];
  dc.Polyline(pts, n + 1, nullptr, Config.balizas.Circle_Thinkness.Get(), false);
}

// icono may be used only after Verifica_Carga_DIB succeeds. On false nothing has been drawn, and
// Pinta2 puts a cross instead.
bool TBaliza::Pinta_Icono(IDCcoord& dc, const TPointIG& p) {
  if (!Verifica_Carga_DIB()) return false;
  dc.Pinta_Icono_2D(p, *icono, simbolo == 0, -1);
  return true;
}

// Unlike the 2D marks, bits 1 and 2 of flags_sel are independent here, so both can be drawn, and
// the symbol goes last.
bool TBaliza::Pinta_Icono_3D(IDCcoord& dc, int flags_sel) {
  if (!Verifica_Carga_DIB()) return false;
  vector3D v;
  if (!dc.Coord_a_Proy(posicion, v)) return false;
  // The -9999 marker for an unknown altitude becomes 0; otherwise the symbol would be placed far
  // below the terrain.
  v.z = posicion.altura < -9998 ? 0 : posicion.altura;
  if (flags_sel & 1) {
    if (TDibIGyMask* m = CacheBMP.Carga_DIB_selected(true)) dc.PintaSenyal3D(v, m->dib, 6);
  }
  if (flags_sel & 2) {
    if (TDibIGyMask* m = CacheBMP.Carga_DIB_signaled(true)) dc.PintaSenyal3D(v, m->dib, 6);
  }
  dc.PintaSenyal3D(v, icono->dib, 0);
  return true;
}

// Bit 1, selected, takes precedence over bit 2, signalled. Each uses its picture when it loads and
// simple shapes when it does not.
void TBaliza::Pinta_SelecSenyal_2D(IDCcoord& dc, int flags_sel, const TPointIG& p) {
  const int k = dc.fontScale;
  if (flags_sel & 1) {
    if (TDibIGyMask* m = CacheBMP.Carga_DIB_selected(true)) {
      dc.Pinta_Icono_2D(p, *m, false, -1);
      return;
    }
    // Black and white alternate as the radius grows from 10 to 16, so the mark stands out on both
    // dark and light maps.
    const struct {
      float r;
      TColorIG c;
    } aros[] = {{10, TColoresIG::Black}, {14, TColoresIG::Black}, {12, TColoresIG::White}, {16, TColoresIG::White}};
    for (const auto& a : aros) {
      dc.SetPen(a.c, 1, 0);
      dc.Circle(p, a.r * k);
    }
  } else if (flags_sel & 2) {
    if (TDibIGyMask* m = CacheBMP.Carga_DIB_signaled(true)) {
      dc.Pinta_Icono_2D(p, *m, false, -1);
      return;
    }
    dc.SetPen(TColoresIG::LtRed, 1, 0);
    dc.SetBrush(TColoresIG::LtRed);
    dc.CircleSolid(p, 5);
  }
}

// Joins name, altitude and link in one row and puts the description below. Without a first row it
// returns false and leaves r untouched, even if there is a description. The gap is the fixed 9 per
// fontScale, not the symbol's size as in Pinta2.
bool TBaliza::GetStringRect(IDC& dc, const TPointIG& p, DString& texto, TRectIG& r) {
  texto.Deletea();
  auto junta = [&](const char* t) {
    if (!t || !*t) return;
    if (texto.strlen() > 0) texto << "  ";
    texto << t;
  };
  if (presentacion.Bit(TModoPresentacion::NOMBRE)) junta(Nombre());
  if (presentacion.Bit(TModoPresentacion::ALTURA)) {
    DString a;
    Obten_String_Altura(a);
    junta(a.c_str());
  }
  if (presentacion.Bit(TModoPresentacion::LINK)) junta(GetSubString(TXT_LINK));
  if (texto.strlen() == 0) return false;
  dc.SetFont(Fuente_Baliza(fuente));
  TSizeIG s = dc.GetTextExtent(texto.c_str(), -1);
  const char* desc = GetSubString(TXT_DESCRIPCION);
  if (presentacion.Bit(TModoPresentacion::DESCRIPCION) && desc && *desc) {
    texto << "\r" << desc;
    // The box takes the wider of the two and the sum of their heights: 80 x 12 over 120 x 24 gives
    // 120 x 36.
    const TSizeIG d = dc.GetTextExtent(desc, -1);
    s.cx = std::max(s.cx, d.cx);
    s.cy += d.cy;
  }
  Posiciona_Rect_Texto(presentacion.Posicion_Texto(), r, p, s, 9 * dc.fontScale);
  return true;
}

void TBaliza::Pinta_Drag(IDCcoord& dc, const TPointIG& p, int, int) {
  TPointIG a;
  if (!dc.cvar(posicion, a)) return;
  dc.SetPen(Config.windows.Vision_Nocturna.Get() ? TColoresIG::White : TColoresIG::Black, 1, 0);
  dc.Line(a, p, 0);
}

// The symbol is printed at four times its size and the name starts 68 to the right of p.x, so a
// symbol up to 17 wide stays clear of it. x2 and x3 are offsets from p.x, not absolute columns.
void TBaliza::Imprime_Datos(IDC& dc, const TPointIG& p, int x2, int x3) {
  if (Verifica_Carga_DIB()) {
    const int w = icono->Width(), h = icono->AHeight();
    dc.StretchDIBits_Transparent(TRectIG(p.x, p.y, p.x + 4 * w, p.y + 4 * h), TRectIG(0, 0, w, h), icono->dib,
                                 nullptr);
  }
  auto escribe = [&](int x, const char* t) {
    if (!t || !*t) return;
    const TSizeIG s = dc.GetTextExtent(t, -1);
    TRectIG r(x, p.y, x + s.cx, p.y + s.cy);
    dc.DrawTextA(t, -1, r, 0, nombre.GetCodepage());
  };
  escribe(p.x + 68, Nombre());
  DString c;
  posicion.Coord_a_String(c, false, -1);
  escribe(p.x + x2, c.c_str());
  escribe(p.x + x3, GetSubString(TXT_DESCRIPCION));
}

namespace {

// The value of a field registered at run time, when the waypoint has one.
bool Valor_Campo_Registrado(TElementoGPS& e, const char* nombre, DString& valor) {
  const TEnumCampo c = BuscaCampoRegistrado(nombre);
  if (c < 0) return false;
  TValCampo v;
  if (!e.Retorna_Val_Campo_Global1(c, v, false, false) || v.texto.strlen() == 0) return false;
  valor = v.texto;
  return true;
}

}  // namespace

// Adds what the map label leaves out: name and description appear only when their presentation
// bits are off. The first branch returns early with a short form, the name plus bracketed values,
// and its range needs both ends. Altitudes within 1 of zero are omitted as well.
void TBaliza::Hint_Elemento(DString& texto, long long, TPuntoCoord*, long long) {
  texto.Deletea();
  if (IsNavionicsPOI(false)) {
    texto = Nombre();
    DString v1, v2, v3;
    if (Valor_Campo_Registrado(*this, "EXT/navionics:POI/DRVAL1", v1) &&
        Valor_Campo_Registrado(*this, "EXT/navionics:POI/DRVAL2", v2))
      texto << " [" << v1 << "..." << v2 << "]";
    if (Valor_Campo_Registrado(*this, "EXT/navionics:POI/VALDCO", v3)) texto << " [" << v3 << "]";
    return;
  }
  if (!presentacion.Bit(TModoPresentacion::NOMBRE)) texto << Nombre() << "  ";
  // An unknown altitude (the -9999 marker) is no altitude to show.
  if (posicion.altura > -9998 && std::fabs(posicion.altura) > 1) {
    Obten_String_Altura(texto);
    texto << "  ";
  }
  DString c;
  posicion.Coord_a_String(c, false, -1);
  texto << c << "  ";
  const char* desc = GetSubString(TXT_DESCRIPCION);
  if (desc && *desc && !presentacion.Bit(TModoPresentacion::DESCRIPCION)) {
    if (texto.strlen() > 0) texto << "\r\n";
    texto << desc;
  }
  if (Padre() && Padre()->nombre.strlen() > 0) {
    if (texto.strlen() > 0) texto << "\r\n";
    texto << Padre()->nombre.nom_fitx_ext();
  }
}

// Appends to ficheros without clearing it. The parent's file name is required because relative
// attachment names are resolved against its folder.
void TBaliza::Adjuntos_Para_Abrir(Vector<DString>& ficheros) const {
  if (!contenedor || !Padre() || Padre()->nombre.strlen() == 0) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path carpeta = fs::weakly_canonical(fs::absolute(fs::path(Padre()->nombre.npath().c_str()), ec), ec);
  // Both calls share ec, and the second can clear an error left by the first. A failed absolute
  // yields an empty path, which the second test catches.
  if (ec || carpeta.empty()) return;
  for (int i = 0; i < contenedor->Numero_Archivos(); i++) {
    const TFitxCont& f = contenedor->Archivo(i);
    if (!f.EsAccion(AccionCont_Abrir) || f.nombre.strlen() == 0) continue;
    // Attachments come from data files: one that leads outside the file's folder (an
    // absolute path elsewhere, "..", a link pointing away) is never offered.
    fs::path p(f.nombre.c_str());
    // Both kinds of path go through the same check. With the folder /datos, "fotos/a.jpg" becomes
    // /datos/fotos/a.jpg and is kept, while "../a.jpg" becomes /a.jpg and is skipped.
    if (p.is_relative()) p = carpeta / p;
    std::error_code e2;
    const fs::path real = fs::weakly_canonical(p, e2);
    if (e2 || !Es_Dentro(carpeta, real)) continue;
    // The resolved path is handed on, not the name in the file, so the path offered is the one
    // that was checked.
    ficheros.Anyade(DString(real.string().c_str()));
  }
}

// Flags 0x80, 8 and 0x40 each build a complete short menu and return, the first match winning in
// that order. Flags 2 and 4 only adjust the full menu below.
bool TBaliza::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int) {
  const int fl = (int)flags_menu;
  if (fl & 0x80) {
    menu.Anyade_Comanda(CMD_IR_A);
    menu.Anyade_Comanda(CMD_ZOOM);
    return true;
  }
  if (fl & 8) {
    menu.Anyade_Comanda(IsGeoCache() ? CMD_PROPIEDADES : CMD_IR_A);
    menu.Anyade_Comanda(CMD_ZOOM);
    return true;
  }
  if (fl & 0x40) {
    menu.Anyade_Comanda(CMD_PROPIEDADES);
    menu.Anyade_Comanda(CMD_PROYECTAR);
    menu.Anyade_Comanda(CMD_ZOOM);
    return true;
  }
  const bool de_ruta = (fl & 2) != 0, reducido = (fl & 4) != 0;
  // -1 stands for no parent. It differs from 0, so such a waypoint can still be given the delete
  // and attachment entries.
  const int tipo_padre = Padre() ? Padre()->Tipo() : -1;
  const bool solo_lectura = (flags & FLAG_ELEM_SOLO_LECTURA) != 0;
  menu.Anyade_Comanda(CMD_PROPIEDADES, true, nullptr, nullptr, nullptr, -1, false);
  if (!solo_lectura && tipo_padre != 0) menu.Anyade_Comanda(CMD_BORRAR);
  if (!reducido) menu.Anyade_Comanda(CMD_NUEVA_POR_RUMBO);
  const char* link = GetSubString(TXT_LINK);
  // The link travels as the command's argument, and only after passing Link_Web.
  if (Link_Web(link)) menu.Anyade_Comanda(CMD_ABRIR_LINK, true, nullptr, link, nullptr, -1, false);
  if (tipo_padre != 0) {
    Vector<DString> ficheros(0, 4);
    Adjuntos_Para_Abrir(ficheros);
    const DString abrir = Texto_Idioma("DirizAVE", 137);
    // A single attachment gets a direct entry with its name. Several get a general entry that
    // carries no path, plus a submenu where the same command carries each file's path.
    if (ficheros.Numero() == 1) {
      TStringNomFitx f(ficheros[0].c_str());
      DString t = abrir;
      t << " " << f.nom_fitx_ext();
      menu.Anyade_Comanda(CMD_ABRIR_ADJUNTO, true, t.c_str(), ficheros[0].c_str(), nullptr, -1, false);
    } else if (ficheros.Numero() > 1) {
      menu.Anyade_Comanda(CMD_ABRIR_ADJUNTO, true, Texto_Idioma("DirizAVE", 269).c_str(), nullptr, nullptr, -1,
                          false);
      TVectorComandas sub;
      for (int i = 0; i < ficheros.Numero(); i++) {
        TStringNomFitx f(ficheros[i].c_str());
        sub.Anyade_Comanda(CMD_ABRIR_ADJUNTO, false, f.nom_fitx_ext().c_str(), ficheros[i].c_str(), nullptr, -1,
                           false);
      }
      menu.Anyade_Popup(abrir.c_str(), sub);
    }
  }
  menu.Anyade_Comanda(CMD_SEPARADOR);
  if (reducido || Modo_Desarrollador()) menu.Anyade_Comanda(CMD_CAMARA_3D);
  if (de_ruta) menu.Anyade_Comanda(CMD_ZOOM);
  menu.Anyade_Comanda(CMD_SEPARADOR);
  if (!reducido) {
    TVectorComandas sub;
    if (!solo_lectura) sub.Anyade_Comanda(CMD_ENVIAR_GPS);
    menu.Anyade_Popup(Texto_Idioma("DirizAVE", 96).c_str(), sub);
    menu.Anyade_Comanda(CMD_IR_A);
  }
  if (Modo_Desarrollador()) {
    menu.Anyade_Comanda(CMD_SIMULADOR_INICIO);
    menu.Anyade_Comanda(CMD_SIMULADOR_FIN);
  }
  // Needs both the route flag and a parent of type 1.
  if (de_ruta && tipo_padre == 1) {
    menu.Anyade_Comanda(CMD_RUTA_1);
    menu.Anyade_Comanda(CMD_RUTA_2);
  }
  return true;
}
