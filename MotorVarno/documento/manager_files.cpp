#include "MotorVarno/documento/manager_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <vector>

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/documento/gpx.h"

namespace {
// A listing older than this rescans its folder.
const double kSegundosEscaneo = 20;
// More files than this in a folder (or a group) are grouped by date.
const int kMaxSinAgrupar = 10;
// Commands of the menu: open or close the file, its other actions, show it in the system's
// file browser, and the properties.
const int kComandaAbrir = 597, kComandaFichero = 598, kComandaMostrarCarpeta = 2609,
          kComandaPropiedades = 151;
}  // namespace

// ---------------------------------------------------------------------------- nodes

TManagerFiles::TManagerFiles(TManagerFilesMain* raiz, TElementoGPS* padre)
    : TElementoGPS(TIPO_OBJ_GESTOR_FICHEROS, padre), raiz(raiz) {
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
}

TManagerFiles::~TManagerFiles() = default;

bool TManagerFiles::PermisoBorrarArchivo() {
  if (raiz->flags & FLAG_ELEM_SOLO_LECTURA) return false;
  return tipo_nodo == NODO_FICHERO;
}

void TManagerFiles::Vacia() {
  escaneado = false;
  hijos.Vacia();
}

void TManagerFiles::ClearScan() {
  escaneado = false;
  raiz->escaneado2 = false;
  hijos.Vacia();
}

bool TManagerFiles::TieneHijos() const {
  if (tipo_nodo == NODO_FICHERO || escaneado) return hijos.Numero() > 0;
  return true;
}

bool TManagerFiles::GetIcon(int& n, TStringNomFitx& fichero) {
  if (icono < 0) {
    if (tipo_nodo != NODO_FICHERO)
      icono = 9;
    else if (raiz->tipo_elementos == TIPO_OBJ_TRACK)
      icono = 3;
    else if (raiz->tipo_elementos == TIPO_OBJ_BALIZAS)
      icono = 4;
    else
      icono = 5;
  }
  n = icono;
  fichero = "";
  return true;
}

bool TManagerFiles::Visible_Modificable() {
  return tipo_nodo == NODO_FICHERO && raiz->visible;
}

bool TManagerFiles::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i) && hijos[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

TManagerFiles* TManagerFiles::newSubItem() { return new TManagerFiles(raiz, this); }

void TManagerFiles::ScanDataTree(const char* carpetas) {
  nombre = carpetas;
  tipo_nodo = NODO_LISTA_CARPETAS;
  ClearScan();
  Scan();
}

void TManagerFiles::Scan() {
  if (escaneado) return;
  if (tipo_nodo == NODO_LISTA_CARPETAS || tipo_nodo == NODO_CARPETA) ScanFolder(nombre);
  escaneado = true;
  hora_escaneo.Set_Ahora();
}

void TManagerFiles::ScanFolder(const DString& carpetas) {
  Vector<DString> lista;
  carpetas.Separa_En_Palabras_SinEspacios(",;", lista);
  for (int k = 0; k < lista.Numero(); k++) {
    int ficheros = 0;
    const DString& carpeta = lista[lista.Origen() + k];
    if (carpeta.strlen() == 0) continue;
    TStringNomFitx patron(carpeta);
    if (patron[patron.strlen() - 1] != '/') patron << "/";
    patron << "*.*";
    TIteradorFitx it(patron);
    while (it.Siguiente()) {
      DString nom = it.nom_fitx_ext();
      if (nom.strlen() == 0 || nom[0] == '.') continue;
      int tipo = -1;
      int nodo = NODO_FICHERO;
      if (it.Es_Carpeta()) {
        nodo = NODO_CARPETA;
      } else {
        tipo = raiz->Tipo_Fichero(it);
        if (tipo != raiz->tipo_elementos && (raiz->tipo_secundario < 0 || tipo != raiz->tipo_secundario))
          continue;
      }
      TManagerFiles* h = newSubItem();
      h->nombre = it;
      h->nombre_mostrado = nom;
      h->tipo_nodo = nodo;
      h->tipo_fichero = tipo >= 0 ? tipo : raiz->tipo_elementos;
      if (nodo == NODO_FICHERO) {
        TElementoGPS* doc = GetMain();
        if (doc && doc != raiz) h->elemento = doc->Busca_Elemento_GPS_nom(h->nombre);
      }
      hijos.Anyade(*h);
      if (nodo == NODO_FICHERO) ficheros++;
    }
    if (ficheros > kMaxSinAgrupar) AgrupaPorFechas(0);
  }
}

int TManagerFiles::GetLevelFechaValue(const char* n, int profundidad) {
  int desde, largo;
  switch (profundidad) {
    case 0: desde = 0, largo = 4; break;
    case 1: desde = 5, largo = 2; break;
    case 2: desde = 8, largo = 2; break;
    default: return -1;
  }
  if ((int)std::strlen(n) < desde + largo) return -1;
  char buf[8] = {0};
  std::memcpy(buf, n + desde, (size_t)largo);
  for (int i = 0; i < largo; i++)
    if (buf[i] < '0' || buf[i] > '9') return -1;
  int v = std::atoi(buf);
  if (profundidad == 0 && (v < 1900 || v > 2100)) return -1;
  return v;
}

void TManagerFiles::AgrupaPorFechas(int profundidad) {
  std::vector<TManagerFiles*> orden;
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i)) orden.push_back(&hijos[i]);
  std::stable_sort(orden.begin(), orden.end(), [](TManagerFiles* a, TManagerFiles* b) {
    return strcasecmp(a->nombre.c_str(), b->nombre.c_str()) < 0;
  });
  // The children leave the list without being deleted; the list is rebuilt below.
  for (int i = hijos.Numero() - 1; i >= 0; i--) hijos.Elimina_sinDesp_sinDelete(i);
  hijos.Vacia();
  std::vector<TManagerFiles*> grupos, resto;
  for (TManagerFiles* h : orden) {
    const int v = GetLevelFechaValue(h->nombre_mostrado.c_str(), profundidad);
    if (v <= 0) {
      resto.push_back(h);
      continue;
    }
    TManagerFiles* g = grupos.empty() ? nullptr : grupos.back();
    if (!g || g->valor_grupo != v) {
      g = newSubItem();
      g->tipo_nodo = NODO_GRUPO_FECHAS;
      g->escaneado = true;
      g->profundidad_grupo = profundidad;
      g->valor_grupo = v;
      g->nombre = nombre;
      g->tipo_fichero = tipo_fichero;
      if (profundidad > 0) g->nombre_mostrado << nombre_mostrado << "-";
      g->nombre_mostrado << v;
      grupos.push_back(g);
    }
    h->Set_Padre(g);
    g->hijos.Anyade(*h);
  }
  for (TManagerFiles* g : grupos) {
    hijos.Anyade(*g);
    if (g->hijos.Numero() > kMaxSinAgrupar && profundidad <= 1) g->AgrupaPorFechas(profundidad + 1);
  }
  for (TManagerFiles* h : resto) hijos.Anyade(*h);
}

bool TManagerFiles::Load() {
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  TElementoGPS* doc = GetMain();
  if (!doc || doc == raiz) return false;
  if (elemento_en_memoria) {
    bool cancelado = false;
    TElementoGPS* e = raiz->DownloadElem(elemento, cancelado);
    if (cancelado) return false;
    if (!e) e = elemento;
    DString error;
    if (e) doc->Inserta_Hijo(*e, TPosInsertaHijo(), error);
    return true;
  }
  // An element the document no longer holds is forgotten and the file loaded again.
  if (elemento && !doc->Busca_Elemento_GPS(*elemento)) elemento = nullptr;
  if (elemento) {
    if (doc->DeleteElement(elemento, 1)) elemento = nullptr;
    return true;
  }
  TStringNomFitx f(nombre);
  if (doc->LoadElement(f)) {
    elemento = doc->Busca_Elemento_GPS_nom(f);
    flags |= 0x08;
  }
  return true;
}

bool TManagerFiles::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
  return raiz->SetMenuPopup2(menu, flags, n, *this);
}

int TManagerFiles::ObtenHijos_MF(VectorP<TElementoGPS>& lista, bool como_hijos) {
  if (escaneado && tipo_nodo != NODO_GRUPO_FECHAS) {
    TTempsUTC ahora;
    ahora.Set_Ahora();
    if (ahora.Segs1970() - hora_escaneo.Segs1970() > kSegundosEscaneo) {
      escaneado = false;
      hijos.Vacia();
    }
  }
  if (!escaneado) Scan();
  const int antes = lista.Numero();
  TElementoGPS* doc = GetMain();
  for (int i = 0; i < hijos.Numero(); i++) {
    if (!hijos.Existe(i)) continue;
    TManagerFiles& h = hijos[i];
    if (raiz->oculta_duplicados) {
      bool repetido = false;
      for (int k = 0; k < antes && !repetido; k++)
        repetido = lista.Existe(k) && lista[k].nombre == h.nombre;
      if (!repetido && h.tipo_nodo == NODO_FICHERO && !h.elemento_en_memoria && doc &&
          doc != raiz)
        repetido = doc->Busca_Elemento_GPS_nom(h.nombre) != nullptr;
      if (repetido) continue;
    }
    if (h.tipo_nodo != NODO_FICHERO && !como_hijos) {
      h.ObtenHijos_MF(lista, false);
      continue;
    }
    if (raiz->ValidateFile(h.nombre)) lista.Anyade(h);
  }
  return lista.Numero();
}

int TManagerFiles::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  return ObtenHijos_MF(lista, true);
}

void TManagerFiles::AnyadeItemElem(TElementoGPS& e) {
  TManagerFiles* h = newSubItem();
  h->nombre = e.nombre;
  h->nombre_mostrado = e.nombre.nom_fitx_ext();
  h->tipo_fichero = raiz->tipo_elementos;
  h->elemento_en_memoria = true;
  h->elemento = &e;
  hijos.Anyade(*h);
}

// ---------------------------------------------------------------------------- root

TManagerFilesMain::TManagerFilesMain(TElementoGPS* padre, TTipoObjetoGPS tipo)
    : TManagerFiles(this, padre), tipo_elementos(tipo) {
  tipo_nodo = NODO_LISTA_CARPETAS;
  tipo_fichero = tipo;
}

bool TManagerFilesMain::SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS, int,
                                      TManagerFiles& nodo) {
  if (nodo.tipo_nodo == NODO_FICHERO) {
    menu.Anyade_Comanda(kComandaAbrir, true, nullptr, nullptr, nullptr, -1, false);
    if (!restringido) {
      menu.Anyade_Comanda(kComandaFichero);
      Anyade_Popup_SendTo(menu, &nodo, tipo_secundario);
    }
  }
  if (!restringido) {
    menu.Anyade_Comanda(kComandaMostrarCarpeta);
    menu.Anyade_Comanda(kComandaPropiedades);
  }
  return true;
}

int TManagerFilesMain::Tipo_Fichero(const TStringNomFitx& f) const {
  if (f.es_extension("gpx") || f.es_extension("kml")) {
    // An interchange file counts as of the root's kind when it holds such elements.
    if (TGestorGPXvarno::Smell_GPX(f, (TTipoObjetoGPS)tipo_elementos)) return tipo_elementos;
    if (tipo_secundario >= 0 && TGestorGPXvarno::Smell_GPX(f, (TTipoObjetoGPS)tipo_secundario))
      return tipo_secundario;
    return -1;
  }
  static const struct {
    const char* ext;
    int tipo;
  } tabla[] = {{"wpt", TIPO_OBJ_BALIZAS}, {"rte", TIPO_OBJ_RUTA},  {"trk", TIPO_OBJ_TRACK},
               {"igc", TIPO_OBJ_TRACK},   {"igz", TIPO_OBJ_TRACK}, {"plt", TIPO_OBJ_TRACK}};
  for (const auto& t : tabla)
    if (f.es_extension(t.ext)) return t.tipo;
  return -1;
}
