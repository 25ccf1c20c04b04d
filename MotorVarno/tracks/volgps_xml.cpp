// Tracks in the XML interchange files: the track's own "trk" element of GPX, and the file
// operations, which go through the document's interchange reader and writers (above this
// folder, reached through the format hooks).
#include <cstring>
#include <utility>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/punto_leido.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

const char* const kSinLector = "This kind of file cannot be read";
const char* const kSinEscritor = "This kind of file cannot be written";
// Past any track's last point: the whole track.
const int kTodos = 16777215;

thread_local int lecturas_sin_calculos = 0;

DString Error_Sin(const char* texto, const TStringNomFitx& fichero) {
  DString e(texto);
  e << ": " << fichero.c_str();
  return e;
}

// Moves every point of origen to the end of destino, in order.
void Toma_Puntos(TVolGPS& destino, TVolGPS& origen) {
  if (destino.puntos.Numero() == 0) {
    // The whole storage changes hands: the points stay where they are (inline, and the values
    // kept beside them are found by their address), no copy of a long track at its peak.
    destino.puntos.Intercambia_Con(origen.puntos);
    for (int i = 0; i < destino.puntos.Numero(); i++)
      if (destino.puntos.Existe(i)) destino.puntos[i].Set_Padre(&destino);
    destino.recalcular = true;
    destino.Recalculate(true, false);
    return;
  }
  const int n = origen.puntos.Numero();
  std::vector<TPuntVol*> tomados;
  tomados.reserve((size_t)n);
  for (int i = n - 1; i >= 0; i--)
    if (TPuntVol* p = origen.puntos.Elimina_sinDelete(i)) tomados.push_back(p);
  destino.puntos.Num_Maximo(destino.puntos.Numero() + (int)tomados.size());
  for (size_t i = tomados.size(); i-- > 0;) {
    tomados[i]->Set_Padre(&destino);
    destino.puntos.Anyade(*tomados[i]);
  }
  destino.recalcular = true;
  destino.Recalculate(true, false);
}

// The first and last point of every "trkseg": a segment starts at every point that carries
// segment data. Taken from the points themselves, so a one-point segment (which the segment
// list leaves out) and the points of a flight (whose list holds climbs and glides) are all
// written.
std::vector<std::pair<int, int>> Segmentos_GPX(TVolGPS& v) {
  std::vector<std::pair<int, int>> r;
  const int n = v.NumeroPuntos();
  int inicio = 0;
  for (int i = 1; i < n; i++) {
    if (!v.puntos.Existe(i) || !v.puntos[i].tramo) continue;
    r.emplace_back(inicio, i - 1);
    inicio = i;
  }
  r.emplace_back(inicio, n - 1);
  return r;
}

// The GPX document of a track, written as it is made: the root's attributes and metadata
// from gpx, then the track's "trk" point by point, so a long track never exists as a tree.
// The layout is the XML writer's own.
void Escribe_GPX(TFicheroQRB& f, TItemXML& gpx, TVolGPS& v) {
  TGestorXML xml;
  f.SeparadorSalida = 0;
  f << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<gpx";
  for (int i = 0; i < gpx.Numero(); i++)
    if (gpx.Existe(i) && gpx[i].Simple())
      f << " " << gpx[i].nombre.c_str() << "=\"" << gpx[i].ValorCod().c_str() << "\"";
  f << ">\r\n";
  for (int i = 0; i < gpx.Numero(); i++)
    if (gpx.Existe(i) && !gpx[i].Simple()) xml.GuardaItem(f, gpx[i], 1);
  f << "  <trk>\r\n";
  {
    TItemXML cabecera("trk");
    cabecera.AddStr("name", v.nombre.nom_fitx_sinext().c_str(), false);
    if (v.descripcion.strlen() > 0) cabecera.AddStr("desc", v.descripcion.c_str(), false);
    for (int i = 0; i < cabecera.Numero(); i++) xml.GuardaItem(f, cabecera[i], 2);
  }
  for (const std::pair<int, int>& s : Segmentos_GPX(v)) {
    f << "    <trkseg>\r\n";
    for (int i = s.first; i <= s.second; i++) {
      if (!v.puntos.Existe(i)) continue;
      TItemXML segmento("trkseg");
      v.puntos[i].Guarda_XML(segmento, 0, 0);
      for (int k = 0; k < segmento.Numero(); k++) xml.GuardaItem(f, segmento[k], 3);
    }
    f << "    </trkseg>\r\n";
  }
  f << "  </trk>\r\n</gpx>\r\n";
}

}  // namespace

// ---------------------------------------------------------------------------- reading

TVolGPS::TLecturaSinCalculos::TLecturaSinCalculos() { lecturas_sin_calculos++; }
TVolGPS::TLecturaSinCalculos::~TLecturaSinCalculos() { lecturas_sin_calculos--; }

void TVolGPS::Recalculate_Leido() {
  if (lecturas_sin_calculos > 0) {
    recalcular = true;
    return;
  }
  Recalculate(true, false);
}

bool TVolGPS::Lee_XML(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                      bool) {
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (!enlaces.lee_gpx) {
    error = Error_Sin(kSinLector, fichero);
    return false;
  }
  VectorP<TElementoGPS> elementos(10, 10, true);
  {
    // The points are taken over below and passed over there: once, not twice.
    TLecturaSinCalculos una_pasada;
    if (!enlaces.lee_gpx(fichero, elementos, error, monitor)) return false;
  }
  int vuelos = 0, otros = 0;
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    if (elementos[i].Tipo() == TIPO && dynamic_cast<TVolGPS*>(&elementos[i]))
      vuelos++;
    else
      otros++;
  }
  if (vuelos == 0) {
    error = "No trk sections in this file!";
    return false;
  }
  bool primero = true;
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    TVolGPS* v = dynamic_cast<TVolGPS*>(&elementos[i]);
    if (!v || v->Tipo() != TIPO) continue;
    v->VerificaCamposExtra();
    if (primero) {
      // The track read is dropped afterwards: its header is copied and its points are taken
      // over rather than copied one by one (a long track would be copied twice over).
      Asigna_Vuelo(*v, 0, -1);
      Toma_Puntos(*this, *v);
    } else {
      Importa_Puntos(*v, 0, kTodos, true, false);
    }
    primero = false;
  }
  nombre = fichero;
  if (otros == 0) {
    TeGuarde();
  } else {
    // The other elements are not kept here: saving must not overwrite the file with less.
    nombre.Cambia_Ext("trk");
  }
  // The reader's notice ("@...") does not apply to a file that gave tracks.
  if (error.strlen() > 0 && error[0] == '@') error = "";
  return true;
}

bool TVolGPS::Lee_SubItem_XML(TItemXML& item, int modo) {
  if (modo != 0) return false;
  if (item.nombre == "name") {
    if (nombre.strlen() == 0) nombre = item.valor.c_str();
    return true;
  }
  if (item.nombre == "desc") {
    descripcion = item.valor;
    return true;
  }
  return false;
}

bool TVolGPS::Lee_GPX(TItemXML& trk, DString& error) {
  (void)error;
  recalcular = true;
  const int interno = Datum_Interno_Leido();
  for (int i = 0; i < trk.Numero(); i++) {
    if (!trk.Existe(i)) continue;
    TItemXML& hijo = trk[i];
    if (Lee_SubItem_XML(hijo, 0) || !(hijo.nombre == "trkseg")) continue;
    // The first point kept of a later "trkseg" opens a segment.
    bool nuevo_tramo = NumeroPuntos() > 0;
    for (int k = 0; k < hijo.Numero(); k++) {
      if (!hijo.Existe(k) || !(hijo[k].nombre == "trkpt")) continue;
      TItemXML& pt = hijo[k];
      TPuntVol* p = new TPuntVol(this);
      // Without "ele" the altitude stays unknown.
      p->coord.altura = -9999;
      int encontrado = 0;
      for (int j = 0; j < pt.Numero(); j++)
        if (pt.Existe(j)) p->Lee_SubItem_XML(pt[j], encontrado, 0);
      if (!Punto_Leido_Situado(*p, encontrado)) {
        delete p;
        continue;
      }
      Datum_Punto_Leido(*p, interno);
      if (p->coord.altura > -999) p->SetAlturaGPS(p->coord.altura);
      if (nuevo_tramo) {
        Empieza_Tramo_Leido(*p);
        nuevo_tramo = false;
      }
      if (puntos.Numero() >= puntos.Maximo()) puntos.Num_Maximo(puntos.Numero() * 2 + 1024);
      Anyade_Punto(*p, -1, false);
    }
  }
  Recalculate(true, false);
  return true;
}

// ---------------------------------------------------------------------------- writing

void TVolGPS::Guarda_GPX_TrkSeg(TItemXML& trkseg, int primero, int ultimo) {
  if (primero < 0) primero = 0;
  if (ultimo > NumeroPuntos() - 1) ultimo = NumeroPuntos() - 1;
  for (int i = primero; i <= ultimo; i++)
    if (puntos.Existe(i)) puntos[i].Guarda_XML(trkseg, 0, 0);
}

void TVolGPS::Guarda_GPX(TItemXML& trk) {
  trk.AddStr("name", nombre.nom_fitx_sinext().c_str(), false);
  if (descripcion.strlen() > 0) trk.AddStr("desc", descripcion.c_str(), false);
  for (const std::pair<int, int>& s : Segmentos_GPX(*this))
    Guarda_GPX_TrkSeg(trk.NewItem("trkseg"), s.first, s.second);
}

bool TVolGPS::Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (fichero.es_extension("tcx") || fichero.es_extension("crs")) {
    if (!enlaces.guarda_tcx) {
      error = Error_Sin(kSinEscritor, fichero);
      return false;
    }
    if (!enlaces.guarda_tcx(fichero, *this, error, monitor)) return false;
    nombre = fichero;
    return true;
  }
  if (fichero.es_extension("gpx")) {
    TItemXML gpx("gpx");
    Anyade_Raiz_GPX(gpx);
    TTempsUTC ahora;
    ahora.Set_Ahora();
    TRectCoord r;
    if (Incre_Extremos(r) && r.lleno) {
      double x[4];
      r.Exporta_LatLon84(x[0], x[1], x[2], x[3]);
      Anyade_Metadata_GPX(gpx, ahora, x);
    } else {
      Anyade_Metadata_GPX(gpx, ahora, nullptr);
    }
    for (int i = 0; i < NumeroPuntos(); i++) {
      if (puntos.Existe(i) && (puntos[i].pulso > 0 || puntos[i].cadencia > -0.5f)) {
        // The heart-rate and cadence prefix is declared, or namespace-aware readers refuse it.
        gpx.AddStr("xmlns:gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1",
                   true);
        break;
      }
    }
    TFicheroQRB f;
    if (!Abre_Escritura_GPX(f, fichero, error)) return false;
    Escribe_GPX(f, gpx, *this);
    // The new text replaces the old file only when every write succeeded.
    DString e;
    if (!f.Cierra(&e)) {
      error = e;
      return false;
    }
    return true;
  }
  if (!enlaces.guarda_gpx) {
    error = Error_Sin(kSinEscritor, fichero);
    return false;
  }
  VectorP<TElementoGPS> lista(1, 1, false);
  lista.Anyade(*this);
  if (!enlaces.guarda_gpx(fichero, lista, error, monitor)) return false;
  nombre = fichero;
  return true;
}
