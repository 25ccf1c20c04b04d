#pragma once
// The element through which the property sheet shows and edits the attached files of a
// waypoint or track point: one row per file, renamed, added and removed in place. One
// instance serves the whole program; the owner points it at its container slot on every
// query of its attachments field, so a container made here is stored in the owner.
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TContenedor;

class TContenedorManager : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_GESTOR_ADJUNTOS;
  // Rows are fields CAMPO_PRIMERA_FILA + index of the entry; never more than MAX_FILAS.
  static const int CAMPO_PRIMERA_FILA = CAMPOADJUNTO_primero;
  static const int MAX_FILAS = 10;

  TContenedorManager();
  ~TContenedorManager() override;

  // The single editor, pointed at the owner's container slot (*slot may be null) and made a
  // child of the owner.
  static TContenedorManager* GetGlobalContenedorManager(TContenedor** slot, TElementoGPS* owner,
                                                        bool editable);
  static bool Verifica_Objeto(const TElementoGPS* e);
  // An owner going away drops the editor's pointers into it, so a sheet still showing the
  // editor edits nothing freed.
  static void Suelta(const TElementoGPS* owner);

  // Points the editor at another slot, keeping the owner.
  void SetContenedor(TContenedor** slot, bool editable);

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool PropsGotoParentOk() override { return padre != nullptr; }
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo) const override { return editable; }
  // A name renames or appends an entry, an empty text removes it; the container is made on
  // the first edit.
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  // Every row edit goes on the undo stack as a kind-3 entry, which keeps the previous value.
  int PuedeEmpilarPropUndo(TEnumCampo) override { return 1; }
  bool PropiedadDeleteable(TEnumCampo campo) override;

  TContenedor* contenedor = nullptr;   // not owned
  TContenedor** hueco = nullptr;       // the owner's container slot, not owned
  bool editable = false;

 private:
  TContenedor* Actual();
  // The entry index a row field stands for, -1 for any other field.
  static int Fila(TEnumCampo campo);
};
