#include "MotorVarno/documento/gpx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza_leida.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/kml.h"
#include "MotorVarno/documento/lector_txt_mapsource.h"
#include "MotorVarno/documento/tcx.h"
#include "MotorVarno/documento/punto_leido.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
const char* const kNamespaceTPX = "http://www.garmin.com/xmlschemas/TrackPointExtension/v1";
// From this size on, kept waypoint extensions are left in the file.
const int64_t kMinDejaEnFichero = (int64_t)4 << 20;

bool Tiene_Extensiones(TVolGPS& v) {
  for (int i = 0; i < v.NumeroPuntos(); i++)
    if (v[i].pulso > 0 || v[i].cadencia > -0.5f) return true;
  return false;
}

void Guarda_Track(TItemXML& gpx, TVolGPS& v) { v.Guarda_GPX(gpx.NewItem("trk")); }

// ---------------------------------------------------------------------------- reading

// The line of the file where its k-th "trkpt" (from 1) opens; 0 when it cannot be told (a
// member of an archive, a file gone).
int Linea_Punto_GPX(const TStringNomFitx& fichero, int k) {
  if (k <= 0 || std::strstr(fichero.c_str(), "!/")) return 0;
  std::ifstream in(fichero.c_str(), std::ios::binary);
  std::string l;
  for (int linea = 1; std::getline(in, l); linea++)
    for (size_t p = l.find("<trkpt"); p != std::string::npos; p = l.find("<trkpt", p + 6))
      if (--k == 0) return linea;
  return 0;
}

// The state of one read; the callbacks' user pointer. Items' objects are the elements being
// built (as TElementoGPS*), or the state itself for the document's root.
struct TLecturaGPX {
  VectorP<TElementoGPS>* salida = nullptr;
  TBalizas* balizas = nullptr;     // the file every "wpt" of the document lands in
  TBaliza* baliza = nullptr;       // the "wpt" or "rtept" being read, not yet appended
  TPuntVol leido;                  // the "trkpt" being read, copied into its track at its end
  TPuntVol* punto = nullptr;       // &leido while a "trkpt" is read
  TVolGPS* vuelo_punto = nullptr;  // the track of that point
  int encontrado = 0;              // what the current point or waypoint has read so far
  bool nuevo_tramo = false;        // the next point opens a segment
  int datum_interno = Datum_Interno_Leido();
  bool raiz = false;               // the document's "gpx" root has been met
  bool sin_simbolo = true;
  // The file kept waypoint extensions are left in (none when it cannot be read again) and
  // the namespaces the file declares.
  std::shared_ptr<TOrigenExtGPX> origen;
  bool deja_en_fichero = false;
  // The track points dropped: the first one's place among the file's points and their
  // count, beside the points kept.
  int primera_perdida = 0, perdidos = 0, leidos = 0;

  ~TLecturaGPX() { delete baliza; }
  void* Raiz() { return this; }
  void Anyade(TElementoGPS* e) { salida->Anyade(*e); }

  // A point or waypoint without both coordinates would land at an unset position: dropped.
  void Fin_Baliza(TBalizasBase& lista) {
    TBaliza* w = baliza;
    baliza = nullptr;
    Anyade_Baliza_Leida(lista, w, (encontrado & 6) == 6);
  }

  void Fin_Punto() {
    TPuntVol* p = punto;
    punto = nullptr;
    if (!Punto_Leido_Situado(*p, encontrado)) {
      if (!perdidos++) primera_perdida = perdidos + leidos;
      return;
    }
    leidos++;
    if (nuevo_tramo) {
      // A second "trkseg" starts a segment of its own colour at its first point.
      Empieza_Tramo_Leido(*p);
      nuevo_tramo = false;
    }
    Datum_Punto_Leido(*p, datum_interno);
    // "ele" is the receiver's altitude; without it the altitude stays unknown.
    if (p->coord.altura > -999) p->SetAlturaGPS(p->coord.altura);
    // The track keeps its points inline, growing a block at a time; it is recomputed once,
    // when it is complete.
    vuelo_punto->Anyade_Punto_Ajeno(*p, false);
  }

  // A fresh point of track v to read into.
  TPuntVol* Nuevo_Punto(TVolGPS* v) {
    leido = TPuntVol(v);
    leido.Set_Padre(v);
    return punto = &leido;
  }
};

// A namespace declaration of the file ("xmlns:p" attribute), kept for the extensions.
void Toma_Espacio(TLecturaGPX& L, const TItemXML& item) {
  if (!L.origen || item.hijos || !item.simple) return;
  const char* n = item.nombre.c_str();
  if (std::strncmp(n, "xmlns:", 6) != 0 || !n[6]) return;
  const std::string p(n + 6);
  for (const auto& e : L.origen->espacios)
    if (e.first == p) return;
  L.origen->espacios.emplace_back(p, item.valor.Es_Null() ? "" : item.valor.c_str());
}

void Fin_Track(TVolGPS& v) {
  v.VerificaCamposExtra();
  v.VerificaComentarios();
  v.Recalculate_Leido();
}

void* EvOnNewItemCJT(void* usuario, void* padre, const char* nombre) {
  TLecturaGPX& L = *static_cast<TLecturaGPX*>(usuario);
  if (!padre) {
    // Only the document's root opens the reading: elements named like ours deeper inside
    // foreign extensions stay XML.
    if (!L.raiz && std::strcmp(nombre, "gpx") == 0) {
      L.raiz = true;
      return L.Raiz();
    }
    return nullptr;
  }
  if (padre == L.Raiz()) {
    if (std::strcmp(nombre, "wpt") == 0) {
      if (!L.balizas) {
        L.balizas = new TBalizas(nullptr);
        L.Anyade(L.balizas);
      }
      delete L.baliza;
      L.baliza = new TBaliza(L.balizas);
      L.encontrado = 0;
      return static_cast<TElementoGPS*>(L.baliza);
    }
    if (std::strcmp(nombre, "trk") == 0) {
      TVolGPS* v = new TVolGPS(nullptr);
      v->nombre = "";
      L.Anyade(v);
      L.nuevo_tramo = false;
      return static_cast<TElementoGPS*>(v);
    }
    if (std::strcmp(nombre, "rte") == 0) {
      TRuta* r = new TRuta(nullptr);
      r->nombre = "";
      L.Anyade(r);
      return static_cast<TElementoGPS*>(r);
    }
    return nullptr;
  }
  TElementoGPS* e = static_cast<TElementoGPS*>(padre);
  if (e == L.punto || e == L.baliza) return nullptr;
  if (e->Tipo() == TVolGPS::TIPO) {
    TVolGPS* v = static_cast<TVolGPS*>(e);
    if (std::strcmp(nombre, "trkseg") == 0) {
      if (v->NumeroPuntos() > 0) L.nuevo_tramo = true;
      return e;
    }
    if (std::strcmp(nombre, "trkpt") == 0) {
      L.Nuevo_Punto(v)->coord.altura = -9999;
      L.vuelo_punto = v;
      L.encontrado = 0;
      return static_cast<TElementoGPS*>(L.punto);
    }
    return nullptr;
  }
  if (e->Tipo() == TIPO_OBJ_RUTA && std::strcmp(nombre, "rtept") == 0) {
    delete L.baliza;
    L.baliza = new TBaliza(e);
    L.encontrado = 0;
    return static_cast<TElementoGPS*>(L.baliza);
  }
  return nullptr;
}

void EvOnNewPropCJT(void* usuario, void* contexto, TItemXML* item, bool& borrar, int64_t inicio,
                    int64_t fin) {
  (void)borrar;
  TLecturaGPX& L = *static_cast<TLecturaGPX*>(usuario);
  if (contexto == L.Raiz()) {
    if (!item->contexto) {
      Toma_Espacio(L, *item);
      return;
    }
    // A top-level element is complete.
    TElementoGPS* e = static_cast<TElementoGPS*>(item->contexto);
    if (e == L.baliza) {
      L.Fin_Baliza(*L.balizas);
    } else if (e->Tipo() == TVolGPS::TIPO) {
      Fin_Track(*static_cast<TVolGPS*>(e));
    }
    return;
  }
  TElementoGPS* e = static_cast<TElementoGPS*>(contexto);
  if (e == L.punto) {
    L.punto->Lee_SubItem_XML(*item, L.encontrado, 0);
    return;
  }
  if (e == L.baliza) {
    Toma_Espacio(L, *item);
    if (item->nombre == "extensions")
      for (int i = 0; i < item->Numero(); i++)
        if (item->Existe(i)) Toma_Espacio(L, (*item)[i]);
    // Positions past what an int holds cannot be used to load the element again: it is kept.
    if (inicio < 0 || fin > INT32_MAX) inicio = fin = -1;
    bool extensiones = false;
    L.baliza->Lee_SubItem_GPX(*item, L.encontrado, L.sin_simbolo, extensiones, (int)inicio,
                              (int)fin);
    // What was kept stays in the file until it is written again.
    if (L.baliza->contenedor) L.baliza->contenedor->Pon_Origen_GPX(L.origen, L.deja_en_fichero);
    return;
  }
  if (e->Tipo() == TVolGPS::TIPO) {
    TVolGPS* v = static_cast<TVolGPS*>(e);
    if (item->contexto) {
      if (item->contexto == static_cast<TElementoGPS*>(L.punto)) L.Fin_Punto();
      return;
    }
    if (item->nombre == "name") {
      if (v->nombre.strlen() == 0) v->nombre = item->valor.c_str();
    } else if (item->nombre == "desc") {
      v->descripcion = item->valor;
    }
    return;
  }
  if (e->Tipo() == TIPO_OBJ_RUTA) {
    TRuta* r = static_cast<TRuta*>(e);
    if (item->contexto) {
      if (item->contexto == static_cast<TElementoGPS*>(L.baliza)) L.Fin_Baliza(*r);
      return;
    }
    r->Lee_SubItem_GPX(*item);
  }
}

}  // namespace

void Anyade_Items_GPX_Varno(TItemXML& gpx) { Anyade_Raiz_GPX(gpx); }

void Anyade_Items_GPX_Varno(TItemXML& gpx, const TTempsUTC& ahora, const TRectIGd& r) {
  Anyade_Raiz_GPX(gpx);
  const double x[4] = {r.left, r.bottom, r.right, r.top};
  Anyade_Metadata_GPX(gpx, ahora, x);
}

bool TGestorGPXvarno::Forma_GPX(TItemXML& gpx, VectorP<TElementoGPS>& elementos, DString& error,
                                TMonitorProc* monitor) {
  gpx.nombre = "gpx";
  Anyade_Items_GPX_Varno(gpx);
  bool extensiones = false;
  // The schema's order: every wpt, then every rte, then every trk; each kind in list order.
  static const int orden[3] = {TIPO_OBJ_BALIZAS, TIPO_OBJ_RUTA, TVolGPS::TIPO};
  for (int paso = 0; paso < 3; paso++)
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    TElementoGPS& e = elementos[i];
    if (e.Tipo() != orden[paso]) continue;
    // Kinds GPX cannot hold are left out without a word.
    switch (e.Tipo()) {
      case TVolGPS::TIPO:
        if (TVolGPS* v = dynamic_cast<TVolGPS*>(&e)) {
          Guarda_Track(gpx, *v);
          extensiones = extensiones || Tiene_Extensiones(*v);
        }
        break;
      case TIPO_OBJ_BALIZAS:
        if (TBalizas* b = dynamic_cast<TBalizas*>(&e))
          if (!b->Guarda_GPX_wpt(gpx, "wpt", error, monitor)) return false;
        break;
      case TIPO_OBJ_RUTA:
        if (TRuta* r = dynamic_cast<TRuta*>(&e)) {
          TMonitorProc nulo;
          r->Guarda_GPX(gpx.NewItem("rte"), monitor ? *monitor : nulo);
          if (monitor && monitor->HayStop()) return false;
        }
        break;
      default:
        break;
    }
  }
  // The heart-rate and cadence prefix is declared, so readers that check namespaces take
  // the file too.
  if (extensiones) gpx.AddStr("xmlns:gpxtpx", kNamespaceTPX, true);
  return true;
}

bool TGestorGPXvarno::Guarda(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos,
                             DString& error, TMonitorProc* monitor) {
  if (fichero.es_extension("gpx")) return Guarda_GPX(fichero, elementos, error, monitor);
  if (fichero.es_extension("kml") || fichero.es_extension("kmz"))
    return Guarda_KML(fichero, elementos, error, monitor);
  error = "Save: Command not implemented";
  return false;
}

namespace {

// A track's "trk" written point by point: a long track never exists as a tree. A segment
// starts at every point after the first that carries segment data.
bool Escribe_Track(TGestorXML& xml, TFicheroQRB& f, TVolGPS& v, TMonitorProc* monitor) {
  f << "  <trk>\r\n";
  {
    TItemXML cabecera("trk");
    cabecera.AddStr("name", v.nombre.nom_fitx_sinext().c_str(), false);
    if (v.descripcion.strlen() > 0) cabecera.AddStr("desc", v.descripcion.c_str(), false);
    for (int i = 0; i < cabecera.Numero(); i++) xml.GuardaItem(f, cabecera[i], 2);
  }
  f << "    <trkseg>\r\n";
  TItemXML segmento("trkseg");
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    if (!v.puntos.Existe(i)) continue;
    if (i > 0 && v.puntos[i].tramo) f << "    </trkseg>\r\n    <trkseg>\r\n";
    v.puntos[i].Guarda_XML(segmento, 0, 0);
    for (int k = 0; k < segmento.Numero(); k++) xml.GuardaItem(f, segmento[k], 3);
    segmento.Vacia();
    if (monitor && (i & 4095) == 0 && monitor->HayStop()) return false;
  }
  f << "    </trkseg>\r\n  </trk>\r\n";
  return true;
}

}  // namespace

bool TGestorGPXvarno::Guarda_GPX(const TStringNomFitx& fichero,
                                 VectorP<TElementoGPS>& elementos, DString& error,
                                 TMonitorProc* monitor) {
  TItemXML raiz("gpx");
  Anyade_Items_GPX_Varno(raiz);
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i) || elementos[i].Tipo() != TVolGPS::TIPO) continue;
    TVolGPS* v = dynamic_cast<TVolGPS*>(&elementos[i]);
    if (v && Tiene_Extensiones(*v)) {
      // The heart-rate and cadence prefix is declared, so readers that check namespaces
      // take the file too.
      raiz.AddStr("xmlns:gpxtpx", kNamespaceTPX, true);
      break;
    }
  }
  TFicheroQRB f;
  if (!Abre_Escritura_GPX(f, fichero, error)) return false;
  // Written as it is made, element by element (a track point by point), in the XML writer's
  // layout; a failed or cancelled write leaves the previous file as it was.
  TGestorXML xml;
  Escribe_Inicio_GPX(f, raiz);
  DString aviso;
  bool ok = true;
  // The schema's order: every wpt, then every rte, then every trk; each kind in list order.
  static const int orden[3] = {TIPO_OBJ_BALIZAS, TIPO_OBJ_RUTA, TVolGPS::TIPO};
  for (int paso = 0; paso < 3 && ok; paso++) {
    for (int i = 0; i < elementos.Numero() && ok; i++) {
      if (!elementos.Existe(i) || elementos[i].Tipo() != orden[paso]) continue;
      TElementoGPS& e = elementos[i];
      // Kinds GPX cannot hold are left out without a word.
      if (TBalizas* b = paso == 0 ? dynamic_cast<TBalizas*>(&e) : nullptr) {
        if (monitor) monitor->Start(b->Numero());
        for (int k = 0; k < b->Numero() && ok; k++) {
          if (!b->Existe(k)) continue;
          TItemXML padre("gpx");
          ok = (*b)[k].Guarda_GPX(padre, "wpt", aviso) && !(monitor && monitor->HayStop());
          for (int j = 0; j < padre.Numero() && ok; j++) xml.GuardaItem(f, padre[j], 1);
          if (monitor) monitor->Incre();
        }
      } else if (TRuta* r = paso == 1 ? dynamic_cast<TRuta*>(&e) : nullptr) {
        TItemXML padre("gpx");
        TMonitorProc nulo;
        r->Guarda_GPX(padre.NewItem("rte"), monitor ? *monitor : nulo);
        ok = !(monitor && monitor->HayStop());
        if (ok) xml.GuardaItem(f, padre[0], 1);
      } else if (TVolGPS* v = paso == 2 ? dynamic_cast<TVolGPS*>(&e) : nullptr) {
        ok = Escribe_Track(xml, f, *v, monitor);
      }
    }
  }
  if (!ok) {
    f.CierraEx(false);
    error = aviso.strlen() > 0 && aviso[0] != '@' ? aviso : DString("Cancelled");
    return false;
  }
  f << "</gpx>\r\n";
  DString e;
  if (!f.Cierra(&e)) {
    error = e;
    return false;
  }
  if (error.strlen() == 0) error = aviso;
  return true;
}

bool TGestorGPXvarno::Lee(const TStringNomFitx& fichero, const TStringNomFitx& nombre_kml,
                          VectorP<TElementoGPS>& elementos, DString& error,
                          TMonitorProc* monitor) {
  if (fichero.es_extension("kml") || fichero.es_extension("kmz")) {
    TLectorKML kml;
    return kml.Lee(fichero, nombre_kml, elementos, error, monitor);
  }
  if (fichero.es_extension("tcx") || fichero.es_extension("crs")) {
    if (!Lee_TCX(fichero, elementos, error, monitor)) return false;
    if (fusiona && elementos.Numero() > 0) Fusiona_Trk_Wpts(elementos);
    return true;
  }
  TLecturaGPX L;
  L.salida = &elementos;
  // Kept extensions of a large plain file stay in it and are loaded again by their byte
  // positions when written; those of a small file (or an archive member) are held, so
  // removing or replacing such a file later loses nothing.
  L.origen = std::make_shared<TOrigenExtGPX>();
  L.deja_en_fichero = std::strstr(fichero.c_str(), "!/") == nullptr &&
                      L.origen->Toma_Fichero(fichero.c_str()) &&
                      L.origen->tamanyo >= kMinDejaEnFichero;
  usuario = &L;
  OnNewItem = EvOnNewItemCJT;
  OnNewProp = EvOnNewPropCJT;
  OnEndItem = nullptr;
  TItemXML raiz;
  bool ok = TGestorXML::Lee(fichero, raiz, error, monitor);
  usuario = nullptr;
  OnNewItem = nullptr;
  OnNewProp = nullptr;
  if (!ok) return false;
  if (L.balizas) L.balizas->EndReadGPX();
  if (elementos.Numero() == 0) {
    error = "@Varnoxis could not read any usefull data from ";
    error << fichero.c_str();
    return true;
  }
  if (fusiona) Fusiona_Trk_Wpts(elementos);
  if (L.perdidos) {
    // What was read stays: the user is told what that is and what was dropped.
    error = "";
    const int n = Linea_Punto_GPX(fichero, L.primera_perdida);
    if (n > 0) error << "line " << n << ": ";
    error << L.perdidos
          << (L.perdidos == 1 ? " track point without a position on the globe was dropped; "
                              : " track points without a position on the globe were dropped; ")
          << L.leidos << " points read";
  }
  return true;
}

void TGestorGPXvarno::Fusiona_Trk_Wpts(VectorP<TElementoGPS>& elementos) {
  int rutas = 0, ficheros = 0;
  TRuta* ruta = nullptr;
  int ifichero = -1;
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    if (elementos[i].Tipo() == TIPO_OBJ_RUTA) {
      rutas++;
      ruta = dynamic_cast<TRuta*>(&elementos[i]);
    } else if (elementos[i].Tipo() == TIPO_OBJ_BALIZAS) {
      ficheros++;
      ifichero = i;
    }
  }
  if (rutas != 1 || ficheros != 1 || !ruta) return;
  TBalizas* b = dynamic_cast<TBalizas*>(&elementos[ifichero]);
  if (!b) return;
  // Every waypoint must repeat a route point (same name, same position) for the file to go.
  for (int i = 0; i < b->Numero(); i++) {
    if (!b->Existe(i)) continue;
    const TBaliza& w = (*b)[i];
    bool repetido = false;
    for (int k = 0; k < ruta->Numero() && !repetido; k++)
      repetido = ruta->Existe(k) && std::strcmp((*ruta)[k].Nombre(), w.Nombre()) == 0 &&
                 (*ruta)[k].posicion == w.posicion;
    if (!repetido) return;
  }
  TElementoGPS* e = &elementos[ifichero];
  const bool propio = elementos.Borrar();
  elementos.Elimina(ifichero);
  if (!propio) delete e;
}

bool TGestorGPXvarno::Smell_GPX(const TStringNomFitx& fichero, const char* patron) {
  return Smell_KML(fichero, patron);
}

bool TGestorGPXvarno::Smell_GPX(const TStringNomFitx& fichero, TTipoObjetoGPS tipo) {
  if (fichero.es_extension("gpx")) {
    switch (tipo) {
      case TIPO_OBJ_TRACK: return Smell_GPX(fichero, "<trk");
      case TIPO_OBJ_RUTA: return Smell_GPX(fichero, "<rte");
      case TIPO_OBJ_BALIZAS: return Smell_GPX(fichero, "<wpt");
      default: return false;
    }
  }
  if (fichero.es_extension("kml") || fichero.es_extension("kmz")) {
    if (tipo == TIPO_OBJ_BALIZAS) return Smell_KML(fichero, "<Point>");
    if (tipo == TIPO_OBJ_TRACK)
      return Smell_KML(fichero, "<LineString>") || Smell_KML(fichero, "<gx:Track>");
  }
  return false;
}

void Enlaza_Escritor_GPX() {
  TLibro_de_Vuelos::Raiz_GPX = [](TItemXML& gpx) { Anyade_Items_GPX_Varno(gpx); };
  Enlaces_Formatos().guarda_gpx = [](const TStringNomFitx& fichero,
                                     VectorP<TElementoGPS>& lista, DString& error,
                                     TMonitorProc* monitor) {
    TGestorGPXvarno gpx;
    return gpx.Guarda(fichero, lista, error, monitor);
  };
}

void Enlaza_Lectores_GPX_TXT() {
  TEnlacesFormatos& e = Enlaces_Formatos();
  e.lee_gpx = [](const TStringNomFitx& fichero, VectorP<TElementoGPS>& lista, DString& error,
                 TMonitorProc* monitor) {
    TGestorGPXvarno gpx;
    return gpx.Lee(fichero, fichero, lista, error, monitor);
  };
  e.lee_txt_mapsource = [](const TStringNomFitx& fichero, DString& error, TBalizas* balizas,
                           TRuta* ruta, TVolGPS* vuelo) {
    TLectorTXTMapsource lector;
    return lector.Lee(fichero, error, balizas, ruta, vuelo);
  };
}
