#pragma once
// The network compiler of a Polish MP source: its restriction records name three routing
// nodes (the node numbers the roads' end points carry). A record binds a road only in the
// direction it was digitised: from node1 to node2, then from node2 to node3.
#include "MotorVarno/vectorial/red_creator.h"

class TCjtoPolilineasCoords;

class TRedCreatorMP : public TRedCreator {
 public:
  // Road ids follow the entities' own ids once the address index is built (usa_ids_entidad).
  TRedCreatorMP() { tipo_red = 1; }
  // Reads carpeta_datos + roadRestrictionsMap + ".mp" with the restriction hook installed.
  void Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) override;
  bool Edita_Registros() const override { return true; }
  // One restriction record: true when a forbidden turn was recorded. Node 0 is a node.
  bool Restriccion(TRedMapa& red, const TListaCarreteras& carreteras, int nodo1, int nodo2, int nodo3);
  // The reader's hook; usuario is the compiler's context.
  static bool FuncLeerRestriccion(void* usuario, TCjtoPolilineasCoords& cjto, int nodo1, int nodo2, int nodo3);

  DString roadRestrictionsMap;
  int restricciones = 0;
};
