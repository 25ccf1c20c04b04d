/*
 * Adds the turn bans of a Polish MP file to a compiled network. Trata_Maniobras_Prohibidas reads
 * the file through a map reader whose hook, FuncLeerRestriccion, hands each restriction record to
 * Restriccion. That method finds the two roads by the node numbers at their ends and records the
 * ban at the joint between them.
 */
#include "mapfactory/red_creator_mp.h"

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

struct TContextoRestrMP {
  TRedCreatorMP* creador;
  TRedMapa* red;
  TListaCarreteras* carreteras;
};

}  // namespace

bool TRedCreatorMP::Restriccion(TRedMapa& red, const TListaCarreteras& carreteras, int nodo1, int nodo2, int nodo3) {
  // Found is a flag: road ids, joints and node numbers may all be 0.
  const TCarretera3* desde = nullptr;
  const TCarretera3* hacia = nullptr;
  for (const auto& p : carreteras) {
    const TCarretera3* c = dynamic_cast<const TCarretera3*>(p.get());
    if (!c) continue;
    // The first road found for each leg is kept. The arriving one must have an end joint, since
    // the ban is recorded there.
    if (!desde && c->NodoInicio() == nodo1 && c->NodoFin() == nodo2 && c->extremo2 >= 0) desde = c;
    if (!hacia && c->NodoInicio() == nodo2 && c->NodoFin() == nodo3) hacia = c;
    if (desde && hacia) {
      // Road ids are cut to 24 bits, the width of the segment id in a link record.
      Anyade_Maniobra_Prohibida(red, desde->id & 0xFFFFFF, desde->extremo2, hacia->id & 0xFFFFFF);
      restricciones++;
      return true;
    }
  }
  return false;
}

bool TRedCreatorMP::FuncLeerRestriccion(void* usuario, TCjtoPolilineasCoords&, int nodo1, int nodo2, int nodo3) {
  TContextoRestrMP& x = *static_cast<TContextoRestrMP*>(usuario);
  return x.creador->Restriccion(*x.red, *x.carreteras, nodo1, nodo2, nodo3);
}

void TRedCreatorMP::Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) {
  restricciones = 0;
  if (!red.primera || !roadRestrictionsMap.strlen()) return;
  if (monitor) {
    monitor->str_paso = Texto_Idioma("MapFactory", 14, "Forbidden manoeuvres");
    monitor->Actu();
  }
  DString fichero(carpeta_datos);
  if (fichero.strlen() && fichero.c_str()[fichero.strlen() - 1] != '/' && fichero.c_str()[fichero.strlen() - 1] != '\\')
    fichero << "/";
  fichero << roadRestrictionsMap << ".mp";
  TMapaVectorial mapa(nullptr);
  TContextoRestrMP x{this, &red, &carreteras};
  // The hook must be in place before Lee_Vectores, which delivers the records. Its context lives
  // on this stack frame, so it must not be used after the read.
  mapa.cjto.manejador_restriccion = FuncLeerRestriccion;
  mapa.cjto.usuario_restriccion = &x;
  DString error;
  // A failed read gives warning 11001 and the compilation goes on.
  if (!mapa.Lee_Vectores(TStringNomFitx(fichero.c_str()), TProyeccion(), 0, error, monitor, "")) {
    const char* defecto = "The file %s cannot be opened";
    DString fmt = Texto_Idioma("DirizAVE", 50, defecto), t;
    t.Dsprintf_Verificado("s", defecto, fmt.c_str(), fichero.c_str());
    Warning_Varnoxis(11001, t.c_str(), 2);
    avisos << 11001 << " " << t << "\r\n";
  }
}
