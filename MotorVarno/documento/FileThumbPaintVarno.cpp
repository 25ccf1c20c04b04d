#include "MotorVarno/documento/FileThumbPaintVarno.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const int kAvisoFichero = 1100;
const int kAvisoParada = 8001;

// Threads whose painter went away before they stopped. Made on first use and never
// destroyed, so that the exit clean-up still finds it.
std::mutex& Candado_Abandonados() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::vector<TThreadVistaPrevia*>& Abandonados() {
  static std::vector<TThreadVistaPrevia*>* v = new std::vector<TThreadVistaPrevia*>;
  return *v;
}

// Deletes the kept threads that have ended; with esperar, every one, after asking it once
// more to stop (deleting joins the thread).
void Barre_Abandonados(bool esperar) {
  std::vector<TThreadVistaPrevia*> borrar;
  {
    std::lock_guard<std::mutex> l(Candado_Abandonados());
    auto& v = Abandonados();
    for (auto it = v.begin(); it != v.end();) {
      if (esperar || (*it)->Terminado) {
        borrar.push_back(*it);
        it = v.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (TThreadVistaPrevia* h : borrar) {
    if (esperar && !h->Terminado) h->Parate();
    delete h;
  }
}

void Abandona(TThreadVistaPrevia* h) {
  static std::once_flag registrado;
  std::call_once(registrado, [] { std::atexit(Fin_Vistas_Previas); });
  std::lock_guard<std::mutex> l(Candado_Abandonados());
  Abandonados().push_back(h);
}

// The whole element as the map view draws it, with nothing selected: a track or a map
// through its own drawing (their element entries draw only what a selection adds), the
// members of an interchange file one by one, any other kind through its element entry.
void Pinta_Entero(TElementoGPS& e, IDC_Varnoxis& vista, TParamsSubTDib& params, TMonitorProc* monitor) {
  if (TMapa* m = dynamic_cast<TMapa*>(&e)) {
    DString error;
    m->Pinta(vista, error, false, true, monitor, false, &params, 0, 255);
    return;
  }
  if (e.Tipo() == TIPO_OBJ_TRACK) {
    if (TVolGPS* t = dynamic_cast<TVolGPS*>(&e)) {
      TDatosPintarTrack d;
      t->Pinta(vista, d);
    }
    return;
  }
  if (e.Tipo() == TIPO_OBJ_MULTIPLE) {
    if (TElementoGPSMultipleProps* g = dynamic_cast<TElementoGPSMultipleProps*>(&e)) {
      for (int i = 0; i < g->seleccionados.Numero(); i++)
        if (g->seleccionados.Existe(i)) Pinta_Entero(g->seleccionados[i], vista, params, monitor);
    }
    return;
  }
  TTElementoGPS_Sels sels;
  sels.flags = 4;
  e.Pinta_Elemento(vista, &params, &sels);
}

int Ancho(const TRectIG& r) { return std::max(1, r.right - r.left); }
int Alto(const TRectIG& r) { return std::max(1, r.bottom - r.top); }

}  // namespace

void Fin_Vistas_Previas() { Barre_Abandonados(true); }

int Vistas_Previas_Pendientes() {
  std::lock_guard<std::mutex> l(Candado_Abandonados());
  return (int)Abandonados().size();
}

// ------------------------------------------------------------------ the thread

TThreadVistaPrevia::TThreadVistaPrevia() : TThreadQRB(DString("TThreadVistaPrevia")) {}

TThreadVistaPrevia::~TThreadVistaPrevia() {
  // Run must be over before the members it uses go away.
  Parar = true;
  Interrumpir = true;
  Monitor.stop = true;
  Evento.SetEvent();
  Espera();
}

int TThreadVistaPrevia::Run() {
  Iniciado = true;
  while (!Parar) {
    Ocupado = false;
    Evento.WaitForSingleObject(-1);
    Ocupado = true;
    if (Parar) break;
    try {
      Lee_Archivo();
    } catch (...) {
      // A preview that fails in any way leaves the last bitmap; the dialog goes on, and the
      // same request is not tried again and again.
      Registra_Hecha();
    }
  }
  Terminado = true;
  return 0;
}

bool TThreadVistaPrevia::Nueva_Imagen(TVisor_Varnoxis_Comun* visor, const TRectIG& rect,
                                      const TStringNomFitx& fichero, int opcion, int tipo,
                                      const TRectCoord& area) {
  TCriticalSectionQRBEntra l(Seccion);
  if (!arrancado) {
    RectPantalla = rect;
    RectCoords = area;
    if (Dib.Crea(Ancho(rect), -Alto(rect), 24, 0, nullptr, false)) Dib.SetAllPixels(TColoresIG::clBtnFace);
    // Once only, even when the thread cannot be made: requests then just wait.
    arrancado = true;
    Start();
  }
  if (!Ocupado) {
    // Compared with what was last drawn, which a request made meanwhile does not change.
    if (!ultimo_interrumpido && fichero == UltimoFitx && opcion == ultimo_opcion && area == ultimo_area &&
        tipo == ultimo_tipo)
      return true;
    Visor = visor;
    NomFitx = fichero;
    TipoArchivo = tipo;
    RectPantalla = rect;
    RectCoords = area;
    Opcion = opcion;
    Ocupado = true;
    Evento.SetEvent();
    return false;
  }
  if (!(fichero == NomFitx)) {
    // The type goes with the name: a preview started from this name reads it as it should.
    NomFitx = fichero;
    TipoArchivo = tipo;
    Interrumpir = true;
    Monitor.stop = true;
  }
  return false;
}

bool TThreadVistaPrevia::Parate() {
  if (!arrancado || Terminado) return true;
  for (int i = 0; i < IntentosParada; i++) {
    Parar = true;
    Interrumpir = true;
    Monitor.stop = true;
    Evento.SetEvent();
    Sleep(50);
    if (Terminado) return true;
  }
  Warning_Varnoxis(kAvisoParada, "TThreadVistaPrevia::Parate() 5s tout", 1);
  return false;
}

void TThreadVistaPrevia::Pinta(const TRectIG& rect, IDC& dc) {
  TCriticalSectionQRBEntra l(Seccion);
  if (!Dib.GetBits()) return;
  dc.StretchDIBits(rect, TRectIG(0, 0, Dib.Width(), Dib.AbsHeight()), Dib);
}

bool TThreadVistaPrevia::Peticion_Cambiada(const TStringNomFitx& fichero) {
  if (Interrumpir || Parar) return true;
  TCriticalSectionQRBEntra l(Seccion);
  return !(NomFitx == fichero);
}

bool TThreadVistaPrevia::Lienzo(TDibIGrasterizable& bmp) {
  TRectIG r;
  {
    TCriticalSectionQRBEntra l(Seccion);
    r = RectPantalla;
  }
  if (!bmp.Crea(Ancho(r), -Alto(r))) return false;
  bmp.SetAllPixels(TColoresIG::clBtnFace);
  return true;
}

void TThreadVistaPrevia::Publica(TDibIG& dibujo, const TRectCoord* area) {
  // The conversion outside the lock: the dialog draws from Dib meanwhile.
  TDibIG nuevo;
  if (!nuevo.Asigna(dibujo, false)) return;
  nuevo.ConvertDIB_32_24(nullptr);
  TCriticalSectionQRBEntra l(Seccion);
  Dib.Swap(nuevo);
  if (area)
    AreaDibujada = *area;
  else
    AreaDibujada.Vacia();
}

void TThreadVistaPrevia::Pinta_Centrado(TDibIG& imagen) {
  TDibIGrasterizable bmp;
  if (!Lienzo(bmp)) return;
  const int w = imagen.Width(), h = imagen.AbsHeight();
  if (w > 0 && h > 0) {
    IDC dc;
    dc.BeginPaint(bmp);
    const int x = (bmp.Width() - w) / 2, y = (bmp.AbsHeight() - h) / 2;
    dc.StretchDIBits_Transparent(TRectIG(x, y, x + w, y + h), TRectIG(0, 0, w, h), imagen, nullptr);
    dc.EndPaint();
  }
  Publica(bmp, nullptr);
}

void TThreadVistaPrevia::Borra_Dib(EImagenVacia tipo) {
  if (tipo != IV_FONDO) {
    TStringNomFitx nombre;
    nombre.Set_Path_y_Fitx(TCacheBMP::Carpeta_Simbolos().c_str(), "internal");
    nombre << "/" << (tipo == IV_RELOJ ? "relojtierra.bmp" : "error.png");
    TDibIGyMask* cacheada = CacheBMP.Carga_DIB_nomfitx(nombre, false);
    // A copy: drawing with transparency may convert the picture, and the cache's is shared.
    TDibIG copia;
    if (cacheada && copia.Asigna(cacheada->dib, false)) {
      Pinta_Centrado(copia);
      return;
    }
    DString aviso("File not found ");
    aviso << nombre;
    Warning_Varnoxis(kAvisoFichero, aviso.c_str(), 1);
  }
  TDibIGrasterizable bmp;
  if (Lienzo(bmp)) Publica(bmp, nullptr);
}

void TThreadVistaPrevia::Pinta_Dib(TDibIG* imagen) {
  if (imagen)
    Pinta_Centrado(*imagen);
  else
    Borra_Dib(IV_FONDO);
}

void TThreadVistaPrevia::Lee_Archivo() {
  TStringNomFitx fichero;
  TRectCoord area;
  int tipo_archivo, opcion;
  {
    // Taken with the cut-short marks cleared in one step: a request for another file made
    // from now on cuts this preview short.
    TCriticalSectionQRBEntra l(Seccion);
    fichero = NomFitx;
    tipo_archivo = TipoArchivo;
    area = RectCoords;
    opcion = Opcion;
    Interrumpir = false;
    Monitor.Reset();
    en_curso_fitx = fichero;
    en_curso_tipo = tipo_archivo;
    en_curso_opcion = opcion;
    en_curso_area = area;
  }

  if (fichero.strlen() == 0) {
    Borra_Dib(IV_FONDO);
  } else if (tipo_archivo == TA_MAPA_IMPORTAR) {
    Borra_Dib(IV_RELOJ);
    TDibIGformat imagen;
    DString error;
    if (imagen.Lee(fichero.c_str(), error, &Monitor, nullptr) && imagen.Width() > 0)
      Pinta_Dib(&imagen);
    else if (!Interrumpir)
      Borra_Dib(IV_ERROR);  // a read stopped for the next request is no failure to show
  } else {
    Lee_Elemento(fichero, tipo_archivo, area, opcion);
  }

  Registra_Hecha();
}

void TThreadVistaPrevia::Registra_Hecha() {
  TCriticalSectionQRBEntra l(Seccion);
  UltimoFitx = en_curso_fitx;
  ultimo_tipo = en_curso_tipo;
  ultimo_opcion = en_curso_opcion;
  ultimo_area = en_curso_area;
  ultimo_interrumpido = Interrumpir;
  Previas++;
}

void TThreadVistaPrevia::Lee_Elemento(const TStringNomFitx& fichero, int tipo_archivo, const TRectCoord& area,
                                      int opcion) {
  const int tipo = TipoExtension(fichero, -1, tipo_archivo);
  TElementoGPS* e = tipo < 0 ? nullptr : TDatos_Varnoxis::Crea_Elemento(tipo, nullptr);
  // The elements of an interchange file, owned here; the group only lists them.
  VectorP<TElementoGPS> hijos(0, 16, true);
  bool leido = false;
  DString error;
  if (!e && tipo == 49) {
    TElementoGPSMultipleProps* grupo = new TElementoGPSMultipleProps(nullptr);
    TGestorGPXvarno gpx;
    if (gpx.Lee(fichero, fichero, hijos, error, &Monitor)) {
      for (int i = 0; i < hijos.Numero(); i++)
        if (hijos.Existe(i)) grupo->seleccionados.Anyade(hijos[i]);
      e = grupo;
      leido = true;
    } else {
      delete grupo;
    }
  } else if (e) {
    if (fichero.Verifica_Existencia_Carpeta(false)) {
      delete e;
      e = nullptr;
    } else {
      Borra_Dib(IV_RELOJ);
      leido = e->Lee(fichero, error, &Monitor);
    }
  }
  if (e && Interrumpir) {
    // Cut short for the next request: a reader stopped halfway may still answer true.
    delete e;
    return;
  }
  if (!e && tipo != 49) {
    // Nothing this program opens, or a folder.
    Borra_Dib(IV_FONDO);
    return;
  }

  if (leido) {
    // Elements read outside the document are not shown yet; the preview shows them.
    e->flags |= FLAG_ELEM_VISIBLE;
    for (int i = 0; i < hijos.Numero(); i++)
      if (hijos.Existe(i)) hijos[i].flags |= FLAG_ELEM_VISIBLE;
    TRectCoord zona = area;
    if (!area.lleno) e->Incre_Extremos(zona);
    if (!zona.lleno) {
      Borra_Dib(IV_FONDO);
    } else {
      DString texto;
      e->LeeImagen(false, texto, &Monitor, nullptr);
      if (!area.lleno) {
        zona.Vacia();
        e->Incre_Extremos(zona);
      }
      // A lone point (a single waypoint, a point area) has no size to fit into the view.
      if (zona.Solo_1_Punto()) zona.Expandete(500);
      if (zona.lleno) Dibuja_Elemento(*e, zona, opcion, fichero);
    }
  }
  delete e;
  if (!leido && !Interrumpir) Borra_Dib(IV_ERROR);
}

void TThreadVistaPrevia::Dibuja_Elemento(TElementoGPS& e, const TRectCoord& area, int opcion,
                                         const TStringNomFitx& fichero) {
  TProyeccion proyeccion;
  TProyeccion propia;
  const bool con_propia = e.GetProyeccion(propia);
  if (con_propia) {
    proyeccion = propia;
    proyeccion.SetUnidadMetros(true);
  } else {
    proyeccion.Set_Proyeccion(PROY_MERCATOR);
  }
  TDibIGrasterizable bmp;
  if (!Lienzo(bmp)) return;
  IDC_Varnoxis vista;
  vista.clientWidth = (float)bmp.Width();
  vista.clientHeight = (float)bmp.AbsHeight();
  vista.LimitarZoom = false;
  vista.Set_Proyeccion(proyeccion);
  vista.Set_Rect_Vista(area, true);
  if (!con_propia) vista.ZoomProp(1.25f, nullptr, false);
  if (!vista.Calcula_Matrices()) return;
  vista.CalculaZonaRect0();
  TParamsSubTDib params;
  // Missing raster cells are asked of the cell loaders; the drawing is repeated until they
  // have all arrived.
  params.MultiThread = true;
  for (;;) {
    if (!Lienzo(bmp)) return;
    params.completado = 1.0;
    if (opcion == 0) {
      vista.BeginPaint(bmp);
      Pinta_Entero(e, vista, params, &Monitor);
      vista.EndPaint();
    }
    Publica(bmp, &area);
    if (params.completado >= 0.999) return;
    for (int i = 0; i < 10; i++) {
      if (Peticion_Cambiada(fichero)) return;
      Sleep(20);
    }
  }
}

// ------------------------------------------------------------------ the painter

TFileThumbPaintVarno::TFileThumbPaintVarno(TVisor_Varnoxis_Comun* visor) : Visor(visor) {}

TFileThumbPaintVarno::~TFileThumbPaintVarno() {
  Barre_Abandonados(false);
  if (!Hilo) return;
  TRelojTierra reloj;
  if (Hilo->Parate())
    delete Hilo;
  else
    Abandona(Hilo);  // still busy: deleted once it has ended
  Hilo = nullptr;
}

bool TFileThumbPaintVarno::Paint(TRectIG& rect, IDC& dc, const TStringNomFitx& file, int option,
                                 const TRectCoord& area) {
  if (!Hilo) Hilo = new TThreadVistaPrevia();
  const bool hecho = Hilo->Nueva_Imagen(Visor, rect, file, option, TipoArchivo, area);
  Hilo->Pinta(rect, dc);
  return hecho;
}

void TFileThumbPaintVarno::Pinta_Dib(TRectIG& rect, IDC& dc) {
  if (!DibPropio.GetBits()) return;
  dc.StretchDIBits(rect, TRectIG(0, 0, DibPropio.Width(), DibPropio.AbsHeight()), DibPropio);
}
