// Temporary files in a private folder.
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"

#include <unistd.h>

#include <algorithm>

#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "MotorVarno/config/config_gps.h"
#include "pda/Linux/Linux_Privado.h"

TGestorArchivosTemporales GestorArchivosTemporales;

TGestorArchivosTemporales::~TGestorArchivosTemporales() { Borra_Todos(); }

std::string TGestorArchivosTemporales::Carpeta() {
  std::lock_guard<std::mutex> l(cerrojo);
  if (carpeta.empty() || ::access(carpeta.c_str(), F_OK) != 0) {
    carpeta = Linux_CreaCarpetaPrivada(Config.Temporal.Get().c_str(), "varnoxis-");
    if (carpeta.empty()) carpeta = Linux_CreaCarpetaPrivada("/tmp", "varnoxis-");
  }
  return carpeta;
}

TStringNomFitx TGestorArchivosTemporales::Nuevo(const char* nombre) {
  std::string dir = Carpeta();
  if (dir.empty()) return TStringNomFitx();
  std::string n = TStringNomFitx(nombre ? nombre : "").nom_fitx_ext().c_str();
  for (char& c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == '_'))
      c = '_';
  // Never "." or "..", nor a hidden name.
  if (n.empty() || n[0] == '.') n = "tmp" + n;
  std::string ruta = dir + "/" + n;
  std::lock_guard<std::mutex> l(cerrojo);
  if (std::find(ficheros.begin(), ficheros.end(), ruta) == ficheros.end()) ficheros.push_back(ruta);
  return TStringNomFitx(ruta.c_str());
}

void TGestorArchivosTemporales::Borra_Todos() {
  std::lock_guard<std::mutex> l(cerrojo);
  for (const std::string& f : ficheros) ::unlink(f.c_str());
  ficheros.clear();
  if (!carpeta.empty()) ::rmdir(carpeta.c_str());
  carpeta.clear();
}

void Enlaza_Temporales_Imagenes() {
  EnlacesImagen.nuevo_temporal = [](const char* nombre, TStringNomFitx& fichero) {
    fichero = GestorArchivosTemporales.Nuevo(nombre);
    return fichero.strlen() > 0;
  };
  EnlacesImagen.ajustes = &Config;
}
