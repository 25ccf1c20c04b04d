#pragma once
// The network compiler of a generic shapefile source: the common compiler, with the turn
// restrictions the source delivers beside its roads. "roadRestrictionsMap" names them:
// - a stem alone: the restriction map (stem.shp with stem.dbf) or a bare table (stem.dbf),
//   whose rows give the road arriving ("restrA1") and the road left ("restrA2") by their
//   entities' ids;
// - stem|D|E|F#T|A|B|C: the restriction map's table with its kind (D, 2103 for a forbidden
//   turn), key (E) and a spare column (F), and the table T whose rows give, per key (A), the
//   position in the restriction (B: 1 from, 2 to, 3 to after a via road) and the road (C).
// Files are looked for in carpeta_datos. Only the detailed network gets restrictions.
#include <cstdint>

#include "MotorVarno/vectorial/red_creator.h"

class TRedCreatorRX : public TRedCreator {
 public:
  TRedCreatorRX() { tipo_red = 1; }
  void Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) override;
  bool Edita_Registros() const override { return true; }
  // The rows of a bare table, each naming the two roads of one forbidden turn.
  void Trata_dbf_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, const TStringNomFitx& tabla,
                                      TMonitorProc* monitor);
  // Forbids the turn from the road of entity id desde onto the road of entity id hacia at the
  // first joint they share (any id, 0 included, names a road); false when the roads are not
  // found or share no joint.
  bool Anyade_Restriccion(TRedMapa& red, const TListaCarreteras& carreteras, int64_t desde, int64_t hacia);

  DString roadRestrictionsMap;
  // Restrictions recorded by the last run.
  int restricciones = 0;
};
