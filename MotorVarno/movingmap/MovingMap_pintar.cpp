// How a mobile draws itself on the map: its rotated icon from "symbols/movingmap.zip" (a
// cross when none can be read), the error mark of a silent remote mobile, its label, the line
// to its target, range rings, bow line, turn circle, speed and acceleration vectors, elastic
// line, terrain-collision mark and wind arrow.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Colour words keep red in the low byte (0x00BBGGRR).
const TColorIG kNegro(0x000000u), kBlanco(0xFFFFFFu), kRojoClaro(0x6060FFu), kAmarillo(0x00FFFFu);
const TColorIG kCianClaro(0xFFFF80u), kGris(0x808080u);

// A name without a folder becomes a member of the program's "symbols/movingmap.zip"; "bmp" is
// the extension of a name without one.
TStringNomFitx Pintar_Movil_Path_Icono(const DString& nombre) {
  TStringNomFitx f(nombre.c_str());
  if (!std::strchr(nombre.c_str(), '/')) {
    TStringNomFitx zip;
    zip.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/movingmap.zip");
    f.Set_Path_y_Fitx(zip.c_str(), nombre.c_str());
  }
  if (!std::strrchr(f.nom_fitx_ext().c_str(), '.')) f << ".bmp";
  return f;
}

// The angle runs anticlockwise from the right of the screen, while pixel rows grow downwards,
// hence the minus on y: an angle of pi/2 and a length of 20 give a point 20 pixels above p.
// Callers turn a heading into such an angle as pi/2 minus the heading minus the view's rotation.
TPointIG Pintar_Movil_Desde(const TPointIG& p, double angulo, double largo) {
  return TPointIG(p.x + (int)std::lround(largo * std::cos(angulo)), p.y - (int)std::lround(largo * std::sin(angulo)));
}

// Shared by the mobiles, so that a missing picture is logged once and not at each repaint.
std::atomic<bool> pintar_movil_extra_avisado{false};

}  // namespace

float TDatosMovilMovingMap::Angulo_Rotacion_Pantalla() { return 0; }

// ------------------------------------------------------------------ icons

DString TDatosMovilMovingMap::GetIconName_2D() {
  // Stays null if the setting gives no text, which leads to the default name. A mobile other than
  // the primary one may carry its own icon name, which wins over the setting.
  const char* t = nullptr;
  if (Tipo_Movil == MOVINGMAP_REPLAY_TRACK)
    Config.tiempo_real.Nom_Bitmap_MovingMapAnim.GetValor(t);
  else
    Config.tiempo_real.Nom_Bitmap_MovingMap2.GetValor(t);
  DString nombre = t ? t : "";
  if (!EsPrimario() && Nombre_Icono.strlen()) nombre = Nombre_Icono;
  if (!nombre.strlen()) nombre = "arrow.bmp";
  return nombre;
}

// A replayed track or route may name its own icon. When the animated element is of another kind,
// or its name is null or empty, the general choice applies.
DString TDatosMovilMovingMapPlayTrack::GetIconName_2D() {
  if (auto* t = dynamic_cast<TTrackRutaBase*>(animado))
    if (const char* n = t->GetIconName_2D())
      if (*n) return DString(n);
  return TDatosMovilMovingMap::GetIconName_2D();
}

// Loads the icon named by GetIconName_2D and, if that fails, the one the base class would choose.
// When both fail, Icono_Movil stays null and Pinta_Icono_2D draws a cross instead.
void TDatosMovilMovingMap::Init_Bitmaps() {
  Icono_Movil = nullptr;
  // Set before loading, so that a missing file is not looked for again at each paint;
  // DibujaIconoMovil comes back here when the name changes.
  Icono_Buscado = true;
  Nombre_Icono_Cargado = GetIconName_2D();
  TStringNomFitx f = Pintar_Movil_Path_Icono(Nombre_Icono_Cargado);
  Icono_Movil = CacheBMP.Carga_DIB_nomfitx(f, false);
  if (Icono_Movil) return;
  // The message is built now because f is about to be reused; it reports the icon first wanted,
  // not the fallback.
  DString mensaje = "Moving map icon not found: ";
  mensaje << f.c_str();
  // The qualified call skips the override for replays, so a track with a bad icon still gets the
  // one from the settings.
  f = Pintar_Movil_Path_Icono(TDatosMovilMovingMap::GetIconName_2D());
  Icono_Movil = CacheBMP.Carga_DIB_nomfitx(f, false);
  if (Icono_Movil) return;
  Warning_Varnoxis(28002, mensaje.c_str(), 1);
  RegistraComun(mensaje.c_str(), true);
}

void TDatosMovilMovingMap::Pinta_Bitmap_Girado(const TPointIG& p, IDC& dc, float angulo) {
  if (!Icono_Movil) return;
  const float escala = Config.tiempo_real.Cursor_Size.Get();
  // Half sizes on both sides keep the icon centred on the point. They are cut to whole pixels: a
  // width of 33 at scale 1 gives 16 on each side, 32 in total.
  const int mw = (int)(Icono_Movil->Width() * escala) / 2, mh = (int)(Icono_Movil->AHeight() * escala) / 2;
  const TRectIG destino(p.x - mw, p.y - mh, p.x + mw, p.y + mh);
  const TRectIG origen = Icono_Movil->dib.Rect();
  TMatriz3RodAdv matriz(destino, origen, angulo);
  TAdvStetchDIBitsData o;
  o.flags = 33;
  o.alpha = 255;
  o.matrix = &matriz;
  dc.StretchDIBits_Adv(destino, origen, Icono_Movil->dib, &o);
}

// Draws a picture from the internal symbols folder centred on p, at its own size. It returns false
// when the picture cannot be loaded, so that the caller can draw something else.
bool TDatosMovilMovingMap::Pinta_BMP_Extra(const TPointIG& p, IDC& dc, const char* nombre) {
  TStringNomFitx f;
  f.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/internal");
  f.Set_Path_y_Fitx(f.c_str(), nombre);
  TDibIGyMask* b = CacheBMP.Carga_DIB_nomfitx(f, false);
  if (!b) {
    if (!pintar_movil_extra_avisado.exchange(true)) {
      DString t = "Pinta_BMP_Extra file not found: ";
      t << f.c_str();
      RegistraComun(t.c_str(), true);
    }
    return false;
  }
  const int w = b->Width() / 2, h = b->AHeight() / 2;
  TAdvStetchDIBitsData o;
  o.flags = 1;
  dc.StretchDIBits_Adv(TRectIG(p.x - w, p.y - h, p.x + w, p.y + h), b->dib.Rect(), b->dib, &o);
  return true;
}

// ------------------------------------------------------------------ the error mark

bool TDatosMovilMovingMap::Verifica_Error_Silencio() {
  TDatosGPSActual f;
  // Without a fix or a position the mark is shown at once, whatever the kind of mobile.
  if (!Ultimo(f) || f.estado == 0 || !f.tiene_posicion) return true;
  // The silence limit does not apply to the primary mobile or to a replay.
  if (EsPrimario() || Tipo_Movil == MOVINGMAP_REPLAY_TRACK) return false;
  // Silence counts from 601 seconds, a little over ten minutes. The unsigned subtraction keeps the
  // right interval when the tick counter wraps between the packet and now.
  if ((uint32_t)(GetTickCount() - Tick_Ultimo_Paquete) <= 600999u) return false;
  {
    // The paint runs on the main thread beside the port's reader: the fix changes under the
    // mobile's write lock, as the intake changes it.
    TThreadBlockElem w(*this, true, "MMap:Error_Silencio");
    // The mobile's lock is taken first and this one, which guards Ultimo_Fix, second; other code
    // taking both has to keep that order to avoid a deadlock.
    std::lock_guard<std::mutex> g(cerrojo_ultimo);
    Ultimo_Fix.tiene_posicion = false;
    Ultimo_Fix.Calidad_Senyal = 0;
    // The copy is taken under the locks so that the fleet can be told after they are released.
    f = Ultimo_Fix;
  }
  if (TControlFlota* fl = Flota()) fl->NuevoEstadoGPS(puerto, f);
  return true;
}

// ------------------------------------------------------------------ the paint

void TDatosMovilMovingMap::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  // Pos_Pantalla is the place left by the last Pinta, so the selection ring follows the icon only
  // once the mobile has been painted.
  if (!sels || !(sels->flags & 0x02) || !Activo || !Posicion_Ok()) return;
  dc.SetPen(kRojoClaro, 1, 0);
  dc.Circle(Pos_Pantalla, 15);
}

// Paints in two stages: the first finds where the mobile is and which way it points, the second
// draws the icon and its figures. It returns false when the first stage gives no place on the
// screen, and true otherwise, even if a figure throws.
bool TDatosMovilMovingMap::Pinta(IDCcoord& dc, bool seleccionado, bool etiquetas) {
  const TPuntVol ultimo = UltimoV();
  // Noted before the visibility test, so a hidden mobile also records the time of its last point.
  Hora_Repintado.SetSegs1970(ultimo.tiempo.segs);
  if (!Activo || !Posicion_Ok() || !(flags & FLAG_ELEM_VISIBLE)) return false;
  double rumbo;
  TPuntoCoord pos;
  try {
    rumbo = Rumbo_Aparente();
    pos = Ultimo(true, nullptr, 3, true, (dc.modo3D != 0));
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::POSICION | TDatosPuntoTrack::RUMBO_SUAVE;
    // When delayed data can be had, position and heading are replaced together, so that they
    // belong to the same moment.
    if (Datos_Tiempo_Retardado(d, nullptr)) {
      pos = d.posicion;
      rumbo = d.rumbo;
    }
    if (!pos.Rellenado() || !dc.cvar(pos, Pos_Pantalla)) return false;
    // Kept for Pinta_Icono_3D, which places the model by coordinates and not by the pixel.
    Posicion_Icono = pos;
  } catch (...) {
    RegistraComun("TDatosMovilMovingMap::Pinta c1", true);
    return false;
  }
  // Marks the progress of the drawing for the log. An exception skips the figures that remain,
  // without reaching the caller.
  int etapa = 0;
  try {
    if (home) home->Pinta(dc, true, false, 0, true);
    etapa = 1;
    Pinta_Ultimo_Tramo(dc);
    if (Track_Tramo_Extra) {
      TDatosPintarTrack d;
      Track_Tramo_Extra->Pinta(dc, d);
    }
    etapa = 2;
    const double r = dc.Rumbo();
    // Must come before the rings, bow line and turn circle, which turn metres into pixels with it.
    Pixeles_Por_Metro = dc.EscalaPuntY(Pos_Pantalla.y);
    // Drawn before the icon, so that the icon lies on top of the line.
    Dibuja_Navegacion(dc);
    // The view's rotation goes in with its sign changed; Pinta_Icono_2D subtracts it, so the icon
    // turns by heading plus rotation.
    DibujaIconoMovil(Pos_Pantalla, dc, seleccionado, rumbo, -r, etiquetas);
    etapa = 3;
    dc.SetPen(kNegro, 1, 0);
    etapa = 4;
    // The rings and the bow line use the pen in force. It is chosen after the icon, whose drawing
    // may change it.
    dc.SetPen(Config.windows.Vision_Nocturna.Get() ? kBlanco : Config.tiempo_real.Color_Lineas_Aux_MovingMap.GetColor(),
              Config.tiempo_real.Grosor_Lineas_Aux_MovingMap.Get(), 0);
    // These figures are worked out in screen pixels and are left out of the 3D view.
    if (!(dc.modo3D != 0)) {
      if (Dibuja_Anillo_Variable(dc)) Dibuja_Anillo_Fijo(dc);
      Dibuja_Proa(dc);
      Dibuja_Radio_Giro(dc);
      Dibuja_Vectores_VelAcel(dc);
      Dibuja_Linea_Elastica(dc, seleccionado);
    }
    etapa = 7;
    Dibuja_Punto_Colision(dc);
    Dibuja_Viento(dc);
  } catch (...) {
    char b[16];
    std::snprintf(b, sizeof b, "%d", etapa);
    DString t = "catch(...) en  TDatosMovilMovingMap::Pinta ";
    t << b;
    RegistraComun(t.c_str(), true);
  }
  return true;
}

// Draws the model of the mobile in the OpenGL view. It returns false when there is no such view,
// the reading and painting functions are not linked, or the model cannot be read or placed.
bool TDatosMovilMovingMap::Pinta_Icono_3D(IDCcoord& dc, double rumbo) {
  const TEnlacesModeloMovil& e = Enlaces_Modelo_Movil();
  IDCOpenGL* gl = dc.OpenGL();
  if (!gl || !e.lee || !e.pinta) return false;
  TStringNomFitx fichero;
  if (!GetIconName_3D(fichero)) {
    // Not found in the symbols folder: the read below names the file that was wanted.
    const DString nombre = Tipo_Movil == MOVINGMAP_REPLAY_TRACK ? Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.Get()
                                                                : Config.tiempo_real.Nom_3DIcon_MovingMap.Get();
    TStringNomFitx simbolos;
    simbolos.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
    fichero.Set_Path_y_Fitx(simbolos.c_str(), nombre.c_str());
  }
  // A change of file in the settings discards the old model, and the new one is read below in the
  // same paint.
  if (Objeto_3D_Leido && !(Fichero_Objeto_3D == fichero)) {
    if (Objeto_3D && e.borra) e.borra(Objeto_3D);
    Objeto_3D = nullptr;
    Objeto_3D_Leido = false;
  }
  if (!Objeto_3D_Leido) {
    // Marked as read before trying, so a bad file gives one warning and is not read again until
    // its name changes.
    Objeto_3D_Leido = true;
    Fichero_Objeto_3D = fichero;
    DString error;
    Objeto_3D = e.lee(fichero, error);
    if (!Objeto_3D) {
      Warning_Varnoxis(28001, error.c_str(), 1);
      RegistraComun(error.c_str(), true);
    }
  }
  if (!Objeto_3D) return false;
  vector3D v;
  if (!dc.Coord_a_Proy(Posicion_Icono, v)) return false;
  // An altitude below -9998 means that none is known, and the model goes at zero.
  v.z = Posicion_Icono.altura < -9998 ? 0 : Posicion_Icono.altura;
  float escala = dc.EscalaPunt3Di((int)v.x, (int)v.y, (int)v.z, 0);
  // Written as a negation so that a scale that is not a number is replaced too, before dividing by
  // it.
  if (!(escala > 0)) escala = 1;
  const float z = Config.vista3d.Z_Proportion.Get();
  gl->SetDepthTest(true);
  dc.Set_Z_Level_OpenGL(2, 2);
  // A larger view scale gives a smaller model. The last factor is the inverse of the relief's
  // vertical proportion, 0.5 for a proportion of 2, so the model is not stretched along with the
  // terrain; a proportion of zero gives 1.
  e.pinta(Objeto_3D, v, *gl, (float)(M_PI / 2 - rumbo), dc.fontScale * 3 / escala, Alabeo(), z != 0 ? 1 / z : 1);
  return true;
}

// Adds to the map the stretch of the primary mobile's track not painted yet, so that the whole
// track need not be redrawn with each point.
void TDatosMovilMovingMap::Pinta_Ultimo_Tramo(IDCcoord& dc) {
  // A replay's track is the track replayed, drawn with the document (and gone with it).
  if (!EsPrimario() || !track || Tipo_Movil == MOVINGMAP_REPLAY_TRACK) return;
  TVolGPS& t = *track;
  int n, inicio;
  {
    // The lock covers reading the count and the starting point; it is released before the stretch
    // is painted.
    TThreadBlockElem r(t, false, "MMap:Pinta_Ultimo_Tramo");
    n = t.NumeroPuntos();
    if (n == 0) return;
    if (!Ploteo.load() && Config.tiempo_real.Usar_MultiColor_MovingMap.Get()) {
      // In multicolour mode the painting starts from the beginning of the current section instead
      // of the last painted point.
      inicio = t.Punto_Inicio_Tramo(n - 1);
      if (inicio < n - 2) inicio++;
    } else {
      inicio = t.ultimo_punto_pintado;
    }
  }
  int e = t.Punto_Inicio_Tramo(inicio);
  if (e < 0 && inicio >= 0) return;
  if (inicio < 0) e = inicio = 0;  // nothing painted yet: from the start
  TDatosPintarTrack d;
  d.Grosor = std::max(1, (int)t.ancho_linea);  // the track's own width, as its full paint uses
  t.Pinta_Tramo_Continuo(e, inicio, dc, d);
  // Notes the point before the last, so the next call starts one leg back: with 10 points it
  // stores 8, and the leg from 8 to 9 is drawn again.
  t.ultimo_punto_pintado = n - 2;
}

void TDatosMovilMovingMap::Pinta_Icono_2D(const TPointIG& p, IDCcoord& dc, bool error, double rumbo,
                                          double rumbo_vista) {
  if (Icono_Movil) {
    // The difference with zero brings the angle into the range of a turn. An icon not meant to
    // rotate stays upright below.
    float angulo = Diferencia_Rumbos((float)(rumbo - rumbo_vista), 0.0f);
    if (!Icono_Movil->girable) angulo = 0;
    Pinta_Bitmap_Girado(p, dc, angulo);
    if (error) Pinta_BMP_Error(p, dc);
  } else {
    // A thick dark cross, or red on error, under a thinner white one leaves an outline that shows
    // on light and dark maps alike.
    dc.SetPen(error ? kRojoClaro : kNegro, 7, 0);
    dc.Cruz(p, 25);
    dc.SetPen(kBlanco, 3, 0);
    dc.Cruz(p, 20);
    dc.SetPen(error ? kRojoClaro : kNegro, 1, 0);
    dc.Circle(p, 25);
  }
}

void TDatosMovilMovingMap::DibujaIconoMovil(const TPointIG& p, IDCcoord& dc, bool seleccionado, double rumbo,
                                            double rumbo_vista, bool etiquetas) {
  // Asked first because it can also withdraw the position of a mobile that has gone silent.
  const bool error = Verifica_Error_Silencio();
  if (!error && !EsPrimario() && Config.tiempo_real.MostrarPuntoRecibido.Get() && Marca_Icono) {
    dc.SetPen(kAmarillo, 1, 0);
    dc.Circle(p, 25);
  }
  if (dc.OpenGL() && dc.modo3D != 0) {
    Pinta_Icono_3D(dc, rumbo);
  } else {
    // The icon is loaded at the first paint and again when the name to use changes, for example
    // after a new setting.
    if (!Icono_Buscado || Nombre_Icono_Cargado != GetIconName_2D()) Init_Bitmaps();
    Pinta_Icono_2D(p, dc, error, rumbo, rumbo_vista);
  }
  DString nombre;
  Nom__Elemento_InMap(nombre);
  if (!etiquetas || !nombre.strlen()) return;
  const int lado = Icono_Movil ? std::max(Icono_Movil->Width(), Icono_Movil->AHeight()) : 0;
  // The label goes below the icon at 0.6 of its longer side plus 2 pixels: a 32-pixel icon puts it
  // 21 pixels under the centre. Without an icon it is just 2 pixels below.
  const int y = p.y + (int)(0.6 * lado) + 2;
  // Adds the time of the last point in local time, such as -09:05:07, with the seconds cut to
  // whole ones.
  if (Config.tiempo_real.Add_Time_ActiveName.Get() == 2) {
    const TPuntVol u = UltimoV();
    TTempsUTC t;
    t.SetSegs1970(u.tiempo.segs);
    const TTempsLocal l(t);
    char b[16];
    std::snprintf(b, sizeof b, "-%02d:%02d:%02d", l.hora, l.minuto, (int)l.segundos);
    nombre << b;
  }
  if (seleccionado) {
    dc.SetFont("Arial", 14, 0, 0, 0, 0, false, false, 0.0f);
    dc.SetBkColor(kAmarillo);
  } else {
    dc.SetFontStock(2);
    dc.SetBkColor(kBlanco);
  }
  dc.SetBkMode(5);
  dc.SetTextColor(kNegro);
  const TSizeIG s = dc.GetTextExtent(nombre.c_str(), nombre.strlen());
  dc.TextOut(p.x - s.cx / 2, y, nombre.c_str());
  // The message goes one line of the current font plus 4 pixels under the name, centred by its own
  // width.
  if (seleccionado && Texto_Mensaje.strlen()) {
    const TSizeIG w = dc.GetTextExtent("W", 1);
    const TSizeIG m = dc.GetTextExtent(Texto_Mensaje.c_str(), Texto_Mensaje.strlen());
    dc.TextOut(p.x - m.cx / 2, y + w.cy + 4, Texto_Mensaje.c_str());
  }
}

// ------------------------------------------------------------------ the figures around it

void TDatosMovilMovingMap::Dibuja_Navegacion(IDCcoord& dc) {
  if (!objetivo) return;
  // On a road route no straight line is drawn to the target.
  if (!Ruta_Navegacion || !Ruta_Navegacion->EsRutaOnRoad()) {
    TPointIG a;
    // Skipped when the target is almost under the icon: offsets of 6 and 3 pixels add up to 9,
    // which is too short.
    if (dc.cvar(objetivo->posicion, a) && std::abs(a.x - Pos_Pantalla.x) + std::abs(a.y - Pos_Pantalla.y) > 10) {
      dc.SetPen(kAmarillo, 4, 0);
      dc.Line(Pos_Pantalla, a, 0);
      // Drawn over the wider yellow line, which shows as an edge. Red tells that the last fixes
      // were off the route or against it.
      dc.SetPen(Contador_Fuera_Ruta ? kRojoClaro : kNegro, 2, 0);
      dc.Line(Pos_Pantalla, a, 0);
    }
  }
  if (Modo_Uso_Aire() && Ruta_Navegacion) {
    // The waypoint after the next: at position 2.4 the next is 3 and this one is 4. In the air it
    // shows the coming turn beforehand.
    const int i = (int)Posicion_Tramo + 2;
    TPointIG b;
    if (Ruta_Navegacion->Existe(i) && dc.cvar((*Ruta_Navegacion)[i].posicion, b)) {
      const double dx = b.x - Pos_Pantalla.x, dy = b.y - Pos_Pantalla.y, d = std::hypot(dx, dy);
      // Keeps the direction but limits the arrow to 20 pixels: an offset of 30 and 40, 50 long,
      // becomes 12 and 16.
      if (d > 20) b = TPointIG(Pos_Pantalla.x + (int)(dx / d * 20), Pos_Pantalla.y + (int)(dy / d * 20));
      dc.SetPen(kGris, 2, 0);
      dc.Flecha(Pos_Pantalla, b, 10, 10, true, 0, -1, 0.25f);
    }
  }
}

// Draws the rings at equal steps and returns whether the fixed ring is still needed.
bool TDatosMovilMovingMap::Dibuja_Anillo_Variable(IDCcoord& dc) {
  if (Config.tiempo_real.Usar_Anillo_Variable2.GetValor() == 0) return true;
  const int n = Config.tiempo_real.Numero_Anillos_Variable2.GetValor();
  const float paso = Config.tiempo_real.Radio_Anillo_Variable2.GetValor(), fijo = Config.tiempo_real.Radio_Anillo_Fijo2.GetValor();
  bool dibujar_fijo = true;
  for (int i = 1; i <= n; i++) {
    dc.Circle(Pos_Pantalla, i * paso * Pixeles_Por_Metro);
    // A step of 500 m and a fixed ring of 1000 m coincide at the second ring, so the fixed one is
    // not drawn over it.
    if (std::fabs(i * paso - fijo) < 1) dibujar_fijo = false;
  }
  return dibujar_fijo;
}

void TDatosMovilMovingMap::Dibuja_Anillo_Fijo(IDCcoord& dc) {
  const float r = Config.tiempo_real.Radio_Anillo_Fijo2.GetValor();
  if (r >= 1 && Config.tiempo_real.Usar_Anillo_Fijo2.GetValor() != 0) dc.Circle(Pos_Pantalla, r * Pixeles_Por_Metro);
}

// Draws the bow line, its two parallels and the sensor's heading with a common length. That length
// is in pixels in mode 1, in metres in mode 2 and in minutes of travel in mode 3, where 2 minutes
// at 10 m/s make 1200 m. In other cases it is 2000 pixels.
void TDatosMovilMovingMap::Dibuja_Proa(IDCcoord& dc) {
  const int modo = Config.tiempo_real.Usar_Linea_Proa2.GetValor();
  const int paralelas = Config.tiempo_real.Usar_Paralelas_Proa2.GetValor();
  if (modo == 0 && paralelas == 0) return;
  double largo = 2000;
  if (modo == 1) largo = Config.tiempo_real.Pixels_Linea_Proa.GetValor();
  else if (modo == 2) largo = Config.tiempo_real.Distancia_Linea_Proa.GetValor() * Pixeles_Por_Metro;
  else if (modo == 3) largo = Config.tiempo_real.Tiempo_Linea_Proa.GetValor() * 60.0 * Velocidad * Pixeles_Por_Metro;
  const double r = dc.Rumbo();
  const double a = M_PI / 2 - Rumbo_Real() - r;
  const TPointIG d((int)(largo * std::cos(a)), (int)(-largo * std::sin(a)));
  if (modo != 0) {
    const TPointIG fin(Pos_Pantalla.x + d.x, Pos_Pantalla.y + d.y);
    dc.Line(Pos_Pantalla, fin, 0);
    // The end of the line goes back to a map coordinate, kept as the place ahead of the mobile.
    dc.cvar_inv(fin, Posicion_Profundidad);
  }
  const float fijo = Config.tiempo_real.Radio_Anillo_Fijo2.GetValor();
  if (Config.tiempo_real.Usar_Anillo_Fijo2.GetValor() && paralelas && fijo > 0.5f && !(dc.modo3D != 0)) {
    // This offset is at right angles to the bow line and as long as the fixed ring's radius, so
    // the parallels touch the ring on both sides. With the bow pointing up it is D pixels to the
    // right, and its opposite to the left.
    const double b = M_PI / 2 - a, D = fijo * Pixeles_Por_Metro;
    const TPointIG o((int)(D * std::cos(b) + 0.5), (int)(D * std::sin(b) + 0.5));
    for (int s : {1, -1}) {
      const TPointIG ini(Pos_Pantalla.x + s * o.x, Pos_Pantalla.y + s * o.y);
      dc.Line(ini, TPointIG(ini.x + d.x, ini.y + d.y), 0);
    }
  }
  // A negative value means that the sensor gives no heading.
  if (Rumbo_Sensor >= 0 && modo != 0) {
    const double c = M_PI / 2 - Rumbo_Sensor - r;
    dc.SetPen(kNegro, 1, 2);
    dc.Line(Pos_Pantalla, Pintar_Movil_Desde(Pos_Pantalla, c, largo), 0);
  }
}

void TDatosMovilMovingMap::Dibuja_Radio_Giro(IDCcoord& dc) {
  if (Config.tiempo_real.Mostrar_Radio_Giro2.GetValor() == 0 || Velocidad <= 1) return;
  // Asks for the accelerations and turn radius to be worked out while this figure is shown, so
  // they may not be ready at the first paint.
  Calcula_Aceleraciones = true;
  const double r = std::fabs(Radio_Giro[0]);
  // Leaves out a missing radius and circles so large that their arc would look straight.
  if (r <= 0.0001 || r * Pixeles_Por_Metro >= 10000) return;
  // Points to the left of the heading. The offset below carries a minus sign, so a positive radius
  // puts the centre on the right: 200 m at 0.5 pixels per metre gives 100 pixels to the right.
  const double c = M_PI / 2 - Rumbo_Aparente() - dc.Rumbo() + M_PI / 2;
  const double o = -(double)(int)Radio_Giro[0] * Pixeles_Por_Metro;
  const TPointIG centro(Pos_Pantalla.x + (int)(std::cos(c) * o), Pos_Pantalla.y - (int)(std::sin(c) * o));
  dc.Circle(centro, (float)(r * Pixeles_Por_Metro));
  // A second circle one pixel smaller makes the line thicker.
  dc.Circle(centro, (float)(r * Pixeles_Por_Metro - 1));
}

void TDatosMovilMovingMap::Dibuja_Vectores_VelAcel(IDCcoord& dc) {
  if (!Config.tiempo_real.Mostrar_Vectores_Vel_Accel.Get()) return;
  Calcula_Aceleraciones = true;
  const double a = M_PI / 2 - Rumbo_Aparente() - dc.Rumbo();
  if (Velocidad > 2) {
    dc.SetPen(kCianClaro, 2, 0);
    // Four pixels for each m/s, so 25 m/s draws 100 pixels.
    dc.Flecha(Pos_Pantalla, Pintar_Movil_Desde(Pos_Pantalla, a, 4.0 * Velocidad), 8, 8, false, 0, -1, 0.25f);
  }
  dc.SetPen(kRojoClaro, 2, 0);
  const double l = Aceleracion_Longitudinal, t = Aceleracion_Lateral;
  // Small values are hidden as noise and absurd ones are dropped. A negative acceleration,
  // braking, points backwards, as the length carries the sign.
  if (std::fabs(l) > 0.2 && std::fabs(l) < 100000)
    dc.Flecha(Pos_Pantalla, Pintar_Movil_Desde(Pos_Pantalla, a, 50 * l), 8, 8, false, 0, -1, 0.25f);
  // Drawn at right angles to the heading, to the right when positive.
  if (std::fabs(t) > 0.2)
    dc.Flecha(Pos_Pantalla, Pintar_Movil_Desde(Pos_Pantalla, a - M_PI / 2, 50 * t), 8, 8, false, 0, -1, 0.25f);
}

void TDatosMovilMovingMap::Dibuja_Linea_Elastica(IDCcoord& dc, bool) {
  if (Config.tiempo_real.Elastic_Line.Get()) dc.Line(Pos_Pantalla, Raton_Pixel, 0);
}

void TDatosMovilMovingMap::Dibuja_Punto_Colision(IDCcoord& dc) {
  if (!Corte_DEM.Planeo_Valido || !Corte_DEM.Punto_Impacto.Rellenado()) return;
  TPointIG p;
  if (!dc.cvar(Corte_DEM.Punto_Impacto, p)) return;
  // The cross below serves when the mobile is not in air mode or the picture cannot be loaded.
  if (Modo_Uso_Aire() && Pinta_BMP_Extra(p, dc, "colision.bmp")) return;
  dc.SetPen(kNegro, 7, 0);
  dc.Cruz(p, 25);
  dc.SetPen(kBlanco, 3, 0);
  dc.Cruz(p, 20);
}

void TDatosMovilMovingMap::Dibuja_Viento(IDCcoord& dc) {
  if (!Modo_Uso_Aire() || !Config.tiempo_real.View_Wind_Arrow.Get() || Viento_Velocidad <= 1) return;
  // The arrow stands on the side given by the wind direction, beginning 20 pixels from the mobile,
  // and points towards it.
  const double a = M_PI / 2 - Viento_Direccion - dc.Rumbo();
  const TPointIG base = Pintar_Movil_Desde(Pos_Pantalla, a, 20);
  // The length grows with the wind: a speed of 5 gives 80 pixels.
  const TPointIG punta = Pintar_Movil_Desde(base, a, 16.0 * Viento_Velocidad);
  dc.SetPen(kNegro, 6, 0);
  dc.Flecha(punta, base, 16, 16, true, 0, -1, 0.25f);
  // A narrower light arrow over the wide black one leaves a dark outline.
  dc.SetPen(kCianClaro, 3, 0);
  dc.SetBrush(kCianClaro);
  dc.Flecha(punta, base, 16, 16, true, 0, -1, 0.25f);
}
