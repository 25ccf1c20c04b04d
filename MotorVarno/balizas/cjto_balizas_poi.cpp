/*
 * Loads the POI folder and the radar folder into one list of waypoint files and ties each loaded
 * file to a category layer, which decides whether the file is painted and under which category its
 * points are found. Init reads the POIs first, then the radars; both go through Abre_Fichero,
 * which drops unreadable or empty files. POI layers follow the folder tree, while radar layers
 * come from codes in the file names. Pinta and GetProximityPOIS then work from the capa pointers
 * of the files, which belong to the two layer sets and not to the files.
 */
#include "MotorVarno/balizas/cjto_balizas_poi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/routing/geocode.h"
#include "pda/Linux/Linux_Utilities.h"

namespace {

// The list of extensions must end with a null entry, since only that stops the scan.
bool Ext_En(const TStringNomFitx& f, const char* const* exts) {
  for (; *exts; exts++)
    if (f.es_extension(*exts)) return true;
  return false;
}

const char* const kExtsImagen[] = {"bmp", "png", nullptr};
const char* const kExtsSonido[] = {"wav", "ogg", "mp3", nullptr};

bool Igual_Sin_Mayusculas(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// The entries of a folder, sorted by name; hidden ones and links leading outside the folder
// are left out (a shared POI pack must not make us read elsewhere on the disk).
void Entradas(const TStringNomFitx& carpeta, VectorQ<TStringNomFitx>& ficheros,
              VectorQ<TStringNomFitx>& carpetas) {
  // Pairs compare by path first, so entries come out in byte order of their names. This fixes the
  // loading order and, in Prepara_Radar, which of two matching images wins.
  std::vector<std::pair<std::string, bool>> v;
  DString patron = carpeta;
  patron << "/*.*";
  TIteradorFitx it(TStringNomFitx(patron.c_str()));
  while (it.Siguiente()) {
    DString nom = it.nom_fitx_ext();
    if (nom.strlen() == 0 || nom[0] == '.') continue;
    if (!Linux_DentroDeCarpeta(it.c_str(), carpeta.c_str())) continue;
    v.emplace_back(it.c_str(), it.Es_Carpeta());
  }
  std::sort(v.begin(), v.end());
  for (auto& e : v) (e.second ? carpetas : ficheros).Anyade() = TStringNomFitx(e.first.c_str());
}

// An empty setting counts as a missing folder, which sends Carpeta_POIs and Carpeta_Radares to the
// program's data folder.
bool Existe_Carpeta(const TStringNomFitx& c) {
  return c.strlen() > 0 && c.Verifica_Existencia_Carpeta(false);
}

TStringNomFitx Carpeta_Datos(const char* sub) {
  DString c = TStringNomFitx::Ret_Path_Exe();
  c << "/QuelbyData/" << sub;
  return TStringNomFitx(c.c_str());
}

// Radar categories by a code inside the file name (not at its first character).
struct TCategoriaRadar {
  const char* codigo;
  const char* capa;
  int posicion;
};
// The order of the rows matters, because the first code found in the name wins: "ES_LZC_BP" holds
// two codes and gets the LZC layer and position 1.
const TCategoriaRadar kCategorias[] = {{"EC", "{G241}", 2}, {"LZC", "{G240}", 1},
                                       {"CC", "{G239}", 3}, {"FC", "{G238}", 0},
                                       {"BP", "{G243}", 5}, {"BT", "{G244}", 4}};
const int kPosicionOtraCategoria = 255;

void Categoria_Radar(const DString& nombre, DString& capa, int& posicion) {
  const char* s = nombre.c_str();
  for (const TCategoriaRadar& c : kCategorias) {
    // The search is case sensitive. A hit at the very start is retried from the second character:
    // "ECO_EC" is found again at index 4 and counts as EC, while plain "ECO" matches nothing.
    const char* p = std::strstr(s, c.codigo);
    while (p == s) p = std::strstr(s + 1, c.codigo);
    if (p) {
      capa = c.capa;
      posicion = c.posicion;
      return;
    }
  }
  // Without a code the file gets a layer named after itself.
  capa = nombre;
  posicion = kPosicionOtraCategoria;
}

}  // namespace

void Enlaza_Iconos_Capas_Cache() {
  // The lambdas reach for CacheBMP only when they are called, so binding loads no image by itself.
  Enlaza_Carga_Icono_Capa(
      [](const TStringNomFitx& f) { return CacheBMP.Carga_DIB_nomfitx(f, false); });
  TStackBocaTunel::Enlaza_Carga_Imagen([]() { return CacheBMP.Carga_DIB_Tunnel(); });
  TMapaVectorialFast::Enlaza_Lee_Seleccion([](const TTElementoGPS_Sels& s, int& ref, int& celda, int& flags) {
    ref = s.indice;
    celda = s.indice2;
    flags = s.flags;
  });
}

// ---------------------------------------------------------------- one POI or radar file

TBalizasPOIs::TBalizasPOIs(TElementoGPS* padre, bool radar) : TBalizas(padre), radar(radar) {}

TBalizasPOIs::~TBalizasPOIs() = default;

bool TBalizasPOIs::Busca_Elemento_GPS(const TElementoGPS& e) const {
  // The layer is compared by address alone, so asking for a category layer also finds the file
  // tied to it.
  if (capa && (const void*)&e == (const void*)capa) return true;
  return TBalizasBase::Busca_Elemento_GPS(e);
}

// A file without a layer is never reported as hidden; Pinta treats a null capa the same way.
bool TBalizasPOIs::Capa_Radar_No_Pintable() const { return capa && !capa->EsPintable(0, 0); }

bool TBalizasPOIs::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                         bool cabecera, const char* opciones) {
  // Tables with this extension never reach the base reader, so monitor, cabecera and opciones have
  // no effect on them.
  if (fichero.es_extension("CSV")) return Lee_CSV_Radares(fichero, error);
  return TBalizas::LeeEx(fichero, error, monitor, cabecera, opciones);
}

bool TBalizasPOIs::Lee_CSV_Radares(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto, &error)) return false;
  DString linea;
  // The second condition still handles text left in linea when the read reports false; the eof
  // tests in the body then end the loop.
  while (f.get_linea_CR(linea) || linea.strlen() > 0) {
    TPalabrasStr p;
    int n = p.Lee(linea, ",;\t", -1, true);
    char* fin1 = nullptr;
    char* fin2 = nullptr;
    // The end pointers tell a real 0 from plain text: strtod returns 0 for both, but leaves the
    // pointer at the start of the word when it parsed nothing.
    double lon = n >= 2 ? std::strtod(p[0], &fin1) : 0;
    double lat = n >= 2 ? std::strtod(p[1], &fin2) : 0;
    // Header lines and lines without two numbers are no points.
    if (n < 2 || fin1 == p[0] || fin2 == p[1] || lat < -90 || lat > 90 || lon < -180 || lon > 180) {
      if (f.eof()) break;
      continue;
    }
    TBaliza* w = new TBaliza(this);
    w->posicion.lon = TPuntoCoord::Codifica(lon);
    w->posicion.lat = TPuntoCoord::Codifica(lat);
    w->posicion.Convierte_Datum(0, -1);
    w->posicion.altura = -9999;
    if (n >= 3) {
      char* fin = nullptr;
      std::strtod(p[2], &fin);
      // A third column that starts with a number is taken as a type and ignored; anything else
      // becomes the name, without its enclosing quotes if both are there.
      if (fin == p[2]) {
        DString t(p[2]);
        t.Saca_EspaciosTabs_AntesDespues();
        if (t.strlen() >= 2 && t[0] == '"' && t[t.strlen() - 1] == '"') t = DString(t.Mid(1, t.strlen() - 2));
        w->SetSubString(TBaliza::TXT_NOMBRE, t.c_str());
      }
    }
    if (n >= 4) {
      int kmh = std::atoi(p[3]);
      // The limit is kept in tens of km/h, rounded, in the four bits from bit 24 up: 50 gives 55 /
      // 10 = 5, 45 also gives 5, and 155 gives 16, cut to 15 so that it cannot spill into other
      // bits. Zero means no limit. Prepara_Radar reads these bits back to choose the icon.
      uint32_t decenas = kmh > 0 ? (uint32_t)std::min(15, (kmh + 5) / 10) : 0;
      w->presentacion.w = (w->presentacion.w & ~(0xFu << 24)) | (decenas << 24);
    }
    Anyade(*w, -1, false);
    if (f.eof()) break;
  }
  f.Cierra();
  // The extent is rebuilt once over all points, after the last one is in.
  extremos.Vacia();
  Incre_Extremos(extremos);
  TeGuarde();
  flags |= FLAG_ELEM_GUARDAR_COMO;
  // A table without a single valid point also returns true; Abre_Fichero discards it by its count.
  return true;
}

// Applies no distance limit and no order; the list's own GetProximityPOIS sorts once the files of
// the category have been gathered.
void TBalizasPOIs::GetProximityPOIS(const TPuntoCoord& p, VectorP<TGeoCode>& resultados) {
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    TGeoCode* g = new TGeoCode;
    g->posicion = w.posicion;
    g->nombre = w.Nombre();
    g->icono = w.icono;
    g->distancia = Distancia(p, w.posicion, DIST_CIRCULO_MAXIMO);
    resultados.Anyade(*g);
  }
}

// ---------------------------------------------------------------- the list

TVecBalizasPOIs::TVecBalizasPOIs(TElementoGPS* padre) : TVecBalizas(padre, false) {
  nombre = "POIs";
}

TVecBalizasPOIs::~TVecBalizasPOIs() {
  TCapasPolilineasMain* sets[] = {capas_pois, capas_radares};
  for (TCapasPolilineasMain* c : sets)
    if (c && !GestorCapas.Descarga(c)) delete c;
  capas_pois = capas_radares = nullptr;
  // The files point at the layers just released: they go first.
  activo = nullptr;
  ficheros.Vacia(true);
}

bool TVecBalizasPOIs::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (capas_pois) {
    // Layers are not elements: only their address can match.
    for (int i = 0; i < capas_pois->Numero(); i++)
      if (capas_pois->Existe(i) && (const void*)&(*capas_pois)[i] == (const void*)&e) return true;
  }
  return TVecBalizas::Busca_Elemento_GPS(e);
}

TStringNomFitx TVecBalizasPOIs::Carpeta_POIs() {
  TStringNomFitx c(Config.directorios.POIs.Get().c_str());
  if (!Existe_Carpeta(c)) c = Carpeta_Datos("POI");
  return c;
}

TStringNomFitx TVecBalizasPOIs::Carpeta_Radares() {
  TStringNomFitx c(Config.directorios.SpeedCams.Get().c_str());
  if (!Existe_Carpeta(c)) c = Carpeta_Datos("Radars");
  return c;
}

void TVecBalizasPOIs::Init(TMonitorProc* monitor) {
  Lee_Carpeta_POIs(monitor);
  Lee_Carpeta_Radares(monitor);
}

TBalizasPOIs* TVecBalizasPOIs::Abre_Fichero(const TStringNomFitx& fichero, bool radar,
                                            TMonitorProc* monitor) {
  // The lock covers only the change of the progress text and is released before the slow reading
  // starts.
  if (monitor) {
    TMonitorProcCritSect bloqueo;
    monitor->str_paso = fichero.nom_fitx_ext();
  }
  TBalizasPOIs* f = new TBalizasPOIs(this, radar);
  DString error;
  // A file that fails or holds no points leaves no trace: its error text is dropped and callers
  // just skip the null.
  if (!f->LeeEx(fichero, error, nullptr, false, nullptr) || f->Numero() == 0) {
    delete f;
    return nullptr;
  }
  f->Reordena(TBalizasBase::FuncOrdenarBalizas_latitud);
  return f;
}

void TVecBalizasPOIs::Lee_Carpeta_POIs(TMonitorProc* monitor) {
  if (monitor) {
    TMonitorProcCritSect bloqueo;
    monitor->str_paso = "";
  }
  TStringNomFitx carpeta = Carpeta_POIs();
  // Without a folder capas_pois stays null, which Pinta, GetProximityPOIS and Busca_Elemento_GPS
  // check for.
  if (!Existe_Carpeta(carpeta)) return;
  carpeta_pois = carpeta;
  if (!capas_pois) {
    capas_pois = new TCapasPolilineasMain(this);
    capas_pois->carpeta = carpeta;
    TStringNomFitx estilos;
    estilos.Set_Path_y_Fitx(carpeta.c_str(), "PersonalPOIs.clayb");
    DString error;
    capas_pois->LeeX(estilos, error, nullptr);  // without styles the layers take defaults
  }
  AnyadeSubCarpetaPOIS(carpeta, *capas_pois, monitor);
}

// Matches one folder level with one level of layers, recursing for subfolders. Layers already in
// the set, such as those from the styles file, lend their settings to a folder or file of the same
// name; the ones nobody claims are removed at the end. Subfolders are finished before the files of
// this level are read.
void TVecBalizasPOIs::AnyadeSubCarpetaPOIS(const TStringNomFitx& carpeta, TCapasPolilineas& capas,
                                           TMonitorProc* monitor) {
  // candidatas holds the existing layers not yet claimed by anything on disk, de_carpeta the
  // folder layers that must still prove they are not empty.
  std::vector<TCapaPolilineas*> candidatas, de_carpeta;
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && !capas[i].subcapas) candidatas.push_back(&capas[i]);
  VectorQ<TStringNomFitx> ficheros, carpetas;
  Entradas(carpeta, ficheros, carpetas);
  for (int i = 0; i < carpetas.Numero(); i++) {
    TStringNomFitx& sub = carpetas[i];
    DString nom = sub.nom_fitx_ext();
    int id = capas.Anyade(nom.c_str(), 1, 0, nullptr, nullptr, 1, -1);
    TCapaPolilineas* c = capas.Busca(id);
    if (!c) continue;
    // A folder layer goes only when its folder leaves it empty (a styled layer of that name
    // was a candidate until now).
    candidatas.erase(std::remove(candidatas.begin(), candidatas.end(), c), candidatas.end());
    if (std::find(de_carpeta.begin(), de_carpeta.end(), c) == de_carpeta.end()) de_carpeta.push_back(c);
    DString icono = sub;
    icono << "/" << nom.c_str() << ".bmp";
    c->nombre_icono = icono;
    // The subfolder's files join the same flat list of files; only the layers are nested.
    AnyadeSubCarpetaPOIS(sub, c->Crea_SubCapas(), monitor);
  }
  for (int i = 0; i < ficheros.Numero(); i++) {
    TStringNomFitx& fichero = ficheros[i];
    if (fichero.es_extension("clayb") || fichero.es_extension("clay")) continue;
    TBalizasPOIs* f = Abre_Fichero(fichero, false, monitor);
    if (!f) continue;
    f->simbolos_por_defecto = true;
    f->TeModifique();
    // The local vector of paths hides the member of the same name, hence the explicit this.
    this->ficheros.Anyade(*f);
    DString nom = fichero.nom_fitx_sinext();
    int id = capas.Anyade(nom.c_str(), 1, 0, nullptr, nullptr, 1, -1);
    f->capa = capas.Busca(id);
    if (f->capa) f->capa->num_entidades = f->Numero();
    // A file claims its layer in both lists. With an empty folder "Food" beside a file "Food.csv",
    // the shared layer therefore survives because of the file. A null capa matches no entry and
    // does no harm.
    candidatas.erase(std::remove(candidatas.begin(), candidatas.end(), f->capa), candidatas.end());
    de_carpeta.erase(std::remove(de_carpeta.begin(), de_carpeta.end(), f->capa), de_carpeta.end());
    for (int k = 0; k < f->balizas.Numero(); k++) {
      if (!f->balizas.Existe(k)) continue;
      TBaliza& w = f->balizas[k];
      // Only points without a visibility of their own get the default; radar points have theirs
      // replaced in every case.
      if (w.zoom_visible.AsFloat() <= 0) w.zoom_visible.Set(kZoomVisiblePOI);
    }
  }
  // Removal waits until both loops are done, as only then is it known which layers are unclaimed.
  for (TCapaPolilineas* c : candidatas) capas.Elimina(c);
  for (TCapaPolilineas* c : de_carpeta)
    if (!c->subcapas || c->subcapas->Numero() == 0) capas.Elimina(c);
  // Only marks the work: Pinta loads the layer icons on its next pass.
  iconos_pendientes = true;
}

// Looks among the folder's entries for images and sounds named after the radar file. For
// "cam.csv", "cam.png" is the icon, "cam.wav" is attached as a sound, "cam3.png" is both icon and
// attachment, and "cam5.png" is an attachment only. Names are compared without regard to case.
void TVecBalizasPOIs::Prepara_Radar(TBalizasPOIs& f, const TStringNomFitx& carpeta,
                                    const VectorQ<TStringNomFitx>& entradas) {
  f.CompactaQ();
  DString base = f.nombre.nom_fitx_sinext();
  DString base3 = base, base5 = base;
  base3 << "3";
  base5 << "5";
  bool icono = false, sonido = false, secundaria = false;
  for (int i = 0; i < entradas.Numero(); i++) {
    const TStringNomFitx& e = entradas[i];
    if (e == f.nombre) continue;
    DString sin = e.nom_fitx_sinext();
    DString linea("a ");
    linea << e.nom_fitx_ext().c_str();
    if (Igual_Sin_Mayusculas(sin.c_str(), base.c_str())) {
      if (Ext_En(e, kExtsImagen)) {
        f.nombre_icono = sin;
        icono = true;
      } else if (Ext_En(e, kExtsSonido)) {
        linea << ",0";
        f.Lee_Linea_Contenedor(linea);
        sonido = true;
      }
    } else if (Ext_En(e, kExtsImagen) && Igual_Sin_Mayusculas(sin.c_str(), base3.c_str())) {
      // This replaces an icon found earlier: "cam.png" sorts before "cam3.png", so with both
      // present the second one stays.
      f.nombre_icono = sin;
      icono = true;
      linea << ",1,2";
      f.Lee_Linea_Contenedor(linea);
      secundaria = true;
    } else if (Ext_En(e, kExtsImagen) && Igual_Sin_Mayusculas(sin.c_str(), base5.c_str())) {
      linea << ",1,8";
      f.Lee_Linea_Contenedor(linea);
    }
  }
  if (!icono) {
    f.nombre_icono = "radar1";
    // The loop runs on after a match so that the largest number wins: "Radar130" contains "30" and
    // "130" and ends with the icon "130". With no match "radar1" remains.
    for (int v = 30; v <= 130; v += 10) {
      char t[8];
      std::snprintf(t, sizeof t, "%d", v);
      if (std::strstr(base.c_str(), t)) f.nombre_icono = t;
    }
  }
  TStringNomFitx img;
  img.Set_Path_y_Fitx(carpeta.c_str(), f.nombre_icono.c_str());
  f.icono_fichero = CacheBMP.Carga_DIB_nomfitx(img, false);
  // Decided from the count before the loop, so either all points of a file lose their texts or
  // none do.
  const bool sin_textos = f.Numero() > kMaxBalizasRadarConTextos;
  for (int i = 0; i < f.balizas.Numero(); i++) {
    if (!f.balizas.Existe(i)) continue;
    TBaliza& w = f.balizas[i];
    if (w.radio.AsFloat() < 1) w.radio.Set(-1);
    w.capa = kCapaRadar;
    w.zoom_visible.Set(kZoomVisiblePOI);
    w.presentacion.Set_Bit(TModoPresentacion::NOMBRE | TModoPresentacion::CIRCULO, false);
    w.SetSubString(TBaliza::TXT_SIMBOLO, "");
    TDibIGyMask* im = nullptr;
    // Reads back the tens stored by Lee_CSV_Radares: 5 looks for an image named "50" in the radar
    // folder, and the file's own icon serves when there is none.
    unsigned limite = (w.presentacion.w >> 24) & 0xF;
    if (limite > 0) {
      char t[8];
      std::snprintf(t, sizeof t, "%u", limite * 10);
      TStringNomFitx v;
      v.Set_Path_y_Fitx(carpeta.c_str(), t);
      im = CacheBMP.Carga_DIB_nomfitx(v, false);
    }
    w.icono = im ? im : f.icono_fichero;
    if (sin_textos) w.DeleteStrings();
  }
  // Files without a sound or a second image of their own get the common ones, so both attachments
  // are requested for every radar file.
  if (!sonido) f.Lee_Linea_Contenedor(DString("a red_alert.wav,0"));
  if (!secundaria) f.Lee_Linea_Contenedor(DString("a radar3.png,1,2"));
  f.TeModifique();
}

void TVecBalizasPOIs::Lee_Carpeta_Radares(TMonitorProc* monitor) {
  TStringNomFitx carpeta = Carpeta_Radares();
  if (!Existe_Carpeta(carpeta)) return;
  carpeta_radares = carpeta;
  if (!capas_radares) {
    capas_radares = new TCapasPolilineasMain(this);
    capas_radares->carpeta = carpeta;
    TStringNomFitx estilos;
    estilos.Set_Path_y_Fitx(carpeta.c_str(), "Radars.clayb");
    DString error;
    capas_radares->LeeX(estilos, error, nullptr);
  }
  VectorQ<TStringNomFitx> entradas, carpetas;
  Entradas(carpeta, entradas, carpetas);
  for (int i = 0; i < entradas.Numero(); i++) {
    const TStringNomFitx& fichero = entradas[i];
    // Images, sounds and style files share the folder with the tables; they stay in entradas for
    // Prepara_Radar but are not opened as radar files.
    if (Ext_En(fichero, kExtsImagen) || Ext_En(fichero, kExtsSonido) ||
        fichero.es_extension("clayb") || fichero.es_extension("clay"))
      continue;
    TBalizasPOIs* f = Abre_Fichero(fichero, true, monitor);
    if (!f) continue;
    // Runs before the file joins the list, so the list receives it with icons and limits already
    // set.
    Prepara_Radar(*f, carpeta, entradas);
    DString capa;
    int posicion;
    Categoria_Radar(fichero.nom_fitx_sinext(), capa, posicion);
    this->ficheros.Anyade(*f, posicion);
    int id = capas_radares->Anyade(capa.c_str(), 1, 0, nullptr, nullptr, 1, -1);
    f->capa = capas_radares->Busca(id);
    // Adds up instead of assigning, because several files with the same code can share one
    // category layer.
    if (f->capa) f->capa->num_entidades += f->Numero();
  }
}

// ---------------------------------------------------------------- drawing and queries

void TVecBalizasPOIs::Pinta(IDCcoord& dc) {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    // The inherited list is typed for plain waypoint files; anything that is not a TBalizasPOIs is
    // skipped.
    TBalizasPOIs* f = dynamic_cast<TBalizasPOIs*>(&ficheros[i]);
    if (!f) continue;
    if (f->capa && !f->capa->EsPintable(0, 0)) continue;
    if (f->radar && !Config.tiempo_real.ShowRADAR_alert) continue;
    f->Pinta_(dc, false, nullptr);
    // The first point's icon stands for the whole file and its layer. The mark is set before the
    // attempt, so a failed load is not repeated on every paint, and a file without points never
    // reaches index 0.
    if (!f->icono_resuelto && f->Numero() > 0) {
      f->icono_resuelto = true;
      TBaliza& w = (*f)[0];
      if (w.Verifica_Carga_DIB() && w.icono) {
        f->icono_fichero = w.icono;
        if (f->capa) f->capa->icono = w.icono;
      }
    }
  }
  if (iconos_pendientes && capas_pois) {
    capas_pois->LoadIcons();
    iconos_pendientes = false;
  }
}

void TVecBalizasPOIs::GetProximityPOIS(const TPuntoCoord& p, int categoria,
                                       VectorP<TGeoCode>& resultados,
                                       VectorP<TCapaPolilineas>& capas) {
  if (!capas_pois) return;
  if (categoria == 0) {
    for (int i = 0; i < capas_pois->Numero(); i++)
      if (capas_pois->Existe(i)) capas.Anyade((*capas_pois)[i]);
    return;
  }
  TCapaPolilineas* c = capas_pois->Busca(categoria);
  if (!c) return;
  if (c->subcapas) {
    // When the category holds points somewhere, its empty sub-layers are left out; when it holds
    // none at all, every sub-layer is listed.
    bool propias = c->NumEntidadesTotal() > 0;
    for (int i = 0; i < c->subcapas->Numero(); i++) {
      if (!c->subcapas->Existe(i)) continue;
      TCapaPolilineas& s = (*c->subcapas)[i];
      if (!propias || s.NumEntidadesTotal() > 0) capas.Anyade(s);
    }
  }
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TBalizasPOIs* f = dynamic_cast<TBalizasPOIs*>(&ficheros[i]);
    // c comes from the POI set, so radar files, whose layers live in the other set, do not match
    // here.
    if (f && f->capa == c) f->GetProximityPOIS(p, resultados);
  }
  ReordenaPoisDist(resultados);
}
