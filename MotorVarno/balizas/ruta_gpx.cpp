// The route's GPX forms and its MapSource text import. The document's GPX and text readers
// lie above this folder: they are reached through the format hooks.
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/ruta_formatos_tabla.h"

namespace {
const char* const kSinLector = "This kind of file cannot be read";
}  // namespace

bool TRuta::Lee_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc& monitor,
                    bool cabecera) {
  (void)cabecera;
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (!enlaces.lee_gpx) {
    error = kSinLector;
    return false;
  }
  VectorP<TElementoGPS> elementos(10, 10, true);
  if (!enlaces.lee_gpx(fichero, elementos, error, &monitor)) return false;
  // Only the routes of the file stay: the first becomes this route, the others follow it.
  VectorP<TRuta> rutas(10, 10, true);
  for (int i = elementos.Numero() - 1; i >= 0; i--) {
    if (!elementos.Existe(i)) continue;
    TRuta* r = dynamic_cast<TRuta*>(&elementos[i]);
    if (!r) continue;
    elementos.Elimina_sinDesp_sinDelete(i);
    rutas.Anyade(*r, 0);
  }
  if (rutas.Numero() == 0) {
    error = "No rte sections in this file!";
    return false;
  }
  // What assignment copies (waypoints, name, header code), taken over rather than copied: the
  // route read is dropped anyway.
  TRuta& primera = rutas[0];
  TBalizasBase::Swap(primera);
  nombre = primera.nombre;
  codigo_cabecera = primera.codigo_cabecera;
  extremos.Vacia();
  Incre_Extremos(extremos);
  for (int i = 1; i < rutas.Numero(); i++) {
    if (!otras_rutas) otras_rutas = new VectorP<TRuta>(10, 10, true);
    TRuta& r = rutas[i];
    rutas.Elimina_sinDesp_sinDelete(i);
    otras_rutas->Anyade(r);
  }
  error = "";
  return true;
}

bool TRuta::Lee_GPX_gpx(TItemXML& raiz, DString& error) {
  for (int i = 0; i < raiz.Numero(); i++)
    if (raiz.Existe(i) && raiz[i].nombre == "rte") return Lee_GPX_rte(raiz[i], error);
  error = "There are no routes in this GPX file!";
  return false;
}

bool TRuta::Lee_GPX_rte(TItemXML& item, DString& error) {
  for (int i = 0; i < item.Numero(); i++)
    if (item.Existe(i)) Lee_SubItem_GPX(item[i]);
  // The waypoint list's reader takes a "name" child as its own: the route keeps the name its
  // sub-items gave it.
  TStringNomFitx propio = nombre;
  bool ok = Lee_GPX_wpt(item, "rtept", error, -1, -1);
  nombre = propio;
  return ok;
}

void TRuta::Lee_SubItem_GPX(TItemXML& item) {
  if (item.nombre == "name" && nombre.strlen() == 0) nombre = item.valor.c_str();
}

bool TRuta::Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc& monitor) {
  TItemXML raiz("gpx");
  Anyade_Raiz_GPX(raiz);
  TTempsUTC ahora;
  ahora.Set_Ahora();
  Anyade_Metadata_GPX(raiz, ahora, *this);
  // A cancelled save writes nothing: the previous file stays as it was.
  if (!Guarda_GPX(raiz.NewItem("rte"), monitor)) {
    error = "Cancelled";
    return false;
  }
  TGestorXML xml;
  return xml.Guarda(fichero, raiz, error, nullptr);
}

bool TRuta::Guarda_GPX(TItemXML& item, TMonitorProc& monitor) const {
  item.AddStr("name", nombre.nom_fitx_sinext().c_str(), false);
  DString aviso;
  return Guarda_GPX_wpt(item, "rtept", aviso, &monitor);
}

bool TRuta::Lee_TXT(const TStringNomFitx& fichero, DString& error) {
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (!enlaces.lee_txt_mapsource) {
    error = kSinLector;
    return false;
  }
  if (!enlaces.lee_txt_mapsource(fichero, error, nullptr, this, nullptr)) return false;
  nombre = fichero;
  nombre.Cambia_Ext(kExtRuta_RTE);
  TeGuarde();
  flags |= FLAG_ELEM_GUARDAR_COMO;
  return true;
}
