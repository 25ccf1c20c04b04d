#include "ModulosComunes/ficheros/Iterador_Ficheros.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

namespace {

// Whether the pattern names members inside a zip archive.
bool PatronDeZip(const TStringNomFitx& patron) { return TFicheroQRB_zip::Smell(patron); }

}  // namespace

TIteradorFitx::TIteradorFitx(const TStringNomFitx& patron) {
  TStringNomFitx p(patron);
  p.Arregla_dir_carac();
  if (PatronDeZip(p)) {
    modo = kModoZip;
    archivo_zip = p.MainFile();
    patron_zip = p.SubFile();
    indice_zip = 0;
    return;
  }
  modo = kModoCarpeta;
  carpeta = p.npath();
  // The name test uses the pattern as given; "*.*" takes every entry without testing.
  if (!(p.nom_fitx_ext() == "*.*")) patron_nombre = patron;
}

TIteradorFitx::~TIteradorFitx() {
  if (dir) closedir(dir);
}

bool TIteradorFitx::FileZipOk(const char* nombre) const {
  return Verifica_Pertenencia_Windcards(patron_zip, nombre);
}

bool TIteradorFitx::Siguiente() {
  while (Siguiente2()) {
    if (modo != kModoCarpeta || !TFitxUtils::IsFileHidden(c_str())) return true;
  }
  return false;
}

bool TIteradorFitx::Siguiente2() {
  switch (modo) {
    case kModoCarpeta:
      return SiguienteCarpeta();
    case kModoZip:
      return SiguienteZip();
    default:
      return false;
  }
}

bool TIteradorFitx::SiguienteZip() {
  DString nombre;
  bool carpeta_zip = false;
  // Each step takes the member list under the cache's lock; another thread may rebuild it
  // between steps, and the walk then goes on by index in the new list.
  while (TFicheroQRB_zip::Siguiente3(archivo_zip, indice_zip, nombre, carpeta_zip)) {
    if (!FileZipOk(nombre)) continue;
    TStringNomFitx completo(archivo_zip);
    completo << "!/" << nombre;
    TStringNomFitx::operator=(completo);
    es_carpeta = carpeta_zip;
    return true;
  }
  modo = kModoZipAcabado;
  return false;
}

bool TIteradorFitx::SiguienteCarpeta() {
  if (acabado) return false;
  if (!dir) {
    dir = opendir(carpeta.c_str());
    if (!dir) {
      acabado = true;
      return false;
    }
  }
  while (struct dirent* e = readdir(dir)) {
    TStringNomFitx completo;
    completo.Set_Path_y_Fitx(carpeta, e->d_name);
    if (patron_nombre.strlen() > 0 && fnmatch(patron_nombre, completo, 0) != 0) continue;
    bool es_dir;
    if (e->d_type == DT_UNKNOWN) {
      // Some file systems leave the type out; a link still never counts as a folder.
      struct stat st;
      es_dir = lstat(completo, &st) == 0 && S_ISDIR(st.st_mode);
    } else {
      es_dir = e->d_type == DT_DIR;
    }
    TStringNomFitx::operator=(completo);
    es_carpeta = es_dir;
    return true;
  }
  closedir(dir);
  dir = nullptr;
  acabado = true;
  return false;
}

bool GetListaZip(const TStringNomFitx& path, Vector<DString>& lista) {
  if (GetListaZipZ(path, lista)) return true;
  TStringNomFitx patron;
  patron.Set_Path_y_Fitx(path, "*.*");
  TIteradorFitx it(patron);
  while (it.Siguiente()) lista.Anyade(DString(it.nom_fitx_ext()));
  return lista.Numero() > 0;
}
