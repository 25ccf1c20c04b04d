// Corrections of TeleAtlas deliveries before they are compiled: simplified copies of the
// vendor network shapefiles, and the network table's road classes and route numbers
// rewritten into the program's own.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/MapImport.h"

namespace {

// Does nothing without a monitor, so callers hand theirs on untested.
void Paso_Correccion(TMonitorProc* m, const std::string& texto) {
  if (!m) return;
  m->str_paso = texto.c_str();
  m->Actu();
}

// "C:\maps" becomes "C:/maps/", ready for a file name. Null or empty stays empty, which means the
// current folder; a lone slash would mean the root.
std::string Carpeta_Barra(const char* carpeta) {
  std::string s(carpeta ? carpeta : "");
  for (char& c : s)
    if (c == '\\') c = '/';
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// The first plain file of the folder (in name order) whose name matches, ignoring case.
std::string Primer_Fichero(const std::string& carpeta, const std::string& patron) {
  std::vector<std::string> r;
  if (DIR* d = ::opendir(carpeta.empty() ? "." : carpeta.c_str())) {
    while (struct dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.' || fnmatch(patron.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
      struct stat st;
      if (::lstat((carpeta + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) r.push_back(e->d_name);
    }
    ::closedir(d);
  }
  // readdir gives no fixed order; sorting makes the choice the same on every run.
  std::sort(r.begin(), r.end());
  return r.empty() ? std::string() : r.front();
}

bool Existe_Correccion(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// The names of a comma list, blanks removed.
std::vector<std::string> Nombres_Lista(const char* lista) {
  std::vector<std::string> r;
  std::string w;
  for (const char* p = lista ? lista : "";; p++) {
    // The closing zero ends a name just as a comma does, so the last name is stored before the
    // loop stops.
    if (*p == ',' || *p == 0) {
      if (!w.empty()) r.push_back(w);
      w.clear();
      if (*p == 0) break;
    } else if (*p != ' ' && *p != '\t') {
      w += *p;
    }
  }
  return r;
}

std::string Recorta(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  // The set is passed with its length, 2, because it holds a zero byte that would otherwise end
  // it.
  const size_t b = s.find_last_not_of(" \0", std::string::npos, 2);
  return s.substr(a, b - a + 1);
}

// The releases whose network tables carry the route number as ROUTENUM.
bool Fecha_Con_Routenum(const char* fecha) {
  for (const char* f : {"07q2", "08t1", "08t2", "08t3", "08Q1", "08Q2", "08Q3"})
    if (std::strcmp(fecha, f) == 0) return true;
  return false;
}

// The system's road class of a network record.
int64_t Clase_FRC(int64_t feattyp, int64_t backrd, int64_t fow, int64_t frc) {
  // The order of the tests is their precedence: backrd 1 with fow 6 gives 25, not 21. The record's
  // own frc is used only when no test applies, so a rewritten class comes out unchanged on a
  // second pass.
  if (feattyp == 4130) return 26;  // ferry
  if (backrd != 0) return 25;
  if (fow == 6 || fow == 7 || fow == 12) return 21;
  if (fow == 14 || fow == 15) return 8;
  if (frc == -1) return 23;
  return frc;
}

}  // namespace

// Reduces the vertices in place; the caller then saves the set as the copy. No entity is added or
// removed.
void TMapImport::Simplificar_Capa_NW(TMapaVectorial& mapa, TMonitorProc* monitor) {
  TCjtoPolilineasCoords& c = mapa.cjto;
  if (monitor) monitor->Start(c.lineas.Numero());
  for (int i = 0; i < c.lineas.Numero(); i++) {
    if (monitor) monitor->Incre(1);
    if (!c.lineas.Existe(i)) continue;
    TPolilineaCoords& l = c.lineas[i];
    // The plane vertices are made again in the import's projection.
    l.puntos_planos.Vacia();
    // The reduced vertices replace the entity's. An entity the reduction would reject stays
    // as it is: the copy keeps one shape per row of the table copied beside it.
    l.Reduccion_Douglas_Peucker(proyeccion, 2.0, 4.0);
    l.puntos_planos.Vacia();
  }
}

// For each folder and listed name: writes an .imp file, reads the map through it, reduces it,
// copies the table and saves the geometry. A failure throws and ends the whole pass; copies
// finished before it are skipped next time.
void TMapImport::Simplifica_SHPs_Originales_TA(TMonitorProc* monitor) {
  const std::vector<std::string> nombres = Nombres_Lista(simplifiedMapList.c_str());
  for (int w = 0; w < carpetas.Numero(); w++) {
    if (!carpetas.Existe(w)) continue;
    const std::string carpeta = Carpeta_Barra(carpetas[w].c_str());
    for (const std::string& n : nombres) {
      const std::string shp = Primer_Fichero(carpeta, "*_" + n + ".shp");
      if (shp.empty()) continue;
      const std::string base = shp.substr(0, shp.size() - 4);
      if (base.size() < 2) continue;
      // "abc_nw" gives "abc_r-nw". That name does not match "*_nw.shp", so a later run does not
      // take the copy for the source.
      const std::string copia = base.substr(0, base.size() - 2) + "r-" + base.substr(base.size() - 2);
      const std::string destino = carpeta + copia + ".shp";
      if (Existe_Correccion(destino)) continue;

      const TStringNomFitx imp((carpeta + n + ".imp").c_str());
      Crea_Archivo_IMP(imp, TStringNomFitx((carpeta + shp).c_str()), true);
      TMapa mapa(nullptr);
      DString error;
      if (!mapa.Lee(imp, error, monitor)) throw DString("Error");
      Paso_Correccion(monitor, "Simplificando " + shp);
      TMapaVectorial* v = mapa.GetMapaVectorialEd();
      if (!v) throw DString("Error");
      if (v->cjto.Numero() == 0) {
        TMonitorProc propio;
        if (!mapa.Crea__TDib(error, false, monitor ? monitor : &propio, nullptr)) throw error;
      }
      if (v->loader) {
        DString e;
        v->Cierra_Loader(e);
        v->loader.reset();
      }
      Simplificar_Capa_NW(*v, monitor);

      // The table goes first and the geometry last (its writer puts the index before it): a
      // copy whose geometry is in place is whole. Each file is replaced whole or not at all.
      Paso_Correccion(monitor, "Copiando " + copia + ".dbf");
      std::string tabla = carpeta + base + ".dbf";
      // The shapefile was matched ignoring case, so its table may end in ".DBF"; the copy ends in
      // ".dbf" either way. If neither exists, Copy_File throws.
      if (!Existe_Correccion(tabla) && Existe_Correccion(carpeta + base + ".DBF")) tabla = carpeta + base + ".DBF";
      Copy_File(TStringNomFitx(tabla.c_str()), TStringNomFitx((carpeta + copia + ".dbf").c_str()));
      Paso_Correccion(monitor, "Guardando " + copia + ".shp");
      if (!v->GuardaTodo(TStringNomFitx(destino.c_str()), error, monitor)) throw error;
      Paso_Correccion(monitor, "");
    }
  }
}

// Loads the whole table into memory, patches fields at their byte positions and writes it back. No
// field or record changes length, so the header stays valid as it is.
void TMapImport::Fusiona_Campos_FRC_TOW(const TStringNomFitx& red, TMonitorProc* monitor) {
  TStringNomFitx tabla(red), marca(red);
  tabla.Cambia_Ext("dbf");
  marca.Cambia_Ext("dbfok");
  // The marker is written last, so a run broken off earlier goes through the table again and finds
  // any rewritten values already in place.
  if (Existe_Correccion(marca.c_str())) return;
  DString error;
  std::vector<TParserDBF::TCampo> campos;
  int numero = 0, cabecera = 0, largo = 0;
  {
    TParserDBF p;
    if (!p.Abre(tabla, error)) throw error;
    campos = p.Campos();
    numero = p.Numero();
    cabecera = p.LongitudCabecera();
    largo = p.LongitudRegistro();
  }
  std::string datos;
  {
    std::ifstream in(tabla.c_str(), std::ios::binary);
    datos.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open ends up here too: the stream is then neither good nor at its end.
    if (!in.good() && !in.eof()) {
      DString e("The file ");
      e << tabla.c_str() << " cannot be read";
      throw e;
    }
  }
  // The lambdas below index the buffer unchecked and rely on this test. A header of 129 bytes and
  // 10 records of 50 need 629 bytes; more is accepted, 628 is not.
  if (cabecera < 0 || largo <= 0 || numero < 0 || (uint64_t)cabecera + (uint64_t)numero * (uint64_t)largo > datos.size()) {
    DString e("Bad table (.dbf): the records run past the end of the file ");
    e << tabla.c_str();
    throw e;
  }
  auto Campo = [&](const char* nombre) -> const TParserDBF::TCampo* {
    // Byte 0 of a record is the deletion flag, so a field starts at 1 or later and must end within
    // the record. The pointer returned goes into campos, which must not change from here on.
    for (const TParserDBF::TCampo& c : campos)
      if (strcasecmp(c.nombre, nombre) == 0 && c.desplazamiento >= 1 && c.desplazamiento + c.longitud <= largo) return &c;
    return nullptr;
  };
  const TParserDBF::TCampo* fow = Campo("FOW");
  // Without FOW the table gets no marker, so it is looked at again next time.
  if (!fow) return;
  const TParserDBF::TCampo* frc = Campo("FRC");
  const TParserDBF::TCampo* nombre = Campo("NAME");
  const TParserDBF::TCampo* ruta = Campo(Fecha_Con_Routenum(nombreFecha.c_str()) ? "ROUTENUM" : "SHIELDNUM");
  const TParserDBF::TCampo* feattyp = Campo("FEATTYP");
  const TParserDBF::TCampo* backrd = Campo("BACKRD");
  auto Texto = [&](int i, const TParserDBF::TCampo* c) {
    if (!c) return std::string();
    return Recorta(datos.substr((size_t)cabecera + (size_t)i * largo + c->desplazamiento, c->longitud));
  };
  auto Numero = [&](int i, const TParserDBF::TCampo* c) {
    int64_t v = 0;
    // A missing field or a text that is no number counts as 0, which triggers none of the special
    // classes.
    if (c && !Texto_DBF_A_Int64(Texto(i, c), v)) v = 0;
    return v;
  };
  auto Pon = [&](int i, const TParserDBF::TCampo& c, const std::string& v, bool derecha) {
    // In a field of 5, "26" is stored as three blanks and "26" when derecha is set, otherwise with
    // the blanks after it. Longer text keeps its first characters, so neighbouring fields do not
    // shift.
    std::string s(c.longitud, ' ');
    const size_t n = std::min(v.size(), (size_t)c.longitud);
    s.replace(derecha ? c.longitud - n : 0, n, v, 0, n);
    datos.replace((size_t)cabecera + (size_t)i * largo + c.desplazamiento, c.longitud, s);
  };
  if (monitor) monitor->Start(numero);
  for (int i = 0; i < numero; i++) {
    if (monitor) monitor->Incre(1);
    if (frc) {
      const int64_t antes = Numero(i, frc);
      const int64_t clase = Clase_FRC(Numero(i, feattyp), Numero(i, backrd), Numero(i, fow), antes);
      if (clase != antes) {
        const std::string v = std::to_string(clase);
        // Pon would cut the number: 26 in a field of one digit would be stored as 2. Throwing here
        // leaves the table on disk as it was.
        if (v.size() > frc->longitud) {
          DString e("The road class does not fit the field FRC of ");
          e << tabla.c_str();
          throw e;
        }
        Pon(i, *frc, v, true);
      }
    }
    if (nombre && ruta) {
      const std::string r = Texto(i, ruta), n = Texto(i, nombre);
      // Route "A8" and name "Ring" are stored as one text, route first. A name that already begins
      // with the route is kept, so a second pass does not put it in twice.
      if (!r.empty() && n.compare(0, r.size(), r) != 0) Pon(i, *nombre, r + "  " + n, false);
    }
  }
  // The table is replaced whole, or left as it was.
  DString e;
  if (!TFitxUtils::Escribe_Entero(tabla.c_str(), datos.data(), datos.size(), e)) throw e;
  TFicheroQRB f;
  const char texto[] = "FRC-TOW ya unidos!";
  if (!f.Abre(marca, mfEscritura | mfBinario, &error) || !f.PonTokenBin(texto, (int)std::strlen(texto)) ||
      !f.Cierra(&error)) {
    DString e("Cannot write ");
    e << marca.c_str();
    throw e;
  }
}
