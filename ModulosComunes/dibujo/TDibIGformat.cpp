// Image files by extension: the dispatch of reads and writes, downloads, the zip retry, the
// Sun raster reader, the refusal of DEM9 tiles and tiled folders, large images read in zones
// and written in stripes.
#include "ModulosComunes/dibujo/TDibIGformat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ModulosComunes/codecs/SHA1.h"
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

bool Empieza(const char* s, const char* p) { return s && std::strncmp(s, p, std::strlen(p)) == 0; }

// Options are found by plain substring search, with no check of word boundaries: a new option
// whose text contains an existing one, such as "/notiles2", would also switch on "/notiles". Null
// options mean that none is set.
bool Contiene(const char* opciones, const char* o) { return opciones && std::strstr(opciones, o); }

// A setting of the store the start-up bound, or its default.
DString Ajuste(const char* seccion, const char* clave, const char* defecto) {
  // A value stored as an empty string counts the same as a missing one: both give the default, as
  // does running with no store bound.
  DString v;
  if (EnlacesImagen.ajustes) EnlacesImagen.ajustes->GetValorStr(seccion, clave, v);
  if (v.strlen() == 0) v = defecto;
  return v;
}

// An extension that may name a file we make: 1 to 8 letters and digits; "" otherwise.
DString ExtensionSegura(const DString& e) {
  // A bad extension is dropped whole, not trimmed: "tif" passes, while "t/f", "tar.gz" or nine
  // letters give "". As dots and slashes never get through, the result can be added to a file name
  // without changing its folder.
  int n = e.strlen();
  if (n < 1 || n > 8) return DString("");
  for (int i = 0; i < n; i++) {
    char c = e[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return DString("");
  }
  return e;
}

// The name the choice of format looks at: "/ftype=" replaces the extension.
TStringNomFitx NombreTipo(const char* nombre, const char* opciones) {
  // Only the copied name changes, so callers pick the format from the result but still open the
  // file by its real name. With "a.dat" and "/ftype=bmp;/nocache" the type runs up to the ";",
  // three characters, and the name becomes one with the extension bmp. A carriage return ends the
  // type too.
  TStringNomFitx n(nombre);
  const char* p = opciones ? std::strstr(opciones, "/ftype=") : nullptr;
  if (!p) return n;
  p += 7;
  size_t l = std::strcspn(p, ";\r");
  std::string tipo(p, l);
  n.Cambia_Ext(tipo.c_str());
  return n;
}

// Hexadecimal SHA-1 of a text: the cache name of a downloaded address.
DString Huella(const char* texto) {
  // Str2Binb packs the text into words and sets cuenta to their number; CoreSHA1 takes the message
  // length in bits, hence len * 8. The array belongs to this function and is freed here. Each of
  // the five words is printed with eight digits, leading zeros kept, so the name always has 40
  // characters.
  int len = (int)std::strlen(texto), cuenta = 0;
  int* w = SHA1::Str2Binb(texto, len, 0, cuenta);
  int d[5];
  SHA1::CoreSHA1(w, cuenta, len * 8, d);
  delete[] w;
  DString h;
  h.Dsprintf("%08x%08x%08x%08x%08x", (unsigned)d[0], (unsigned)d[1], (unsigned)d[2], (unsigned)d[3], (unsigned)d[4]);
  return h;
}

// Stops a download past the size limit, or when the caller's monitor is stopped.
class TMonitorTope : public TMonitorProc {
 public:
  TMonitorTope(TMonitorProc* externo, int64_t tope) : externo_(externo), tope_(tope) {}
  // The size announced at the start is checked too, so a file declared larger than the limit is
  // stopped before its bytes are counted.
  void Start(int n) override {
    TMonitorProc::Start(n);
    if (n > tope_) stop = true;
  }
  // Adds up the bytes in 64 bits and asks the caller's monitor at each step whether it was
  // stopped. Returning false tells the downloader to give up; the caller's monitor still gets the
  // step, so its progress includes the last block.
  bool Incre(int n) override {
    total_ += n;
    if (total_ > tope_ || (externo_ && externo_->HayStop())) stop = true;
    if (externo_) externo_->Incre(n);
    return !stop;
  }
  // Tells a stop caused by the size, announced or received, from one asked for by the caller.
  // Descarga relies on this to choose the error text.
  bool Excedido() const { return total_ > tope_ || npasos > tope_; }

 private:
  TMonitorProc* externo_;
  int64_t tope_;
  int64_t total_ = 0;
};

// Downloads an address into the download cache: a file named by the hash of the whole
// address, so that a cached file is used again only for the very address it came from.
bool Descarga(const char* url, TStringNomFitx& destino, DString& error, TMonitorProc* monitor) {
  // The extension of the address is kept on the hashed name because Lee2 later chooses the reader
  // by the extension of the local file. An extension that ExtensionSegura rejects leaves the bare
  // hash.
  TStringNomFitx u(url);
  DString nombre = Huella(url);
  DString ext = ExtensionSegura(u.ExtensionInet());
  if (ext.strlen()) nombre << "." << ext;
  bool permanente = Ajuste("Internet", "Save_Downloads_Permanent", "0").atoi() != 0;
  if (permanente) {
    destino.Set_Path_y_Fitx(Ajuste("Directorios", "dir_downloads", ".").c_str(), nombre.c_str());
    // With permanent downloads, an existing regular file of that name is used with no request to
    // the server. A directory or other special file of the same name does not count as a hit.
    struct stat st;
    if (::stat(destino.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
  } else if (!EnlacesImagen.nuevo_temporal || !EnlacesImagen.nuevo_temporal(nombre.c_str(), destino)) {
    // Reached when no temporary-name function is bound, or when the bound one fails; nothing has
    // been requested yet.
    error = "Error: no temporary folder for the download of ";
    error << url;
    return false;
  }
  TInternetQRB cliente("", "");
  TMonitorTope tope(monitor, TDibIGformat::max_descarga);
  if (cliente.DescargaHTTP_QRB_File(url, destino, error, &tope, nullptr, nullptr, true)) return true;
  // The error of the download is replaced only when the limit was passed. After a network failure
  // or a stop by the caller, the text that the download left stays.
  if (tope.Excedido()) {
    error = "Error: the image is too large to download: ";
    error << url;
  }
  return false;
}

// A zip member extracted for one read into a folder only this user may enter, under a name
// that cannot exist before (O_EXCL); both go when the object does.
class TMiembroExtraido {
 public:
  // Finds the archive and member, reads the member into memory and writes it to a private file.
  // Any early return leaves fichero_ empty, which is how Extraido() reports failure; the
  // constructor gives no error text, so the caller keeps the one it had.
  TMiembroExtraido(const TStringNomFitx& nombre) {
    TStringNomFitx archivo;
    DString miembro;
    // Two forms of name are accepted. "/d/a.zip!/b/c.bmp" is split at the "!" into the archive
    // "/d/a.zip" and the member "b/c.bmp", its leading slashes removed.
    int b = nombre.strchr('!');
    if (b > 0) {
      archivo = nombre.Mid(0, b);
      miembro = nombre.Mid(b + 1, nombre.strlen() - b - 1);
      while (miembro[0] == '/') miembro.SkipFirsts(1);
    } else {
      // Without a "!", the folder part is tried as an archive: if npath() gives "/d/fotos", the
      // archive is "/d/fotos.zip" and the member is the file name alone. A folder that already has
      // an extension is kept, and must then be a zip itself.
      archivo = nombre.npath();
      if (archivo.extension().strlen() == 0) archivo << ".zip";
      miembro = nombre.nom_fitx_ext();
    }
    struct stat st;
    // The archive must exist as a regular file with the zip extension, so an ordinary missing
    // image stops here before the zip backend is needed.
    if (!archivo.es_extension("zip") || ::stat(archivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        miembro.strlen() == 0)
      return;
    TStringNomFitx interno(archivo);
    interno << "!/" << miembro;
    if (!Get_Zip_Backend()) Registra_Zip_Backend();
    TFicheroQRB f;
    if (!f.Abre(interno, mfLectura | mfBinario)) return;
    int64_t n = f.FileSize64();
    if (n < 0 || n > TDibIGformat::kMaxMiembroZip) return;
    // The size is checked before any memory is asked for. An empty member still gets a one-byte
    // block, and its read is skipped, so that a null pointer can only mean that the allocation
    // failed.
    std::unique_ptr<uint8_t[]> datos(new (std::nothrow) uint8_t[(size_t)std::max<int64_t>(n, 1)]);
    if (!datos || (n > 0 && !f.LeeTokenBin(datos.get(), (int)n))) return;
    // The configured temporary folder is tried first and /tmp only when no private folder can be
    // made there. From here on carpeta_ is set, so the destructor removes the folder even if a
    // later step fails.
    carpeta_ = Linux_CreaCarpetaPrivada(Ajuste("Directorios", "Temporal", ".").c_str(), "varno-zip-");
    if (carpeta_.empty()) carpeta_ = Linux_CreaCarpetaPrivada("/tmp", "varno-zip-");
    if (carpeta_.empty()) return;
    std::string fichero = carpeta_ + "/temp";
    DString ext = ExtensionSegura(TStringNomFitx(miembro).extension());
    if (ext.strlen()) fichero += std::string(".") + ext.c_str();
    if (!Linux_CreaFicheroPrivado(fichero.c_str(), datos.get(), (int)n)) return;
    // Set only after the whole file has been written, so a name in fichero_ always stands for a
    // complete extraction.
    fichero_ = fichero;
  }
  ~TMiembroExtraido() {
    // The file has to go before its folder, because rmdir only removes an empty directory.
    // Fichero() must therefore not be used once this object has gone out of scope.
    if (!fichero_.empty()) ::unlink(fichero_.c_str());
    if (!carpeta_.empty()) ::rmdir(carpeta_.c_str());
  }
  bool Extraido() const { return !fichero_.empty(); }
  const std::string& Fichero() const { return fichero_; }

 private:
  std::string carpeta_, fichero_;
};

// Registered memory blocks, by their issued token.
struct TBloque {
  // Borrowed, not copied: whoever registers the block must keep these bytes alive until
  // Olvida_Bloque_Memoria has been called.
  const uint8_t* datos;
  int64_t n;
};
// The lock that guards the map returned by Bloques(); hold it for every lookup or change. Both are
// function-local statics, so they are built on first use and do not depend on the order in which
// global objects are initialised.
std::mutex& CerrojoBloques() {
  static std::mutex m;
  return m;
}
std::map<uint64_t, TBloque>& Bloques() {
  static std::map<uint64_t, TBloque> b;
  return b;
}

// Reads a plug-in raster held in a container or a zip archive into memory.
bool LeeEnMemoria(const char* nombre, std::unique_ptr<uint8_t[]>& datos, int64_t& n) {
  TStringNomFitx f(nombre);
  int64_t largo = 0;
  TFicheroQRB fq;
  // A position of zero or more means that the name lies inside a container, with its length in
  // largo; the read that follows uses the same file object. A negative position sends the name on
  // to the zip test.
  int64_t pos = fq.GetMultipleFilePos(f, largo);
  if (pos >= 0) {
    if (largo < 0 || largo > TDibIGformat::kMaxMiembroZip) return false;
    // The trailing parentheses zero the whole block, so the 4100 bytes after the data read as 0.
    // Only the real length is returned in n.
    datos.reset(new (std::nothrow) uint8_t[(size_t)largo + 4100]());
    if (!datos || !fq.LeeTokenBin(datos.get(), (int)largo)) return false;
    n = largo;
    return true;
  }
  // An ordinary file ends here with false. Lee2 does not take that as an error: it then lets the
  // plug-in open the file by its own name.
  if (!TFicheroQRB_zip::Smell(f)) return false;
  if (!Get_Zip_Backend()) Registra_Zip_Backend();
  TFicheroQRB z;
  if (!z.Abre(f, mfLectura | mfBinario)) return false;
  largo = z.FileSize64();
  if (largo < 0 || largo > TDibIGformat::kMaxMiembroZip) return false;
  datos.reset(new (std::nothrow) uint8_t[(size_t)std::max<int64_t>(largo, 1)]);
  if (!datos || (largo > 0 && !z.LeeTokenBin(datos.get(), (int)largo))) return false;
  n = largo;
  return true;
}

// Builds the number from bytes, whatever the byte order of the machine: 59 a6 6a 95 gives
// 0x59a66a95. The casts come before the shifts so that a first byte of 0x80 or more does not shift
// into the sign of an int.
inline uint32_t BE32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

}  // namespace

// Reverses the four bytes in place: 0x11223344 becomes 0x44332211, from 0x11, 0x2200, 0x330000 and
// 0x44000000 joined. Applying it twice restores the value.
void FlipaLong(uint32_t& v) {
  v = (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

// ---------------------------------------------------------------------------------------------
// Slots

TDibIGformat::~TDibIGformat() { TDibIGformat::Deletea(); }

// Deletes the reader only if this object owns it, then returns to the empty state. The flag goes
// back to true so that a borrowed reader does not leave the next one marked as borrowed. Calling
// it with no reader attached is harmless.
void TDibIGformat::SueltaVisor() {
  if (pVisorGrandesBitmaps && PropietarioVisor) delete pVisorGrandesBitmaps;
  pVisorGrandesBitmaps = nullptr;
  PropietarioVisor = true;
}

// Drops both places where an image can live: the attached reader and the bitmap in memory. The
// read functions for large images call it first, so an image held before is lost even when the new
// read fails.
void TDibIGformat::Deletea() {
  SueltaVisor();
  TDibIG::Deletea();
}

// This and the following accessors share one rule: while a reader is attached it answers,
// otherwise the bitmap in memory does. Code that must reach the memory of this object has to
// detach the reader first, as Carga_GranBitmapEntero does.
const uint32_t* TDibIGformat::GetPallete() const {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->GetPallete() : TDibIG::GetPallete();
}
int TDibIGformat::GetNumColorsPallete() const {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->GetNumColorsPallete() : TDibIG::GetNumColorsPallete();
}
int TDibIGformat::Width() const { return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->ancho : TDibIG::Width(); }
// The value may be negative, the sign giving the row order; use AbsHeight() or std::abs for a
// count of rows.
int TDibIGformat::Height() const { return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->alto : TDibIG::Height(); }
TColorIG TDibIGformat::GetPixel(int x, int y) const {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->GetPixel(x, y, 0) : TDibIG::GetPixel(x, y);
}
TColorIG TDibIGformat::GetPixel_Ex(int x, int y, TParamsSubTDib* p) const {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->GetPixel_Ex(x, y, p) : TDibIG::GetPixel_Ex(x, y, p);
}
// Without a reader p is ignored and the plain pixel is returned.
TColorIG TDibIGformat::GetPixelL(int x, int y, TParamsSubTDib* p) {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->GetPixelL(x, y, p) : TDibIG::GetPixel(x, y);
}
bool TDibIGformat::RecellImage(int a, int b) {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->RecellImage(a, b) : false;
}
// Both parts are added if present, on top of a fixed 100 bytes for the object itself, so an empty
// image still reports 100.
int64_t TDibIGformat::MemoriaUsada() {
  int64_t m = 100;
  if (pVisorGrandesBitmaps) m += pVisorGrandesBitmaps->MemoriaUsada();
  if (mem) m += TDibIG::MemoriaUsada();
  return m;
}
int TDibIGformat::Bits_Per_Pixel() const {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->Bits_Per_Pixel() : TDibIG::Bits_Per_Pixel();
}
void TDibIGformat::Aplica_Filtro(TFiltroDib* f) {
  if (pVisorGrandesBitmaps)
    pVisorGrandesBitmaps->Aplica_Filtro(f);
  else
    TDibIG::Aplica_Filtro(f);
}
// Acts only on an attached reader, which keeps its filter and applies it as zones are read. For a
// bitmap in memory this does nothing.
void TDibIGformat::ResetFiltro() {
  if (pVisorGrandesBitmaps) pVisorGrandesBitmaps->ResetFiltro();
}
void TDibIGformat::SetTransparentColor(TColorIG c, uint8_t t) {
  if (pVisorGrandesBitmaps)
    pVisorGrandesBitmaps->SetTransparentColor(c, t);
  else
    TDibIG::SetTransparentColor(c, t);
}
bool TDibIGformat::EsTransparente() { return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->EsTransparente() : false; }

void TDibIGformat::PrepareToPaint(int w, int h) {
  if (!NomFitx.es_extension("svg") || w == Width() || h == AbsHeight()) return;
  DString opciones(" /x="), e;
  opciones << w << " /y=" << h;
  TStringNomFitx n(NomFitx);
  Lee2(n.c_str(), e, nullptr, opciones.c_str());
}

// ---------------------------------------------------------------------------------------------
// Reading

bool TDibIGformat::Lee(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones) {
  // NomFitx keeps the name as the caller gave it, address or zip member included, while trabajo
  // becomes the local file that is really read.
  NomFitx = nombre;
  TStringNomFitx trabajo(nombre);
  Deletea();
  // Only these exact lower-case schemes are addresses; anything else is a file name.
  if (Empieza(nombre, "http://") || Empieza(nombre, "https://")) {
    if (!Descarga(nombre, trabajo, error, monitor)) return false;
  }
  // The name is first read as it stands, and only a failure leads to the zip attempt. If no member
  // can be extracted, the error of this first read is the one the caller sees. CBMP names are not
  // retried.
  if (Lee2(trabajo.c_str(), error, monitor, opciones)) return true;
  if (trabajo.es_extension("cbmp")) return false;
  TMiembroExtraido extraido(trabajo);
  if (!extraido.Extraido()) return false;
  return Lee2(extraido.Fichero().c_str(), error, monitor, opciones);
}

// Chooses the reader by the type from NombreTipo, so "/ftype=" can override the extension, while
// the file is opened under its real name. The built-in formats are tested first; the plug-in is
// asked only about the remaining ones, and an unknown type gives an error that names the file.
bool TDibIGformat::Lee2(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones) {
  TStringNomFitx tipo = NombreTipo(nombre, opciones);
  if (tipo.es_extension("BMP")) return ReadFile_BMP(nombre, error, monitor);
  if (tipo.es_extension("CBMP")) return Lee_CBMP(nombre, error);
  if (tipo.es_extension("DEM9")) return Lee_DEM9(nombre, error);
  if (tipo.es_extension("RMAP") || tipo.es_extension("CDEM") || tipo.es_extension("RTMAP") ||
      tipo.es_extension("RMAPF"))
    return Lee_Varnoxis_Format(nombre, error, monitor, opciones);
  if (tipo.es_extension("RMAPT") || tipo.es_extension("RTILE"))
    return Lee_Tiles_Format(nombre, nullptr, error, monitor, opciones);
  if (EnlacesImagen.es_fichero_raster && EnlacesImagen.es_fichero_raster(tipo, false)) {
    std::unique_ptr<uint8_t[]> datos;
    int64_t n = 0;
    // False covers both a plain file and a member that could not be loaded; in either case the
    // plug-in tries the original name. Otherwise the bytes are registered as a memory block and
    // the plug-in receives the token name in place of a path.
    if (!LeeEnMemoria(nombre, datos, n)) return Lee_PlugIn(nombre, error, monitor, opciones);
    DString memoria = Registra_Bloque_Memoria(datos.get(), n, TStringNomFitx(nombre).extension().c_str());
    bool ok = Lee_PlugIn(memoria.c_str(), error, monitor, opciones);
    // A reader left attached has read the block already; the block goes now.
    Olvida_Bloque_Memoria(memoria.c_str());
    return ok;
  }
  error = "Unknown bitmap file extension: ";
  error << nombre;
  return false;
}

// Gets size and depth without loading the image into this object. The format comes from the
// extension alone, since no options are passed, and the formats not listed here return false.
bool TDibIGformat::Lee_Cabecera_File(const char* nombre, int& w, int& h, int& bits) {
  TStringNomFitx n(nombre);
  if (n.es_extension("BMP")) return Lee_Cabecera_File_BMP(nombre, w, h, bits);
  if (n.es_extension("CBMP")) return Lee_Cabecera_File_CBMP(nombre, w, h, bits);
  if (EnlacesImagen.es_fichero_raster && EnlacesImagen.es_fichero_raster(n, false))
    return Lee_PlugIn_Cabecera(nombre, w, h, bits);
  return false;
}

bool TDibIGformat::Lee_PlugIn_Cabecera(const char* nombre, int& w, int& h, int& bits) {
  if (!EnlacesImagen.nuevo_visor_plugin) return false;
  // The reader is a temporary one held by the unique_ptr, so it is freed on every return and the
  // image already in this object is untouched. The three results are written only after a
  // successful open.
  std::unique_ptr<TVisorGrandesBitmaps> v(EnlacesImagen.nuevo_visor_plugin());
  DString error;
  if (!v || !v->Abre(TStringNomFitx(nombre), error, true, nullptr)) return false;
  w = v->ancho;
  h = v->alto;
  bits = v->Bits_Per_Pixel();
  v->Deletea();
  return true;
}

bool TDibIGformat::Lee_CBMP(const char* nombre, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario, &error)) return false;
  if (TDibIG::Lee_CBMP(f, error, nullptr)) return true;
  // The base reader may fail without a message; a general one is supplied so that the caller never
  // gets an empty error here.
  if (error.strlen() == 0) {
    error = "Error reading the CBMP file: ";
    error << nombre;
  }
  return false;
}

bool TDibIGformat::Guarda_CBMP(const char* nombre, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfEscritura | mfBinario | mfTemporal)) {
    error.Dsprintf("Error: Cannot create the file %s", nombre);
    return false;
  }
  bool ok = TDibIG::Guarda_CBMP(f, error, nullptr);
  // A failed write keeps the previous file.
  ok = f.CierraEx(ok) && ok;
  if (!ok && error.strlen() == 0) error.Dsprintf("Error: Cannot write the file %s", nombre);
  return ok;
}

// DEM9 tiles and tiled folders have no byte layout defined for this program, so nothing here
// guesses one: a file of either kind is refused with a text that names it, and nothing is
// allocated for it.
bool TDibIGformat::Lee_DEM9(const char* nombre, DString& error) {
  TStringNomFitx n(nombre);
  // A missing file and an unsupported one get different messages, so a wrong path is not taken for
  // a format problem.
  if (!TFitxUtils::Verifica_Existencia_Archivo(nombre)) {
    error = "Error: File not found: ";
    error << n.nom_fitx_ext();
    return false;
  }
  error = "Error: DEM9 elevation tiles are not supported: ";
  error << n.nom_fitx_ext();
  return false;
}

bool TDibIGformat::Guarda_DEM9(const char* nombre, DString& error) {
  if (Width() != 128 || AbsHeight() != 128) return false;
  // Refused before the file is created: a previous file of that name stays as it was.
  error = "Error: DEM9 elevation tiles are not supported: ";
  error << TStringNomFitx(nombre).nom_fitx_ext();
  return false;
}

// Checks the header, the colour map and the row length before Deletea, so a file refused for any
// of them leaves the current image as it was. Once the bitmap has been created, a failed row read
// returns false with the rows read so far in place.
bool TDibIGformat::Lee_RAS(const char* nombre, DString& error, TMonitorProc* monitor) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario)) {
    error.Dsprintf("Error: Cannot open the file %s", nombre);
    return false;
  }
  uint8_t c[32];
  if (!f.LeeTokenBin(c, 32)) {
    error = "Error reading RAS: File too short";
    return false;
  }
  // The header is eight 32-bit numbers, high byte first: magic, width, height, depth, data length,
  // type, colour map type and colour map length.
  uint32_t magia = BE32(c), w = BE32(c + 4), h = BE32(c + 8), bits = BE32(c + 12);
  uint32_t largo = BE32(c + 16), tipo = BE32(c + 20), tipo_mapa = BE32(c + 24), largo_mapa = BE32(c + 28);
  if (magia != 0x59a66a95) {
    error = "Error reading RAS: Wrong Magic number";
    return false;
  }
  // Standard files (1) store 24 and 32-bit pixels blue first, RGB files (3) red first;
  // run-length files (2) are not read.
  if (tipo != 1 && tipo != 3) {
    error = "Error reading RAS: Wrong Type";
    return false;
  }
  // The zero test also protects the division by h further on. The limit of 262144 per side keeps
  // both sizes well inside an int, so the negated height passed to Crea cannot overflow.
  if (w == 0 || h == 0 || w > (1u << 18) || h > (1u << 18) || (bits != 1 && bits != 8 && bits != 24 && bits != 32)) {
    error = "Error reading RAS: Wrong size or depth";
    return false;
  }
  // The colour map: red bytes, green bytes, blue bytes; at most 256 entries.
  if (largo_mapa > 768 || (largo_mapa > 0 && tipo_mapa != 1)) {
    error = "Error reading RAS: Wrong colour map";
    return false;
  }
  // At most 768 / 3 = 256 entries, the size of paleta. A length that is not a multiple of 3 is
  // rounded down: 7 bytes give 2 colours. With 1 or 2 bytes n stays 0 and the default colours
  // below are used.
  int n = largo_mapa >= 3 ? (int)(largo_mapa / 3) : 0;
  uint32_t paleta[256] = {};
  if (largo_mapa) {
    uint8_t m[768];
    if (!f.LeeTokenBin(m, (int)largo_mapa)) {
      error = "Error reading RAS: Wrong colour map";
      return false;
    }
    // The three colours lie in separate runs of n bytes. With n = 2, entry 1 takes its red from
    // m[1], its green from m[3] and its blue from m[5].
    for (int i = 0; i < n; i++) paleta[i] = (uint32_t)m[i] << 16 | (uint32_t)m[n + i] << 8 | m[2 * n + i];
  }
  if (bits <= 8 && n == 0) {
    // No map: 1-bit pixels are white (0) and black (1), 8-bit pixels grey levels.
    if (bits == 1) {
      paleta[0] = 0xFFFFFF;
      paleta[1] = 0;
      n = 2;
    } else {
      // Repeats the level in the three colour bytes: 128 gives 0x808080.
      for (int i = 0; i < 256; i++) paleta[i] = (uint32_t)i * 0x010101u;
      n = 256;
    }
  }
  // Rows are padded to 16 bits; an old file may leave the length 0.
  int64_t fila_fichero = (((int64_t)w * bits + 15) / 16) * 2;
  // A length in the header decides the real row size, 600 bytes for 100 rows being 6 each;
  // otherwise the computed one stands. For example, 5 pixels of 8 bits need 5 bytes and are padded
  // to (40 + 15) / 16 * 2 = 6. A length smaller than h gives 0 and is refused by the test below.
  if (largo > 0) fila_fichero = largo / h;
  int64_t quedan = f.FileSize64() - f.PosActual64();
  // The file's rows must hold the pixels of a row: the bitmap is never larger than the file.
  int64_t pixeles_fila = ((int64_t)w * bits + 7) / 8;
  if (fila_fichero < pixeles_fila || fila_fichero * h > quedan) {
    error = "Error reading RAS: File too short";
    return false;
  }
  Deletea();
  // The negative height asks for rows from top to bottom, the order of the file, so row y can be
  // written straight at y times the row size. A palette is passed only for 1 and 8 bits.
  if (!Crea((int)w, -(int)h, (int)bits, bits <= 8 ? n : 0, bits <= 8 ? paleta : nullptr, false)) {
    error = "Error reading RAS: Not enough memory";
    return false;
  }
  int fila_bmp = LineSizeBytes();
  std::unique_ptr<uint8_t[]> fila(new uint8_t[(size_t)fila_fichero]);
  if (monitor) monitor->Start((int)h);
  for (uint32_t y = 0; y < h; y++) {
    if (!f.LeeTokenBin(fila.get(), (int)fila_fichero)) {
      error = "Error reading RAS: File too short";
      return false;
    }
    uint8_t* t = GetBits() + (int64_t)y * fila_bmp;
    // Never more than a bitmap row, whatever the file's row length says; the padding is 0.
    int64_t copia = std::min<int64_t>(fila_fichero, fila_bmp);
    // The two row sizes may differ because each has its own padding. With 6 bytes in the file and
    // 8 in the bitmap, 6 are copied and the last 2 cleared.
    std::memcpy(t, fila.get(), (size_t)copia);
    if (copia < fila_bmp) std::memset(t + copia, 0, (size_t)(fila_bmp - copia));
    // 32-bit pixels are stored X and three colour bytes: as the bitmap's blue, green, red,
    // alpha; RGB files have red first.
    if (bits == 32)
      for (uint32_t x = 0; x < w; x++) {
        uint8_t* p = t + 4 * x;
        // The three bytes are read before any is written, because the result overlaps its source
        // one byte earlier. Stored X, 10, 20, 30 becomes 10, 20, 30, 255 in a standard file and
        // 30, 20, 10, 255 in an RGB one.
        uint8_t b = p[1], g = p[2], r = p[3];
        p[0] = tipo == 3 ? r : b;
        p[1] = g;
        p[2] = tipo == 3 ? b : r;
        p[3] = 255;
      }
    else if (bits == 24 && tipo == 3)
      for (uint32_t x = 0; x < w; x++) std::swap(t[3 * x], t[3 * x + 2]);
    if (monitor) monitor->Incre(1);
  }
  return true;
}

bool TDibIGformat::Lee_XML(TItemXML& item, const char* nombre, DString& error, const char* opciones) {
  if (!(item.nombre == "rtile") || item.Numero() != 1) {
    error = "Error: the picture description of the map is not an \"rtile\" element with one child: ";
    error << TStringNomFitx(nombre).nom_fitx_ext();
    return false;
  }
  // The single child is handed over as the description, so Lee_Tiles_Format does not look for a
  // file of that name.
  return Lee_Tiles_Format(nombre, &item[0], error, nullptr, opciones);
}

// ---------------------------------------------------------------------------------------------
// Writing

bool TDibIGformat::Guarda(const char* nombre, DString& error, TMonitorProc* monitor, double compresion) {
  TRelojTierra reloj;
  TStringNomFitx n(nombre);
  // CBMP is written directly from this object, before the tests below, so it is the one format
  // here that also accepts premultiplied pixels.
  if (n.es_extension("CBMP")) return Guarda_CBMP(nombre, error);
  if (premultiplicado) {
    error = "Cannot save PreMultiplied Images";
    return false;
  }
  if (n.es_extension("DEM9")) return Guarda_DEM9(nombre, error);
  // An image attached as a reader has no pixels in memory and is refused here too; it has to be
  // loaded whole before it can be saved.
  if (!mem) {
    error = "Error saving image: the image is empty";
    return false;
  }
  // A converted copy is written; the caller's bitmap stays as it is. 16-bit pixels become
  // 24 bits in their own layout; 32-bit ones keep their alpha for the formats that hold it.
  TDibIG copia;
  if (!copia.Asigna(*this, false)) {
    error = "Error saving image: not enough memory";
    return false;
  }
  if (copia.Bits_Per_Pixel() == 16) copia.ConvertDIB_Bits(24, -1);
  if (n.es_extension("BMP")) {
    // Only the BMP branch reduces 32 bits to 24. The plug-in and RMAP writers receive the 32-bit
    // copy, alpha included.
    if (copia.Bits_Per_Pixel() == 32) copia.ConvertDIB_Bits(24, -1);
    if (copia.SaveFile_BMP(nombre, monitor)) return true;
    error = "Error saving the BMP file";
    return false;
  }
  if (n.es_extension("GIF")) return copia.SaveFile_GIF(nombre, error);
  // The second argument is true here and in CreateBig, where a file is to be written, and false in
  // the functions that read.
  if (EnlacesImagen.es_fichero_raster && EnlacesImagen.es_fichero_raster(n, true)) {
    if (!EnlacesImagen.guarda_raster) return false;
    return EnlacesImagen.guarda_raster(copia, n, error, monitor, compresion);
  }
  // Reached only when the plug-in did not accept these extensions for writing. The result is false
  // with error left as it came.
  if (n.es_extension("ECW") || n.es_extension("JP2")) return false;
  if (n.es_extension("RMAP")) {
    if (!EnlacesImagen.guarda_formato_varnoxis) {
      error = "Error: the own raster format cannot be written in this version: ";
      error << n.nom_fitx_ext();
      return false;
    }
    return EnlacesImagen.guarda_formato_varnoxis(copia, n, error, monitor);
  }
  error = "Error saving image: Extension not recognized: ";
  error << n.nom_fitx_ext();
  return false;
}

// Hands this very bitmap to the plug-in writer, with none of the copying and depth conversion that
// Guarda does, and with a compression value of 0.
bool TDibIGformat::Guarda_PlugIn(const char* nombre, DString& error, TMonitorProc* monitor) {
  if (!GetBits() || !EnlacesImagen.guarda_raster) {
    error = "Error in TDibIGformat::Guarda_PlugIn";
    return false;
  }
  return EnlacesImagen.guarda_raster(*this, TStringNomFitx(nombre), error, monitor, 0);
}

// ---------------------------------------------------------------------------------------------
// Large images

bool TDibIGformat::Lee_Varnoxis_Format(const char* nombre, DString& error, TMonitorProc* monitor,
                                       const char* opciones) {
  // The image comes through a reader, by one of two ways. With "/nocache" the bare reader is
  // attached; otherwise it is opened once to learn its cell size, closed, wrapped in a cache and
  // attached. Lee_GranBitmap then opens whatever was attached.
  Deletea();
  if (!EnlacesImagen.nuevo_visor_varnoxis) {
    error = "Error: the own raster format cannot be read in this version: ";
    error << nombre;
    return false;
  }
  int forzar = Contiene(opciones, "/forcetiles") ? 1 : 0;
  if (Contiene(opciones, "/nocache")) {
    Adjunta(EnlacesImagen.nuevo_visor_varnoxis());
    return Lee_GranBitmap(nombre, error, monitor, forzar, opciones);
  }
  TVisorGrandesBitmaps* v = EnlacesImagen.nuevo_visor_varnoxis();
  // Until Adjunta is called the reader belongs to this function, so a failed open must delete it
  // here.
  if (!v->Abre(TStringNomFitx(nombre), error, true, nullptr)) {
    delete v;
    return false;
  }
  // The cell size must be asked while the reader is open, before the Deletea that follows. Without
  // a function to ask, cells of 256 by 256 are assumed, and the cache uses the same size as the
  // file's cells.
  TSizeIG celda = EnlacesImagen.celda_visor_varnoxis ? EnlacesImagen.celda_visor_varnoxis(v) : TSizeIG(256, 256);
  v->Deletea();
  if (EnlacesImagen.nuevo_cache) {
    TParamsCacheRaster p;
    p.ancho_celda = celda.cx;
    p.alto_celda = celda.cy;
    p.multithread = true;
    p.calidad = 0.75;
    p.cache_disco = true;
    p.barras = false;
    v = EnlacesImagen.nuevo_cache(v, p, true);
  }
  Adjunta(v);
  return Lee_GranBitmap(nombre, error, monitor, forzar, nullptr);
}

bool TDibIGformat::Lee_Tiles_Format(const char* nombre, TItemXML* item, DString& error, TMonitorProc*,
                                    const char*) {
  Deletea();
  // The existence of the file matters only when no description was passed. Either way the call
  // ends in false with an error text, and the previous image has already been dropped.
  if (!item && !TFitxUtils::Verifica_Existencia_Archivo(nombre)) {
    error = "Error: File not found: ";
    error << TStringNomFitx(nombre).nom_fitx_ext();
    return false;
  }
  error = "Error: tiled raster folders (RMAPT, RTILE) are not supported: ";
  error << TStringNomFitx(nombre).nom_fitx_ext();
  return false;
}

bool TDibIGformat::Lee_PlugIn(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones) {
  Deletea();
  if (!EnlacesImagen.nuevo_visor_plugin) {
    error = "There is No plugIn for this extension";
    return false;
  }
  TVisorGrandesBitmaps* v = EnlacesImagen.nuevo_visor_plugin();
  // The options go to the reader itself as well, so it can act on the ones it knows.
  if (!v->Abre(TStringNomFitx(nombre), error, true, opciones)) {
    delete v;
    return false;
  }
  // Only tests that the file opens: the reader is deleted and true returned, leaving this object
  // with no image.
  if (Contiene(opciones, "/nobits")) {
    delete v;
    return true;
  }
  int forzar = Contiene(opciones, "/forcetiles") ? 1 : 0;
  bool tiles = !Contiene(opciones, "/notiles");
  TParamsCacheRaster p;
  p.barras = true;
  bool pide = EnlacesImagen.usar_cache_params && EnlacesImagen.usar_cache_params(v, p);
  // The cache is added if the caller forces tiles or usar_cache_params asks for it, but "/notiles"
  // overrides both. From here on v is the wrapper and no longer the reader itself.
  if ((forzar || pide) && tiles && EnlacesImagen.nuevo_cache) v = EnlacesImagen.nuevo_cache(v, p, true);
  Adjunta(v);
  // The reader is open already: the whole-or-zones choice follows.
  if (tiles) {
    // Reads everything when the reader advises it, unless "/forcetiles" was given. Otherwise the
    // reader stays attached and preparado is set, without which Genera_SubTdib2 refuses to deliver
    // zones.
    if (v->RecomendableLeerloTodo() && forzar != 1) return Carga_GranBitmapEntero(nombre, error, monitor);
    v->preparado = true;
    return true;
  }
  return Carga_GranBitmapEntero(nombre, error, monitor);
}

bool TDibIGformat::Lee_GranBitmap(const char* nombre, DString& error, TMonitorProc* monitor, int forzar,
                                  const char* opciones) {
  // Expects a reader attached but not yet open. On a failed open the reader is released, so the
  // object ends up empty and not tied to a reader that cannot answer.
  TVisorGrandesBitmaps* v = pVisorGrandesBitmaps;
  if (!v) return false;
  if (!v->Abre(TStringNomFitx(nombre), error, true, opciones)) {
    SueltaVisor();
    return false;
  }
  if (v->RecomendableLeerloTodo() && forzar != 1) return Carga_GranBitmapEntero(nombre, error, monitor);
  v->preparado = true;
  return true;
}

bool TDibIGformat::Carga_GranBitmapEntero(const char* nombre, DString& error, TMonitorProc* monitor) {
  TVisorGrandesBitmaps* R = pVisorGrandesBitmaps;
  bool propio = PropietarioVisor;
  if (!R) return false;
  // The reader is detached before it reads, because this same object is the destination. While
  // attached, Width() and the other accessors would describe the reader, and a Deletea() during
  // the read would destroy it. Its ownership is saved first in propio, since the flag is reset
  // here.
  pVisorGrandesBitmaps = nullptr;
  PropietarioVisor = true;
  int W = R->ancho, H = std::abs(R->alto);
  TParamsSubTDib p;
  p.dib = this;
  p.monitor = monitor;
  p.MultiThread = false;
  // The zone is the whole image: right and bottom are excluded, as in every zone.
  bool ok = R->Lee_Zona_Ex(TRectIG(0, 0, W, H), TRectIG(0, 0, W, H), p);
  if (propio) delete R;
  // The caller's text is replaced only when the reader gave one, so a silent failure does not
  // erase an earlier message.
  if (!ok && p.error.strlen()) error = p.error;
  return ok;
}

// Reads the zone Z of a large image into P.dib for the destination D. It needs a reader marked as
// preparado. On success Z is rewritten as the rectangle of the result, starting at 0,0; on failure
// it keeps its value.
bool TDibIGformat::Genera_SubTdib2(TRectIG& D, TRectIG& Z, TParamsSubTDib& P) {
  TVisorGrandesBitmaps* v = pVisorGrandesBitmaps;
  if (!v || !v->preparado) return false;
  int zw = Z.right - Z.left, zh = Z.bottom - Z.top;
  if (zw <= 0 || zh <= 0) return false;
  // The result is never larger than the source zone: a zone of 1000 by 800 for a destination of
  // 500 by 900 is reported as 500 by 800.
  int w = std::min(D.right - D.left, zw), h = std::min(D.bottom - D.top, zh);
  bool ok;
  try {
    ok = v->Lee_Zona_Ex(Z, D, P);
  } catch (...) {
    // An exception from the reader stops here and becomes an error text in P, so callers only have
    // to check the result.
    P.error = "Exception in pVisorGrandesBitmaps->Lee_Zona_Ex";
    return false;
  }
  if (!ok) return false;
  if (v->filtro && P.dib) {
    TDibIG destino;
    // The filter writes into a separate bitmap, which replaces the original only if it succeeds;
    // if it fails, the unfiltered zone is still returned as valid.
    if (v->filtro->Aplica_Filtro(*P.dib, destino, nullptr, 1.0, P.monitor, P.ModoFiltro)) P.dib->Swap(destino);
  }
  Z = TRectIG(0, 0, w, h);
  return true;
}

// Turns a bitmap in memory into one served by zones: the pixels move into a fragmenting reader,
// which is then attached, with a cache around it if one is available. Later calls to the accessors
// go through that reader. It does nothing if a reader is already attached or there are no pixels.
bool TDibIGformat::FragmentaEnCeldas() {
  if (pVisorGrandesBitmaps || !Es_Ok(15) || !mem) return false;
  TDibIGFragmenterGrandesBitmaps* f = new TDibIGFragmenterGrandesBitmaps;
  // Swapped, not copied, so a large image is never held twice.
  f->dib.Swap(*this);
  std::swap(f->dib.bytes_fila, bytes_fila);
  f->ancho = f->dib.Width();
  f->alto = f->dib.Height();
  TVisorGrandesBitmaps* v = f;
  if (EnlacesImagen.nuevo_cache) {
    TParamsCacheRaster p;
    p.ancho_celda = p.alto_celda = 256;
    p.calidad = 0.75;
    p.barras = false;
    v = EnlacesImagen.nuevo_cache(f, p, true);
  }
  Adjunta(v);
  DString e;
  v->Abre(TStringNomFitx(""), e, true, nullptr);
  v->preparado = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Stripes

bool TDibIGformat::CreateBig(const char* nombre, int ancho, int alto, int& bits, int formato16,
                             const uint32_t* paleta, double valor, const char* texto, bool& en_celdas,
                             int& alto_celda, int& ancho_celda, int& otro, DString& error, TMonitorProc* monitor) {
  // Starts a file written in stripes: then come calls to SaveNextLines and finally CloseSaving.
  // The name is kept because, for images assembled in memory, CloseSaving uses it to know where to
  // save.
  NomFitx = nombre;
  if (pVisorGrandesBitmaps) {
    error = "Error, bitmap should be void!";
    return false;
  }
  TStringNomFitx n(nombre);
  // Formats without a stripe writer are assembled in memory and saved whole at the end.
  if (n.es_extension("jpg") || n.es_extension("png") || n.es_extension("bmp")) {
    // This argument of Crea depends on the depth: the number of colours up to 8 bits, the pixel
    // layout for 16 bits, and 0 for 24 and 32.
    int nc = bits <= 8 ? NColors(bits) : (bits == 16 ? formato16 : 0);
    if (!Crea(ancho, alto, bits, nc, paleta, false)) {
      error = "Error, not enough memory for the image";
      return false;
    }
    // -1 and false tell the caller that there are no cells. SaveNextLines then expects a single
    // stripe with the size of the whole image.
    alto_celda = ancho_celda = -1;
    en_celdas = false;
    return true;
  }
  if (n.es_extension("rmap")) {
    if (!EnlacesImagen.nuevo_visor_varnoxis) {
      error = "Error: the own raster format cannot be written in this version: ";
      error << n.nom_fitx_ext();
      return false;
    }
    // The attached object works here as a writer: SaveNextLines, CloseNextScale and CloseSaving
    // pass on to it until CloseSaving releases it.
    Adjunta(EnlacesImagen.nuevo_visor_varnoxis());
  } else if (n.es_extension("ecw")) {
    return false;
  } else if (EnlacesImagen.es_fichero_raster && EnlacesImagen.nuevo_visor_plugin &&
             EnlacesImagen.es_fichero_raster(n, true)) {
    Adjunta(EnlacesImagen.nuevo_visor_plugin());
  } else {
    error = "Unknown extension";
    return false;
  }
  return pVisorGrandesBitmaps->CreateBig(n, ancho, alto, bits, formato16, paleta, valor, texto, en_celdas, alto_celda,
                                         ancho_celda, otro, error, monitor);
}

bool TDibIGformat::SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor) {
  if (pVisorGrandesBitmaps) return pVisorGrandesBitmaps->SaveNextLines(franja, error, monitor);
  // The conversion is done on the caller's own stripe, which keeps the new depth afterwards.
  if (franja.Bits_Per_Pixel() != Bits_Per_Pixel()) franja.ConvertDIB_Bits(Bits_Per_Pixel(), -1);
  // In memory a stripe has to match the full width, height and byte size of the image; a partial
  // one is refused and nothing is copied.
  if (!mem || franja.Width() != Width() || franja.AbsHeight() != AbsHeight() || franja.BitsSize() != BitsSize()) {
    error = "Error in stripe size";
    return false;
  }
  int filas = AbsHeight(), n = std::min(LineSizeBytes(), franja.LineSizeBytes());
  // Rows in picture order, whatever the row order of each.
  bool mismo = (franja.Height() < 0) == (Height() < 0);
  for (int y = 0; y < filas; y++)
    std::memcpy(GetBits() + (int64_t)y * LineSizeBytes(),
                franja.GetBits() + (int64_t)(mismo ? y : filas - 1 - y) * franja.LineSizeBytes(), n);
  return true;
}

// Has a meaning only for an attached writer; an image assembled in memory returns false.
bool TDibIGformat::CloseNextScale(bool parar, DString& error, TMonitorProc* monitor) {
  return pVisorGrandesBitmaps ? pVisorGrandesBitmaps->CloseNextScale(parar, error, monitor) : false;
}

bool TDibIGformat::CloseSaving(bool parar, DString& error, TMonitorProc* monitor) {
  if (pVisorGrandesBitmaps) {
    // The writer is released whether or not it closed well, so its result is kept before
    // SueltaVisor deletes it.
    bool ok = pVisorGrandesBitmaps->CloseSaving(parar, error, monitor);
    SueltaVisor();
    return ok;
  }
  // A stopped save writes no file: an image assembled in memory reaches the disk only through the
  // Guarda below.
  if (parar) {
    error = "STOP";
    return false;
  }
  TStringNomFitx n(NomFitx);
  return Guarda(n.c_str(), error, monitor);
}

// ---------------------------------------------------------------------------------------------
// Memory names

DString TDibIGformat::Registra_Bloque_Memoria(const uint8_t* datos, int64_t n, const char* extension) {
  // Gives a block a name that can travel wherever a file name is expected. Numbers go up by one
  // from a random start and are not reused when a block is forgotten, so an old name does not lead
  // to a newer block.
  static std::atomic<uint64_t> siguiente{0};
  uint64_t base = 0;
  if (siguiente.load() == 0) {
    Linux_BytesAleatorios(&base, sizeof base);
    // The shift leaves 48 random bits, with ample room to count upwards, and the lowest bit is set
    // so that the start is never 0, the value that means not started yet.
    base = (base >> 16) | 1;
    uint64_t cero = 0;
    // Two threads may both see 0 here, but the exchange succeeds for only one of them; the other's
    // number is discarded and both continue from the same start.
    siguiente.compare_exchange_strong(cero, base);
  }
  uint64_t token = siguiente.fetch_add(1);
  {
    std::lock_guard<std::mutex> l(CerrojoBloques());
    Bloques()[token] = TBloque{datos, n};
  }
  DString nombre("rmap:");
  char t[64];
  // Token 4661 with 1024 bytes and the extension tif gives "rmap:4661,1024.tif". The extension
  // stays at the end so that the choice by extension works as for a file.
  std::snprintf(t, sizeof t, "%llu,%lld.", (unsigned long long)token, (long long)n);
  nombre << t << ExtensionSegura(DString(extension ? extension : ""));
  return nombre;
}

void TDibIGformat::Olvida_Bloque_Memoria(const char* nombre) {
  if (!Empieza(nombre, "rmap:")) return;
  // The number is read up to the comma. Forgetting an unknown or already forgotten token has no
  // effect. Only the entry goes; the bytes still belong to whoever registered them.
  uint64_t token = std::strtoull(nombre + 5, nullptr, 10);
  std::lock_guard<std::mutex> l(CerrojoBloques());
  Bloques().erase(token);
}

bool TDibIGformat::Bloque_Memoria(const char* nombre, const uint8_t*& datos, int64_t& n) {
  if (!Empieza(nombre, "rmap:")) return false;
  char* fin = nullptr;
  uint64_t token = std::strtoull(nombre + 5, &fin, 10);
  // A name with no comma right after the token is not one of ours and is refused without touching
  // the map.
  if (!fin || *fin != ',') return false;
  long long largo = std::strtoll(fin + 1, nullptr, 10);
  std::lock_guard<std::mutex> l(CerrojoBloques());
  auto it = Bloques().find(token);
  // Both the token and the length must agree with the entry, so a name altered in either part
  // finds nothing, and the outputs are left unchanged.
  if (it == Bloques().end() || it->second.n != largo) return false;
  // The pointer is the registered one, and the lock ends with this call: it can be used only as
  // long as the owner keeps the block alive.
  datos = it->second.datos;
  n = it->second.n;
  return true;
}
