/*
 * Presents the attachment container of one owner as numbered property rows, through one shared
 * object that is pointed at the owner's container slot before use. Field numbers become entry
 * indexes in Fila, and reads and edits then go to the entry at that index. Before touching
 * entries, the methods call Actual, which rereads the slot. An edit can create the container and
 * store it through the slot.
 */
#include "MotorVarno/adjuntos/manager_contenedor.h"

#include "MotorVarno/adjuntos/contenedor.h"

namespace {
// Built at start-up with no parent; every owner re-points it.
TContenedorManager instancia;
}  // namespace

TContenedorManager::TContenedorManager() : TElementoGPS(TIPO, nullptr) {}

TContenedorManager::~TContenedorManager() = default;

// The same object is returned each time, so a pointer kept from an earlier call now edits the
// latest owner.
TContenedorManager* TContenedorManager::GetGlobalContenedorManager(TContenedor** slot,
                                                                   TElementoGPS* owner,
                                                                   bool editable) {
  instancia.SetContenedor(slot, editable);
  instancia.Set_Padre(owner);
  return &instancia;
}

bool TContenedorManager::Verifica_Objeto(const TElementoGPS* e) { return e == &instancia; }

// Does nothing when the editor already belongs to another owner, whose slot must stay in place.
void TContenedorManager::Suelta(const TElementoGPS* owner) {
  if (!owner || instancia.padre != owner) return;
  instancia.SetContenedor(nullptr, false);
  instancia.Set_Padre(nullptr);
}

void TContenedorManager::SetContenedor(TContenedor** slot, bool editable_) {
  hueco = slot;
  contenedor = slot ? *slot : nullptr;
  editable = editable_;
}

TContenedor* TContenedorManager::Actual() {
  // The owner may have replaced or deleted its container since the editor was pointed at it.
  if (hueco) contenedor = *hueco;
  return contenedor;
}

// CAMPO_PRIMERA_FILA + 3 gives 3, while CAMPO_PRIMERA_FILA + 10 gives -1.
int TContenedorManager::Fila(TEnumCampo campo) {
  const int i = (int)campo - CAMPO_PRIMERA_FILA;
  return i >= 0 && i < MAX_FILAS ? i : -1;
}

void TContenedorManager::Obten_Campos_Props(TCampos& campos) {
  Actual();
  const int n = contenedor ? contenedor->Numero_Archivos() : 0;
  int filas = 0;
  // With 3 files an editable owner gets 4 rows; with 10 or more it gets 10 and no empty one.
  for (int i = 0; i < n && filas < MAX_FILAS; i++, filas++) campos.Anyade(CAMPO_PRIMERA_FILA + i);
  // The empty row for adding a file, when there is room for it.
  if (editable && filas < MAX_FILAS) campos.Anyade(CAMPO_PRIMERA_FILA + filas);
}

bool TContenedorManager::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                                   TParamsRetValCampo& p) {
  const int i = Fila(campo);
  if (i < 0) return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  // Cleared first because a row without an entry still answers true, with empty text.
  v.texto = "";
  if (Actual() && i < contenedor->Numero_Archivos())
    return contenedor->Archivo(i).Retorna_Val_Campo_Global2(2701, v, p);
  return true;
}

bool TContenedorManager::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  const int i = Fila(campo);
  if (i < 0) return false;
  // A read-only owner's rows are shown, never changed.
  if (!editable) {
    error = "Read only";
    return false;
  }
  if (!Actual()) {
    // A container nobody would own is never made.
    if (!hueco) return false;
    contenedor = new TContenedor(padre);
    *hueco = contenedor;
  }
  // With 2 files, text in rows 0 and 1 renames, and in any later row it appends.
  const bool existe = i < contenedor->Numero_Archivos();
  if (v.texto.strlen() > 0) {
    if (existe)
      contenedor->Archivo(i).nombre = v.texto;
    else
      contenedor->Anyade_Archivo(v.texto.c_str(), "", TipoCont_Default);
  } else if (existe) {
    contenedor->Elimina_Archivo(&contenedor->Archivo(i));
  }
  contenedor->TeModifique();
  return true;
}

bool TContenedorManager::PropiedadDeleteable(TEnumCampo campo) {
  const int i = Fila(campo);
  return i >= 0 && Actual() && i < contenedor->Numero_Archivos();
}
