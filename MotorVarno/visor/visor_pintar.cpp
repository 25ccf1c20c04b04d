// The viewer's frame: maps, reliefs, tracks, waypoints, routes, overlays in a fixed order,
// each step setting the stage counter first so that a failure names where it happened. In
// 2D the fixed elements live in a base image of their own that a frame only puts back while
// the view has not changed.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

int tr2d = 0;

namespace {

std::atomic<int> errores_pintado{0};
const int kErroresRegistrados = 9;

const char* Titulo_E1_Pintar() {
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis");
}

// The view has something to show: a projection, and a map or an active mobile.
// The fleet, once no replay mobile is left whose track has closed: a closed track takes its
// replay with it before the mobiles are drawn (the replay step would only see it later).
TControlFlota& Flota_Sin_Replays_Huerfanos(TDatos_Varnoxis& d) {
  d.Quita_Replays_Huerfanos();
  return d.flota;
}

bool Hay_Algo(IDCcoord& v, TDatos_Varnoxis* datos) {
  if (!v.Proyeccion() || !datos) return false;
  return datos->charts.Numero() > 0 || datos->flota.EsActivo();
}

}  // namespace

DString Texto_Error_Pintado(int etapa) {
  DString t("Undefined Internal Error Drawing (...)");
  t << etapa;
  return t;
}

DString Registra_Error_Pintado(int etapa) {
  DString t = Texto_Error_Pintado(etapa);
  if (++errores_pintado <= kErroresRegistrados) RegistraComun(t.c_str(), true);
  return t;
}

int Errores_Pintado() { return errores_pintado.load(); }
void Reinicia_Errores_Pintado() { errores_pintado = 0; }

namespace {
// Black on white from pixel (x, y), with no placement test: it must show over whatever labels
// were placed.
void Texto_En_Caja(IDC& dc, const DString& texto, int x, int y) {
  dc.SetTextColor(TColorIG(0u));
  dc.SetBkColor(TColorIG(0xFFFFFFu));
  dc.SetBkMode(2);
  TSizeIG s = dc.GetTextExtent(texto.c_str(), (int)texto.strlen());
  TRectIG r(x, y, x + std::max(1, s.cx), y + std::max(1, s.cy));
  dc.DrawTextA(texto.c_str(), (int)texto.strlen(), r, 0);
}
}  // namespace

void Pinta_Error_Pintado(IDC& dc, const DString& texto) { Texto_En_Caja(dc, texto, 20, 20); }

TColorIG TVisor_Varnoxis_Comun::Color_Fondo() {
  return Config.windows.Vision_Nocturna.Get() != 0 ? TColorIG(0u) : Config.colores.Color_Fondo_Mapa.GetColor();
}

// ------------------------------------------------------------------------------ map-set layer

void TVisor_Varnoxis_Comun::Pinta_Charts(IDCcoord& v, TMonitorProc* monitor) {
  TColorIG fondo = Color_Fondo();
  v.SetPen(fondo, 1, 0);
  v.SetBrush(fondo);
  if (!datos) return;
  // Fine rendering waits for the first maps to settle and for the view to stand still.
  bool fino = (Config.mapa.DrawMapsShadingRelief.Get() || Config.mapa.Pintar_mapas_halftone.Get()) && !v.IsPanning() &&
              num_pintados_charts >= 11;
  TParamsPintarCharts params;
  params.Borrar = true;
  params.Monitor = monitor;
  params.FlagVisor = !datos->flota.EsActivo();
  params.Halftone = fino;
  datos->charts.Pinta(v, params, nullptr);
  num_pintados_charts++;
  charts_pendientes = 0;
  float p1 = 0, p2 = 0;
  bool refresh = false;
  DString nombres;
  if (TVisorVarnoxisFormat_Cache::isBusy() || datos->charts.EstadoProcesos(p1, nombres, p2, refresh, v))
    StartTimerPlay(false);
}

// ------------------------------------------------------------------------------ frames

void TVisor_Varnoxis::Pinta2() {
  if (!vista) return;
  CalculaVista();
  TMonitorProc monitor;
  pasada_miniatura = false;
  if (vista->modo3D == 2 && !Inicia_Vista_3D_OpenGL()) return;
  Actu_Miniatura();
  Pinta_Elementos_Fijos(monitor, *vista, true, true);
  Pinta_Objs_Encima();
}

void TVisor_Varnoxis::Pinta(bool) {
  if (!vista) return;
  if (pintura_suspendida) {
    TColorIG fondo = Color_Fondo();
    vista->SetPen(fondo, 1, 0);
    vista->SetBrush(fondo);
    vista->Rectangle(vista->GetClientRect());
    return;
  }
  tr2d = 11;
  CalculaVista();
  if (vista->modo3D == 2) {
    if (!Inicia_Vista_3D_OpenGL()) return;
    Pinta_Elementos_Fijos2();
    tr2d = 13;
    Pinta_Objs_Encima();
    tr2d = 34;
    vista->Desactiva_Matrix4x4_OpenGL();
    tr2d = 35;
    vista->EndPaintDBuffer(nullptr);
    tr2d = 36;
  } else {
    Pinta_Elementos_Fijos2();
    tr2d = 13;
    Pinta_Objs_Encima();
  }
  hora_fin_pintado.SetSegs1970(Utc_Visor());  // with its fraction: the repaint gate is finer than a second
  tick_fin_pintado = Ticks_Visor();
}

bool TVisor_Varnoxis::Inicia_Vista_3D_OpenGL() {
  uint32_t inicio = GetTickCountAdv();
  vista->BeginPaintDBuffer(destino_gl, destino_gl, 3, false);
  tr2d = 3101;
  DString error;
  // Without the panel's target no context is current: drawing would go nowhere.
  bool iniciado = destino_gl && vista->BeginOpenGL("Varnoxis", error);
  if (!destino_gl) error = "OpenGL: the map panel gave no drawing target";
  if (iniciado) {
    tr2d = 3102;
    // The start's own time is no animation time: the timer step is told through
    // ms_inicio_opengl (taken unsigned, a wrap of the tick count gives no huge value).
    uint32_t ms = Ticks_Transcurridos(inicio, GetTickCountAdv());
    ms_inicio_opengl = ms >= 101 ? ms : 0;
    vista->SetOpenGLActivo(true);
    tr2d = 3103;
    PintaFondo();
    Pinta_Horizonte(*vista, false);
    vista->Activa_Matrix4x4_OpenGL(1.0f);
    vista->Activa_Matrix4x4_OpenGL(0.0f);
    Pinta_Horizonte(*vista, true);
    tr2d = 3104;
    vista->altServer = this;
    NuevoPresupuesto();
    vista->ResetCountsTimers();
    tr2d = 3105;
    return true;
  }
  tr2d = 3109;
  vista->modo3D = 0;
  if (!error_opengl_mostrado) {
    error_opengl_mostrado = true;
    RegistraComun(error.c_str(), true);
    if (datos) datos->MessageBoxGPS(error.c_str(), Titulo_E1_Pintar(), 16, 0, nullptr);
  }
  return false;
}

void TVisor_Varnoxis::Pinta_Elementos_Fijos2() {
  tr2d = 31;
  // The overview is rebuilt when asked, whether or not the view's own base is.
  Actu_Miniatura();
  if (Config.mapa.Pintar_en_BitmapBase.Get() && vista->modo3D != 2 && vista->Rasterizer()) {
    TRectIG cliente = vista->GetClientRect();
    bool cabe = bitmap_base && bitmap_base->rect.Width() == cliente.Width() &&
                bitmap_base->rect.Height() == cliente.Height() && bitmap_base->Rasterizer();
    if ((vista->RepintarBase || !cabe) && anidado == 0) {
      tr2d = 34;
      tr2d = 36;
      Crea_BitmapBase_Normal();
    }
    tr2d = 40;
    tr2d = 41;
    Repon_Imagen();
    vista->RepintarBase = false;
    tr2d = 43;
    return;
  }
  tr2d = 32;
  TMonitorProc monitor;
  pasada_miniatura = false;
  Pinta_Elementos_Fijos(monitor, *vista, true, true);
  tr2d = 33;
}

void TVisor_Varnoxis::Actu_Miniatura() {
  if (!rehacer_miniatura || anidado != 0 || !isFormMiniaturaOn() || !vista->Proyeccion()) return;
  const TRectIG r = Rect_Miniatura();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  tr2d = 35;
  Pinta_Miniatura();
}

void TVisor_Varnoxis::Pinta_Miniatura() {
  // The window may have been resized since it last took a thumbnail.
  Repinta_Ventana_Miniatura();
  TRectIG r = Rect_Miniatura();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  if (!imagen_miniatura) imagen_miniatura = new TImagenIG;
  if (!idc_miniatura) idc_miniatura = new IDC_Varnoxis;
  IDC_Varnoxis& m = *idc_miniatura;
  imagen_miniatura->rect = r;
  if (!imagen_miniatura->dib.Crea(r.Width(), -r.Height())) return;
  m.clientWidth = (float)r.Width();
  m.clientHeight = (float)r.Height();
  m.LimitarZoom = false;
  m.Set_Proyeccion(*vista->Proyeccion());
  TRectCoord extension;
  if (Incre_Extremos3(extension, false)) m.Set_Rect_Vista(extension, true);
  // The thumbnail is the view's whole image shrunk, with no margin: its centre and a scale in
  // proportion, so that its pixels agree with the frame the window draws over them.
  vista->Calcula_Matrices();
  vista->Obten_Extension_Imagen();
  const TRectIG& e = vista->extension;
  TPuntoCoord centro;
  if (e.Width() > 0 && e.Height() > 0 &&
      vista->cvar_inv(TPointIG((e.left + e.right) / 2, (e.top + e.bottom) / 2), centro)) {
    m.SetCenterPixel(TPointIG(r.Width() / 2, r.Height() / 2));
    m.Posiciona_Centro_y_Escala(centro, vista->Escala() * (float)r.Width() / (float)e.Width());
  }
  m.BeginPaint(imagen_miniatura->dib);
  m.Calcula_Matrices();
  // Neither the view's base image nor its grid belongs in the overview.
  const bool base_valido = bitmap_base_valido, rejilla = pintar_rejilla;
  bitmap_base_valido = pintar_rejilla = false;
  pasada_miniatura = true;
  TMonitorProc monitor;
  try {
    Pinta_Elementos_Fijos(monitor, m, false, true);
  } catch (...) {
  }
  bitmap_base_valido = base_valido;
  pintar_rejilla = rejilla;
  pasada_miniatura = false;
  m.EndPaint();
  Repinta_Ventana_Miniatura();
  rehacer_miniatura = false;
}

void TVisor_Varnoxis::Crea_BitmapBase_Normal() {
  if (!bitmap_base) bitmap_base = new TImagenIG;
  Pinta_BitmapBase(*bitmap_base, vista->GetClientRect(), *vista, true);
}

void TVisor_Varnoxis::Pinta_BitmapBase(TImagenIG& imagen, const TRectIG& rect, IDC_Varnoxis& v, bool tracks_flag) {
  // Always a top-down 32-bit copy here: it is put back pixel for pixel.
  imagen.rect = rect;
  if (!imagen.dib.Crea(std::max(1, rect.Width()), -std::max(1, rect.Height()))) return;
  TRasterizerQRB16s* marco = v.Rasterizer();
  v.BeginPaint(imagen.dib);
  anidado++;
  pasada_miniatura = false;
  TMonitorProc monitor;
  try {
    Pinta_Elementos_Fijos(monitor, v, tracks_flag, true);
  } catch (...) {
    // The paint ends in any case; the failure still reaches the panel, and the base stays
    // invalid so that the next frame tries again instead of showing a half picture.
    anidado--;
    v.BeginPaintRasterizer(marco);
    v.RepintarBase = true;
    imagen.dib.Crea(0, 0);
    throw;
  }
  anidado--;
  v.BeginPaintRasterizer(marco);
}

void TVisor_Varnoxis::Repon_Imagen() {
  TRasterizerQRB16s* destino = vista ? vista->Rasterizer() : nullptr;
  TRasterizerQRB16s* origen = bitmap_base ? bitmap_base->Rasterizer() : nullptr;
  if (!destino || !origen || !destino->bits || !origen->bits) return;
  int w = std::min(destino->width, origen->width);
  int h = std::min(destino->height, origen->height);
  for (int y = 0; y < h; y++)
    std::memcpy(destino->bits + (int64_t)y * destino->stride, origen->bits + (int64_t)y * origen->stride,
                sizeof(uint32_t) * (size_t)w);
}

void TVisor_Varnoxis::Pinta_Elementos_Fijos(TMonitorProc& monitor, IDC_Varnoxis& v, bool tracks_flag,
                                            bool con_brujula) {
  crono_fps.Click(GetTickCountAdv());
  frames_por_seg = crono_fps.FramesPorSeg();
  pintados_fijos++;
  try {
    tr2d = 50;
    TCronometro crono;
    tr2d = 52;
    Pinta_Charts(v, &monitor);
    // The software perspective has its sky and haze over the maps.
    if (v.modo3D == 1) Pinta_Horizonte(v, false);
    if (!Hay_Algo(v, datos)) return;
    tr2d = 53;
    datos->Pinta_Relieve_Vect(v);
    if (solo_mapas) return;
    tr2d = 55;
    const int coloreados = Pinta_Vuelos(v, tracks_flag) ? 1 : 0;
    tr2d = 56;
    TTElementoGPS_Sels sels;
    sels.seleccionado = datos->GetElemSelect();
    sels.senyalado = objeto_senyalado;
    sels.seleccion_multiple = &datos->Multiple().seleccionados;
    if (datos->balizas.IsVisible())
      for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
        if (datos->balizas.ficheros.Existe(i)) datos->balizas.ficheros[i].Pinta_(v, false, &sels);
    VectorP<TElementoGPS> otros(10, 10, false);
    datos->GetElemsPintar(TIPO_OBJ_BALIZAS, otros);
    for (int i = 0; i < otros.Numero(); i++) {
      if (!otros.Existe(i)) continue;
      TElementoGPS& e = otros[i];
      bool propio = false;
      for (int j = 0; j < datos->balizas.ficheros.Numero() && !propio; j++)
        propio = datos->balizas.ficheros.Existe(j) && &datos->balizas.ficheros[j] == &e;
      if (!propio) e.Pinta_Elemento(v, nullptr, &sels);
    }
    // Each photo of the photo folders where it was taken.
    if (datos->fotos.IsVisible()) {
      for (int i = 0; i < datos->fotos.carpetas.Numero(); i++)
        if (datos->fotos.carpetas.Existe(i)) datos->fotos.carpetas[i].Pinta_Elemento(v, nullptr, &sels);
      if (datos->fotos.sueltas) datos->fotos.sueltas->Pinta_Elemento(v, nullptr, &sels);
    }
    tr2d = 57;
    Pinta_Rutas(v);
    if (!pasada_miniatura) datos->Pintar_Marcos_Charts(v);
    tr2d = 59;
    Libro_de_Vuelos.Pinta(v);
    datos->simulador.Pinta(v);
    tr2d = 60;
    Repinta_Modo(v);
    tr2d = 62;
    if (pintar_rejilla) Pinta_Rejilla(v, Datum_Rejilla());
    tr2d = 61;
    if (v.modo3D == 2)
      brujula_3d.Pinta(v);
    else if (con_brujula && !pasada_miniatura)
      brujula_escala.Pinta(v, true);
    tr2d = 63;
    tiempo_pintado = crono.TiempoPasadoMs();
    if (!v.IsPanning()) pintado_lento = tiempo_pintado > 800;
    if (Modo_Desarrollador()) {
      v.SetPen(TColorIG(0x8080FFu), 1, 0);
      v.Rectangle_Vacio(v.GetClientRect());
      DString t;
      t << tiempo_pintado << ", (" << v.contadorPintado << "," << v.tickInicioPintado << ") ";
      Texto_En_Caja(v, t, 30, 30);
    }
    tr2d = 64;
    if (!pasada_miniatura) Pinta_GadgetEscalaColorVariable(v, coloreados);
    tr2d = 65;
    if (polilineas_editando) {
      polilineas_editando->Pinta__Sels(v, estado == 16 ? 23 : estado == 15 ? 0 : 1);
      if (&v == vista) Pinta_Polilinea_Dragando(true);
    }
    if (v.modo3D != 2 && moviles_en_fijos) Flota_Sin_Replays_Huerfanos(*datos).Pinta(v);
    tr2d = 66;
  } catch (...) {
    errores_fijos++;
    throw;
  }
}

int TVisor_Varnoxis::Datum_Rejilla() {
  if (!Config.mapa.Grid_with_Primary_Map_Datum.Get() || !datos) return -1;
  TMapa* m = datos->charts.Primario();
  return m && m->Datum >= 0 ? m->Datum : -1;
}

void TVisor_Varnoxis::Pinta_Rejilla(IDC_Varnoxis& v, int datum) {
  if (v.modo3D == 2) return;
  rejilla.Pinta(v, datum);
}

// ------------------------------------------------------------------------------ overlay

void TVisor_Varnoxis::Pinta_Objs_Encima() {
  if (!vista) return;
  IDC_Varnoxis& v = *vista;
  pintados_encima++;
  if (solo_mapas) {
    tr2d = 22;
    if (polilineas_editando) polilineas_editando->Pinta__Sels(v, 23);
    return;
  }
  tr2d = 14;
  if (datos && v.modo3D != 2 && !moviles_en_fijos && Hay_Algo(v, datos))
    Flota_Sin_Replays_Huerfanos(*datos).Pinta(v);
  tr2d = 15;
  tr2d = 16;
  v.Desactiva_Matrix4x4_OpenGL();
  if (objeto_drag && !Verifica_Objeto(objeto_drag)) objeto_drag = nullptr;
  if (objeto_drag)
    objeto_drag->Pinta_Drag(v, punto_drag, indice_drag, 1);
  else if (estado == 23 && datos && datos->elem_edit && punto_raton.x >= -99999)
    datos->elem_edit->Pinta_Drag(v, punto_raton, (int)indice_seleccionado, 2);
  Pinta_Alternativas_Ruta(v);
  if (fn_Pinta_Proyeccion) fn_Pinta_Proyeccion(*this);
  PintaMouseMove(v);
  if (v.modo3D == 2) return;
  if (marcos_print) marcos_print->Pinta(v);  // print set-up: the area while the print window is open
  tr2d = 19;
  apuntador_mapa.Pinta(v);
  tr2d = 20;
  if (!v.idc) v.idc = &v;
  v.Pinta_Elementos_ZoomScrooll(Config.windows.Vision_Nocturna.Get() != 0 ? TColorIG(0xFFFFFFu) : TColorIG(0u));
  if (rect_seleccion_activo) {
    TRectIG r;
    if (v.cvar(rect_seleccion, r)) {
      v.SetBrush(TColorIG(0xFFFFFFu));
      v.SetPen(TColorIG(0u), 1, 0);
      v.Rectangle_Vacio(r);
    }
  }
  if (cursor_flechas) cursor_flechas->Pinta(v);
  tr2d = 21;
  TPuntoCoord c;
  if (datos && punto_raton.x >= -99999 && v.Proyeccion() && v.cvar_inv(punto_raton, c))
    datos->flota.Set_Punt_Mouse(c, punto_raton);
  tr2d = 23;
  GetVideo();
}

// ------------------------------------------------------------------------------ image export

bool TVisor_Varnoxis::Exporta_Imagen_Ex(TRectCoord& rect, int ancho, int alto, TDibIG& dib, DString& error) {
  if (ancho <= 0 || alto <= 0 || (int64_t)ancho * alto > (int64_t)1 << 28) {
    error = "Error in TVisor_Varnoxis::Exporta_Imagen_Ex";
    return false;
  }
  IDC_Varnoxis v;
  if (vista) {
    TVistaIDCgps registro;
    vista->Guarda_Vista(registro);
    registro.viewport = TRectIG();
    v.relojes = vista->relojes;
    v.Restaura_Vista(registro);
    if (vista->Proyeccion()) v.Set_Proyeccion(*vista->Proyeccion());
  }
  v.LimitarZoom = false;
  v.clientWidth = (float)ancho;
  v.clientHeight = (float)alto;
  TMonitorProc monitor;
  bool ok = v.BeginPaintDib(TRectIG(0, 0, ancho, alto), nullptr, 32, 1);
  if (ok) {
    v.Set_Rect_Vista(rect, true);
    v.Calcula_Matrices();
    pasada_miniatura = false;
    Pinta_Elementos_Fijos(monitor, v, false, true);
    ok = v.EndPaintDib(dib);
  }
  if (!ok) {
    error = "Error in TVisor_Varnoxis::Exporta_Imagen_Ex";
    return false;
  }
  dib.ConvertDIB_32_24(nullptr);
  return true;
}

void TVisor_Varnoxis::Pinta_Panel(void* destino) {
  destino_gl = destino;
  Pinta2();
}
