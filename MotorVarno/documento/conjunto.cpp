#include "MotorVarno/documento/conjunto.h"

#include <cmath>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {
bool Es_Conjunto(const TElementoGPS& e) { return e.Tipo() == TConjuntoElemsGPS::TIPO; }

void Anyade_Una_Vez(VectorP<TElementoGPS>& lista, TElementoGPS& e) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && &lista[i] == &e) return;
  lista.Anyade(e);
}
}  // namespace

// Elements of nested groups go into the file too: the writer leaves groups out, and a group
// saved without them would not read back whole.
static void Aplana(TConjuntoElemsGPS& g, VectorP<TElementoGPS>& lista, int profundidad) {
  for (int i = 0; i < g.NumeroMiembros(); i++) {
    TElementoGPS& e = g.Miembro(i);
    TConjuntoElemsGPS* sub = Es_Conjunto(e) ? dynamic_cast<TConjuntoElemsGPS*>(&e) : nullptr;
    if (!sub) {
      Anyade_Una_Vez(lista, e);
    } else if (profundidad < 64) {
      Aplana(*sub, lista, profundidad + 1);
    }
  }
  for (uint32_t id : g.Ids_Tracks_Lista())
    if (TElementoGPS* t = TElementoGPS::Busca_Id_Ejecucion(id)) Anyade_Una_Vez(lista, *t);
}

TConjuntoElemsGPS::TConjuntoElemsGPS(TElementoGPS* padre, bool raiz)
    : TElementoGPS(TIPO, padre), raiz(raiz) {
  nombre = "Profiles";
}

TConjuntoElemsGPS::~TConjuntoElemsGPS() = default;

void TConjuntoElemsGPS::Vacia() { miembros.Vacia(true); }

bool TConjuntoElemsGPS::GravateComo(const TStringNomFitx& fichero, DString& error,
                                    TMonitorProc* monitor, const char*) {
  VectorP<TElementoGPS> lista{0, 10, false};
  Elementos_Fichero(lista);
  TGestorGPXvarno gpx;
  if (!gpx.Guarda(fichero, lista, error, monitor)) return false;
  nombre = fichero;
  // The tracks the track list took over are saved with the file.
  for (uint32_t id : tracks_lista)
    if (TElementoGPS* t = TElementoGPS::Busca_Id_Ejecucion(id)) t->TeGuarde();
  return true;
}

TConjuntoElemsGPS* TConjuntoElemsGPS::Fichero_De(TElementoGPS& track) {
  const uint32_t id = track.Id_Ejecucion();
  for (uint32_t x : tracks_lista)
    if (x == id) return this;
  for (int i = 0; i < miembros.Numero(); i++)
    if (miembros.Existe(i) && Es_Conjunto(miembros[i]))
      if (auto* g = dynamic_cast<TConjuntoElemsGPS*>(&miembros[i]))
        if (TConjuntoElemsGPS* r = g->Fichero_De(track)) return r;
  return nullptr;
}

bool TConjuntoElemsGPS::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                                  TParamsRetValCampo& p) {
  switch ((int)campo) {
    case CAMPO_NUM_BALIZAS:
    case CAMPOTRACKS_numero_vuelos:
    case CAMPOTRACKS_numero_puntos: {
      double suma = 0;
      for (int i = 0; i < miembros.Numero(); i++) {
        TValCampo m;
        if (miembros.Existe(i) && miembros[i].Retorna_Val_Campo_Global2(campo, m, p))
          suma += m.numero;
      }
      v.numero = suma;
      v.texto.Dsprintf("%lld", (long long)std::llround(suma));
      return true;
    }
    case CAMPOELEM_nombre:
      v.texto = nombre;
      return true;
    default:
      return false;
  }
}

bool TConjuntoElemsGPS::Incre_Extremos(TRectCoord& r) {
  if (!IsVisible()) return false;
  bool crecido = false;
  for (int i = 0; i < miembros.Numero(); i++)
    if (miembros.Existe(i) && miembros[i].IsVisible() && miembros[i].Incre_Extremos(r))
      crecido = true;
  return crecido;
}

int TConjuntoElemsGPS::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (!params) {
    for (int i = 0; i < miembros.Numero(); i++)
      if (miembros.Existe(i)) lista.Anyade(miembros[i]);
    return miembros.Numero();
  }
  for (int i = 0; i < miembros.Numero(); i++) {
    if (!miembros.Existe(i)) continue;
    TElementoGPS& e = miembros[i];
    int t = e.Tipo();
    if (params->tipo == -1 || t == params->tipo ||
        (params->tipo == TIPO_OBJ_BALIZAS && t == TIPO_OBJ_RUTA))
      lista.Anyade(e);
    else if (Es_Conjunto(e))
      e.ObtenHijos_Adv(lista, params);
  }
  return lista.Numero();
}

bool TConjuntoElemsGPS::GetIcon(int& icono, TStringNomFitx&) {
  icono = raiz ? 44 : 45;
  return false;
}

void TConjuntoElemsGPS::Obten_Campos_Props(TCampos& campos) {
  if (!raiz) campos.Anyade(CAMPOELEM_nombre);
  campos.Anyade(CAMPO_NUM_BALIZAS);
  campos.Anyade(CAMPOTRACKS_numero_vuelos);
  campos.Anyade(CAMPOTRACKS_numero_puntos);
  campos.Anyade(CAMPOVOL_distancia_total_3d);
}

bool TConjuntoElemsGPS::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < miembros.Numero(); i++)
    // A member is found also when its kind does not answer for itself.
    if (miembros.Existe(i) && (&miembros[i] == &e || miembros[i].Busca_Elemento_GPS(e)))
      return true;
  return false;
}

bool TConjuntoElemsGPS::Aceptas_Drag(TElementoGPS& e, bool) {
  if (raiz) return false;
  int t = e.Tipo();
  return t == TIPO_OBJ_TRACK || t == TIPO_OBJ_RUTA || t == TIPO_OBJ_BALIZAS;
}

bool TConjuntoElemsGPS::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (pos.rechazable) return false;
  // A group never holds itself, however deep.
  for (TElementoGPS* e = this; e; e = e->Padre())
    if (e == &hijo) return false;
  miembros.Anyade(hijo);
  hijo.Set_Padre(this);
  TeModifique();
  return true;
}

bool TConjuntoElemsGPS::Saca_Hijo(TElementoGPS& hijo) {
  if (!miembros.EliminaP_sinDelete(&hijo)) return false;
  TeModifique();
  return true;
}

bool TConjuntoElemsGPS::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  if (raiz) {
    menu.Anyade_Comanda(Command_Conjunto_Abrir);
    menu.Anyade_Comanda(Command_Conjuntos_Crear);
    return false;
  }
  for (int c :
       {Command_Popup_Vistas_Ver_Propiedades, Command_Vistas_Zoom_To_it_Fichero, Command_Archivo_Finaliza_Edit_Track,
        Command_Popup_Archivo_Guardar_Como, Command_Popup_Archivo_FileExplorer})
    menu.Anyade_Comanda(c);
  Anyade_Command_Popup_SendTo(menu, *this, Tipo());
  menu.Anyade_Comanda(Command_Popup_Archivo_CloseFile);
  return true;
}

void TConjuntoElemsGPS::Obten_Modificados(VectorP<TElementoGPS>& lista) {
  for (int i = 0; i < miembros.Numero(); i++)
    if (miembros.Existe(i) && miembros[i].Modificado()) lista.Anyade(miembros[i]);
}

void TConjuntoElemsGPS::GetElementosTipo(TTipoObjetoGPS tipo, VectorP<TElementoGPS>& lista) {
  for (int i = 0; i < miembros.Numero(); i++) {
    if (!miembros.Existe(i)) continue;
    TElementoGPS& e = miembros[i];
    if (!e.IsVisible()) continue;
    if (e.Tipo() == (int)tipo)
      lista.Anyade(e);
    else if (Es_Conjunto(e))
      if (auto* g = dynamic_cast<TConjuntoElemsGPS*>(&e)) g->GetElementosTipo(tipo, lista);
  }
}

TConjuntoElemsGPS* TConjuntoElemsGPS::GetPadre2(TElementoGPS& buscado) {
  for (int i = 0; i < miembros.Numero(); i++) {
    if (!miembros.Existe(i)) continue;
    TElementoGPS& e = miembros[i];
    if (!e.IsVisible()) continue;
    if (&e == &buscado) return this;
    // Every nested group is searched, not only the first one met.
    if (Es_Conjunto(e))
      if (auto* g = dynamic_cast<TConjuntoElemsGPS*>(&e))
        if (TConjuntoElemsGPS* r = g->GetPadre2(buscado)) return r;
  }
  return nullptr;
}

void TConjuntoElemsGPS::InsertaElems(VectorP<TElementoGPS>& lista) {
  miembros.Swap(lista);
  TeGuarde();
  DString nombre_grupo = nombre.nom_fitx_sinext();
  for (int i = 0; i < miembros.Numero(); i++) {
    if (!miembros.Existe(i)) continue;
    TElementoGPS& e = miembros[i];
    e.flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
    e.Set_Padre(this);
    // The group is the file now; an adopted waypoint list is saved through it.
    if (TBalizasBase* b = dynamic_cast<TBalizasBase*>(&e)) b->es_fichero = false;
    if (e.nombre.strlen() == 0) e.nombre = nombre_grupo;
  }
}

TConjuntoElemsGPS* TConjuntoElemsGPS::CreaNuevo() {
  TConjuntoElemsGPS* g = new TConjuntoElemsGPS(this);
  const DString carpeta = Config.GetDirVuelos(false);
  TStringNomFitx patron(carpeta);
  if (carpeta.strlen() > 0 && carpeta[carpeta.strlen() - 1] != '/') patron << "/";
  patron << Texto_Lengua("Menu", 412, "Profile%d.gpx");
  g->SetNewNameAutoNumeric(patron);
  miembros.Anyade(*g);
  g->flags |= FLAG_ELEM_GUARDAR_COMO;
  return g;
}

void TConjuntoElemsGPS::Recuerda_Track(TElementoGPS& track) {
  const uint32_t id = track.Id_Ejecucion();
  for (uint32_t x : tracks_lista)
    if (x == id) return;
  tracks_lista.push_back(id);
}

void TConjuntoElemsGPS::Elementos_Fichero(VectorP<TElementoGPS>& lista) { Aplana(*this, lista, 0); }
