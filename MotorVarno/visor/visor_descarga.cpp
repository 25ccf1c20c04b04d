// Downloads of the file road: web addresses fetched into a local copy with a progress window,
// and the names those copies get.
#include "MotorVarno/visor/visor_descarga.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

bool Empieza_Sin_Caso(const char* s, const char* p) { return strncasecmp(s, p, std::strlen(p)) == 0; }

// Where the host part starts, or npos for a name that is no address.
size_t Inicio_Host(const std::string& s) {
  if (Empieza_Sin_Caso(s.c_str(), "http://")) return 7;
  if (Empieza_Sin_Caso(s.c_str(), "https://")) return 8;
  return std::string::npos;
}

std::string Realpath(const char* p) {
  char buf[PATH_MAX];
  if (!realpath(p, buf)) return std::string();
  return buf;
}

const char* Titulo_E1() {
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis");
}

// The request of one download with a progress window. The worker writes only into it; the
// caller copies the results out once the job has returned.
struct TDatosLeerUrl {
  DString direccion;
  bool a_fichero = false;
  TStringNomFitx fichero;  // the target of a download into a file
  DString texto;           // the answer of a download into a text
  DString servidor;        // the name the server announced
};

// Shared between the caller and the job, which may run on when the user gives up on it.
struct TPeticionLeerUrl : TObjetoProcesoLento {
  explicit TPeticionLeerUrl(std::shared_ptr<TDatosLeerUrl> d) : datos(std::move(d)) {}
  std::shared_ptr<TDatosLeerUrl> datos;
};

bool func_leer_url(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosLeerUrl& d = *static_cast<TDatosLeerUrl*>(datos);
  TInternetQRB http;
  if (d.a_fichero)
    return http.DescargaHTTP_QRB_File(d.direccion.c_str(), d.fichero, error, monitor, &d.servidor, nullptr,
                                      monitor != nullptr);
  return http.DescargaHTTP_QRB_Str(d.direccion.c_str(), d.texto, error, monitor);
}

// Runs the download as a slow process (in the worker thread when called on the main one).
bool Ejecuta_Lectura(const std::shared_ptr<TDatosLeerUrl>& d, const char* titulo, bool principal, DString& error) {
  const DString caption(Titulo_E1());
  TProcesosLentos p;
  p.funcion = func_leer_url;
  p.datos = d.get();
  p.objeto = new TPeticionLeerUrl(d);
  p.titulo = titulo ? titulo : "";
  p.texto = caption.c_str();
  p.usar_thread = principal;
  const bool ok = p.Ejecuta();
  delete p.objeto;  // still ours when the job ran on this thread
  error = p.error;
  return ok;
}

}  // namespace

bool Es_Direccion_Remota(const char* nombre) {
  return nombre && (Empieza_Sin_Caso(nombre, "http://") || Empieza_Sin_Caso(nombre, "https://"));
}

DString Direccion_Sin_Credenciales(const char* nombre) {
  std::string s = nombre ? nombre : "";
  size_t h = Inicio_Host(s);
  if (h == std::string::npos) return DString(s.c_str());
  size_t fin = s.find_first_of("?#", h);
  if (fin != std::string::npos) s.erase(fin);
  size_t barra = s.find('/', h);
  size_t arroba = s.rfind('@', barra == std::string::npos ? std::string::npos : barra);
  if (arroba != std::string::npos && arroba >= h && (barra == std::string::npos || arroba < barra))
    s.erase(h, arroba + 1 - h);
  return DString(s.c_str());
}

DString Nombre_Descarga_Seguro(const char* nombre) {
  std::string s = nombre ? nombre : "";
  size_t p = s.find_last_of("/\\");
  if (p != std::string::npos) s.erase(0, p + 1);
  bool solo_puntos = true;
  for (char& c : s) {
    unsigned char u = (unsigned char)c;
    bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '.' ||
              c == '-' || c == '_';
    if (!ok) c = '_';
    if (c != '.') solo_puntos = false;
  }
  if (s.empty() || solo_puntos) s = "download";
  return DString(s.c_str());
}

DString Nombre_Descarga_Direccion(const char* direccion) {
  std::string s = Direccion_Sin_Credenciales(direccion).c_str();
  size_t h = Inicio_Host(s);
  if (h == std::string::npos) return Nombre_Descarga_Seguro(s.c_str());
  size_t barra = s.find('/', h);
  if (barra == std::string::npos) return DString("download");
  return Nombre_Descarga_Seguro(s.substr(barra + 1).c_str());
}

TStringNomFitx Nombre_Libre_En(const char* carpeta, const char* nombre) {
  std::string dir = Realpath(carpeta && *carpeta ? carpeta : ".");
  if (dir.empty()) return TStringNomFitx();
  std::string base = Nombre_Descarga_Seguro(nombre).c_str();
  std::string raiz = base, ext;
  size_t punto = base.rfind('.');
  if (punto != std::string::npos && punto > 0) {
    raiz = base.substr(0, punto);
    ext = base.substr(punto);
  }
  for (int n = 0; n < 10000; n++) {
    std::string cand = dir + "/" + (n == 0 ? base : raiz + "(" + std::to_string(n) + ")" + ext);
    if (TFitxUtils::Verifica_Existencia_Archivo(cand.c_str())) continue;
    // The candidate's folder must still be the folder (no link took its place).
    std::string real_dir = Realpath(TStringNomFitx(cand.c_str()).Obten_Carpeta().c_str());
    if (real_dir != dir) return TStringNomFitx();
    return TStringNomFitx(cand.c_str());
  }
  return TStringNomFitx();
}

// ------------------------------------------------------------------------------ the viewer's downloads

bool TVisor_Varnoxis::DownloadInternetUrl_File_Dialog(const DString& direccion, const TStringNomFitx& local,
                                                      const char* titulo, DString* servidor) {
  auto d = std::make_shared<TDatosLeerUrl>();
  d->direccion = direccion;
  d->a_fichero = true;
  d->fichero = local;
  if (servidor) *servidor = "";
  DString error;
  bool principal = TThreadQRB::InMainThreadNow();
  bool ok = Ejecuta_Lectura(d, titulo, principal, error);
  if (ok && servidor) *servidor = d->servidor;
  if (!ok) {
    DString texto(Direccion_Sin_Credenciales(direccion.c_str()));
    texto << ": " << (error.strlen() ? error.c_str() : "download failed");
    RegistraComun(texto.c_str(), true);
    // Only the main thread shows messages; the file road shows what a worker leaves here.
    if (principal && datos) datos->MessageBoxGPS(texto.c_str(), Titulo_E1(), 16, 0, nullptr);
    else ultimo_error_descarga = texto;
  }
  return ok;
}

bool TVisor_Varnoxis::DownloadInternetUrl_String_Dialog(const DString& direccion, DString& texto, const char* titulo,
                                                        DString* error) {
  auto d = std::make_shared<TDatosLeerUrl>();
  d->direccion = direccion;
  DString e;
  bool principal = TThreadQRB::InMainThreadNow();
  bool ok = Ejecuta_Lectura(d, titulo, principal, e);
  if (ok) texto = d->texto;
  if (!ok) {
    if (error) *error = e;
    else if (principal && datos) datos->MessageBoxGPS(e.c_str(), Titulo_E1(), 16, 0, nullptr);
  }
  return ok;
}
