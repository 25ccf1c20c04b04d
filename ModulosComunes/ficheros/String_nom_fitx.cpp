#include "ModulosComunes/ficheros/String_nom_fitx.h"

#include "ModulosComunes/ficheros/volumenes.h"
#include "ModulosComunes/tiempo/tiempo.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's folders; empty until start-up sets them.
DString dir_exe;
DString global_path_app_data;
DString dir_mydocs;
DString main_app_path;

const char kMacroApp[] = "$(VarnoxisApp)";
const char kEtiquetaDocs[] = "Docs";
const char kVolumes[] = "/Volumes";

int Ultima(const char* s, char c) {
  const char* p = std::strrchr(s, c);
  return p ? static_cast<int>(p - s) : -1;
}

int Primera(const char* s, char c) {
  const char* p = std::strchr(s, c);
  return p ? static_cast<int>(p - s) : -1;
}

int UltimoSeparador(const char* s) {
  int a = Ultima(s, '/');
  int b = Ultima(s, '\\');
  return a > b ? a : b;
}

DString Trozo(const char* s, int desde, int n) {
  DString r;
  if (n > 0) r.Anyade(s + desde, n);
  return r;
}

// Last character, 0 for an empty text (the read-only form, also on writable strings).
char Final(const CDString& s) { return s.Ultimo_Caracter(); }

// Names compare without regard to letter case.
int ComparaSinCaso(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : ""); }

bool EmpiezaSinCaso(const char* s, const char* prefijo, size_t n) { return strncasecmp(s, prefijo, n) == 0; }

// Replaces every occurrence of de (exact case), left to right, never searching inside the
// inserted text.
DString ReemplazaTodo(const char* s, const char* de, const char* a) {
  DString r;
  size_t n = std::strlen(de);
  const char* p = s;
  while (const char* q = std::strstr(p, de)) {
    r.Anyade(p, static_cast<int>(q - p));
    r << a;
    p = q + n;
  }
  r << p;
  return r;
}

// Folder part of a name for the file system: "/" for a name right under the root.
DString CarpetaReal(const char* s) {
  int l = Ultima(s, '/');
  if (l == 0) return DString("/");
  return Trozo(s, 0, l);
}

// Whether a symbolic link in the folder opened as dirfd leads to a file inside the tree whose
// real path is raiz.
bool EnlaceDentro(int dirfd, const char* nombre, const std::string& raiz) {
  std::string ruta = "/proc/self/fd/" + std::to_string(dirfd) + "/" + nombre;
  char* real = realpath(ruta.c_str(), nullptr);
  if (!real) return false;
  size_t n = raiz.size();
  bool dentro = std::strncmp(real, raiz.c_str(), n) == 0 && (raiz == "/" || real[n] == '/');
  std::free(real);
  return dentro;
}

// Total size of the files under a folder opened as dirfd. Symbolic links to folders are not
// followed, so a link loop cannot recurse forever; a link to a file counts only when the file
// lies inside the tree, so no bytes from outside are added.
int64_t TamanyoCarpeta(int dirfd, const std::string& raiz) {
  DIR* dir = fdopendir(dirfd);
  if (!dir) {
    close(dirfd);
    return 0;
  }
  int64_t total = 0;
  while (struct dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st;
    if (fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      int sub = openat(dirfd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) total += TamanyoCarpeta(sub, raiz);
    } else {
      if (S_ISLNK(st.st_mode) &&
          (!EnlaceDentro(dirfd, e->d_name, raiz) || fstatat(dirfd, e->d_name, &st, 0) != 0))
        continue;
      if (S_ISREG(st.st_mode)) total += st.st_size;
    }
  }
  closedir(dir);
  return total;
}

}  // namespace

// ---------------------------------------------------------------- parts of a name

DString TStringNomFitx::npath() const {
  const char* s = c_str();
  return Trozo(s, 0, Ultima(s, '/'));
}

TStringNomFitx TStringNomFitx::Obten_Carpeta() const {
  TStringNomFitx r(npath());
  if (r.strlen() > 0 && Final(r) != '/') r << "/";
  return r;
}

DString TStringNomFitx::nom_fitx_ext() const {
  const char* s = c_str();
  int k = UltimoSeparador(s);
  return DString(s + k + 1);
}

DString TStringNomFitx::nom_fitx_sinext() const {
  DString n = nom_fitx_ext();
  int d = Ultima(n, '.');
  if (d > 0) return Trozo(n, 0, d);
  return n;
}

DString TStringNomFitx::extension() const {
  DString n = nom_fitx_ext();
  int d = Ultima(n, '.');
  if (d < 0) return DString();
  return DString(n.c_str() + d + 1);
}

bool TStringNomFitx::es_extension(const char* ext) const {
  // As extension() finds it, without making the texts: asked on every file opened.
  const char* s = c_str();
  const char* n = s + UltimoSeparador(s) + 1;
  const char* d = std::strrchr(n, '.');
  return ComparaSinCaso(d ? d + 1 : "", ext) == 0;
}

DString TStringNomFitx::extension_intermedia() const {
  const char* s = c_str();
  int l = Ultima(s, '/');
  if (l <= 0) return DString();
  int d = l - 1;
  while (d >= 0 && s[d] != '.' && s[d] != '/') --d;
  if (d < 0 || s[d] == '/') return DString();
  return Trozo(s, d + 1, l - d - 1);
}

bool TStringNomFitx::es_extension_intermedia(const char* ext) const {
  return ComparaSinCaso(extension_intermedia(), ext) == 0;
}

DString TStringNomFitx::ExtensionInet() const {
  const char* s = c_str();
  int q = Primera(s, '?');
  if (q < 0) return extension();
  // The extension of the file named before the query, so a host's dots never count.
  return TStringNomFitx(Trozo(s, 0, q)).extension();
}

void TStringNomFitx::Separa_Path_Fitx(DString& folder, DString& name) const {
  DString f = npath();
  DString n = nom_fitx_ext();
  folder = f;
  name = n;
}

bool TStringNomFitx::Separa_Carpeta_Padre_y_Esta(DString& parent, DString& last) {
  int len = strlen();
  if (len == 0) return false;
  if (Final(*this) == '/') DString::operator=(Trozo(c_str(), 0, len - 1).c_str());
  const char* s = c_str();
  int l = Ultima(s, '/');
  // Up to and including the last "/": a name without folder has no parent text.
  DString p = Trozo(s, 0, l + 1);
  DString u = nom_fitx_ext();
  parent = p;
  last = u;
  return true;
}

TStringNomFitx TStringNomFitx::MainFile() const {
  // Without a "!": the folder part, as npath() gives it. Made in place (asked on every open).
  const char* s = c_str();
  int b = Primera(s, '!');
  if (b < 0) b = Ultima(s, '/');
  TStringNomFitx r;
  if (b > 0) r.Anyade(s, b);
  return r;
}

DString TStringNomFitx::SubFile() const {
  const char* s = c_str();
  int b = Primera(s, '!');
  if (b >= 0) {
    const char* barra = std::strchr(s + b, '/');
    if (barra) return DString(barra + 1);
  }
  return nom_fitx_ext();
}

DString TStringNomFitx::Obten_Unidad() const {
  // The volume is its mount point: two cards with one label stay apart.
  const char* s = c_str();
  if (std::strchr(s, '/')) return Volumen_De(s);
  return DString(s);
}

DString TStringNomFitx::Obten_Unidad_Typo() const {
  const char* s = c_str();
  if (s[0] != '/') return DString();
  const char* fin = std::strchr(s + 1, '/');
  if (!fin) return DString();
  return Trozo(s, 1, static_cast<int>(fin - s) - 1);
}

char TStringNomFitx::Obten_Unidad_c() const {
  DString f = npath();
  return f.strlen() > 0 ? f.c_str()[0] : 0;
}

bool TStringNomFitx::es_dir_raiz() const {
  const char* s = c_str();
  size_t n = std::strlen(kVolumes);
  if (std::strncmp(s, kVolumes, n) != 0) return false;
  const char* resto = s + n;
  if (*resto == 0) return true;
  if (*resto != '/') return false;
  ++resto;
  const char* barra = std::strchr(resto, '/');
  return !barra || (barra[1] == 0 && barra > resto);
}

bool TStringNomFitx::Path_Absoluto() const {
  const char* s = c_str();
  if (std::strlen(s) < 2) return false;
  if (s[1] == ':' || s[0] == '/') return true;
  return std::strchr(s, ':') != nullptr;
}

// ---------------------------------------------------------------- changes of a name

void TStringNomFitx::Set_Path_y_Fitx(const char* folder, const char* name) {
  DString r(folder);
  if (r.strlen() > 0 && Final(r) != '/') r << "/";
  r << name;
  DString::operator=(r.c_str());
}

void TStringNomFitx::Set_Path(const char* folder) {
  DString n = nom_fitx_ext();
  Set_Path_y_Fitx(folder, n);
}

void TStringNomFitx::Set_nom_fitx_ext(const char* name) {
  // The folder through its last "/", so a name right under the root keeps it.
  const char* s = c_str();
  DString r = Trozo(s, 0, Ultima(s, '/') + 1);
  r << name;
  DString::operator=(r.c_str());
}

void TStringNomFitx::Set_nom_fitx_sinext(const char* base) {
  DString n(base);
  n << "." << extension();
  Set_nom_fitx_ext(n);
}

void TStringNomFitx::StrcatNom(const char* text) {
  DString completo = nom_fitx_ext();
  DString n = nom_fitx_sinext();
  bool tieneExt = n.strlen() != completo.strlen();
  n << text;
  // A name without extension gets no stray final ".".
  if (tieneExt) n << "." << extension();
  Set_nom_fitx_ext(n);
}

void TStringNomFitx::Cambia_Ext(const char* ext) {
  const char* s = c_str();
  int d = Ultima(s, '.');
  DString r = d > Ultima(s, '/') ? Trozo(s, 0, d) : DString(s);
  if (ext && *ext) {
    if (*ext != '.') r << ".";
    r << ext;
  }
  DString::operator=(r.c_str());
}

void TStringNomFitx::Anyade_Ext_sinohay(const char* ext) {
  if (strlen() > 0 && Final(*this) == '.') {
    *this << ext;
  } else if (extension().strlen() == 0) {
    *this << "." << ext;
  }
}

void TStringNomFitx::Elimina_Ultima_Extension() {
  const char* s = c_str();
  int d = Ultima(s, '.');
  if (d > Ultima(s, '/')) DString::operator=(Trozo(s, 0, d).c_str());
}

void TStringNomFitx::Anyade_dir_sinotiene(const char* folder) {
  if (std::strchr(c_str(), '/')) return;
  DString n(c_str());
  Set_Path_y_Fitx(folder, n);
}

bool TStringNomFitx::Anyade_ConPathFitx(const TStringNomFitx& other) {
  DString r(c_str());
  if (Final(r) == '/') r = Trozo(r, 0, r.strlen() - 1).c_str();
  DString carpeta = other.npath();
  if (r.strlen() > 0 && carpeta.strlen() > 0 && carpeta.c_str()[0] != '/') r << "/";
  r << carpeta;
  DString n = other.nom_fitx_ext();
  Set_Path_y_Fitx(r, n);
  return true;
}

void TStringNomFitx::Set_Path_Volume(const char* vol) {
  // A mount point is taken as it stands; a bare volume name is looked up among the volumes.
  const char* v = vol ? vol : "";
  DString r(*v == '/' ? DString(v) : Volumen_Por_Nombre(v));
  while (r.strlen() > 1 && Final(r) == '/') r = Trozo(r.c_str(), 0, r.strlen() - 1).c_str();
  const char* viejo = c_str();
  while (*viejo == '/') viejo++;
  r << "/" << viejo;
  if (Final(r) != '/') r << "/";
  DString::operator=(r.c_str());
}

void TStringNomFitx::Separa_Parametros(DString& params) {
  const char* s = c_str();
  bool comillas = false;
  for (int i = 0; s[i]; ++i) {
    if (s[i] == '"') {
      comillas = !comillas;
    } else if (s[i] == ' ' && !comillas && i > 0) {
      params = s + i + 1;
      DString::operator=(Trozo(s, 0, i).c_str());
      return;
    }
  }
}

TStringNomFitx& TStringNomFitx::cd(const char* path, bool keepName) {
  if (!path || !*path) return *this;
  TStringNomFitx p(path);
  p.Set_dir_carac_linux();

  if (p.Path_Absoluto()) {
    if (keepName) {
      DString n = nom_fitx_ext();
      Set_Path_y_Fitx(p, n);
    } else {
      DString::operator=(p.c_str());
    }
    return *this;
  }

  const char* ps = p.c_str();
  if (std::strchr(ps, '/')) {
    const char* inicio = ps;
    while (*inicio) {
      const char* fin = std::strchr(inicio, '/');
      int n = fin ? static_cast<int>(fin - inicio) : static_cast<int>(std::strlen(inicio));
      if (n > 0) cd(Trozo(inicio, 0, n), keepName);
      inicio += n;
      if (*inicio) ++inicio;
    }
    return *this;
  }

  if (std::strcmp(ps, ".") == 0) return *this;

  // One component. A folder right under the root keeps its "/" so it is never lost.
  DString carpeta;
  DString nombre;
  if (keepName) {
    carpeta = CarpetaReal(c_str()).c_str();
    nombre = nom_fitx_ext().c_str();
  } else {
    carpeta = c_str();
  }

  if (std::strcmp(ps, "..") == 0) {
    int len = carpeta.strlen();
    if (len > 0 && Final(carpeta) == '/') carpeta = Trozo(carpeta, 0, len - 1).c_str();
    int l = Ultima(carpeta, '/');
    if (l < 0) return *this;
    carpeta = l == 0 ? "/" : Trozo(carpeta, 0, l).c_str();
  } else {
    if (carpeta.strlen() > 0 && Final(carpeta) != '/') carpeta << "/";
    carpeta << ps;
  }
  Set_Path_y_Fitx(carpeta, nombre);
  return *this;
}

bool TStringNomFitx::Resta_Path(const char* folder) {
  // An empty folder is no folder: nothing lies inside it.
  if (!folder || !*folder) return false;
  TStringNomFitx f(folder);
  if (Final(f) != '/') f << "/";
  int n = 0;
  if (!f.Es_Archivo_Hijo(c_str(), n)) return false;
  DString::operator=(DString(c_str() + n + 1).c_str());
  return true;
}

void TStringNomFitx::Quita_Path_ifposible(const TStringNomFitx& base) {
  if (!Path_Absoluto() || !base.Path_Absoluto()) return;
  DString mia = npath();
  DString suya = base.npath();
  if (std::strcmp(mia, suya) == 0) {
    DString n = nom_fitx_ext();
    DString::operator=(n.c_str());
    return;
  }
  int n = suya.strlen();
  // Only a whole folder of the base: /a/b must not cut /a/bc/x.
  if (n < mia.strlen() && std::strncmp(mia, suya, n) == 0 && mia.c_str()[n] == '/')
    DString::operator=(DString(c_str() + n + 1).c_str());
}

void TStringNomFitx::Set_Path_del_Fitx(const TStringNomFitx& other) {
  if (Path_Absoluto()) return;
  DString r = npath();
  DString n = nom_fitx_ext();
  const char* o = other.c_str();
  // The other name's folder through its last "/"; a bare file name has none.
  DString nuevo = Trozo(o, 0, Ultima(o, '/') + 1);
  nuevo << n;
  DString::operator=(nuevo.c_str());
  if (r.strlen() > 0) cd(r, true);
}

bool TStringNomFitx::ExpandePathMyDocs(bool) {
  if (dir_mydocs.strlen() == 0) return false;
  const char* s = c_str();
  size_t n = std::strlen(kEtiquetaDocs);
  // The label is a whole first component: "Docs2/x" is not in the documents folder.
  if (!EmpiezaSinCaso(s, kEtiquetaDocs, n) || (s[n] && s[n] != '/' && s[n] != '\\')) return false;
  DString r(dir_mydocs.c_str());
  r << s + n;
  DString::operator=(r.c_str());
  return true;
}

bool TStringNomFitx::ReducePathMyDocs(bool) {
  size_t n = static_cast<size_t>(dir_mydocs.strlen());
  if (n == 0) return false;
  const char* s = c_str();
  if (!EmpiezaSinCaso(s, dir_mydocs, n)) return false;
  if (s[n] && s[n] != '/' && s[n] != '\\' && Final(dir_mydocs) != '/') return false;
  DString r(kEtiquetaDocs);
  if (Final(dir_mydocs) == '/') r << "/";
  r << s + n;
  DString::operator=(r.c_str());
  return true;
}

void TStringNomFitx::DescodificaNomFitx() {
  if (main_app_path.strlen() == 0) return;
  DString r = ReemplazaTodo(c_str(), kMacroApp, main_app_path);
  DString::operator=(r.c_str());
}

void TStringNomFitx::CodificaNomFitx() {
  if (main_app_path.strlen() == 0) return;
  DString r = ReemplazaTodo(c_str(), main_app_path, kMacroApp);
  DString::operator=(r.c_str());
}

void TStringNomFitx::Set_dir_carac_linux() { Arregla_dir_carac(); }

void TStringNomFitx::Set_dir_carac_win() { Sustituye('/', '\\'); }

// ---------------------------------------------------------------- comparison and matching

bool TStringNomFitx::operator==(const TStringNomFitx& o) const { return ComparaSinCaso(c_str(), o.c_str()) == 0; }

bool TStringNomFitx::operator<(const TStringNomFitx& o) const { return ComparaSinCaso(c_str(), o.c_str()) < 0; }

bool TStringNomFitx::Igual_A(const TStringNomFitx& o, bool exact) const {
  if (exact) return *this == o;
  TStringNomFitx a(*this);
  TStringNomFitx b(o);
  if (a.strlen() > 0 && Final(a) != '/') a << "/";
  if (b.strlen() > 0 && Final(b) != '/') b << "/";
  return a == b;
}

bool TStringNomFitx::Es_Archivo_Hijo(const char* path, int& length) const {
  length = strlen();
  if (length > 0 && Final(*this) == '/') --length;
  if (strlen() == 0 || !path) return false;
  if (static_cast<int>(std::strlen(path)) <= length) return false;
  return EmpiezaSinCaso(path, c_str(), static_cast<size_t>(length)) && path[length] == '/';
}

bool TStringNomFitx::Verifica_Pertenencia_Windcards(const char* pattern, const char* name) {
  auto separa = [](const char* s, DString& base, DString& ext) {
    int d = Ultima(s, '.');
    base = d > 0 ? Trozo(s, 0, d).c_str() : s;
    ext = d >= 0 ? s + d + 1 : "";
  };
  DString pb, pe, nb, ne;
  separa(pattern ? pattern : "", pb, pe);
  separa(name ? name : "", nb, ne);
  return Verifica_Pertenencia_Windcards_2(pb, nb) && Verifica_Pertenencia_Windcards_2(pe, ne);
}

bool TStringNomFitx::Verifica_Pertenencia_Windcards_2(const char* pattern, const char* text) {
  if (!pattern) pattern = "";
  if (!text) text = "";
  const char* estrella = std::strchr(pattern, '*');
  if (!estrella) return ComparaSinCaso(pattern, text) == 0;
  if (std::strcmp(pattern, "*") == 0) return true;
  size_t pl = static_cast<size_t>(estrella - pattern);
  const char* sufijo = estrella + 1;  // a further "*" is taken literally
  size_t sl = std::strlen(sufijo);
  size_t tl = std::strlen(text);
  if (tl < pl || !EmpiezaSinCaso(text, pattern, pl)) return false;
  if (tl < pl + sl || !EmpiezaSinCaso(text + tl - sl, sufijo, sl)) return false;
  // "*" never spans folders.
  return std::strpbrk(text + pl, "/\\") == nullptr;
}

// ---------------------------------------------------------------- file-system queries

bool TStringNomFitx::Verifica_Existencia_Carpeta(bool ofName) const {
  DString carpeta = ofName ? CarpetaReal(c_str()) : DString(c_str());
  if (carpeta.strlen() == 0) return false;
  struct stat st;
  return stat(carpeta, &st) == 0 && S_ISDIR(st.st_mode);
}

bool TStringNomFitx::Obten_Fecha(TTemps& t) const {
  struct stat st;
  if (stat(c_str(), &st) != 0) return false;
  t.Lee_time_t(st.st_mtime);
  return true;
}

int64_t TStringNomFitx::Tamanyo_Directorio(const char* folder) {
  if (!folder || !*folder) return 0;
  char* raiz = realpath(folder, nullptr);
  if (!raiz) return 0;
  std::string r(raiz);
  std::free(raiz);
  int fd = open(r.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  return TamanyoCarpeta(fd, r);
}

// ---------------------------------------------------------------- program folders

void TStringNomFitx::Set_this_Path_Exe(const char* path) {
  DString f = TStringNomFitx(path).npath();
  dir_exe = f.c_str();
}

void TStringNomFitx::Set_this_Path_de_AppData(const char* path) { global_path_app_data = path; }

void TStringNomFitx::Set_this_Path_MyDocuments(const char* path) { dir_mydocs = path; }

void TStringNomFitx::Set_this_Path_Main_App(const char* path) { main_app_path = path; }

DString TStringNomFitx::Ret_Path_Exe() { return DString(dir_exe.c_str()); }

DString TStringNomFitx::Ret_Path_AppData() { return DString(global_path_app_data.c_str()); }

bool TStringNomFitx::GetMyDocsPath(DString& path, DString& label) {
  if (dir_mydocs.strlen() == 0) return false;
  path = dir_mydocs.c_str();
  label = kEtiquetaDocs;
  return true;
}

void TStringNomFitx::DeleteGlobals() {
  dir_exe.Deletea();
  global_path_app_data.Deletea();
  dir_mydocs.Deletea();
  main_app_path.Deletea();
}

bool TStringNomFitx::Set_Path_Exe() {
  if (dir_exe.strlen() == 0) return false;
  Set_Path(dir_exe);
  return true;
}

bool TStringNomFitx::Set_Path_ExeF() {
  Set_Path(dir_exe);
  return true;
}

bool TStringNomFitx::Set_Path_AppData() {
  if (global_path_app_data.strlen() == 0) return Set_Path_Exe();
  Set_Path(global_path_app_data);
  return true;
}

namespace {

std::string Plantilla_Temporal() {
  const char* base = std::getenv("TMPDIR");
  std::string t = base && *base ? base : "/tmp";
  if (t.back() != '/') t += '/';
  return t + "varnoxis_XXXXXX";
}

}  // namespace

bool TStringNomFitx::SetTempPath() {
  std::string t = Plantilla_Temporal();
  if (!mkdtemp(&t[0])) return false;
  *this = (t + "/").c_str();
  return true;
}

bool TStringNomFitx::SetTempFile() {
  std::string t = Plantilla_Temporal();
  const int fd = mkstemp(&t[0]);
  if (fd < 0) return false;
  ::close(fd);
  *this = t.c_str();
  return true;
}

bool TStringNomFitx::Set_Path_Temp() {
  bool ok = Set_Path_Exe();
  cd("temp", true);
  return ok;
}
