// The view draws in the projection of the primary map (or a fixed one from the settings):
// choosing that map, changing the view's projection or the internal datum, the order and
// transparency of the maps, the best catalogued map for the screen, zooming to the map's own
// scale and showing all data.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

void TVisor_Varnoxis_Comun::Set_IDC_Projection() {
  if (!vista) return;
  if (Config.mapa.PrimaryMapMode.Get() == 3) {
    DString texto = Config.mapa.PrimaryProjection.Get();
    DString error;
    TProyeccion fija;
    if (texto.strlen() && fija.Lee_IMP(texto, error)) {
      vista->Set_Proyeccion(fija);
      vista->Calcula_Matrices();
      return;
    }
  }
  TMapa* m = datos ? datos->charts.Primario() : nullptr;
  // A new itinerary has no projection until layers come into it: the view keeps its own.
  if (!m || m->GetProyeccionView().Es_NULL()) return;
  vista->anguloMapa = (float)m->Get_Angulo_Proy_BMP();
  vista->Set_Proyeccion(m->GetProyeccionView());
  vista->Calcula_Matrices();
}

void TVisor_Varnoxis_Comun::Set_Mapa_Primario(TMapa& mapa) {
  if (!datos || datos->charts.Numero() == 0) return;
  TPerfil previa;
  bool guardada = Guarda_Vista_Perfil(previa);
  datos->charts.Set_Primario(&mapa);
  Calcula_Vistas_Chart_Primario(true, guardada ? &previa : nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_SetPrimario(TElementoGPS* e) {
  TMapa* m = datos ? datos->Busca_Mapa(e) : nullptr;
  if (m) Set_Mapa_Primario(*m);
}

void TVisor_Varnoxis_Comun::Cambia_Proyeccion_Vista(TProyeccion& proyeccion) {
  if (!vista) return;
  vista->Set_Proyeccion(proyeccion);
  TRectCoord r;
  if (!Obten_Rect_Pantalla(r, 1.0f)) return;
  Recarga_Chart_Vacia(r, &proyeccion);
  vista->Set_Rect_Vista(r, true);
}

void TVisor_Varnoxis_Comun::Cambia_Datum_Interno(int n) {
  datum_interno = n;
  int viejo = Config.coordenadas.Datum.Get();
  TPuntoCoord centro;
  float escala = 0;
  bool hay_centro = vista && vista->Get_Centro_y_Escala(centro, escala);
  if (hay_centro) centro.Convierte_Datum(viejo, n);
  Config.coordenadas.Datum = n;
  Config.coordenadas.DatumDisplay = n;
  if (datos) datos->Cambia_Datums_Todo(viejo, n);
  if (hay_centro && escala > 0) vista->Posiciona_Centro_y_Escala(centro, escala);
}

void TVisor_Varnoxis_Comun::Cambia_Datum_Display(int n) { Config.coordenadas.DatumDisplay = n; }

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Enviar_Delante(TElementoGPS* e) {
  TMapa* m = datos ? datos->Busca_Mapa(e) : nullptr;
  if (m) datos->charts.Pon_Delante(*m);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Enviar_Atras(TElementoGPS* e) {
  TMapa* m = datos ? datos->Busca_Mapa(e) : nullptr;
  if (!m) return;
  datos->charts.Pon_Detras(*m);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Alternar_Mapa() {
  if (!datos) return;
  datos->charts.Alternar_Mapas();
  Modificado_Objetos(false, nullptr);
}

TMapa* TVisor_Varnoxis_Comun::Mapa_Transparentable() const {
  if (!datos) return nullptr;
  // The front picture map in the drawing order: a vector map draws no picture to see through.
  TCjtoCharts& c = datos->charts;
  for (int i = 0; i < c.VecOrden.Numero(); i++)
    if (c.VecOrden.Existe(i) && !c.VecOrden[i].MapaVacio && c.VecOrden[i].Es_Raster()) return &c.VecOrden[i];
  return nullptr;
}

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Transparencia_50() {
  TMapa* m = Mapa_Transparentable();
  if (!m) return;
  m->Opacidad = m->Opacidad == 128 ? 255 : 128;
  m->RecalcTransparente();
  // The maps under it are drawn anew with it.
  if (vista) vista->RepintarBase = true;
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

bool TVisor_Varnoxis_Comun::Cambio_de_Plano2(const TPuntoCoord& a, const TPuntoCoord& b) {
  if (!datos) return false;
  TIndiceMapas& indice = datos->Indice();
  int i = indice.Busca_Mejor_Mapa_En(a, b, true);
  if (i < 0 || !indice.ListaMapas.Existe(i)) return false;
  TStringNomFitx nombre(indice.ListaMapas[i].nombre);
  TMapa* primario = datos->charts.Primario();
  if (primario && primario->nombre.strlen() && primario->nombre == nombre) return false;
  return Abre_Archivo_Dlg(nombre.c_str()) != nullptr;
}

namespace {
// The loaded map a catalogue entry names, or null.
TMapa* Mapa_Cargado_Plano(TCjtoCharts& charts, const TStringNomFitx& f) { return charts.Busca_Mapa(f); }
}  // namespace

bool TVisor_Varnoxis_Comun::Cambio_de_Plano(const TPuntoCoord& p, bool por_moving_map, TStringNomFitx* fichero,
                                            int modo, const TGeoCode* geocode) {
  if (!datos || !p.Rellenado()) return false;
  TCjtoCharts& charts = datos->charts;
  TIndiceMapas& indice = datos->Indice();
  const bool on_road = Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1;
  const unsigned tipos = on_road ? 1u : (Config.tiempo_real.Vehicle_Type.GetValor() == 3 ? 1024u : 2u);
  auto Abre = [&](const TStringNomFitx& f) -> bool {
    TMapa* m = dynamic_cast<TMapa*>(Abre_Archivo_Dlg(f.c_str()));
    if (!m) {
      // Not tried again at the next fix.
      indice.Elimina_Chart(f);
      return false;
    }
    if (charts.MapaDelantero() != m) {
      charts.Pon_Delante(*m);
      Modificado_Objetos(false, nullptr);
    }
    if (por_moving_map) m->Abierto_MovingMap = 1;
    if (fichero) *fichero = f;
    return true;
  };
  if (on_road && geocode) {
    if (geocode->mapa.strlen()) return false;
    Vector<TStringNomFitx> ficheros(0, 10);
    indice.Busca_Ficheros_Mapas_En(p, tipos, ficheros);
    for (int i = 0; i < ficheros.Numero(); i++) {
      if (Mapa_Cargado_Plano(charts, ficheros[i])) continue;
      if (Abre(ficheros[i])) return true;
    }
    return false;
  }
  TMapa* delantero = charts.EsVacio() ? nullptr : charts.MapaDelantero();
  float escala = -1;
  if (modo == 2 && vista)
    escala = vista->escala;
  else if ((modo == 3 || modo == 4) && delantero)
    escala = (float)delantero->Escala_pixM(&p);
  int i = indice.Busca_Mejor_Mapa_En(p, por_moving_map, escala, modo, tipos);
  if (i < 0) i = indice.Busca_Mejor_Mapa_En(p, por_moving_map, escala, modo, 0xFFFF);
  if (i < 0) return false;
  TStringNomFitx f;
  double escala_candidato = 0;
  {
    auto lectura = indice.Lock_Lectura();
    if (!indice.ListaMapas.Existe(i)) return false;
    f = indice.ListaMapas[i].nombre;
    escala_candidato = indice.ListaMapas[i].Escala_pixM(&p);
  }
  if (delantero) {
    if (delantero->nombre == f) return false;
    // A coarser map does not cover a finer one that still holds the position.
    if (modo != 4 && !delantero->MapaVacio && ((unsigned)delantero->Type & tipos) != 0 &&
        delantero->Punto_Interior(p, 0) && escala_candidato < delantero->Escala_pixM(&p))
      return false;
  }
  // Loaded but further back: it comes to the front.
  if (TMapa* m = Mapa_Cargado_Plano(charts, f)) {
    charts.Pon_Delante(*m);
    Modificado_Objetos(false, nullptr);
    if (por_moving_map) m->Abierto_MovingMap = 1;
    if (fichero) *fichero = f;
    return true;
  }
  return Abre(f);
}

void TVisor_Varnoxis_Comun::Moving_Map_Cambio_de_Plano(const TPuntoCoord& p, TDatosMovilMovingMap& movil) {
  if (!datos || !vista) return;
  const int modo = Config.tiempo_real.CambioMapa_MovingMap.GetValor();
  const bool vacio = datos->charts.EsVacio();
  if (!vacio && (modo == 0 || Procesos_Lentos_On())) return;
  TGeoCode calle;
  const bool con_calle = movil.Posicion_Geocode != nullptr;
  if (con_calle) calle = *movil.Posicion_Geocode;
  if (!Cambio_de_Plano(p, true, nullptr, modo == 0 ? 1 : modo, con_calle ? &calle : nullptr)) {
    if (vacio) Base_Vacia_Moving_Map(p);
    return;
  }
  vista->SetRumboVista(0);
  const double porc = GetEscalaPorcent_Comun();
  if (vacio)
    SetEscalaPorc(1);
  else if (modo == 1 && porc > 0 && porc < 0.5)
    SetEscalaPorc(0.5);
  else if (modo == 1 && porc > 2)
    SetEscalaPorc(2);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Base_Vacia_Moving_Map(const TPuntoCoord& p) {
  if (!datos || !vista || !p.Rellenado() || (vista->Proyeccion() && datos->charts.Numero() > 0)) return;
  datos->charts.Vacia();
  // About 2 km around the position, as the view of a short track.
  const double dlat = 0.01, dlon = 0.01 / std::max(0.1, std::cos(p.Lat() * M_PI / 180));
  TRectCoord r;
  for (int i = 0; i < 4; i++) {
    TPuntoCoord c = p;
    c.lat = TPuntoCoord::Codifica(p.Lat() + (i & 1 ? dlat : -dlat));
    c.lon = TPuntoCoord::Codifica(p.Lon() + (i & 2 ? dlon : -dlon));
    r.Incrementa(c, 0, false);
  }
  r.Normalizate();
  Recarga_Chart_Vacia(r, nullptr);
  if (!vista->Proyeccion()) return;
  vista->Set_Rect_Vista(r, true);
  Datos_Modificados(nullptr);
  Invalidate(&InvTodo);
}

namespace {
// The map change found nothing: said in the "Menu" section's words.
void Sin_Mapa_Catalogo(TDatos_Varnoxis* datos, int texto) {
  if (!datos) return;
  const DString t = Texto_Idioma("Menu", texto);
  datos->MessageBoxGPS(t.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0x40, 0, nullptr);
}
}  // namespace

void TVisor_Varnoxis_Comun::Click_Command_Mapas_AbrirMejorPant() {
  if (!vista) return;
  TRectIG r = vista->GetClientRect();
  TPuntoCoord a, b;
  if (!vista->cvar_inv(TPointIG(r.left, r.top), a) || !vista->cvar_inv(TPointIG(r.right, r.bottom), b)) return;
  if (!Cambio_de_Plano2(a, b)) Sin_Mapa_Catalogo(datos, 653);
}

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Buscar_Detallado(int modo) {
  TPuntoCoord p;
  if (!GetCoordCentral(p)) return;
  TStringNomFitx fichero;
  if (!Cambio_de_Plano(p, false, &fichero, modo, nullptr)) Sin_Mapa_Catalogo(datos, modo == 3 ? 651 : 652);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Buscar_Mejor(const TPointIG& punto) {
  TPuntoCoord p;
  if (!vista || !vista->cvar_inv(punto, p)) return;
  TStringNomFitx fichero;
  if (Cambio_de_Plano(p, false, &fichero, 1, nullptr))
    Config.files.RecentFiles.Nuevo_Archivo(fichero.c_str());
  else
    Sin_Mapa_Catalogo(datos, 653);
}

double TVisor_Varnoxis_Comun::Factor_Escala_Suelo() {
  // Ground metres per unit of the projection at the view's centre, the mean of both axes as a
  // map's own scale takes them (a projection may stretch one more than the other).
  TProyeccion* p = vista ? vista->Proyeccion() : nullptr;
  if (!p) return 1;
  double kx = 1, ky = 1;
  p->Calcula_K(vista->GetCoordCenter(), kx, ky);
  const double k = (kx + ky) / 2;
  return std::isfinite(k) && k > 1e-9 ? 1 / k : 1;
}

void TVisor_Varnoxis_Comun::SetEscalaPorc(double ratio) {
  if (!vista || !datos || ratio <= 0) return;
  double s = datos->charts.Escala_Dib();
  if (s < 1e-8) return;
  double t = s * ratio;
  if (vista->escala <= 0) return;
  // The zoom limits may stop the first step short: one more step corrects what is left.
  // Each step leaves the view before it on the previous-zoom stack.
  const double f = Factor_Escala_Suelo();
  Empila_Vista_Previa();
  vista->ZoomProp((float)(vista->escala * f / t), nullptr, false);
  double r = t / (vista->escala * f);
  if (r > 1.001 || r < 0.995) {
    Empila_Vista_Previa();
    vista->ZoomProp((float)(1.0 / r), nullptr, false);
  }
  Invalidate(&InvTodo);
}

double TVisor_Varnoxis_Comun::GetEscalaPorcent_Comun() {
  if (!vista || !datos || Visor2DVacio()) return 0;
  double s = datos->charts.Escala_Dib();
  return s > 1e-8 ? vista->escala * Factor_Escala_Suelo() / s : 0;
}

void TVisor_Varnoxis_Comun::VerTodo(bool pausa_moving_map, bool animar) {
  Anula_ZoomPan();
  Empila_Vista_Previa();
  TRectCoord r;
  if (!Incre_Extremos3(r, true) || !vista) return;
  // The camera transition of the animated form belongs to the 3D camera; the view is put
  // there at once.
  vista->rumbo = 0;
  vista->Set_Rect_Vista(r, true);
  if (pausa_moving_map) vista->DesactivaTemp_ModoDesplaza_MovingMap(3);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Vistas_Centrar(const char* param) {
  int n = param ? std::atoi(param) : 0;
  TboolConfig* ajustes[] = {&Config.vistas.Centrar_Tracks, &Config.vistas.Centrar_Waypoints, &Config.vistas.Centrar_Mapas,
                            &Config.vistas.Centrar_Relieves};
  if (n >= 1 && n <= 4) *ajustes[n - 1] = !ajustes[n - 1]->Get();
  VerTodo(true, true);
}
