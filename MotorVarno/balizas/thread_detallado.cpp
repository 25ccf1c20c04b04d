#include "MotorVarno/balizas/thread_detallado.h"

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

// The record's next waypoint still to detail.
int Siguiente(const TRutaOnRoad& r) { return r.detailed_wpts; }

// --- the route builder's access to routes

int Num_Wpts(const TRuta& r) { return r.Numero(); }

bool Posicion_Wpt(const TRuta& r, int i, TPuntoCoord& p) {
  if (!r.Existe(i)) return false;
  p = r[i].posicion;
  return true;
}

TRutaOnRoad* On_Road(TRuta& r) { return r.GetRutaOnRoad(); }

void Pon_Polilinea(TRuta& r, int i, TPolilineaCoords* linea) {
  if (!r.Existe(i)) {
    delete linea;
    return;
  }
  r[i].Set_Polilinea(linea);
}

void Apoyo_Pendiente(TRuta& r) { r.momento_apoyo = 1; }

TRuta* Crea_Ruta() { return new TRuta(nullptr); }

TElementoGPS* Elemento(TRuta& r) { return &r; }

bool Es_Virtual(const TRuta& r) { return r.virtual_sin_destino; }

// The road ahead starts as one unnamed waypoint at the start, symbol 401.
void Inicia_Virtual(TRuta& r, const TPuntoCoord& inicio, TRutaOnRoad* registro) {
  r.Vacia();
  r.Set_RutaOnRoad(registro);
  TBaliza* w = new TBaliza(&r);
  w->posicion = inicio;
  w->zoom_visible = 0.001f;
  w->simbolo = 401;
  r.Anyade(*w, -1, false);
}

void Reset_Wpt_Over_Route(TRuta& r) { r.Reset_WptOverRoute(); }

// --- what route building changes

void Vacia_Wpts(TRuta& r) { r.TBalizasBase::Vacia(); }

void Pon_On_Road(TRuta& r, TRutaOnRoad* registro) { r.Set_RutaOnRoad(registro); }

void Escribe_Wpt(TRuta& r, int i, const TDatosWptRouting& d, unsigned que) {
  if (!r.Existe(i)) return;
  TBaliza& w = r[i];
  if (que & TDatosWptRouting::POSICION) w.posicion = d.posicion;
  if (que & TDatosWptRouting::NOMBRE) w.SetSubString(TBaliza::TXT_NOMBRE, d.nombre.c_str());
  if (que & TDatosWptRouting::DESCRIPCION) w.SetSubString(TBaliza::TXT_DESCRIPCION, d.descripcion.c_str());
  if (que & TDatosWptRouting::IMAGENES) {
    w.SetSubString(TBaliza::TXT_SIMBOLO, d.imagen.c_str());
    w.SetSubString(TBaliza::TXT_SIMBOLO_OVERLAY, d.imagen2.c_str());
  }
  if (que & TDatosWptRouting::SIMBOLO) w.simbolo = (int16_t)d.simbolo;
  if (que & TDatosWptRouting::SIMBOLO2) w.variante = (int16_t)d.simbolo2;
  if (que & TDatosWptRouting::RADIO) w.radio = d.radio;
  if (que & TDatosWptRouting::PRESENTACION) w.presentacion.w = d.presentacion;
  if (que & TDatosWptRouting::RESET_ICONO) w.Reset_Icono();
  if (que & TDatosWptRouting::CARGA_DIB) w.Verifica_Carga_DIB();
}

int Anyade_Wpt(TRuta& r, const TDatosWptRouting& d, unsigned que) {
  TBaliza* w = new TBaliza(&r);
  w->radio = 0.0f;
  const int i = r.Anyade(*w, -1, false);
  Escribe_Wpt(r, i, d, que);
  return i;
}

bool Lee_Wpt(const TRuta& r, int i, TDatosWptRouting& d) {
  if (!r.Existe(i)) return false;
  const TBaliza& w = r[i];
  d.posicion = w.posicion;
  auto Texto = [&](int k) {
    const char* t = w.GetSubString(k);
    return DString(t ? t : "");
  };
  d.nombre = Texto(TBaliza::TXT_NOMBRE);
  d.descripcion = Texto(TBaliza::TXT_DESCRIPCION);
  d.imagen = Texto(TBaliza::TXT_SIMBOLO);
  d.imagen2 = Texto(TBaliza::TXT_SIMBOLO_OVERLAY);
  d.simbolo = w.simbolo;
  d.simbolo2 = w.variante;
  d.radio = w.radio.AsFloat();
  d.presentacion = w.presentacion.w;
  d.adjuntos = w.contenedor != nullptr;
  return true;
}

TPolilineaCoords* Polilinea(TRuta& r, int i) { return r.Polilinea(i); }

void Inserta_Polilinea(TRuta& r, TPolilineaCoords* l, int i) { r.Inserta_Polilinea(l, i, true); }

bool Elimina_Fusionando(TRuta& r, int i) { return r.Elimina_Baliza_Fusionando(i); }

double Distancia_Entre(const TRuta& r, int a, int b) { return r.Distancia_entre_wpt(a, b); }

void Distancia_Total(TRuta& r) { r.Distancia_Total(); }

void Compacta(TRuta& r) { r.CompactaQ(); }

void Anyade_Voz(TRuta& r, int i, const TStringNomFitx& voz, const float d[3], const bool f[3]) {
  if (!r.Existe(i)) return;
  TContenedor* c = r[i].CreateContenedor();
  if (!c) return;
  c->Anyade_Archivo(voz.c_str(), "", TipoCont_Sonido);
  for (int k = 0; k < 3; k++)
    if (d[k] >= 0) c->Anyade_Aviso(d[k], f[k]);
}

void A_Polilinea(TRuta& r, TPolilineaCoords& l) {
  if (r.Numero() < 2) return;
  TAttrLines& at = l.Act_AttrLines();
  at.color = r.color;
  at.ancho_pix = r.ancho_linea;
  at.ancho_metros = r.ancho_metros;
  for (int i = 0; i < r.Numero(); i++) {
    if (!r.Existe(i)) continue;
    l.Anyade_Punto(r[i].posicion);
    if (TPolilineaCoords* p = r.Polilinea(i))
      for (int k = 0; k < p->Numero_Puntos(); k++) l.Anyade_Punto(p->Punto(k));
  }
  l.Crea_Rects();
}

void De_Polilinea(const TPolilineaCoords& l, TRuta& r) {
  const int n = l.Numero_Puntos();
  if (n < 2) return;
  r.TBalizasBase::Vacia();
  TBaliza* a = new TBaliza(&r);
  a->posicion = l.Punto(0);
  a->SetSubString(TBaliza::TXT_NOMBRE, "Start");
  a->radio = 0.0f;
  r.Anyade(*a, -1, false);
  TBaliza* b = new TBaliza(&r);
  b->posicion = l.Punto(n - 1);
  b->SetSubString(TBaliza::TXT_NOMBRE, "End");
  b->radio = 0.0f;
  r.Anyade(*b, -1, false);
  TPolilineaCoords* tramo = new TPolilineaCoords(nullptr);
  *tramo = l;
  r.Inserta_Polilinea(tramo, 0, false);
}

void (*duerme)(int ms) = nullptr;

}  // namespace

TEnlacesDetallado& Enlaces_Detallado() {
  static TEnlacesDetallado enlaces;
  return enlaces;
}

void Enlaza_Ruta_a_Routing() {
  TAccesoRutaRouting a;
  a.num_wpts = Num_Wpts;
  a.posicion_wpt = Posicion_Wpt;
  a.on_road = On_Road;
  a.pon_polilinea = Pon_Polilinea;
  a.apoyo_pendiente = Apoyo_Pendiente;
  a.crea_ruta = Crea_Ruta;
  a.elemento = Elemento;
  a.es_virtual = Es_Virtual;
  a.inicia_virtual = Inicia_Virtual;
  a.reset_wpt_over_route = Reset_Wpt_Over_Route;
  a.vacia = Vacia_Wpts;
  a.pon_on_road = Pon_On_Road;
  a.anyade_wpt = Anyade_Wpt;
  a.lee_wpt = Lee_Wpt;
  a.escribe_wpt = Escribe_Wpt;
  a.polilinea = Polilinea;
  a.inserta_polilinea = Inserta_Polilinea;
  a.elimina_fusionando = Elimina_Fusionando;
  a.distancia_entre = Distancia_Entre;
  a.distancia_total = Distancia_Total;
  a.compacta = Compacta;
  a.anyade_voz = Anyade_Voz;
  a.a_polilinea = A_Polilinea;
  a.de_polilinea = De_Polilinea;
  Enlaza_Acceso_Ruta_Routing(a);
}

TThreadDetallado::TThreadDetallado(TVisor_Varnoxis_Comun* visor)
    : TThreadQRB(DString("TThreadDetallado")), visor(visor), evento(new TEventQRB) {
  Enlaza_Ruta_a_Routing();
}

TThreadDetallado::~TThreadDetallado() {
  if (iniciado.load()) {
    acabar.store(true);
    monitor.stop.store(true);
    evento->SetEvent();
    Espera_Mientras([this] { return !acabado.load(); }, "End TThreadDetallado waiting");
    Espera();
  }
  delete evento;
}

void TThreadDetallado::SetDuerme(void (*duerme_ms)(int ms)) { duerme = duerme_ms; }

template <class F>
void TThreadDetallado::Espera_Mientras(F condicion, const char* que) {
  for (int n = 1; condicion(); n++) {
    if (duerme)
      duerme(100);
    else
      Sleep(100);
    // The worker may be inside a slow batch; going on without it would let the route (or
    // this object) be freed under its feet, so the wait only gets noted.
    if (n == 100) {
      DString linea;
      linea << que << " over 10 s";
      RegistraComun(linea.c_str(), true);
    }
  }
}

void TThreadDetallado::Detalla_Ruta(TRuta* r) {
  if (ocupado.load() || !r) return;
  TRutaOnRoad* registro = r->GetRutaOnRoad();
  if (!registro || Siguiente(*registro) >= r->Numero()) return;
  // Busy from here on: a request or a cancel that comes before the worker wakes sees it.
  bool libre = false;
  if (!ocupado.compare_exchange_strong(libre, true)) return;
  RegistraComun("Start ThreadDetallado Start", true);
  ruta.store(r);
  monitor.stop.store(false);
  if (!iniciado.load()) {
    if (!Start()) {
      ruta.store(nullptr);
      ocupado.store(false);
      return;
    }
    iniciado.store(true);
  }
  evento->SetEvent();
}

void TThreadDetallado::Cancel() {
  if (!ocupado.load() || !iniciado.load()) return;
  monitor.stop.store(true);
  evento->SetEvent();
  Espera_Mientras([this] { return ocupado.load(); }, "Cancel TThreadDetallado waiting");
}

int TThreadDetallado::Run() {
  try {
    for (;;) {
      evento->WaitForSingleObject(-1);
      if (acabar.load()) break;
      Detalla_Actual();
      if (acabar.load()) break;
    }
  } catch (...) {
    RegistraComun("Undef Exception TThreadDetallado::Run\n", true);
  }
  // Whatever happened, the route is let go.
  ruta.store(nullptr);
  ocupado.store(false);
  acabado.store(true);
  return 0;
}

void TThreadDetallado::Detalla_Actual() {
  TRuta* r = ruta.load();
  if (!r) return;  // a wake-up without a request (the cancel's)
  RegistraComun("Starting ThreadDetallado", true);
  {
    TCriticalSectionQRBEntra c(cerrojo_error);
    error = "";
  }
  const TEnlacesDetallado& enlaces = Enlaces_Detallado();
  TRedMapaRedes propias;
  TRedMapaRedes* redes = enlaces.redes ? enlaces.redes(visor) : nullptr;
  TRedMapaRutas constructor(redes ? *redes : propias);
  while (!monitor.HayStop()) {
    {
      TThreadBlockElem bloqueo(r, true, "ThreadDetallado");
      TRutaOnRoad* registro = r->GetRutaOnRoad();
      if (!registro || Siguiente(*registro) >= r->Numero() - 1) break;
      int hasta = -1;
      constructor.Detalla_Ruta(*r, hasta, &monitor);
      if (enlaces.descarga_celdas) enlaces.descarga_celdas(visor);
      TAltServer* alturas = enlaces.alturas ? enlaces.alturas(visor) : nullptr;
      if (alturas) r->ApoyaSuelo(*alturas, nullptr);
      r->Reset_WptOverRoute();
    }
    Sleep(100);
  }
  RegistraComun("End ThreadDetallado", true);
  ruta.store(nullptr);
  ocupado.store(false);
}

void TThreadDetallado::GetStringState(DString& texto) {
  if (!iniciado.load()) texto << " NoIniciado ";
  if (acabar.load()) texto << " Acabar ";
  if (acabado.load()) texto << " Acabado ";
  if (ocupado.load()) texto << " Calculando ";
  TCriticalSectionQRBEntra c(cerrojo_error);
  if (error.strlen()) texto << "Err:" << error.c_str();
}
