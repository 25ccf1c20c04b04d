/*
 * Builds and lists the tree of folders, date groups and files behind a file manager. Scan fills a
 * node's children once through ScanFolder, which may hand them to AgrupaPorFechas; ObtenHijos_MF
 * starts that scan, discards a listing that is too old and filters what it returns. Nodes are
 * therefore destroyed and remade as a matter of course, and their expanded state survives in a
 * static list that the destructor writes and the code making nodes reads. Each node asks its root
 * for kinds and settings, and the document, reached by GetMain, for loaded elements.
 */
#include "MotorVarno/documento/manager_files.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/campos_comunes.h"

namespace {
// A listing older than this rescans its folder.
const double kSegundosEscaneo = 20;
// More files than this in a folder (or a group) are grouped by date.
const int kMaxSinAgrupar = 10;
// Commands of the menu: open or close the file, its other actions, show it in the system's
// file browser, and the properties.
const int kComandaAbrir = 597, kComandaFichero = 598, kComandaMostrarCarpeta = 2609,
          kComandaPropiedades = 151;
// The kind TipoExtension gives interchange files (GPX, KML, KMZ), whatever they hold.
const int kTipoIntercambio = 49;

// Null and empty both give "/", and "/a" and "/a/" both give "/a/", so the results can be compared
// as text or have a pattern appended.
DString Con_Barra(const DString& carpeta) {
  DString r(carpeta.Es_Null() ? "" : carpeta.c_str());
  if (r.strlen() == 0 || r[r.strlen() - 1] != '/') r << "/";
  return r;
}

// The recorded-tracks folder is shown under the track root only, and not there either when
// the settings hide it.
bool Oculta_Carpeta_Grabados(const DString& carpeta, int tipo_raiz) {
  const DString grabados = Config.directorios.Recorded_Tracks3.Get();
  if (grabados.Es_Null() || grabados.strlen() == 0) return false;
  if (std::strcmp(Con_Barra(carpeta).c_str(), Con_Barra(grabados).c_str()) != 0) return false;
  return Config.directorios.Hide_Recorded_Tracks.Get() || tipo_raiz != TIPO_OBJ_TRACK;
}

// The folders of a node and of the folder nodes above it: a sub-folder that is one of them
// (a link back up the tree) is not made a node again.
void Carpetas_Arriba(const TManagerFiles* nodo, TCarpetasVisitadas& ids) {
  for (const TElementoGPS* e = nodo; e;) {
    const TManagerFiles* n = dynamic_cast<const TManagerFiles*>(e);
    if (!n) break;
    // Date groups add nothing, but the climb goes on through them to the folder they were made in.
    if (n->tipo_nodo == TManagerFiles::NODO_CARPETA || n->tipo_nodo == TManagerFiles::NODO_LISTA_CARPETAS) {
      Vector<DString> lista;
      n->nombre.Separa_En_Palabras_SinEspacios(",;", lista);
      for (int k = 0; k < lista.Numero(); k++) {
        TIdCarpeta id;
        if (Id_Carpeta(lista[lista.Origen() + k].c_str(), id)) ids.insert(id);
      }
    }
    e = n->Padre();
  }
}

// The global list of expanded folder keys.
Vector<DString>& Lista_Expandidos() {
  static Vector<DString> lista(10, 10);
  return lista;
}
}  // namespace

// ---------------------------------------------------------------------------- expanded folders

DString TListDirExpanded::Clave(const TManagerFiles& nodo) {
  // Both parts are needed: a date group carries the path of its folder, so only the display name
  // tells "/v|2010" from "/v|2010-3".
  DString clave(nodo.nombre.c_str());
  clave << "|" << nodo.nombre_mostrado;
  return clave;
}

void TListDirExpanded::Anyade(const TManagerFiles& nodo) {
  Vector<DString>& l = Lista_Expandidos();
  const DString clave = Clave(nodo);
  for (int i = 0; i < l.Numero(); i++)
    if (l[l.Origen() + i] == clave) return;
  l.Anyade(clave);
}

bool TListDirExpanded::IsDirExp(const TManagerFiles& nodo) {
  Vector<DString>& l = Lista_Expandidos();
  const DString clave = Clave(nodo);
  for (int i = 0; i < l.Numero(); i++)
    if (l[l.Origen() + i] == clave) {
      // The destructor only adds keys. If an answered key stayed, a folder collapsed afterwards
      // would come back expanded at the next rescan.
      l.Elimina(l.Origen() + i);
      return true;
    }
  return false;
}


// ---------------------------------------------------------------------------- nodes

TManagerFiles::TManagerFiles(TManagerFilesMain* raiz, TElementoGPS* padre)
    : TElementoGPS(TIPO_OBJ_GESTOR_FICHEROS, padre), raiz(raiz) {
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
}

// The kind is tested as well as the flag because a file node also gets FLAG_EXPANDIDO when it
// loads, and must leave no key.
TManagerFiles::~TManagerFiles() {
  // A rescan destroys the nodes; the next ones for this folder come back expanded.
  if ((tipo_nodo == NODO_CARPETA || tipo_nodo == NODO_GRUPO_FECHAS) && (flags & FLAG_EXPANDIDO))
    TListDirExpanded::Anyade(*this);
}

bool TManagerFiles::PermisoBorrarArchivo() {
  if (!raiz || (raiz->flags & FLAG_ELEM_SOLO_LECTURA)) return false;
  return tipo_nodo == NODO_FICHERO;
}

bool TManagerFiles::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (campo == CAMPOELEM_nombre) {
    v.texto = nombre_mostrado;
    return true;
  }
  return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
}

void TManagerFiles::Obten_Campos_Props(TCampos& campos) {
  if (!raiz || !raiz->restringido) campos.Anyade(CAMPOELEM_nombre);
}

bool TManagerFiles::Aceptas_Drag(TElementoGPS& e, bool flag) {
  if (!raiz || (raiz->flags & FLAG_ELEM_SOLO_LECTURA) || !raiz->acepta_drag || !flag) return false;
  if (tipo_nodo == NODO_FICHERO || tipo_nodo == NODO_GRUPO_FECHAS) return false;
  if (&e == this) return false;
  // A file-manager node has its own object type, never the root's kind, so what counts is the kind
  // of file it stands for.
  if (const TManagerFiles* m = dynamic_cast<const TManagerFiles*>(&e))
    return m->tipo_fichero == raiz->tipo_elementos;
  return e.Tipo() == raiz->tipo_elementos;
}

// True does not prove an insertion: a read-only root and a root with no parent also answer true,
// with nothing done.
bool TManagerFiles::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (!raiz) return false;
  if (raiz->flags & FLAG_ELEM_SOLO_LECTURA) return true;
  TElementoGPS* lista = raiz->Padre();
  return lista ? lista->Inserta_Hijo(hijo, pos, error) : true;
}

// Flag and list go together: an empty list with escaneado still set would pass for an empty folder
// until the listing aged.
void TManagerFiles::Vacia() {
  escaneado = false;
  hijos.Vacia();
}

void TManagerFiles::ClearScan() {
  escaneado = false;
  if (raiz) raiz->escaneado2 = false;
  hijos.Vacia();
}

// An unscanned folder answers true without touching the disk, so it may prove empty once opened.
bool TManagerFiles::TieneHijos() const {
  if (tipo_nodo == NODO_FICHERO || escaneado) return hijos.Numero() > 0;
  return true;
}

// The icon is chosen on the first call and kept in icono, so a value set beforehand wins and a
// later change of tipo_nodo has no effect.
bool TManagerFiles::GetIcon(int& n, TStringNomFitx& fichero) {
  if (icono < 0) {
    if (tipo_nodo != NODO_FICHERO)
      icono = 9;
    else if (raiz && raiz->tipo_elementos == TIPO_OBJ_TRACK)
      icono = 3;
    else if (raiz && raiz->tipo_elementos == TIPO_OBJ_BALIZAS)
      icono = 4;
    else
      icono = 5;
  }
  n = icono;
  fichero = "";
  return true;
}

bool TManagerFiles::Visible_Modificable() {
  return tipo_nodo == NODO_FICHERO && raiz && raiz->visible;
}

// Compares addresses among the nodes scanned so far; it starts no scan and does not look at the
// loaded elements that file nodes point to.
bool TManagerFiles::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i) && hijos[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

// Scanning, grouping and AnyadeItemElem all make their nodes here, so an override decides the
// class of the whole tree below the root.
TManagerFiles* TManagerFiles::newSubItem() { return new TManagerFiles(raiz, this); }

void TManagerFiles::ScanDataTree(const char* carpetas) {
  nombre = carpetas;
  tipo_nodo = NODO_LISTA_CARPETAS;
  // Must come before Scan, which returns at once while escaneado is set.
  ClearScan();
  Scan();
}

void TManagerFiles::Scan() {
  if (escaneado) return;
  if (tipo_nodo == NODO_LISTA_CARPETAS) {
    Vector<DString> lista;
    nombre.Separa_En_Palabras_SinEspacios(",;", lista);
    for (int k = 0; k < lista.Numero(); k++) ScanFolder(lista[lista.Origen() + k]);
  } else if (tipo_nodo == NODO_CARPETA) {
    ScanFolder(nombre);
  }
  escaneado = true;
  // Stamped after the reading, so the time a slow scan takes does not count towards its age.
  hora_escaneo.Set_Ahora();
}

void TManagerFiles::ScanFolder(const DString& carpetas) {
  if (!raiz) return;
  Vector<DString> lista;
  carpetas.Separa_En_Palabras_SinEspacios(",", lista);
  TCarpetasVisitadas arriba;
  // The climb starts at this node, so the folders about to be read are in the set too. With the
  // list "/a,/a/b", b gets no node under /a, because its files are already listed on their own
  // account.
  Carpetas_Arriba(this, arriba);
  for (int k = 0; k < lista.Numero(); k++) {
    int ficheros = 0;
    const DString& carpeta = lista[lista.Origen() + k];
    if (carpeta.strlen() == 0) continue;
    TCarpetasVisitadas entradas = arriba;
    TIdCarpeta id;
    if (Id_Carpeta(carpeta.c_str(), id)) entradas.insert(id);
    TStringNomFitx patron(Con_Barra(carpeta));
    patron << "*.*";
    TIteradorFitx it(patron);
    while (it.Siguiente()) {
      DString nom = it.nom_fitx_ext();
      // Leaves out "." and ".." along with hidden files and folders.
      if (nom.strlen() == 0 || nom[0] == '.') continue;
      int tipo = -1;
      int nodo = NODO_FICHERO;
      // The folder walk never counts a link as a folder; here a link to a folder is one, so
      // data folders may be linked in.
      const bool es_carpeta = it.Es_Carpeta() || Id_Carpeta(it.c_str(), id);
      if (es_carpeta) {
        if (Oculta_Carpeta_Grabados(it, raiz->tipo_elementos)) continue;
        // A link back to a folder above would be entered again and again.
        if (Id_Carpeta(it.c_str(), id) && entradas.count(id)) continue;
        nodo = NODO_CARPETA;
      } else {
        tipo = raiz->Tipo_Fichero(it);
        // With no secondary kind tipo_secundario is -1, the same value Tipo_Fichero gives for an
        // unknown file; the sign test keeps such files from matching it.
        if (tipo != raiz->tipo_elementos && (raiz->tipo_secundario < 0 || tipo != raiz->tipo_secundario))
          continue;
      }
      TManagerFiles* h = newSubItem();
      h->nombre = it;
      h->nombre_mostrado = nom;
      h->tipo_nodo = nodo;
      // Folders arrive with tipo -1, which would equal an unset tipo_secundario; the test for tipo
      // >= 0 gives them the root's kind instead.
      h->tipo_fichero = tipo == raiz->tipo_secundario && tipo >= 0 ? tipo : raiz->tipo_elementos;
      if (nodo == NODO_CARPETA) {
        // Asked only after both names are set, since the key is made from them.
        if (TListDirExpanded::IsDirExp(*h)) h->flags |= FLAG_EXPANDIDO;
      } else {
        TElementoGPS* doc = GetMain();
        // Ties the file to an element already loaded under this name, so that Load unloads it
        // instead of loading it twice.
        if (doc && doc != raiz) h->elemento = doc->Busca_Elemento_GPS_nom(h->nombre);
      }
      hijos.Anyade(*h);
      if (nodo == NODO_FICHERO) ficheros++;
    }
    // Eleven files start the grouping, ten do not. Folders are not counted, yet those with a dated
    // name are moved into groups as well.
    if (ficheros > kMaxSinAgrupar) AgrupaPorFechas(0);
  }
}

// For "2010-03-07 x.igc" depth 0 reads "2010", depth 1 "03" and depth 2 "07", giving 2010, 3 and
// 7. The characters in between are not examined.
int TManagerFiles::GetLevelFechaValue(const char* n, int profundidad) {
  int desde, largo;
  switch (profundidad) {
    case 0: desde = 0, largo = 4; break;
    case 1: desde = 5, largo = 2; break;
    case 2: desde = 8, largo = 2; break;
    default: return -1;
  }
  if ((int)std::strlen(n) < desde + largo) return -1;
  // The number the characters begin with ("2010", "03", "7-"); none: -1.
  int v = 0, cifras = 0;
  for (int i = desde; i < desde + largo && n[i] >= '0' && n[i] <= '9'; i++, cifras++)
    v = v * 10 + (n[i] - '0');
  if (cifras == 0) return -1;
  // A name such as "0012.igc" reads as 12 and is turned down here, so it stays out of the year
  // groups.
  if (profundidad == 0 && (v < 1900 || v > 2100)) return -1;
  return v;
}

void TManagerFiles::AgrupaPorFechas(int profundidad) {
  std::vector<TManagerFiles*> orden;
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i)) orden.push_back(&hijos[i]);
  // Sorting by path brings the files of a folder that share a date side by side. The loop below
  // relies on it, as it compares each child with the latest group only.
  std::stable_sort(orden.begin(), orden.end(), [](TManagerFiles* a, TManagerFiles* b) {
    return strcasecmp(a->nombre.c_str(), b->nombre.c_str()) < 0;
  });
  // The children leave the list without being deleted; the list is rebuilt below.
  for (int i = hijos.Numero() - 1; i >= 0; i--) hijos.Elimina_sinDesp_sinDelete(i);
  // Nothing is left in the list to delete by now; called before the removal above, this would
  // destroy the nodes orden still points to.
  hijos.Vacia();
  std::vector<TManagerFiles*> grupos, resto;
  for (TManagerFiles* h : orden) {
    const int v = GetLevelFechaValue(h->nombre_mostrado.c_str(), profundidad);
    // Takes in 0 as well as -1: a name with month "00" stays directly in its year group.
    if (v <= 0) {
      resto.push_back(h);
      continue;
    }
    TManagerFiles* g = grupos.empty() ? nullptr : grupos.back();
    if (!g || g->valor_grupo != v) {
      g = newSubItem();
      g->tipo_nodo = NODO_GRUPO_FECHAS;
      // A group has no folder of its own to read; its children come only from here.
      g->escaneado = true;
      g->profundidad_grupo = profundidad;
      g->valor_grupo = v;
      g->nombre = nombre;
      g->tipo_fichero = tipo_fichero;
      // Month 3 inside group "2010" becomes "2010-3", and day 7 inside that "2010-3-7", which also
      // keeps the expanded keys apart.
      if (profundidad > 0) g->nombre_mostrado << nombre_mostrado << "-";
      g->nombre_mostrado << v;
      if (TListDirExpanded::IsDirExp(*g)) g->flags |= FLAG_EXPANDIDO;
      grupos.push_back(g);
    }
    // Keeps the climb by Padre in step with the tree; the child still had the node being grouped
    // as its parent.
    h->Set_Padre(g);
    g->hijos.Anyade(*h);
  }
  for (TManagerFiles* g : grupos) {
    hijos.Anyade(*g);
    // With 30 files in 2010, 12 of them from March, the year splits into months and "2010-3" into
    // days, while a month of 10 or fewer stays flat. Day groups are not split further.
    if (g->hijos.Numero() > kMaxSinAgrupar && profundidad <= 1) g->AgrupaPorFechas(profundidad + 1);
  }
  for (TManagerFiles* h : resto) hijos.Anyade(*h);
}

bool TManagerFiles::Load() {
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  TElementoGPS* doc = GetMain();
  if (!raiz || !doc || doc == raiz) return false;
  if (elemento_en_memoria) {
    bool cancelado = false;
    TElementoGPS* e = raiz->DownloadElem(elemento, cancelado);
    if (cancelado) return false;
    // DownloadElem may supply another element to insert; when it gives none and was not cancelled,
    // the node's own element is used.
    if (!e) e = elemento;
    DString error;
    if (e) doc->Inserta_Hijo(*e, TPosInsertaHijo(), error);
    return true;
  }
  // An element the document no longer holds is forgotten and the file loaded again.
  if (elemento && !doc->Busca_Elemento_GPS(*elemento)) elemento = nullptr;
  if (elemento) {
    // If the document does not delete the element the pointer is kept, so the next call tries to
    // unload it again.
    if (doc->DeleteElement(elemento, 1)) elemento = nullptr;
    return true;
  }
  TStringNomFitx f(nombre);
  // A failed load also ends in true but leaves elemento null, so the next call tries the file
  // again.
  if (doc->LoadElement(f)) {
    elemento = doc->Busca_Elemento_GPS_nom(f);
    flags |= FLAG_EXPANDIDO;
  }
  return true;
}

bool TManagerFiles::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
  return raiz ? raiz->SetMenuPopup2(menu, flags, n, *this) : false;
}

int TManagerFiles::ObtenHijos_MF(VectorP<TElementoGPS>& lista, bool como_hijos) {
  // The set belongs to one listing; kept longer, it would make folders already listed vanish from
  // the next one.
  TCarpetasVisitadas visitadas;
  return ObtenHijos_MF(lista, como_hijos, visitadas);
}

int TManagerFiles::ObtenHijos_MF(VectorP<TElementoGPS>& lista, bool como_hijos,
                                 TCarpetasVisitadas& visitadas) {
  // Date groups never age by themselves: Scan could not refill an emptied one. They go when the
  // folder above them is rescanned.
  if (escaneado && tipo_nodo != NODO_GRUPO_FECHAS) {
    TTempsUTC ahora;
    ahora.Set_Ahora();
    if (ahora.Segs1970() - hora_escaneo.Segs1970() > kSegundosEscaneo) {
      escaneado = false;
      // Destroys the nodes below, so pointers to them from an earlier listing must not be used
      // after this call.
      hijos.Vacia();
    }
  }
  if (!escaneado) Scan();
  if (!raiz) return lista.Numero();
  if (tipo_nodo == NODO_CARPETA) {
    TIdCarpeta id;
    if (Id_Carpeta(nombre.c_str(), id)) visitadas.insert(id);
  }
  // Fixed before the loop: a child is compared with what the list held on entry, not with what
  // this call or its sub-folders add.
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
      // A folder reached a second time (through a link) is not entered again.
      TIdCarpeta id;
      if (h.tipo_nodo == NODO_CARPETA && Id_Carpeta(h.nombre.c_str(), id) && visitadas.count(id))
        continue;
      h.ObtenHijos_MF(lista, false, visitadas);
      continue;
    }
    // With como_hijos set, folders and date groups come here too, so an override of ValidateFile
    // must expect folder paths.
    if (raiz->ValidateFile(h.nombre)) lista.Anyade(h);
  }
  return lista.Numero();
}

int TManagerFiles::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  return ObtenHijos_MF(lista, true);
}

// The node keeps only a pointer, so e must outlive it. Emptying the list drops the child and a
// scan does not make it again; it has to be added anew.
void TManagerFiles::AnyadeItemElem(TElementoGPS& e) {
  if (!raiz) return;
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
  // The base constructor received this as its root and only stored it, since the members of this
  // class were not yet built.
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
    // Files on a device that is not a folder of this computer cannot be shown in the
    // system's file browser.
    const TStorageElementDocumento* dispositivo = dynamic_cast<const TStorageElementDocumento*>(Padre());
    if (!dispositivo || dispositivo->Permite_Explorador_Ficheros())
      menu.Anyade_Comanda(kComandaMostrarCarpeta);
    menu.Anyade_Comanda(kComandaPropiedades);
  }
  return true;
}

int TManagerFilesMain::Tipo_Fichero(const TStringNomFitx& f) const {
  const int tipo = TipoExtension(f);
  if (tipo != kTipoIntercambio) return tipo;
  // The extension does not tell what such a file holds, so its content decides: under a root of
  // tracks, a GPX with waypoints alone gives -1 and is not listed. The secondary kind is never
  // answered for these files.
  return TGestorGPXvarno::Smell_GPX(f, (TTipoObjetoGPS)tipo_elementos) ? tipo_elementos : -1;
}
