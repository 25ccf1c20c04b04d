/*
 * Supplies the default behaviour that element kinds inherit. Many requests an element cannot
 * answer climb through padre until an ancestor overrides them, and at the root they end in false,
 * null or an empty text. Searches by position go the other way, down through Numero and ElemN.
 * State changes work on the flag byte, where the modified mark spreads upwards but saving clears
 * it on one element only.
 */
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/campos_comunes.h"

#include <atomic>

// The kind is kept in one byte, so TIPO_OBJ_NINGUNO (-1) becomes 255. A new element starts visible
// and unmodified.
TElementoGPS::TElementoGPS(int tipo, TElementoGPS* padre)
    : padre(padre), tipo((uint8_t)tipo), flags(FLAG_ELEM_VISIBLE) {}

// Children belong to the container kinds; the base frees only what it holds.
TElementoGPS::~TElementoGPS() {
  // Drops the run id so that a later search for it cannot return a destroyed element.
  Olvida_Id_Ejecucion(this);
}

TElementoGPS* TElementoGPS::GetPersistentElem() {
  // The element itself counts: the answer is the nearest one, going upwards, that is a file, or
  // null when there is none.
  if (IsFile()) return this;
  return padre ? padre->GetPersistentElem() : nullptr;
}

void TElementoGPS::Hint_Elemento(DString& texto, long long, TPuntoCoord*, long long) { texto = ""; }

void TElementoGPS::Nom__Elemento(DString& texto) { texto = nombre.nom_fitx_ext(); }

void TElementoGPS::Vacia() {
  flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  // An emptied element has nothing to save, yet its next save must ask for a name.
  flags |= FLAG_ELEM_GUARDAR_COMO;
}

bool TElementoGPS::GravateI(DString& error, TMonitorProc* monitor) {
  // Saves under the current name through the virtual GravateComo, so a kind that overrides only
  // that one gets plain saving too.
  return GravateComo(nombre, error, monitor, nullptr);
}

bool TElementoGPS::GravateComo(const TStringNomFitx&, DString& error, TMonitorProc*, const char*) {
  error = "Save: Command not implemented";
  return false;
}

bool TElementoGPS::Lee(const TStringNomFitx&, DString& error, TMonitorProc*) {
  error = "Load: Command not implemented";
  return false;
}

bool TElementoGPS::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool,
                         const char*) {
  return Lee(fichero, error, monitor);
}

bool TElementoGPS::Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool crudo,
                                             bool con_unidad) {
  TParamsRetValCampo p;
  p.unidades_crudas = crudo;
  p.con_unidad = con_unidad;
  // Kinds override Retorna_Val_Campo_Global2; callers that go to it directly do not pass through
  // the masking below.
  bool ok = Retorna_Val_Campo_Global2(campo, v, p);
  // Whatever the kind answered, a secret leaves here masked.
  if (ok && Es_Campo_Secreto(campo)) Enmascara_Campo_Secreto(v);
  return ok;
}

bool TElementoGPS::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  if (campo == CAMPOELEM_nombre) {
    v.texto = nombre;
    return true;
  }
  if (campo == CAMPOELEM_nombre_fichero) {
    v.texto = nombre.nom_fitx_ext();
    return true;
  }
  return false;
}

bool TElementoGPS::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = -1;
  fichero = "";
  return false;
}

// The :: picks the free function; without it the method would call itself without end.
TEnumTipoMagnitudes TElementoGPS::Magnitud_Campo(TEnumCampo campo) { return ::Magnitud_Campo(campo); }

void TElementoGPS::Modifica_Visible(bool v) {
  if (v)
    flags |= FLAG_ELEM_VISIBLE;
  else
    flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  // Called after the flag has changed, so an override sees the new state, and called even when the
  // value is the same as before.
  Visible_Modificado();
}

bool TElementoGPS::Load() {
  Modifica_Visible(true);
  return true;
}

bool TElementoGPS::UnLoad() {
  Modifica_Visible(false);
  return true;
}

bool TElementoGPS::SaveElement(TElementoGPS* e) { return padre ? padre->SaveElement(e) : false; }

bool TElementoGPS::DeleteElement(TElementoGPS* e, int modo) {
  return padre ? padre->DeleteElement(e, modo) : false;
}

bool TElementoGPS::IsReadOnlyElement(const TElementoGPS* e) const {
  return padre ? padre->IsReadOnlyElement(e) : false;
}

bool TElementoGPS::Busca_Objetos_en(const TPuntoCoord& p, float radio,
                                    VectorP<TElementoGPS>& encontrados) {
  int n = Numero();
  int hallados = 0;
  for (int i = 0; i < n; i++) {
    TElementoGPS* sub = ElemN(i);
    // Children are asked first, and each adds its own hits to the list. This element is added only
    // when no child was hit: a point on two children yields those two and not their container.
    if (sub && sub->Busca_Objetos_en(p, radio, encontrados)) hallados++;
  }
  if (hallados > 0) return true;
  if (!Punto_Interior(p, radio)) return false;
  encontrados.Anyade(*this);
  return true;
}

void TElementoGPS::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>&) {
  ficheros.Anyade(nombre);
}

void TElementoGPS::TeModifique(TeModifiqueParam* param) {
  // The mark climbs to the root and stops at the first read-only element.
  if (flags & FLAG_ELEM_SOLO_LECTURA) return;
  flags |= FLAG_ELEM_MODIFICADO;
  if (padre) padre->TeModifique(param);
}

void TElementoGPS::TeGuarde() {
  // Both marks go in a single atomic operation, and the parents keep theirs.
  flags &= (uint8_t)~(FLAG_ELEM_MODIFICADO | FLAG_ELEM_GUARDAR_COMO);
}

bool TElementoGPS::Click_Edit(TPuntoCoord&, long long&, TElementoGPS*, DString& error, unsigned short) {
  error = "";
  return false;
}

bool TElementoGPS::GetCoordProximityCenter(TPuntoCoord& p) {
  return padre ? padre->GetCoordProximityCenter(p) : false;
}

DString TElementoGPS::GetPathIcons() { return padre ? padre->GetPathIcons() : DString(""); }

bool TElementoGPS::HayPintaPropiedad(TEnumCampo campo) {
  // The magnitude comes from the virtual method, so a kind that overrides it also changes the
  // answer here.
  switch ((int)Magnitud_Campo(campo)) {
    case 14: case 19: case 38: case 39: case 40: case 42: case 45: case 102:
      return true;
    default:
      return false;
  }
}

bool TElementoGPS::GetTitulo(DString& titulo) { return padre ? padre->GetTitulo(titulo) : false; }

TElementoGPS* TElementoGPS::GetPadreTipo(TTipoObjetoGPS t) {
  // The same narrowing as in the constructor; comparing the stored byte 255 with -1 would never
  // match.
  uint8_t buscado = (uint8_t)t;
  for (TElementoGPS* e = this; e; e = e->padre)
    if (e->tipo == buscado) return e;
  return nullptr;
}

TElementoGPS* TElementoGPS::GetMain() {
  TElementoGPS* e = this;
  while (e->padre) e = e->padre;
  return e;
}

bool TElementoGPS::EsSoloLectura() const {
  // A read-only ancestor makes everything below it read-only, whatever the element's own flag
  // says.
  for (const TElementoGPS* e = this; e; e = e->padre)
    if (e->flags & FLAG_ELEM_SOLO_LECTURA) return true;
  return false;
}

namespace {
std::atomic<bool (*)()> modo_desarrollador{nullptr};
}

bool Modo_Desarrollador() {
  // The pointer is loaded once, so the one tested is the one called even if another thread binds a
  // new function in between.
  auto f = modo_desarrollador.load();
  return f && f();
}

void Enlaza_Modo_Desarrollador(bool (*funcion)()) { modo_desarrollador.store(funcion); }
