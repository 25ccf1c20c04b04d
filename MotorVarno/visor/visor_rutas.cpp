// Route editing on the map: the press and release of state 23, the popup commands that start
// editing a route, reverse it or make a waypoint file active, and the waypoint added with a
// road leg.
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const int kToleranciaClickRuta = 4;  // pixels, Manhattan_Rutas

DString Titulo_Visor_Rutas() {
  return Texto_Idioma("DirizAVE", 1, "Varnoxis");
}

int Manhattan_Rutas(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

// ------------------------------------------------------------------------------ elements held

// The document knows its lists' own elements; a waypoint, point or segment goes by its parents.
TRuta* TVisor_Varnoxis_Comun::Ruta_De(TElementoGPS* e) {
  if (!datos || !e) return nullptr;
  TRuta* r = datos->Busca_Ruta(e);
  TElementoGPS* padre = r ? nullptr : e->GetPadreTipo(TIPO_OBJ_RUTA);
  return r ? r : padre ? datos->Busca_Ruta(padre) : nullptr;
}

TVolGPS* TVisor_Varnoxis_Comun::Track_De(TElementoGPS* e) {
  if (!datos || !e) return nullptr;
  TVolGPS* t = datos->Busca_Vuelo(e);
  TElementoGPS* padre = t ? nullptr : e->GetPadreTipo(TIPO_OBJ_TRACK);
  return t ? t : padre ? datos->Busca_Vuelo(padre) : nullptr;
}

TBalizas* TVisor_Varnoxis_Comun::Balizas_De(TElementoGPS* e) {
  if (!datos || !e) return nullptr;
  TBalizas* b = datos->Busca_Balizas(e);
  TElementoGPS* padre = b ? nullptr : e->GetPadreTipo(TIPO_OBJ_BALIZAS);
  return b ? b : padre ? datos->Busca_Balizas(padre) : nullptr;
}

// ------------------------------------------------------------------------------ press and release

void TVisor_Varnoxis_Comun::MouseDown(int x, int y, int botones, double t) {
  TPointIG p(x, y);
  if (botones == 16) {
    // The middle button only raises or lowers the eye of the terrain view.
    if (vista && vista->modo3D == 2) vista->LButtonDown(0, p, t, 6);
    return;
  }
  punto_pulsado = p;
  raton_pulsado = true;
  objeto_drag = nullptr;
  TElementoGPS* ruta = GetObjetoEditando();
  if (ruta) {
    int64_t sub = -1;
    TElementoGPS* e = Busca_Objeto_en(p, sub, false);
    int64_t h = -1;
    if (e && e != ruta) {
      h = ruta->Indice_Subobjeto(e);
      if (h >= 0 && h != indice_seleccionado) {
        indice_seleccionado = h;
        SetObjetoSeleccionado(ruta);
        Invalidate(nullptr);
      }
    } else if (e == ruta) {
      SetObjetoSeleccionado(ruta);
      h = sub;
      if (h >= 0 && h != indice_seleccionado) {
        indice_seleccionado = h;
        Invalidate(nullptr);
      }
      if (h < 0) return;
    }
    if (h >= 0) {
      // The release completes the drag: the waypoint moves only when dropped far enough.
      objeto_drag = ruta;
      indice_drag = (int)h;
      punto_drag = p;
      arrastre_copia = false;
      return;
    }
  } else {
    SetFocus_Objeto_Coords(p, true);
    texto_hint = "";
  }
  if (vista) vista->LButtonDown(0, p, 0, vista->modo);
}

void TVisor_Varnoxis_Comun::MouseUp(int x, int y, int botones) {
  if (!raton_pulsado) return;
  raton_pulsado = false;
  TPointIG p(x, y);
  bool hecho = vista && vista->LButtonUp(0, p, kToleranciaClickRuta, Config.vistas.Use_Inertial_Panning_p2.Get());
  if (hecho || Manhattan_Rutas(p, punto_pulsado) > kToleranciaClickRuta) {
    if (vista && (vista->PanningInercial || vista->EvTimer_IsOn())) StartTimerPlay(true);
    return;
  }
  if (!datos || !datos->charts.HayChart()) return;
  TPuntoCoord posicion;
  if (!GetCoordsPantallaSuperf(p, posicion)) return;
  Hint_Elemento_Modo(texto_hint, &posicion);
  posicion.altura = datos->Altura_Suelo(posicion, true, -9999);
  TElementoGPS* ruta = GetObjetoEditando();
  SetObjetoSeleccionado(ruta);
  if (!ruta || botones == 2 || (polilineas_editando && modo_edicion == 0)) return;
  if (modo_edicion > 0 && vista) {
    int f = vista->fontScale > 0 ? vista->fontScale : 1;
    vista->SetPen(TColorIG(0), 2, 0);
    vista->Cruz(p, 5 * f);
    vista->RestorePen();
  }
  int64_t sub = -1;
  TElementoGPS* bajo = Busca_Objeto_en(p, sub, false);
  long long indice = indice_seleccionado;
  if (modo_edicion == 2)
    indice = -2;
  else if (modo_edicion == 1 && indice_seleccionado == 0)
    indice = -1;
  // Only an entry pushed here may be dropped again.
  bool empilado = datos->Undo().Empila(*ruta, UNDO_ELEM_MODIFICADO, false);
  int antes = ruta->Numero();
  DString error;
  bool ok = ruta->Click_Edit(posicion, indice, bajo, error, vista ? (unsigned short)vista->hProyeccion() : 0);
  indice_seleccionado = indice;
  // The route answers false for some clicks that still added a waypoint (at either end): the
  // change stays undoable and the window hears of it all the same.
  if (ruta->Numero() != antes) ok = true;
  if (ok) {
    Datos_Modificados(ruta);
    if (Config.tracks.Recenter_Screen_Adding_WPT.Get())
      StartTransicionadorCoord(posicion, -1, -10);
    else
      Invalidate(&InvTodo);
  } else if (empilado) {
    datos->Undo().UndoCancel(*ruta);
  }
  if (error.strlen()) datos->MessageBoxGPS(error.c_str(), Titulo_Visor_Rutas().c_str(), 0, 0, nullptr);
  RegistraComun("edit4", true);
}

// ------------------------------------------------------------------------------ popup commands

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Editar(TElementoGPS* e) {
  if (!datos) return;
  if (TRuta* ruta = Ruta_De(e)) {
    SetObjetoSeleccionado(ruta);
    SetObjetoEditando(ruta);
    indice_seleccionado = ruta->Numero() - 1;
  } else {
    TElementoGPS* fichero = Balizas_De(e);
    if (!fichero) return;
    SetObjetoSeleccionado(fichero);
  }
  estado = 23;
  Invalidate(nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Invertir(TElementoGPS* e) {
  TRuta* ruta = Ruta_De(e);
  if (!ruta) return;
  ruta->Inversion_Total();
  Datos_Modificados(ruta);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Set_As_Active(TElementoGPS* e) {
  TBalizas* fichero = Balizas_De(e);
  if (!fichero) return;
  datos->balizas.activo = fichero;
  Datos_Modificados(&datos->balizas);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS* e, const char* nombre) {
  if (!datos) return;
  TBaliza* original = e && e->Tipo() == TIPO_OBJ_BALIZA ? dynamic_cast<TBaliza*>(e) : nullptr;
  TPuntoCoord posicion;
  if (!GetCoordsPantallaSuperf(punto_popup, posicion)) return;
  TRuta* ruta = new TRuta(&datos->rutas);
  TBaliza* w = new TBaliza(ruta);
  if (!original || !original->Clonate(TIPO_OBJ_BALIZA, w)) {
    w->posicion = posicion;
    w->posicion.altura = datos->Altura_Suelo(posicion, true, -9999);
    ruta->Set_Nombre_porDefecto(*w, "r");
  }
  if (nombre && *nombre) {
    DString fichero = Config.GetDirWpts(false);
    if (fichero.strlen() && fichero.c_str()[fichero.strlen() - 1] != '/') fichero << "/";
    fichero << nombre << ".rte";
    ruta->nombre = fichero.c_str();
    ruta->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  }
  ruta->Anyade(*w, -1, true);
  datos->rutas.Anyade(*ruta);
  Modificado_Objetos(false, ruta);
  Click_Command_Popup_Rutas_Editar(ruta);
}

// ------------------------------------------------------------------------------ desktop

bool TVisor_Varnoxis::Crea_Baliza_Ruta_Aqui(TRuta& ruta, const TPointIG& pixel, bool flag, int n) {
  if (!datos || !vista) return false;
  TPuntoCoord posicion;
  TBaliza* bajo = nullptr;
  TBaliza fin_camino(nullptr);
  TPolilineaCoords* camino = nullptr;
  if (n >= 0) {
    if (!alternativas || n >= alternativas->Numero()) return false;
    TAlternativaRuta& c = alternativas->Alternativa(n);
    posicion = c.punto_fin;
    fin_camino.posicion = posicion;
    if (c.geometria.Numero_Puntos() > 0) {
      fin_camino.SetSubString(TBaliza::TXT_NOMBRE, c.geometria.nombre.c_str());
      camino = new TPolilineaCoords(nullptr);
      for (int i = 0; i < c.geometria.Numero_Puntos(); i++) camino->Anyade_Punto(c.geometria.Punto(i));
    }
    bajo = &fin_camino;
    vista->Posiciona_Coord_Visible(posicion);
  } else {
    if (!datos->charts.HayChart() || !GetCoordsPantallaSuperf(pixel, posicion)) return false;
    float distancia = -1;
    bajo = datos->Localiza_Baliza(pixel, posicion, distancia, *vista);
    float h = datos->Altura_Suelo(posicion, true, -9999);
    if (h >= 0) posicion.altura = h;
  }
  datos->Undo().Empila(ruta, UNDO_ELEM_MODIFICADO, false);
  SetObjetoSeleccionado(&ruta);
  long long sel = indice_seleccionado;
  ruta.Click_Crecer_Ruta(*vista, sel, posicion, bajo, flag);
  indice_seleccionado = sel;
  if (camino && camino->Numero_Puntos() > 0 && indice_seleccionado >= 1) {
    for (int i = 0; i < camino->Numero_Puntos(); i++) {
      float h = datos->Altura_Suelo(camino->Punto(i), true, -9999);
      if (h > -9998) camino->Punto(i).altura = h;
    }
    // The road becomes the leg that ends at the new waypoint.
    ruta.Inserta_Polilinea(camino, (int)indice_seleccionado - 1, false);
  } else {
    delete camino;
  }
  Cambia_Objeto_Seleccionado();
  ActuFormAlternativas(true);
  Modificado_Objetos(false, &ruta);
  return true;
}

void Enlaza_Detallado_Visor() {
  TEnlacesDetallado& e = Enlaces_Detallado();
  e.redes = [](TVisor_Varnoxis_Comun* v) -> TRedMapaRedes* { return v && v->datos ? v->datos->charts.GetRedes() : nullptr; };
  e.descarga_celdas = [](TVisor_Varnoxis_Comun* v) {
    if (v && v->datos) v->datos->charts.DescargaCeldasRouting();
  };
  e.alturas = [](TVisor_Varnoxis_Comun* v) -> TAltServer* { return v; };
}
