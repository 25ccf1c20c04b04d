/*
 * Decides where an address may go and shows the permitted local pages in an HTML view.
 * Destino_Direccion_Web is the gate: Init and Sigue_Enlace both pass through it and hand the view
 * only the resolved path it gives back. ParseVarnoScript works apart from them and turns a macro
 * address into a real file, running a template first when the file is one. The current page is
 * kept in pagina even with no view yet, and relative links are resolved against it.
 */
#include "forms/comun/tcFrame_Web_Navigator.h"

#include <strings.h>
#include <sys/stat.h>
#include <wx/panel.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/script/varno_script_html.h"

namespace {
TFnCrea_Frame_Web crea_frame_web = nullptr;
TFnLanza_Navegador lanza_navegador = nullptr;

// The toolkit's own complaint ("Failed to open URL ... (error 11)") is kept out: the failure
// is told in the program's words, with the address to copy.
bool Lanza_Defecto(const char* direccion) {
  // The log stays silenced until this object goes out of scope, which covers the launch call.
  wxLogNull sin_avisos;
  return wxLaunchDefaultBrowser(wxString::FromUTF8(direccion));
}

bool Empieza(const char* s, const char* prefijo) { return strncasecmp(s, prefijo, std::strlen(prefijo)) == 0; }

// "name:" in front, as a URL scheme is written.
bool Tiene_Esquema(const char* s) {
  // A scheme starts with a letter, so a path such as /a:b is not taken for one.
  if (!((*s >= 'a' && *s <= 'z') || (*s >= 'A' && *s <= 'Z'))) return false;
  for (const char* p = s + 1; *p; p++) {
    if (*p == ':') return true;
    // Any other character before the colon ends the search: docs/a:b has a slash first and counts
    // as a path.
    if (!(std::isalnum((unsigned char)*p) || *p == '+' || *p == '-' || *p == '.')) return false;
  }
  return false;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False for a broken escape or one that gives a control character.
bool Decodifica_Porcentajes(std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '%') {
      r += s[i];
      continue;
    }
    // Both digits must lie inside the string. %41 gives 4 * 16 + 1 = 65, the letter A; a cut %4 or
    // a %G1 leaves b at -1 and fails.
    const int a = i + 2 < s.size() ? Hex(s[i + 1]) : -1, b = a >= 0 ? Hex(s[i + 2]) : -1;
    if (b < 0 || a * 16 + b < 0x20) return false;
    r += (char)(a * 16 + b);
    i += 2;
  }
  // s is replaced only here, so a failed decoding leaves it as it was.
  s = r;
  return true;
}

std::string Real(const std::string& camino) {
  // realpath needs the file to exist; an empty result means that it could not be resolved.
  char r[PATH_MAX];
  return realpath(camino.c_str(), r) ? std::string(r) : std::string();
}

// Whether the resolved file lies inside the resolved folder.
bool Dentro_Navigator(const std::string& fichero, const DString& carpeta) {
  if (!carpeta.strlen()) return false;
  std::string raiz = Real(carpeta.c_str());
  if (raiz.empty()) return false;
  // The closing slash keeps a sibling folder out: with the root /app, /app2/x.html would otherwise
  // match by its first characters.
  if (raiz.back() != '/') raiz += '/';
  return fichero.compare(0, raiz.size(), raiz) == 0;
}

DString Texto(int n, const char* defecto, const char* direccion) {
  DString t = Texto_Idioma("DirizAVE", n, defecto);
  if (direccion && *direccion) t << ": " << direccion;
  return t;
}
}  // namespace

void Enlaza_Crea_Frame_Web(TFnCrea_Frame_Web f) { crea_frame_web = f; }

void Enlaza_Lanza_Navegador(TFnLanza_Navegador f) { lanza_navegador = f; }

bool Lanza_Navegador(const char* direccion) {
  const char* d = direccion ? direccion : "";
  if ((lanza_navegador ? lanza_navegador : Lanza_Defecto)(d)) return true;
  DString t = Texto_Idioma("DirizAVE", 390, "No web browser could be started. Open this address in a web browser:");
  t << "\n\n" << d;
  RegistraComun(t.c_str(), true);
  MessageBox_Procesos_Lentos(t.c_str(), Texto_Idioma("DirizAVE", 391, "Web browser").c_str(), 48);
  return false;
}

// local stays empty unless the page is for the panel. The tests go from length and characters to
// web address and scheme, and only then to the disk.
TDestinoWeb Destino_Direccion_Web(const char* direccion, std::string& local, DString& error) {
  local.clear();
  error = "";
  const char* d = direccion ? direccion : "";
  const size_t largo = std::strlen(d);
  // Lengths from 1 to 4095 bytes pass, and the loop below refuses control characters before the
  // address reaches a browser, a file call or an error text.
  bool limpia = largo > 0 && largo < 4096;
  for (const char* p = d; *p && limpia; p++)
    if ((unsigned char)*p < 0x20 || *p == 0x7F) limpia = false;
  if (!limpia) {
    error = Texto(369, "Only pages of the program's own folders are shown", "");
    return destWebRechazada;
  }
  if (Empieza(d, "http://") || Empieza(d, "https://")) {
    const char* host = std::strstr(d, "//") + 2;
    // A browser address: one word with a host.
    if (*host && *host != '/' && !std::strchr(d, ' ')) return destWebNavegador;
    error = Texto(369, "Only pages of the program's own folders are shown", d);
    return destWebRechazada;
  }
  std::string camino = d;
  if (Empieza(d, "file:")) {
    camino = d + 5;
    if (camino.compare(0, 11, "//localhost") == 0) camino.erase(0, 11);
    else if (camino.compare(0, 2, "//") == 0) camino.erase(0, 2);
    // A file URL writes its unusual characters as %XX.
    if (!Decodifica_Porcentajes(camino)) {
      error = Texto(368, "Page not found", d);
      return destWebRechazada;
    }
  } else if (Tiene_Esquema(d)) {
    error = Texto(369, "Only pages of the program's own folders are shown", d);
    return destWebRechazada;
  }
  std::string resto;
  // The query or fragment is no part of the file name: it is cut off for the disk checks and put
  // back at the end.
  const size_t q = camino.find_first_of("?#");
  if (q != std::string::npos) {
    resto = camino.substr(q);
    camino.erase(q);
  }
  if (camino.empty()) {
    error = Texto(368, "Page not found", d);
    return destWebRechazada;
  }
  // A relative page is one of the program folder's.
  if (camino[0] != '/') camino = std::string(TStringNomFitx::Ret_Path_Exe().c_str()) + "/" + camino;
  // From here on the resolved path is the one tested and also the one returned.
  const std::string real = Real(camino);
  struct stat st;
  // Only a regular file passes; a folder or a missing file gets the same text.
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = Texto(368, "Page not found", d);
    return destWebRechazada;
  }
  if (!Dentro_Navigator(real, TStringNomFitx::Ret_Path_Exe()) && !Dentro_Navigator(real, TStringNomFitx::Ret_Path_AppData())) {
    error = Texto(369, "Only pages of the program's own folders are shown", d);
    return destWebRechazada;
  }
  local = real + resto;
  return destWebPanel;
}

bool TCFrame_Web_Navigator::ParseVarnoScript(TStringNomFitx& url, TStringNomFitx& pagina, TVarnoScriptHtml& interprete,
                                             DString& error) {
  url.Set_dir_carac_linux();
  static const char kMacro[] = "$(VarnoxisData)";
  const size_t n = sizeof(kMacro) - 1;
  if (std::strncmp(url.c_str(), kMacro, n) != 0) return true;
  const DString carpeta = TStringNomFitx::Ret_Path_AppData();
  const std::string original = url.c_str();
  std::string resto = original.substr(n);
  std::string base = carpeta.c_str();
  // One slash must join the folder and the rest, whichever of the two brings it: /data/ with
  // /a.html gives /data/a.html, and so does /data with a.html.
  if (!base.empty() && base.back() == '/' && !resto.empty() && resto[0] == '/') resto.erase(0, 1);
  if (!base.empty() && base.back() != '/' && !resto.empty() && resto[0] != '/') base += '/';
  const size_t q = resto.find('?');
  const std::string fichero = base + resto.substr(0, q);
  // The file named, every link and ".." resolved, must lie inside the application-data
  // folder, whatever the address says.
  const std::string real = Real(fichero.substr(0, fichero.find('#')));
  struct stat st;
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = Texto(368, "Page not found", original.c_str());
    return false;
  }
  if (!Dentro_Navigator(real, carpeta)) {
    error = Texto(369, "Only pages of the program's own folders are shown", original.c_str());
    return false;
  }
  // Anything but a template only has the macro replaced, its query kept.
  if (!TStringNomFitx(fichero.c_str()).es_extension("hqvs")) {
    url = (base + resto).c_str();
    return true;
  }
  // The query's values go to the template as strings, never as script text.
  TParametrosScript parametros;
  if (q != std::string::npos && !Lee_Parametros_URL(resto.c_str() + q + 1, parametros, error)) return false;
  // The template is used by its resolved path, and the page takes the same folder and name:
  // /data/a.hqvs writes /data/a.html.
  TStringNomFitx plantilla(real.c_str());
  pagina = plantilla;
  pagina.Cambia_Ext("html");
  if (!interprete.Parse(plantilla, parametros, pagina, error)) return false;
  RegistraComun(
      (std::string("Start_Web_Navigator: url2=") + plantilla.c_str() + ". urltemp=" + pagina.c_str() + ".").c_str(),
      true);
  // The written page takes the template's place without the query, which has been used up as
  // parameters.
  url = pagina;
  return true;
}

// The second argument is not used. A refusal leaves the page shown as it was.
bool TCFrame_Web_Navigator::Init(const char* url, const char*) {
  std::string local;
  DString error;
  if (Destino_Direccion_Web(url, local, error) != destWebPanel) {
    RegistraComun(error.c_str(), true);
    return false;
  }
  pagina = local;
  if (Vista()) Vista()->Carga(local);
  ReLayout();
  return true;
}

bool TCFrame_Web_Navigator::Sigue_Enlace(const char* url) {
  const char* u = url ? url : "";
  if (*u == '#') return true;  // within the page
  std::string direccion = u;
  // A relative link is relative to the page shown.
  if (*u && *u != '/' && !Tiene_Esquema(u) && !pagina.empty()) {
    // The query goes first, since a slash inside it would be mistaken for the end of the folder.
    // From /d/a.html?x=1/2 the folder is /d/, and the link b.html becomes /d/b.html.
    std::string carpeta = pagina.substr(0, pagina.find_first_of("?#"));
    carpeta.erase(carpeta.rfind('/') + 1);
    direccion = carpeta + u;
  }
  std::string local;
  DString error;
  switch (Destino_Direccion_Web(direccion.c_str(), local, error)) {
    case destWebNavegador:
      // Lanza_Navegador tells the user of a failure itself, so its result is not needed.
      Lanza_Navegador(direccion.c_str());
      return false;
    case destWebPanel:
      pagina = local;
      if (Vista()) Vista()->Carga(local);
      return false;
    default:
      RegistraComun(error.c_str(), true);
      return false;
  }
}

void TCFrame_Web_Navigator::Construct() {
  if (vista || !Ventana() || !crea_frame_web) return;
  vista = crea_frame_web(Ventana(), this);
  // A page given to Init before the view existed is loaded now.
  if (vista && !pagina.empty()) vista->Carga(pagina);
  ReLayout();
}

void TCFrame_Web_Navigator::ReLayout() {
  wxPanel* panel = Ventana();
  if (!panel || !Vista() || !Vista()->Ventana()) return;
  Vista()->Ventana()->SetSize(panel->GetClientRect(), wxSIZE_AUTO);
}

bool TCFrame_Web_Navigator::CanClose() { return Config.vistas.Can_Close_Web_Frame; }

void TCFrame_Web_Navigator::GetTitle(DString& titulo) { titulo = Texto_Idioma("Menu", 211, "Web page"); }

void TCFrame_Web_Navigator::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = ancho_recomendado;
  alto = 350;
}
