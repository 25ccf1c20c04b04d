// The icon cache: images by file name, symbols by bare name through the index of the
// symbols folder, compiled ".cbmp" packs and the icon lists of the symbol combo boxes.
#include "MotorVarno/balizas/cache_bmp.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/skins_land_air.h"

// The single cache that the Enlaza functions below bind to. Callers receive pointers to images
// held inside it, so they must not delete them nor keep them across Vacia().
TCacheBMP CacheBMP;

void Enlaza_Iconos_Skin_Cache() {
  Enlaza_Iconos_Skin([](const char* ruta) { return CacheBMP.Carga_DIB_nomfitx(ruta, false); });
}

void Enlaza_Iconos_Campos_Cache() {
  Enlaza_Icono_Campo([](const char* ruta) { return CacheBMP.Carga_DIB_nomfitx(ruta, false); });
}

// Attachments want the file's path and not the image, so the symbol is loaded through the search
// and the name stored in the image is returned.
void Enlaza_Iconos_Adjuntos_Cache() {
  Enlaza_Iconos_Adjuntos([](const char* nombre, TStringNomFitx& encontrado) {
    TDibIGyMask* d = CacheBMP.Carga_DIB_searching(nombre);
    if (!d) return false;
    encontrado = d->nom_fitx;
    return true;
  });
}

namespace {

const char* const kSeparador = "--------------";
const char* const kErrorAbrirZip = "Error opening zip file";
const char* const kErrorTamanyos = "Error: Not all images are same size and bpp";
const char* const kErrorCrearCbmp = "Error creating cbmp file";

// Keys compare as the file names of the system do: ASCII letters without case.
std::string ClaveMay(const char* s) {
  // Null becomes the empty key. "Icons/Flag" and "ICONS/FLAG" give the same key, while bytes
  // outside a to z, such as accented letters, stay as they are.
  std::string r(s ? s : "");
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return r;
}

DString Minusculas(const DString& s) {
  DString r(s);
  r.A_Minusculas(true);
  return r;
}

// Cache keys carry no extension, so "flag.png" and "flag.bmp" in one folder share an entry and the
// first one loaded is the one served.
TStringNomFitx SinExtension(const TStringNomFitx& n) {
  TStringNomFitx r(n);
  r.Cambia_Ext("");
  return r;
}

// stat follows links, so a link to a regular file also counts.
bool EsRegular(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool EsCarpeta(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool EsImagenIcono(const TStringNomFitx& n) { return n.es_extension("png") || n.es_extension("bmp"); }

// A member or entry that is an icon of the pack itself: a png or bmp, not in a sub-folder.
bool EsMiembroIcono(const DString& m) {
  return !std::strchr(m.c_str(), '/') && !std::strchr(m.c_str(), '\\') && EsImagenIcono(TStringNomFitx(m));
}

// The name as it lies on disk: each missing component is matched ignoring case against the
// entries of its folder (symbols copied from other systems differ in case). False when
// some component has no match.
bool ResuelveMayusculas(TStringNomFitx& nombre, int profundidad = 0) {
  struct stat st;
  // A name that exists exactly as given is kept, so the search ignoring case runs only when
  // needed.
  if (::stat(nombre.c_str(), &st) == 0) return true;
  if (profundidad > 64) return false;
  DString carpeta = nombre.npath();
  DString ultimo = nombre.nom_fitx_ext();
  if (carpeta.strlen() == 0 || ultimo.strlen() == 0) return false;
  TStringNomFitx padre(carpeta);
  // The parent is put right first, by recursion up to a folder that exists. For
  // "/a/Symbols/Flag.PNG" with "/a/symbols/flag.png" on disk, the parent becomes "/a/symbols" and
  // then "Flag.PNG" is matched there. The parent is a copy, so on failure the caller's name is
  // unchanged.
  if (!ResuelveMayusculas(padre, profundidad + 1) || !EsCarpeta(padre.c_str())) return false;
  DIR* d = ::opendir(padre.c_str());
  if (!d) return false;
  bool hallado = false;
  while (dirent* e = ::readdir(d)) {
    if (strcasecmp(e->d_name, ultimo.c_str()) == 0) {
      nombre.Set_Path_y_Fitx(padre.c_str(), e->d_name);
      hallado = true;
      break;
    }
  }
  ::closedir(d);
  return hallado;
}

// An archive file (not a folder named like one).
bool EsArchivoZip(const TStringNomFitx& n) {
  if (!n.es_extension("zip")) return false;
  // The name is resolved on a copy; a caller that needs the real path has to call
  // ResuelveMayusculas itself.
  TStringNomFitx r(n);
  return ResuelveMayusculas(r) && EsRegular(r.c_str());
}

// The ".cbmp" text: "1|N|W|H|name|name|...". False unless it has more than three fields and
// version 1.
bool PartesTextoCbmp(DString& texto, TPalabrasStr& p) {
  // Splitting "1|2|16|16|flag|house|" puts the version in field 0, the count, width and height in
  // 1 to 3 and the names from 4 on. The test for more than three fields lets callers read the
  // width and height without checking again.
  if (texto.strlen() == 0) return false;
  p.Lee(texto, "|", -1, true);
  return p.Numero() > 3 && std::strcmp(p[0], "1") == 0;
}

// Reads a ".cbmp" pack whole: image and text.
bool LeePackCbmp(const TStringNomFitx& nombre, TDibIG& pack, DString& texto) {
  if (!EsRegular(nombre.c_str())) return false;
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfBinario)) return false;
  DString error;
  bool ok = pack.Lee_CBMP(f, error, &texto);
  f.CierraEx(true, nullptr);
  return ok;
}

// Members of a pack (archive, or a folder named like one).
bool MiembrosPack(const TStringNomFitx& pack, Vector<DString>& miembros) {
  TStringNomFitx real(pack);
  // The result can be ignored: a name without a match stays as it was and fails the folder and
  // file tests below.
  ResuelveMayusculas(real);
  if (EsCarpeta(real.c_str())) {
    DIR* d = ::opendir(real.c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d)) {
      // Leaves out "." and ".." as well as hidden files.
      if (e->d_name[0] == '.') continue;
      TStringNomFitx f;
      f.Set_Path_y_Fitx(real.c_str(), e->d_name);
      if (EsRegular(f.c_str())) miembros.Anyade(DString(e->d_name));
    }
    ::closedir(d);
    return miembros.Numero() > 0;
  }
  return EsRegular(real.c_str()) && GetListaZipZ(real, miembros);
}

// A symbol name as data files give it: a bare name.
bool EsNombreDesnudo(const char* s) {
  // Without separators or "..", a name joined to the symbols folder cannot lead out of it.
  return s && *s && !std::strchr(s, '/') && !std::strchr(s, '\\') && !std::strstr(s, "..");
}

}  // namespace

TCacheBMP::TCacheBMP() = default;
TCacheBMP::~TCacheBMP() = default;

void TCacheBMP::Vacia() {
  // The maps hold positions in the two vectors, and the last result and the marks hold pointers to
  // cached images, so all of them must be cleared together under one lock. The index is rebuilt at
  // the next search.
  TCriticalSectionQRBEntra l(seccion);
  Elementos.Vacia(true);
  Indice.Vacia(true);
  por_clave.clear();
  por_nombre.clear();
  IndiceCreado = 0;
  UltimoBuscado = DString();
  UltimoEncontrado = nullptr;
  marca_shortcut = marca_tunnel = marca_punt_track = nullptr;
  marca_over_punto = marca_sel_punto = marca_over_baliza = marca_sel_baliza = nullptr;
}

TStringNomFitx TCacheBMP::Carpeta_Simbolos() {
  TStringNomFitx s(TStringNomFitx::Ret_Path_Exe());
  if (s.strlen() && s.c_str()[s.strlen() - 1] != '/') s << "/";
  s << "symbols";
  return s;
}

// Only the file name part counts, and its extension is replaced: "other/land.cbmp" gives
// "land.zip" in the symbols folder.
TStringNomFitx TCacheBMP::GetFitxZipSymbols(const char* nombre) {
  TStringNomFitx f(nombre);
  f.Cambia_Ext("zip");
  TStringNomFitx r;
  r.Set_Path_y_Fitx(Carpeta_Simbolos().c_str(), f.nom_fitx_ext().c_str());
  return r;
}

// Expects the key without extension and the lock already held by the caller.
TDibIGyMask* TCacheBMP::BuscaCache(const TStringNomFitx& clave) {
  auto it = por_clave.find(ClaveMay(clave.c_str()));
  return it == por_clave.end() ? nullptr : &Elementos[it->second].Dib;
}

TDibIGyMask* TCacheBMP::Anyade_Elemento(TElemDibCache* e) {
  // The position is taken before the insertion, so it is that of the new element. It stays valid
  // because elements are never removed one by one, only all together in Vacia(). The cache takes
  // over e.
  int i = Elementos.Numero();
  Elementos.Anyade(*e);
  por_clave.emplace(ClaveMay(e->NomFitx.c_str()), i);
  return &e->Dib;
}

TDibIGyMask* TCacheBMP::Carga_DIB_nomfitx(const TStringNomFitx& nombre, bool solo_cache) {
  if (nombre.strlen() == 0) return nullptr;
  // The lock is taken in the public methods; CargaFichero works under it and calls itself without
  // locking again.
  TCriticalSectionQRBEntra l(seccion);
  return CargaFichero(nombre, solo_cache);
}

// Looks in the cache, then on disk. With solo_cache a miss returns null without touching the disk.
// The caller must hold the lock.
TDibIGyMask* TCacheBMP::CargaFichero(const TStringNomFitx& nombre, bool solo_cache) {
  TStringNomFitx clave = SinExtension(nombre);
  if (TDibIGyMask* d = BuscaCache(clave)) return d;
  if (solo_cache) return nullptr;
  // Tries png and then bmp. The inner call has an extension, so the recursion goes one level deep.
  if (nombre.extension().strlen() == 0) {
    for (const char* ext : {"png", "bmp"}) {
      TStringNomFitx n(nombre);
      n.Cambia_Ext(ext);
      if (TDibIGyMask* d = CargaFichero(n, false)) return d;
    }
    return nullptr;
  }
  // Only regular files are read (a name may point at a device or a folder), either on disk
  // or as members of a zip archive standing as a folder.
  TStringNomFitx real(nombre);
  // For "symbols/land.zip/flag.png" the folder part is an archive, so only the archive's path is
  // matched to the disk and the member name is kept as asked. When land.zip is a real folder, the
  // ordinary branch below resolves the whole path.
  TStringNomFitx carpeta(nombre.npath());
  if (EsArchivoZip(carpeta)) {
    ResuelveMayusculas(carpeta);
    real.Set_Path_y_Fitx(carpeta.c_str(), nombre.nom_fitx_ext().c_str());
  } else if (!ResuelveMayusculas(real) || !EsRegular(real.c_str())) {
    return nullptr;
  }
  StrError = "";
  TElemDibCache* e = new TElemDibCache;
  // A failed load is not remembered, so the next request for the same name tries again.
  if (!e->Dib.Lee(real.c_str(), StrError)) {
    delete e;
    return nullptr;
  }
  // The key comes from the name as requested, not as found on disk, so that the same request hits
  // the cache next time.
  e->NomFitx = clave;
  e->NomCorto = nombre.nom_fitx_sinext();
  return Anyade_Elemento(e);
}

TDibIGyMask* TCacheBMP::Carga_DIB_TDibIG(const TStringNomFitx& nombre, const TDibIGyMask& imagen) {
  TCriticalSectionQRBEntra l(seccion);
  if (TDibIGyMask* d = BuscaCache(SinExtension(nombre))) return d;
  TElemDibCache* e = new TElemDibCache;
  e->Dib = imagen;
  e->NomFitx = nombre;
  e->NomCorto = nombre.nom_fitx_sinext();
  return Anyade_Elemento(e);
}

TDibIGyMask* TCacheBMP::Carga_DIB_dezip(const char* pack, const char* nombre) {
  // Both parts must be bare names, because they are joined into a path below the symbols folder.
  if (!EsNombreDesnudo(pack) || !EsNombreDesnudo(nombre)) return nullptr;
  TStringNomFitx n;
  n.Set_Path_y_Fitx(Carpeta_Simbolos().c_str(), pack);
  n << "/" << nombre;
  TCriticalSectionQRBEntra l(seccion);
  return CargaFichero(n, false);
}

// ------------------------------------------------------------------------------ symbol index

void TCacheBMP::Anyade_Index(const DString& nombre, const DString& contenedor) {
  TIndexBMP* e = new TIndexBMP;
  e->Nombre = Minusculas(nombre);
  e->Contenedor = contenedor;
  // Stores the position the entry is about to take, so it has to run before Anyade. A name found
  // in several packs gets a list of positions, in the order the packs were indexed.
  por_nombre[e->Nombre.c_str()].push_back(Indice.Numero());
  Indice.Anyade(*e);
}

void TCacheBMP::Anyade_Zip_Index(const TStringNomFitx& pack) {
  DString contenedor = Minusculas(pack.nom_fitx_ext());
  if (pack.es_extension("cbmp")) {
    TDibIG imagen;
    DString texto;
    if (!LeePackCbmp(pack, imagen, texto)) return;
    TPalabrasStr p;
    if (!PartesTextoCbmp(texto, p)) return;
    // Names start at field 4; empty fields, such as one after the closing "|", are skipped.
    for (int i = 4; i < p.Numero(); i++)
      if (p[i][0]) Anyade_Index(DString(p[i]), contenedor);
    return;
  }
  TStringNomFitx cbmp(pack);
  cbmp.Cambia_Ext("cbmp");
  // A compiled pack beside the archive is indexed on its own, so the archive is left out to avoid
  // listing its icons twice.
  if (ResuelveMayusculas(cbmp) && EsRegular(cbmp.c_str())) return;
  Vector<DString> miembros{50, 50};
  if (!EsRegular(pack.c_str()) || !GetListaZipZ(pack, miembros)) return;
  // Only the icons: a pack also holds its "index.csv" and may hold notes.
  for (int i = 0; i < miembros.Numero(); i++)
    if (EsMiembroIcono(miembros[i])) Anyade_Index(TStringNomFitx(miembros[i]).nom_fitx_sinext(), contenedor);
}

// The caller must hold the lock. Only packs directly in the symbols folder are indexed: archives,
// compiled packs and folders whose name ends in ".zip".
void TCacheBMP::Crea_Index() {
  Indice.Vacia(true);
  por_nombre.clear();
  TStringNomFitx carpeta = Carpeta_Simbolos();
  DIR* d = ::opendir(carpeta.c_str());
  if (d) {
    // Directory order varies between file systems: entries go in name order.
    Vector<DString> entradas{50, 50};
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') entradas.Anyade(DString(e->d_name));
    ::closedir(d);
    int n = entradas.Numero();
    // A selection sort by byte value, so capitals come first: "Land.zip" goes before "air.zip".
    // This order decides which pack wins when a symbol is in several and none is preferred.
    for (int i = 0; i < n; i++) {
      int menor = i;
      for (int j = i + 1; j < n; j++)
        if (std::strcmp(entradas[j].c_str(), entradas[menor].c_str()) < 0) menor = j;
      if (menor != i) std::swap(entradas[i], entradas[menor]);
    }
    for (int i = 0; i < n; i++) {
      TStringNomFitx f;
      f.Set_Path_y_Fitx(carpeta.c_str(), entradas[i].c_str());
      // A folder named like an archive must be caught first, since Anyade_Zip_Index accepts only
      // regular files.
      if (f.es_extension("zip") && EsCarpeta(f.c_str())) {
        DString contenedor = Minusculas(f.nom_fitx_ext());
        Vector<DString> miembros{50, 50};
        MiembrosPack(f, miembros);
        for (int k = 0; k < miembros.Numero(); k++)
          if (EsMiembroIcono(miembros[k])) Anyade_Index(TStringNomFitx(miembros[k]).nom_fitx_sinext(), contenedor);
      } else if (f.es_extension("zip") || f.es_extension("cbmp")) {
        Anyade_Zip_Index(f);
      }
    }
  }
  // Set even if the folder could not be opened, so a missing folder is not tried at each search;
  // Vacia() clears it.
  IndiceCreado = 1;
}

TDibIGyMask* TCacheBMP::Carga_DIB_searching(const char* nombre) {
  return Carga_DIB_searching(TStringNomFitx(nombre ? nombre : ""));
}

// Finds a symbol by bare name through the index, or by absolute path inside the symbols folder.
// The extension does not count in the index search.
TDibIGyMask* TCacheBMP::Carga_DIB_searching(const TStringNomFitx& nombre) {
  if (nombre.strlen() == 0 || std::strstr(nombre.c_str(), "..")) return nullptr;
  TCriticalSectionQRBEntra l(seccion);
  const char* s = nombre.c_str();
  if (s[0] == '/') {
    // An absolute path counts only inside the symbols folder.
    int largo = 0;
    // A path within the folder is tried directly; if nothing loads, the search goes on with its
    // file name alone.
    if (!Carpeta_Simbolos().Es_Archivo_Hijo(s, largo)) return nullptr;
    if (TDibIGyMask* d = CargaFichero(nombre, false)) return d;
  } else if (!EsNombreDesnudo(s)) {
    return nullptr;
  }
  // Remembers only the last search, misses included, so drawing many points with one symbol does
  // not repeat the lookup.
  if (UltimoBuscado.strlen() && UltimoBuscado.Strcmp(s) == 0) return UltimoEncontrado;
  UltimoBuscado = nombre;
  UltimoEncontrado = nullptr;
  if (!IndiceCreado) Crea_Index();
  Busquedas_Indice++;
  DString buscado = Minusculas(nombre.nom_fitx_sinext());
  DString preferido = Minusculas(GetFitxZipSymbols(Config.directorios.IconosBalizas_Combo_2.c_str()).nom_fitx_ext());
  auto it = por_nombre.find(buscado.c_str());
  if (it == por_nombre.end()) return nullptr;
  // The first pack in index order is the fallback; the loop replaces it if the pack chosen in the
  // settings also has the symbol.
  int elegido = it->second.front();
  for (int i : it->second)
    if (Indice[i].Contenedor == preferido) {
      elegido = i;
      break;
    }
  TStringNomFitx n;
  n.Set_Path_y_Fitx(Carpeta_Simbolos().c_str(), Indice[elegido].Contenedor.c_str());
  // The index keeps names without extension, so CargaFichero tries png and bmp in turn.
  n << "/" << Indice[elegido].Nombre;
  UltimoEncontrado = CargaFichero(n, false);
  return UltimoEncontrado;
}

// ------------------------------------------------------------------------------ compiled packs

bool TCacheBMP::CompilaZIP(TStringNomFitx& zip, DString& error) {
  // Joins the icons of a pack into one tall image, one below the other, with their names in the
  // text. Icon i takes rows i*h to i*h+h-1: three icons 16 high make 48 rows, and the third takes
  // rows 32 to 47. CargaTodoZip relies on this layout and on the names being in the same order.
  Vector<DString> todos{50, 50}, miembros{50, 50};
  if (!MiembrosPack(zip, todos)) {
    error = kErrorAbrirZip;
    return false;
  }
  for (int i = 0; i < todos.Numero(); i++)
    if (EsMiembroIcono(todos[i])) miembros.Anyade(todos[i]);
  int n = miembros.Numero();
  if (n == 0) {
    error = kErrorAbrirZip;
    return false;
  }
  auto ruta = [&](int i) {
    TStringNomFitx r(zip);
    r << "/" << miembros[i];
    return r;
  };
  int w, h, bits;
  {
    // The first icon sets the width, height and depth that the others must match.
    TDibIGformat primero;
    if (!primero.Lee(ruta(0).c_str(), error, nullptr, nullptr)) return false;
    w = primero.Width();
    h = primero.AbsHeight();
    bits = primero.Bits_Per_Pixel();
  }
  // Limits the joined image to 262144 rows, which is 16384 icons of height 16. The product is
  // taken in 64 bits so that it cannot overflow before the comparison.
  if (w <= 0 || h <= 0 || (int64_t)h * n > (1 << 18)) {
    error = kErrorTamanyos;
    return false;
  }
  TDibIG pack;
  // A negative height means rows stored from the top down, which lets icon i begin at row i*h. 565
  // is the pixel layout: 5 bits of red, 6 of green, 5 of blue.
  if (!pack.Crea(w, -h * n, 16, 565, nullptr, false)) {
    error = kErrorTamanyos;
    return false;
  }
  if (bits == 32) pack.CreaAlphaBuffer();
  DString texto;
  texto << "1|" << n << "|" << w << "|" << h << "|";
  const int fila = pack.LineSizeBytes();
  // A pixel takes two bytes and its transparency one, so a row of the transparency plane is half
  // as long: 16 pixels make 32 bytes of colour and 16 of transparency.
  const int fila_alpha = fila / 2;
  for (int i = 0; i < n; i++) {
    TDibIGformat icono;
    if (!icono.Lee(ruta(i).c_str(), error, nullptr, nullptr)) return false;
    // Compared before the conversion, which changes the depth of the icon.
    if (icono.Width() != w || icono.AbsHeight() != h || icono.Bits_Per_Pixel() != bits) {
      error = kErrorTamanyos;
      return false;
    }
    // Rows top-down before the depth changes: the transparency plane is made in that order.
    icono.SetYDirection(false);
    if (bits == 32)
      icono.ConvertDIB_16xAlpha(true);
    else
      icono.ConvertDIB_Bits(16, 565);
    // The copy below moves raw rows, so depth, pixel layout and row direction must be exactly
    // those of the pack.
    if (icono.Bits_Per_Pixel() != 16 || icono.GetPixelFormat() != 565 || icono.Height() > 0) {
      error = kErrorTamanyos;
      return false;
    }
    for (int y = 0; y < h; y++) {
      int64_t destino = (int64_t)(i * h + y);
      std::memcpy(pack.GetBits() + destino * fila, icono.GetBits() + (int64_t)y * icono.LineSizeBytes(), fila);
      if (pack.alphas) {
        uint8_t* a = pack.alphas + destino * fila_alpha;
        if (icono.alphas)
          std::memcpy(a, icono.alphas + (int64_t)y * fila_alpha, fila_alpha);
        else
          std::memset(a, 0, fila_alpha);
      }
    }
    texto << TStringNomFitx(miembros[i]).nom_fitx_sinext() << "|";
  }
  TStringNomFitx cbmp(zip);
  cbmp.Cambia_Ext("cbmp");
  TFicheroQRB f;
  // Written beside and moved into place: a failed compile keeps the previous pack.
  if (!f.Abre(cbmp, mfEscritura | mfBinario | mfTemporal)) {
    error = kErrorCrearCbmp;
    return false;
  }
  bool ok = pack.Guarda_CBMP(f, error, &texto);
  // Closing receives the result of the write, so the new file replaces the old one only if all
  // went well. After a failed write no error is requested from the close, which keeps the first
  // message.
  if (!f.CierraEx(ok, ok ? &error : nullptr)) ok = false;
  return ok;
}

// Fills the cache with a whole compiled pack in one read, so later requests find each icon without
// opening files. If there is no compiled pack, or it does not fit its header, it returns without a
// message and icons load one by one when asked for.
void TCacheBMP::CargaTodoZip(const char* pack) {
  if (!pack || !*pack) return;
  TStringNomFitx cbmp(pack);
  cbmp.Cambia_Ext("cbmp");
  if (!ResuelveMayusculas(cbmp) || !EsRegular(cbmp.c_str())) return;
  TDibIG imagen;
  DString texto;
  if (!LeePackCbmp(cbmp, imagen, texto)) return;
  TPalabrasStr p;
  if (!PartesTextoCbmp(texto, p)) return;
  int w = std::atoi(p[2]), h = std::atoi(p[3]);
  // The row sizes below are computed from the image, so it must have the width its text declares
  // and 16-bit pixels.
  if (w <= 0 || h <= 0 || imagen.Width() != w || imagen.Bits_Per_Pixel() != 16) return;
  const int fila = imagen.LineSizeBytes();
  const int fila_alpha = fila / 2;
  const int filas = imagen.AbsHeight();
  // Taken only after the file has been read, so other threads are not kept waiting for the disk.
  TCriticalSectionQRBEntra l(seccion);
  // The icon's place in the image moves in step with its name. With two icons 16 high there are 32
  // rows, so a third name, or an empty field after the last "|", would need 48 and ends the loop.
  for (int i = 4, bloque = 0; i < p.Numero(); i++, bloque++) {
    // Sizes come from the file: a name beyond the pixels the pack holds ends the loading.
    if ((int64_t)(bloque + 1) * h > filas) break;
    TStringNomFitx nombre(pack);
    nombre << "/" << p[i];
    TStringNomFitx clave = SinExtension(nombre);
    // If the first icon is already cached the pack is taken as loaded, and nothing is added twice.
    if (i == 4 && BuscaCache(clave)) return;
    TElemDibCache* e = new TElemDibCache;
    if (!e->Dib.Crea(w, -h, 16, imagen.alphas != nullptr)) {
      delete e;
      return;
    }
    e->Dib.nom_fitx = nombre;
    // Colours are copied as they are, so the icon must also inherit whether they are already
    // multiplied by their transparency.
    e->Dib.dib.premultiplicado = imagen.premultiplicado;
    for (int y = 0; y < h; y++) {
      int64_t origen = (int64_t)bloque * h + y;
      std::memcpy(e->Dib.dib.GetBits() + (int64_t)y * fila, imagen.GetBits() + origen * fila, fila);
      if (imagen.alphas && e->Dib.dib.alphas)
        std::memcpy(e->Dib.dib.alphas + (int64_t)y * fila_alpha, imagen.alphas + origen * fila_alpha, fila_alpha);
    }
    e->NomFitx = clave;
    e->NomCorto = DString(p[i]);
    Anyade_Elemento(e);
  }
}

// ------------------------------------------------------------------------------ friendly names

void TCacheBMP::Parse_Line_FriendlyName(DString& linea, const TStringNomFitx& carpeta) {
  // Field 0 is the icon's file and field 2 the name to show: in "flag.png,x,Red flag" the icon
  // gets "Red flag". Shorter lines are ignored.
  TPalabrasStr p(linea, ",", 4, true);
  if (p.Numero() < 3) return;
  DString fichero(p[0]), amigable(p[2]);
  for (DString* t : {&fichero, &amigable}) {
    t->Saca_EspaciosTabs_AntesDespues();
    // Blanks may stand inside the quotation marks as well as around them.
    if (t->Saca_Comillas(0)) t->Saca_EspaciosTabs_AntesDespues();
  }
  TStringNomFitx n;
  n.Set_Path_y_Fitx(carpeta.c_str(), fichero.c_str());
  // Only icons already in the cache can take a name; lines for others have no effect.
  auto it = por_clave.find(ClaveMay(SinExtension(n).c_str()));
  if (it != por_clave.end()) Elementos[it->second].FriendlyName = amigable;
}

void TCacheBMP::Lee_Index_CSV(const TStringNomFitx& carpeta) {
  // Read straight from the pack (or its folder), never extracted to a shared folder.
  TStringNomFitx csv;
  TStringNomFitx real(carpeta);
  // An archive is read through the "!/" form of its path; a folder named like one falls to the
  // other branch, where a missing index.csv simply leaves the icons without names.
  if (EsArchivoZip(real)) {
    ResuelveMayusculas(real);
    csv = real;
    csv << "!/index.csv";
  } else {
    csv.Set_Path_y_Fitx(carpeta.c_str(), "index.csv");
    if (!ResuelveMayusculas(csv) || !EsRegular(csv.c_str())) return;
  }
  TFicheroQRB f;
  if (!f.Abre(csv, mfLectura | mfTexto)) return;
  DString linea;
  for (int n = 0;; n++) {
    linea = "";
    f.get_linea(linea);
    // An empty result ends the reading, so lines after an empty one are not seen. The first two
    // lines, n = 0 and 1, are passed over.
    if (linea.strlen() == 0) break;
    if (n >= 2) Parse_Line_FriendlyName(linea, carpeta);
  }
  f.CierraEx(true, nullptr);
}

// Returns null for an image that is not cached. The text belongs to the cache, so a caller that
// wants to keep it must copy it.
const char* TCacheBMP::GetFriendlyName(const TStringNomFitx& nombre) {
  TCriticalSectionQRBEntra l(seccion);
  TStringNomFitx clave = SinExtension(nombre);
  TElemDibCache* ultimo = nullptr;
  for (int i = 0; i < Elementos.Numero(); i++) {
    TElemDibCache& e = Elementos[i];
    if (!(e.NomFitx == clave)) continue;
    if (e.FriendlyName.strlen()) return e.FriendlyName.c_str();
    ultimo = &e;
  }
  if (!ultimo) return nullptr;
  // The file name is put in first as a default and index.csv may then replace it; the other way
  // round it would overwrite the name just read. As the field is now filled, the next call returns
  // early and does not read the index again.
  ultimo->FriendlyName = nombre.nom_fitx_sinext();
  TStringNomFitx carpeta(nombre.npath());
  if (carpeta.es_extension("zip")) Lee_Index_CSV(carpeta);
  return ultimo->FriendlyName.c_str();
}

// ------------------------------------------------------------------------------ icon lists

int TCacheBMP::Get_Lista_Iconos_Zip(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos) {
  // Lists the pack's icons with their images, sorted without regard to case and numbered from 1.
  // The result counts only the entries added here, and zero covers both an empty pack and one that
  // cannot be opened.
  TStringNomFitx pack = GetFitxZipSymbols(nombre);
  Vector<DString> todos{50, 50}, miembros{50, 50};
  MiembrosPack(pack, todos);
  for (int i = 0; i < todos.Numero(); i++)
    if (EsMiembroIcono(todos[i])) miembros.Anyade(todos[i]);
  // Selection sort: the first of the smallest remaining names goes to each position in turn.
  int n = miembros.Numero();
  for (int i = 0; i < n; i++) {
    int menor = i;
    for (int j = i + 1; j < n; j++)
      if (miembros[j].Strcmpi(miembros[menor]) < 0) menor = j;
    if (menor != i) std::swap(miembros[i], miembros[menor]);
  }
  TCriticalSectionQRBEntra l(seccion);
  for (int i = 0; i < n; i++) {
    TStringNomFitx icono(pack);
    icono << "/" << miembros[i];
    // An icon that cannot be loaded gives a null image but still keeps its entry and number.
    TDibIGyMask* imagen = CargaFichero(icono, false);
    DString texto = paths_completos ? DString(icono.c_str()) : icono.nom_fitx_sinext();
    lista.Anyade(*new TValCampo(i + 1, texto.c_str(), imagen));
  }
  return n;
}

int TCacheBMP::Get_Lista_Iconos_cbmp(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos) {
  TCriticalSectionQRBEntra l(seccion);
  // Names come from the index, so it must exist first. They are in lower case, without extension,
  // and the entries get no image.
  if (!IndiceCreado) Crea_Index();
  TStringNomFitx n(nombre);
  DString contenedor = Minusculas(n.nom_fitx_ext());
  TStringNomFitx pack = GetFitxZipSymbols(nombre);
  for (int i = 0; i < Indice.Numero(); i++) {
    if (!(Indice[i].Contenedor == contenedor)) continue;
    TStringNomFitx icono(pack);
    icono << "/" << Indice[i].Nombre;
    DString texto = paths_completos ? DString(icono.c_str()) : Indice[i].Nombre;
    lista.Anyade(*new TValCampo(i + 1, texto.c_str()));
  }
  return lista.Numero();
}

int TCacheBMP::Get_Lista_Iconos(const char* path, VectorP<TValCampo>& lista, bool paths_completos,
                                bool con_recientes) {
  // The list may already hold entries of the caller, so the count for a folder is taken as a
  // difference.
  int inicio = lista.Numero();
  int numero = 0;
  if (con_recientes) {
    for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
      // Empty slots are skipped, so the recent symbols are numbered from 0 without gaps and the
      // separator takes the next number.
      DString r = Config.files.Recent_Symbols[i];
      if (r.strlen()) lista.Anyade(*new TValCampo(numero++, r.c_str()));
    }
    if (numero > 0) lista.Anyade(*new TValCampo(numero++, kSeparador));
  }
  TStringNomFitx p(path ? path : "");
  if (EsRegular(p.c_str()) && p.es_extension("zip")) return Get_Lista_Iconos_Zip(path, lista, paths_completos);
  if (EsRegular(p.c_str()) && p.es_extension("cbmp")) return Get_Lista_Iconos_cbmp(path, lista, paths_completos);
  for (const char* patron : {"*.BMP", "*.ICO"}) {
    TStringNomFitx pat;
    pat.Set_Path_y_Fitx(p.c_str(), patron);
    TIteradorFitx it(pat);
    while (it.Siguiente()) {
      if (it.Es_Carpeta()) continue;
      DString texto = paths_completos ? DString(it.c_str()) : it.nom_fitx_sinext();
      lista.Anyade(*new TValCampo(numero++, texto.c_str()));
    }
  }
  return lista.Numero() - inicio;
}

int TCacheBMP::Get_Lista_Iconos_Wpts(VectorP<TValCampo>& lista, bool paths_completos, bool con_recientes) {
  lista.Anyade(*new TValCampo(0, Texto_Idioma("Balizas", 26).c_str()));
  int recientes = 0;
  if (con_recientes) {
    TStringNomFitx pack = GetFitxZipSymbols(Config.directorios.IconosBalizas_Combo_2.c_str());
    for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
      TStringNomFitx r(Config.files.Recent_Symbols[i]);
      if (r.strlen() == 0) continue;
      // Recent symbols may be stored as bare names; when full paths are wanted, they are placed
      // inside the pack chosen in the settings.
      if (paths_completos && !r.Path_Absoluto()) {
        TStringNomFitx c(pack);
        c << "/" << r;
        r = c;
      }
      lista.Anyade(*new TValCampo(++recientes, r.c_str()));
    }
    if (recientes) lista.Anyade(*new TValCampo(0, kSeparador));
  }
  return Get_Lista_Iconos_Zip(Config.directorios.IconosBalizas_Combo_2.c_str(), lista, paths_completos) + 1 + recientes;
}

int TCacheBMP::Get_Lista_Iconos_Tracks(VectorP<TValCampo>& lista, bool paths_completos) {
  lista.Anyade(*new TValCampo(0, Texto_Idioma("Balizas", 26).c_str()));
  // The path is the symbols folder itself, so this lists the loose BMP and ICO files in it; the 1
  // added is the entry put in above.
  return Get_Lista_Iconos(Carpeta_Simbolos().c_str(), lista, paths_completos, false) + 1;
}

int TCacheBMP::Get_Lista_Iconos_PuntTracks(VectorP<TValCampo>& lista, bool paths_completos) {
  return Get_Lista_Iconos_Zip(Config.directorios.CouseTrackIcons_3.c_str(), lista, paths_completos);
}

int TCacheBMP::Get_Lista_Iconos_Pointers(VectorP<TValCampo>& lista, bool paths_completos) {
  return Get_Lista_Iconos_Zip(Config.directorios.dir_icons_movingmap_3.c_str(), lista, paths_completos);
}

// ------------------------------------------------------------------------------ built-in marks

TDibIGyMask* TCacheBMP::Marca(TDibIGyMask*& marca, const char* fichero) {
  // The pointer is passed by reference, so the first successful load fills the member and later
  // calls skip the lookup. After a failure it stays null and the next call tries again.
  TCriticalSectionQRBEntra l(seccion);
  if (!marca) {
    TStringNomFitx n;
    n.Set_Path_y_Fitx(Carpeta_Simbolos().c_str(), "internal");
    n << "/" << fichero;
    marca = CargaFichero(n, false);
  }
  return marca;
}

TDibIGyMask* TCacheBMP::Carga_DIB_selected(bool baliza) {
  return baliza ? Marca(marca_sel_baliza, "w_SELECTED.png") : Marca(marca_sel_punto, "p_SELECTED.png");
}

TDibIGyMask* TCacheBMP::Carga_DIB_signaled(bool baliza) {
  return baliza ? Marca(marca_over_baliza, "w_OVER.png") : Marca(marca_over_punto, "p_OVER.png");
}

TDibIGyMask* TCacheBMP::Carga_DIB_shortcut() { return Marca(marca_shortcut, "shortcut.bmp"); }
TDibIGyMask* TCacheBMP::Carga_DIB_PuntTrack() { return Marca(marca_punt_track, "PuntTrack.png"); }
TDibIGyMask* TCacheBMP::Carga_DIB_Tunnel() { return Marca(marca_tunnel, "tunnel.png"); }

// An estimate: images and their two names plus fixed amounts, and the index entries. Friendly
// names and the two lookup maps are not counted.
int64_t TCacheBMP::Memoria_Usada() {
  TCriticalSectionQRBEntra l(seccion);
  int64_t m = 100;
  for (int i = 0; i < Elementos.Numero(); i++) {
    TElemDibCache& e = Elementos[i];
    m += e.Dib.MemoriaUsada() + e.NomFitx.memsize() + e.NomCorto.memsize() + 108;
  }
  for (int i = 0; i < Indice.Numero(); i++) m += Indice[i].Nombre.memsize() + Indice[i].Contenedor.memsize() + 8;
  return m;
}
