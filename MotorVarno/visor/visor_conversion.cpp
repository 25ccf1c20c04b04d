// The desktop viewer's operations on whole maps and on the document: converting an editable
// vector map into a fast vector map, saving a map under another name or format, closing maps
// by extension, downloading the GPS track log and exporting the tracks as a web page.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/script/pagina_animacion.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

const char* Titulo_Caja() {
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis");
}

// The number after clave, up to the next blank. False when the option is missing or its
// value is not a finite number: a missing value is not a zero.
bool Valor_Opcion(const char* o, const char* clave, double& valor) {
  const char* p = std::strstr(o, clave);
  if (!p) return false;
  p += std::strlen(clave);
  std::string s;
  while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') s += *p++;
  if (s.empty()) return false;
  char* fin = nullptr;
  const double d = std::strtod(s.c_str(), &fin);
  if (fin == s.c_str() || *fin != 0 || !std::isfinite(d)) return false;
  valor = d;
  return true;
}

// The view as it stands, as a JPEG picture of the panel's size.
bool Exporta_Vista_JPEG(TVisor_Varnoxis& visor, const TStringNomFitx& fichero, DString& error) {
  IDC_Varnoxis* v = visor.vista;
  const int ancho = v ? (int)v->clientWidth : 0, alto = v ? (int)v->clientHeight : 0;
  TRectCoord rect;
  if (!v || ancho <= 0 || alto <= 0 || !v->cvar_inv(TRectIG(0, 0, ancho, alto), rect)) {
    error = "Error in TVisor_Varnoxis::Exporta_Imagen_Ex";
    return false;
  }
  TDibIGformat dib;
  if (!visor.Exporta_Imagen_Ex(rect, ancho, alto, dib, error)) return false;
  return dib.Guarda(fichero.c_str(), error, nullptr);
}

}  // namespace

// ------------------------------------------------------------------------------ conversion

TVisor_Varnoxis::TOpcionesConversion TVisor_Varnoxis::Lee_Opciones_Conversion(const char* opciones) {
  TOpcionesConversion r;
  const char* o = opciones ? opciones : "";
  const bool lat1 = Valor_Opcion(o, "/lat1=", r.lat1), lat2 = Valor_Opcion(o, "/lat2=", r.lat2);
  const bool lon1 = Valor_Opcion(o, "/lon1=", r.lon1), lon2 = Valor_Opcion(o, "/lon2=", r.lon2);
  // Only a whole, sensible rectangle replaces the map's extent; a zero latitude is the equator.
  r.con_rectangulo = lat1 && lat2 && lon1 && lon2 && std::fabs(r.lat1) <= 90 && std::fabs(r.lat2) <= 90 &&
                     std::fabs(r.lon1) <= 180 && std::fabs(r.lon2) <= 180 && r.lat1 != r.lat2 && r.lon1 != r.lon2;
  if (!r.con_rectangulo) r.lat1 = r.lat2 = r.lon1 = r.lon2 = 0;
  double x = 0;
  if (Valor_Opcion(o, "/CopyAllLayers=", x)) r.todas_capas = x != 0;
  if (Valor_Opcion(o, "/version=", x) && x > 0 && x < 1000) r.version = (int)x;
  return r;
}

bool TVisor_Varnoxis::Convierte_Mapa_MPVF(TMapa& mapa, TStringNomFitx& destino, const char* opciones, bool,
                                          TMonitorProc* monitor, DString* error_salida) {
  const TOpcionesConversion o = Lee_Opciones_Conversion(opciones);
  DString error;
  bool ok = false;
  TMapaVectorial* v = mapa.Es_Vectorial() ? mapa.GetMapaVectorialEd() : nullptr;
  if (!mapa.Es_Vectorial()) {
    error = "The map has no vector data";
  } else if (!v) {
    error = "Map is allready compacted!";
  } else {
    TRectCoord rect;
    if (o.con_rectangulo) {
      rect.Importa_LatLon84(std::fmin(o.lon1, o.lon2), std::fmin(o.lat1, o.lat2), std::fmax(o.lon1, o.lon2),
                            std::fmax(o.lat1, o.lat2));
    } else {
      mapa.Incre_Extremos(rect);
      if (!rect.lleno) rect = v->cjto.extremos;
    }
    int puntos = 0;
    for (int i = 0; i < v->cjto.lineas.Numero(); i++)
      if (v->cjto.lineas.Existe(i)) puntos += v->cjto.lineas[i].Numero_Puntos();
    double fina = -1;
    TCapasPolilineas& capas = v->cjto.capas;
    for (int i = 0; i < capas.Numero(); i++) {
      if (!capas.Existe(i)) continue;
      const double e = capas[i].escala_maxima;
      if (e > 0 && (fina < 0 || e < fina)) fina = e;
    }
    TParamsCreateVect params;
    params.CalculaParams(destino, rect, puntos, fina, capas);
    params.todas_capas = o.todas_capas;
    params.version = o.version;
    ok = mapa.Crea_Vectorial_Fast(destino, params, error, monitor, &rect);
  }
  if (ok) {
    // The compiled file takes the place of its source.
    const TStringNomFitx nuevo(destino);
    Cierra_Mapa(mapa);
    Abre_Archivo(nuevo.c_str(), nullptr, nullptr, false, -1);
  } else if (error_salida) {
    *error_salida = error.strlen() ? error : DString("Error converting the map");
  } else if (datos) {
    datos->MessageBoxGPS(error.c_str(), Titulo_Caja(), 16, 0, nullptr);
  }
  return ok;
}

// ------------------------------------------------------------------------------ saving a map

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Guardar_Como(TElementoGPS* e) {
  if (!datos) return;
  TMapa* mapa = e ? datos->Busca_Mapa(e) : nullptr;
  if (!mapa && datos->charts.VecCharts.Numero() == 1 && datos->charts.VecCharts.Existe(0))
    mapa = &datos->charts.VecCharts[0];
  if (!mapa) return;

  TStringNomFitx antiguo, nuevo;
  TMapaVectorial* v = mapa->Es_Vectorial() && !mapa->nombre.es_extension("imp") ? mapa->GetMapaVectorialEd() : nullptr;
  if (v) {
    if (!ElemsIO.Pregunta_Guardar_Como(*v, antiguo, nuevo, TA_MAPAS_VECTORIALES, "", nullptr)) return;
    if (nuevo.es_extension("MPVF")) {
      // The map is gone once converted: only the window is told.
      Convierte_Mapa_MPVF(*mapa, nuevo, nullptr, true, nullptr);
    } else {
      antiguo = mapa->nombre;
      v->Crea_Rects(nullptr);
      mapa->Set_Extremos_Mapa_Vectorial();
      if (ElemsIO.Guarda_Elemento_Directo(nuevo, *mapa, "")) {
        mapa->nombre = nuevo;
        mapa->TeGuarde();
        datos->Indice().Anyade_Chart_Lista_Marcos(nuevo, false);
      } else {
        mapa->nombre = antiguo;
      }
    }
    SetTitulo();
    Modificado_Objetos(false, nullptr);
    return;
  }

  int subtipo = -1;
  if (!ElemsIO.Pregunta_Guardar_Como(*mapa, antiguo, nuevo, mapa->Es_Vectorial() ? TA_MAPAS_VECTORIALES : TA_MAPAS,
                                     "", &subtipo))
    return;
  TStringNomFitx imagen;
  const bool mismo = mapa->Obten_Path_Dib(imagen) && imagen.strlen() > 0 && imagen == nuevo;
  float ratio = -1;
  if (nuevo.es_extension("JP2") || (!mismo && nuevo.es_extension("ecw"))) {
    ratio = fn_Pregunta_Compresion ? fn_Pregunta_Compresion(ctx_GUI) : -1.0f;
    if (ratio < 0) return;
  }
  if (nuevo.es_extension("MPVF")) {
    Convierte_Mapa_MPVF(*mapa, nuevo, nullptr, true, nullptr);
    SetTitulo();
    Modificado_Objetos(false, nullptr);
    return;
  }
  DString opciones("");
  if (subtipo != -1) opciones << "/subtipo=" << subtipo;
  if (ratio > 0) opciones << (opciones.strlen() ? " " : "") << "/compresion=" << (double)ratio;
  bool ok;
  if (nuevo.es_extension("RMAP")) {
    pintura_suspendida = true;
    ok = ElemsIO.Guarda_Elemento_Directo(nuevo, *mapa, opciones.c_str());
    pintura_suspendida = false;
  } else {
    // An image written over itself is released first and read back afterwards.
    const bool libera = mismo && nuevo.es_extension("ecw");
    if (libera) mapa->Delete_Dib();
    ok = ElemsIO.Guarda_Elemento_Directo(nuevo, *mapa, opciones.c_str());
    if (libera) {
      DString error;
      mapa->LeeImagen(true, error, nullptr, nullptr);
    }
  }
  if (!ok)
    mapa->nombre = antiguo;
  else if (nuevo.es_extension("ECW") && mapa->nombre.es_extension("IMP"))
    ElemsIO.Guarda_Elemento_Como(*mapa, -1);
  SetTitulo();
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Cierra_Todos_Mapas_Ext(const char* extension) {
  if (!datos || !extension || !*extension) return;
  if (!datos->Guarda_Mapas_Preguntando(true)) return;
  // The viewer lets go of the maps before the map set deletes them.
  TCjtoCharts& charts = datos->charts;
  for (int i = 0; i < charts.VecCharts.Numero(); i++) {
    if (!charts.VecCharts.Existe(i)) continue;
    TMapa& m = charts.VecCharts[i];
    if (m.nombre.es_extension(extension) || m.Bitmap.es_extension(extension)) Cancela_Referencias_A(m);
  }
  charts.Cierra_Todos_Ext(extension);
  Modificado_Objetos(false, nullptr);
}

// ------------------------------------------------------------------------------ track download

void TVisor_Varnoxis::Bajarse_Track() {
  if (estado != 0 || !datos) return;
  TPausaMovingMapComm pausa(*this);
  Finaliza_Edit_Track();

  vuelos_abiertos.Vacia(true);
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  vuelos_abiertos.Anyade(*t);
  t->nombre = "";
  t->SetValoresDefecto();
  t->flag_reserva2 = true;  // being received
  t->color_vol = TColoresIG::LtRed;
  vuelo_bajando = t;
  punto_bajando = 0;
  // Drawn while it fills; the document only lends it its place.
  datos->vuelos.Anyade_Trk(*t, -1);

  bool ok = false;
  int cuenta = -1;
  auto bajar = Enlaces_Documento_Protocolos().bajar_track;
  try {
    ok = bajar && bajar(vuelos_abiertos, true, cuenta);
  } catch (...) {
    ok = false;
  }
  datos->vuelos.Saca_Hijo(*t);
  vuelo_bajando = nullptr;
  Integra_Tracks_Descargados(ok, vuelos_abiertos);
}

// ------------------------------------------------------------------------------ web export

bool TVisor_Varnoxis::Guardar_WEB(TStringNomFitx& nombre) {
  DString titulo = Texto_Idioma("Menu", 51);
  if (!Get_Nombre_Archivo(TA_HTML, nombre, GNA_GUARDAR, titulo.c_str())) return false;
  // Only the file's own name goes to lower case: the folder is the user's.
  DString propio = nombre.nom_fitx_ext();
  propio.A_Minusculas();
  nombre.Set_nom_fitx_ext(propio.c_str());
  TStringNomFitx jpg(nombre);
  jpg.Cambia_Ext("jpg");
  DString error;
  if (!Exporta_Vista_JPEG(*this, jpg, error) && datos) {
    DString t("Error al guardar JPEG: ");
    t << error;
    datos->MessageBoxGPS(t.c_str(), Titulo_Caja(), 16, 0, nullptr);
  }

  TPaginaAnimacion pagina;
  pagina.Imagen_JPEG(jpg);
  if (datos) {
    for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++) {
      if (!datos->vuelos.vuelos.Existe(i)) continue;
      TVolGPS& track = datos->vuelos.vuelos[i];
      TVolAnimacioWeb* w = new TVolAnimacioWeb(track);
      for (int k = 0; k < track.NumeroPuntos(); k++) {
        if (!track.PuntoExiste(k)) continue;
        TTemps tiempo;
        tiempo.SetSegs1970(track[k].tiempo.segs);
        TPuntAnimacioWeb* p = new TPuntAnimacioWeb(tiempo);
        TPointIG pixel(-1, -1);
        if (vista) vista->cvar(track[k].coord, pixel);
        p->x = pixel.x;
        p->y = pixel.y;
        w->Anyade_Punt(*p);
      }
      pagina.Anyade_Vuelo(*w);
    }
  }
  error = "";
  if (!pagina.Create(nombre, error)) {
    if (datos) {
      DString t("Error al crear la página WEB: ");
      t << error;
      datos->MessageBoxGPS(t.c_str(), Titulo_Caja(), 16, 0, nullptr);
    }
    return false;
  }
  return true;
}
