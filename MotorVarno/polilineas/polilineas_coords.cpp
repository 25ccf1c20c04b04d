#include "MotorVarno/polilineas/polilineas_coords.h"

TPolilineaCoords& TPolilineaCoords::operator=(const TPolilineaCoords& o) {
  if (this == &o) return *this;
  nombre = o.nombre;
  flags = o.flags.load();
  puntos = o.puntos;
  longitud = o.longitud;
  tipo_linea = o.tipo_linea;
  acumuladas = o.acumuladas;
  attr = o.attr;
  hay_attr = o.hay_attr;
  rect = o.rect;
  referencias = o.referencias;
  puntos_planos = o.puntos_planos;
  capa_id = o.capa_id;
  // The layer pointer is one of the holding set's layers: a copy into another set takes that
  // set's layer of the same id (the source and its layers may go first).
  capa = o.capa;
  if (Padre() && Padre() != o.Padre() && Padre()->Tipo() == TCjtoPolilineasCoords::TIPO) {
    TCjtoPolilineasCoords* cjto = static_cast<TCjtoPolilineasCoords*>(Padre());
    capa = cjto->capas.Busca(capa_id);
    if (!capa) capa = cjto->subcapas.Busca(capa_id);
  }
  // The attribute record belongs to the source set's table: another set does not keep it.
  if (Padre() == o.Padre()) datos_dbf = o.datos_dbf;
  else datos_dbf = TDatosShapeDBF();
  id_entidad = o.id_entidad;
  tipo_aux = o.tipo_aux;
  byte1 = o.byte1;
  byte2 = o.byte2;
  nivel_red = o.nivel_red;
  sentido = o.sentido;
  anillos = o.anillos;
  ruta.reset(o.ruta ? new TExtRoutingInfo(*o.ruta) : nullptr);
  etiqueta.reset(o.etiqueta ? new TEstiloEtiqueta(*o.etiqueta) : nullptr);
  return *this;
}

int TCjtoPolilineasCoords::Anyade_Linea(TPolilineaCoords& l) {
  if (l.Padre() != this || !l.capa) {
    l.capa = capas.Busca(l.capa_id);
    if (!l.capa) l.capa = subcapas.Busca(l.capa_id);
  }
  l.Set_Padre(this);
  return lineas.Anyade(l);
}

bool TCjtoPolilineasCoords::Entrega_Entidad(int i) {
  if (!lineas.Existe(i)) return false;
  const bool al_final = huecos_rechazadas && i == lineas.Numero() - 1;
  indice_entregada = al_final ? i + huecos_finales : i;
  if (!manejador_entidad) return true;
  TPolilineaCoords& l = lineas[i];
  if (!manejador_entidad(usuario_entidad, *this, l)) {
    if (!huecos_rechazadas) {
      Elimina_Linea(i);
      return false;
    }
    const int antes = lineas.Numero();
    lineas.Elimina_sinDesp(i);
    huecos_finales += antes - lineas.Numero();
    return false;
  }
  if (al_final && huecos_finales > 0) {
    // Kept after dropped ones: it moves up to its own index, the slots between left empty.
    lineas.Elimina_sinDesp_sinDelete(i);
    lineas.Anyade(l, indice_entregada);
    huecos_finales = 0;
  }
  return true;
}

int TCjtoPolilineasCoords::Busca_Linea(const TPolilineaCoords* l) const {
  if (!l) return -1;
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i) && &lineas[i] == l) return i;
  return -1;
}

int TCjtoPolilineasCoords::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TPolilineaCoords::TIPO) return 0;
  int n = 0;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    lista.Anyade(lineas[i]);
    n++;
  }
  return n;
}
