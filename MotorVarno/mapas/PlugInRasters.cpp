// Plug-in rasters: the reader that opens, reads in zones and writes pictures through a
// plug-in's entries, the list operations behind it, the options a plug-in hands back and the
// HTTP download service lent to raster plug-ins.
#include "MotorVarno/mapas/PlugInRasters.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

// Zone reads that failed in this run, over every raster; only the first ones are logged.
std::atomic<int> fallos_zona{0};
constexpr int kFallosRegistrados = 20;

// A plug-in calls this through z->CreaDib while it serves AbreZona. The pixels are created inside
// the host's own TDibIG and their address and row length go back in z, so the plug-in writes
// straight into the final picture. A negative height is accepted and only zero is refused; on
// failure filas is null.
bool CallbackCreateDIB(TDatosZonaPlugIn* z) {
  if (!z) return false;
  TDibIG* dib = static_cast<TDibIG*>(z->dib);
  if (z->bits == 32 && z->formato == 0) z->formato = 123;
  int n = z->formato;
  // The fourth argument of Crea has two meanings. Above 8 bits it is the pixel format; at 8 bits
  // or fewer it is the number of palette colours. With a palette, 8 bits and formato 0 it becomes
  // 1 << 8 = 256, while without a palette it is 0.
  if (z->bits <= 8) n = z->paleta ? (n > 0 ? n : 1 << z->bits) : 0;
  if (!dib || z->ancho <= 0 || z->alto == 0 || !dib->Crea(z->ancho, z->alto, z->bits, n, z->paleta, false)) {
    z->filas = nullptr;
    return false;
  }
  z->filas = dib->GetBits();
  z->bytes_fila = dib->LineSizeBytes();
  return true;
}

// The text after a key of the options ("/ftype=tif;..."), cut at ";" and at a line end.
bool Opcion(const char* opciones, const char* clave, std::string& valor) {
  const char* p = opciones ? std::strstr(opciones, clave) : nullptr;
  if (!p) return false;
  p += std::strlen(clave);
  // The value ends at the first ";" or carriage return, or at the end of the text when neither
  // follows: "/ftype=tif;x" gives "tif". When the key is missing the function has already left and
  // valor keeps what it held.
  valor.assign(p, std::strcspn(p, ";\r"));
  return true;
}

// The file of a zone is turned when its name holds "rotated" and E, S or W.
char Giro(const TStringNomFitx& f) {
  const DString n = f.nom_fitx_ext();
  const char* p = std::strstr(n.c_str(), "rotated");
  if (!p) return 0;
  // "rotated" has seven letters, so p[7] is the character right after it: "a_rotatedE.png" gives
  // 'E'. If the name ends there, it is the terminating zero and the answer is 0, no turn.
  const char c = p[7];
  return c == 'E' || c == 'S' || c == 'W' ? c : 0;
}

// "html error: " and bytes 14 to 53 of a file that is an HTML page rather than a picture.
bool Error_HTML(const char* fichero, DString& error) {
  FILE* f = std::fopen(fichero, "rb");
  if (!f) return false;
  char inicio[7] = {}, salto[8], texto[41] = {};
  bool html = false;
  // A file shorter than six bytes is still examined if it has a first byte; the zeroed seventh
  // byte of inicio keeps the text terminated. For a page, 6 + 8 = 14 bytes are passed over before
  // the 40 that are shown.
  if (std::fread(inicio, 1, 6, f) == 6 || inicio[0]) {
    html = inicio[0] == '<' || std::strstr(inicio, "<h") || std::strcmp(inicio, "<HTML>") == 0;
    if (html) {
      size_t n = std::fread(salto, 1, sizeof salto, f) == sizeof salto ? std::fread(texto, 1, 40, f) : 0;
      texto[n] = 0;
      error = "html error: ";
      error << texto;
    }
  }
  std::fclose(f);
  return html;
}

}  // namespace

// ---------------------------------------------------------------- options

void TAdvancedDatosDibPlugIn::Lee(const char* texto) {
  // Without text the options keep their present values, layer scales included. With text only the
  // keys it names change, except layer_scales, which is emptied first because its values are
  // appended.
  if (!texto || !*texto) return;
  layer_scales.clear();
  Vector<DString> lineas;
  const int n = DString(texto).Separa_En_Palabras("\r\n", lineas);
  for (int i = 0; i < n; i++) {
    const char* l = lineas[i].c_str();
    const char* igual = std::strchr(l, '=');
    if (!igual) continue;
    const std::string clave(l, (size_t)(igual - l));
    const char* v = igual + 1;
    // Base 0 accepts decimal, "0x" hexadecimal and, with a leading zero, octal, so "010" is 8. A
    // flag is true only for a non-zero number; a word such as "true" converts to 0 and reads as
    // false.
    const long entero = std::strtol(v, nullptr, 0);
    const bool b = entero != 0;
    if (clave == "constant_palete") constant_palete = b;
    else if (clave == "cache_it") cache_it = b;
    else if (clave == "cache_dx") cache_dx = (int)entero;
    else if (clave == "cache_dy") cache_dy = (int)entero;
    else if (clave == "cache_canRecell") cache_canRecell = b;
    else if (clave == "cache_quality") cache_quality = std::strtod(v, nullptr);
    else if (clave == "cache_multithread") cache_multithread = b;
    else if (clave == "barritas") barritas = b;
    else if (clave == "cutsburder") cutsburder = b;
    else if (clave == "cache_disk") cache_disk = b;
    else if (clave == "pixelformat") pixelformat = (int)entero;
    else if (clave == "numcolors") numcolors = (int)entero;
    else if (clave == "num_levels") num_levels = (int)entero;
    else if (clave == "layer_scales" || clave == "palette") {
      // Both lists are separated by commas, but scales are read as decimal numbers and palette
      // entries as hexadecimal without need of a prefix: "FF8000" is 0xFF8000. At most 65536
      // entries of a line are taken.
      Vector<DString> w;
      const int k = DString(v).Separa_En_Palabras(",", w);
      if (clave == "palette") palette.clear();
      for (int j = 0; j < k && j < 65536; j++) {
        if (clave == "layer_scales") layer_scales.push_back(std::strtod(w[j].c_str(), nullptr));
        else palette.push_back((uint32_t)std::strtoul(w[j].c_str(), nullptr, 16));
      }
    }
  }
}

// ---------------------------------------------------------------- download service

TInternetPlugInPriv::TInternetPlugInPriv() : TInternetPlugIn() {
  // The size announced is that of the public base, the part a plug-in knows. datos_host carries
  // this object through the plug-in and back to Func_DownloadHTTP, which casts it to
  // TInternetPlugInPriv, so it must hold exactly that type and the object must stay at its
  // address.
  size = (int32_t)sizeof(TInternetPlugIn);
  Descarga = Func_DownloadHTTP;
  datos_host = this;
  // Tile servers that plug-ins reach expect a browser's agent.
  cliente.user_agent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322)";
}

namespace {
// Copies the shortest of the whole text, maximo characters and capacidad - 1, then adds the zero.
// The capacity must be at least 1, since 0 - 1 would wrap to a huge size_t; the callers pass array
// sizes or a capacity already checked to be positive.
void Copia_Texto(char* destino, size_t capacidad, const char* texto, size_t maximo) {
  const size_t n = std::min(std::min(std::strlen(texto), maximo), capacidad - 1);
  std::memcpy(destino, texto, n);
  destino[n] = 0;
}
}  // namespace

// The download entry a plug-in calls, into a file or into its own buffer as a_fichero says. The
// record's size is compared before its other fields are used, so a shorter record than the host's
// is refused. A false answer from these first checks leaves no text in r->error.
bool Func_DownloadHTTP(void* datos_host, TInternetPlugInData* r) {
  TInternetPlugInPriv* h = static_cast<TInternetPlugInPriv*>(datos_host);
  if (!h || !r || r->size < (int32_t)sizeof(TInternetPlugInData) || !r->url) return false;
  // The monitor a plug-in hands over is the wrapper AbreZona and the save calls lent to it; the
  // host's own monitor is taken out of it so that the download reports to the same process.
  TMonitorProc* monitor = r->monitor ? static_cast<TMonitorProcessPlugInPriv*>(r->monitor)->monitor1 : nullptr;
  DString error;
  bool ok;
  if (r->a_fichero) {
    if (!r->fichero) return false;
    DString cabecera, respuesta;
    ok = h->cliente.DescargaHTTP_QRB_File(r->url, TStringNomFitx(r->fichero), error, monitor, &cabecera, &respuesta,
                                          false);
    if (ok) {
      Copia_Texto(r->cabecera, sizeof r->cabecera, cabecera.c_str(), 98);
      Copia_Texto(r->respuesta, sizeof r->respuesta, respuesta.c_str(), 98);
    }
  } else {
    DString texto;
    ok = h->cliente.DescargaHTTP_QRB_Str(r->url, texto, error, monitor);
    if (ok && r->buffer && r->capacidad > 0) {
      // The capacity counts the terminating zero: the text never runs past the buffer.
      Copia_Texto(r->buffer, (size_t)r->capacidad, texto.c_str(), (size_t)texto.strlen());
    } else if (ok) {
      // The text did arrive, but with nowhere to put it the call counts as failed, and the message
      // reaches the plug-in through the common error copy below.
      ok = false;
      error = "No buffer for the download";
    }
  }
  if (!ok) Copia_Texto(r->error, sizeof r->error, error.c_str(), 90);
  return ok;
}

// ---------------------------------------------------------------- the list's raster operations

int TListaMapasPlugIn::Busca_PlugInRaster(const TStringNomFitx& nombre, bool escritura) const {
  // As Busca_PlugIn: the loaded ones first, the deferred rest only when none declares it.
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    // The lock is taken anew in each round, after Asegura_Resto, so this function does not hold it
    // while the deferred plug-ins load. The index found is stored in the raster's data and looked
    // up again by each later operation, so a plug-in must keep its place in the list while a
    // raster of it is open.
    if (vuelta == 1) {
      if (!Resto_Declara(PLUGIN_RASTER, nombre, escritura)) break;
      Asegura_Resto();
    }
    std::lock_guard<std::mutex> l(cerrojo);
    for (size_t i = 0; i < plugins.size(); i++) {
      if (!plugins[i]->Cargado()) continue;
      for (const TTipotFitxPlugIn& t : plugins[i]->Tipos(PLUGIN_RASTER))
        if ((!escritura || t.escritura) && nombre.es_extension(t.extension.c_str())) return (int)i;
    }
  }
  return -1;
}

// A DEM that a plug-in can read also counts as a raster file, which is why the second search runs
// when no raster plug-in takes the extension.
bool TListaMapasPlugIn::EsFicheroRaster(const TStringNomFitx& nombre, bool escritura) const {
  return Busca_PlugInRaster(nombre, escritura) >= 0 || Busca_PlugIn(PLUGIN_DEMP, nombre) >= 0;
}

// Finds the plug-in by extension, lets it fill d and then reads the options it wrote. After
// success d.indice_plugin ties d to that plug-in for AbreZona and CierraRaster; after a refusal it
// is -1, so a later close calls no plug-in.
bool TListaMapasPlugIn::AbreRaster(const TStringNomFitx& fichero, TDatosDibPlugIn& d,
                                   TAdvancedDatosDibPlugIn& opciones, DString& error, const char* texto_opciones) {
  TStringNomFitx tipo(fichero);
  std::string ftype;
  // Only the copy used for the search changes its extension. With "/ftype=tif" the file "map.dat"
  // goes to the plug-in for tif, which still receives the name "map.dat".
  if (Opcion(texto_opciones, "/ftype=", ftype)) tipo.Cambia_Ext(ftype.c_str());
  const int i = Busca_PlugInRaster(tipo, false);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  auto abre = reinterpret_cast<TVarnoPlugIn_Abre_Raster>(p->f.abre_raster);
  if (!abre) {
    error = "VarnoPlugIn_Abre_Raster not present";
    return false;
  }
  TStringPlugInPriv texto, err;
  d.size = (int32_t)sizeof(TDatosDibPlugIn);
  d.indice_plugin = i;
  d.opciones = &texto;
  d.Comando = EvOnExecCommand;
  d.lista = this;
  d.opciones_apertura = texto_opciones;
  const DString nombre = p->Nombre_Codepage(fichero);
  DString excepcion;
  bool ok = Llama_PlugIn("VarnoPlugIn_Abre_Raster", excepcion, [&] { return abre(nombre.c_str(), &d, &err); });
  // The options text is a local of this function, so the pointer lent to the plug-in is withdrawn
  // as soon as the call is over, before any of the exits below.
  d.opciones = nullptr;
  if (excepcion.strlen()) {
    error = "Exception in VarnoPlugIn_Abre_Raster";
    d.indice_plugin = -1;
    return false;
  }
  // The plug-in's text is passed on even when the opening succeeds, so a caller must judge by the
  // returned value and not by whether error is empty.
  if (err.texto.strlen()) error = err.texto;
  if (!ok) d.indice_plugin = -1;
  opciones.Lee(texto.texto.c_str());
  return ok;
}

// Asks the plug-in for one zone. The picture comes back in one of two ways: drawn into dib through
// CallbackCreateDIB, or as a picture file named in z.fichero, which is then read, turned if its
// name says so, and moved or deleted. ancho and alto enter as the size wanted and leave as the
// plug-in set them.
bool TListaMapasPlugIn::AbreZona(TDatosDibPlugIn& d, const TRectIG& zona, int& ancho, int& alto, TDibIG& dib, bool,
                                 TMonitorProc* monitor, DString& error, double& valor, TStringNomFitx* guardar_como,
                                 bool* guardado, uint8_t parametro) {
  if (guardado) *guardado = false;
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(d.indice_plugin);
  auto abre_zona = p ? reinterpret_cast<TVarnoPlugIn_Abre_Zona>(p->f.abre_zona) : nullptr;
  if (!p || !p->Cargado() || !abre_zona) return false;
  error = "";
  TDatosZonaPlugIn z;
  std::memset(&z, 0, sizeof z);
  z.size = (int32_t)sizeof z;
  z.dib = &dib;
  z.CreaDib = CallbackCreateDIB;
  z.valor = -1.0f;
  z.parametro = parametro;
  TStringPlugInPriv err;
  TMonitorProcessPlugInPriv m(monitor);
  int32_t w = ancho, h = alto;
  int32_t r = 0;
  DString excepcion;
  Llama_PlugIn("VarnoPlugIn_Abre_Zona", excepcion, [&] {
    r = abre_zona(&d, zona.left, zona.right, zona.top, zona.bottom, &w, &h, &z, &err, &m);
    return true;
  });
  if (excepcion.strlen()) {
    // After an exception the result is forced to 0 so that the switch takes the failure branch.
    // That branch keeps a message already present, so this text is the one logged and returned.
    error = "Exception in AbreZona";
    r = 0;
  }
  ancho = w;
  alto = h;
  // The plug-in writes this array, so its last byte is set to zero before it is treated as text.
  z.fichero[sizeof z.fichero - 1] = 0;
  switch (r) {
    case 0:
      if (error.strlen() == 0) error = err.texto;
      // fetch_add gives the count before this failure, so adding 1 gives its ordinal: failures 1
      // to 19 are logged, and from the 20th on they are only counted.
      if (fallos_zona.fetch_add(1) + 1 < kFallosRegistrados) RegistraComun(error.c_str(), true);
      return false;
    case 2:
      // An empty zone: a grey placeholder tile.
      ancho = 16;
      // The placeholder is 16 by 16 whatever size was asked for, and ancho and alto say so to the
      // caller. The negative height means rows from the top down, the same sign rule Guarda_Raster
      // applies.
      alto = -16;
      if (!dib.Crea(16, -16, 16, 565, nullptr, false)) return false;
      dib.SetAllPixels(TColoresIG::LtGray);
      valor = z.valor;
      return true;
    case 1:
      break;
    default:
      valor = z.valor;
      return false;
  }
  if (!z.fichero[0]) {
    valor = z.valor;
    return true;
  }
  // The plug-in made the zone as a picture file.
  const TStringNomFitx producido(z.fichero);
  TDibIGformat leido;
  const bool ok = leido.Lee(producido.c_str(), error, monitor, nullptr);
  if (ok) {
    // The pixels change owner without being copied. If the turn below fails, dib simply keeps the
    // picture as it was read.
    dib.Swap(leido);
    if (char lado = Giro(producido)) {
      TDibIG girado;
      if (girado.Copia_Girando_NSEW(dib, lado, TColoresIG::Black, false, TColoresIG::Black, nullptr)) dib.Swap(girado);
    }
    if (z.alto == -1) dib.SetYDirection(false);
  } else {
    // A tile server may answer with an error page saved under a picture's name. In that case the
    // page's text replaces the decoder's message; for other files the decoder's message stays.
    Error_HTML(producido.c_str(), error);
  }
  bool movido = false;
  if (ok && guardar_como && guardar_como->strlen()) {
    // The destination takes the extension of the file really produced, and the caller sees the
    // change in its own object. A file that is not moved is deleted below, because the host owns
    // what the plug-in leaves.
    guardar_como->Cambia_Ext(producido.extension().c_str());
    movido = TFitxUtils::Move_File(producido.c_str(), guardar_como->c_str());
    if (guardado) *guardado = movido;
  }
  if (!movido) std::remove(producido.c_str());
  return ok;
}

// Closes the plug-in's side and marks d as closed with index -1, so closing again or closing a
// raster never opened does nothing more. There is no error to return, so an exception becomes a
// warning.
void TListaMapasPlugIn::CierraRaster(TDatosDibPlugIn& d) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(d.indice_plugin);
  auto cierra = p && p->Cargado() ? reinterpret_cast<TVarnoPlugIn_Cierra_Raster>(p->f.cierra_raster) : nullptr;
  if (cierra) {
    DString excepcion;
    Llama_PlugIn("VarnoPlugIn_Cierra_Raster", excepcion, [&] {
      cierra(&d);
      return true;
    });
    if (excepcion.strlen()) {
      DString aviso;
      aviso.Dsprintf("Exception in %s VarnoPlugIn_Cierra_Raster", p->nombre_corto.c_str());
      Warning_Varnoxis(9001, aviso.c_str(), 1);
    }
  }
  d.indice_plugin = -1;
}

// Asks the raster's plug-in for the address at a position. When the entry is missing, direccion is
// left alone; once the call has been made, it holds either the address or an error text, so the
// returned value must be checked before showing it.
bool TListaMapasPlugIn::Coords_a_Geocode(TDatosDibPlugIn* d, double lon, double lat, DString& direccion) {
  std::shared_ptr<TFormatMapaPlugIn> p = d ? PlugIn(d->indice_plugin) : nullptr;
  auto localiza = p && p->Cargado() ? reinterpret_cast<TVarnoPlugIn_GetLocalizacion>(p->f.GetLocalizacion) : nullptr;
  if (!localiza) return false;
  TGeocodePlugIn peticion;
  std::memset(&peticion, 0, sizeof peticion);
  peticion.tipo = 10;
  peticion.lon = lon;
  peticion.lat = lat;
  std::vector<char> buffer(1002, 0);
  TStringPlugInPriv err;
  bool ok = false;
  DString excepcion;
  // The request is a local of this function, so d points to it only during the call and is cleared
  // before the result is examined.
  d->geocode = &peticion;
  Llama_PlugIn("VarnoPlugIn_GetLocalizacion", excepcion, [&] {
    ok = localiza(d, lon, lat, 0, 0, buffer.data(), 1000, &err);
    return true;
  });
  d->geocode = nullptr;
  if (excepcion.strlen()) {
    direccion = "Err2 T-PlugIn::Coords_a_Geocode";
    return false;
  }
  // The plug-in is told of 1000 characters and the buffer has 1002, so index 1000 lies inside it
  // and a full answer still ends in a zero.
  buffer[1000] = 0;
  if (!ok) {
    direccion = "Err1 ";
    direccion << err.texto;
    return false;
  }
  direccion = buffer.data();
  return true;
}

// Starts a save. The caller fills the size, depth and palette in s; the plug-in may alter s to say
// what it wants, such as bits_plugin or de_abajo, and these must be read before sending lines.
// After success, Save_Raster_Close has to follow.
bool TListaMapasPlugIn::Save_Raster_Create(const TStringNomFitx& fichero, TDatosSaveDibPlugIn& s, DString& error) {
  const int i = Busca_PlugInRaster(fichero, true);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = Busca_PlugInRaster(fichero, false) >= 0 ? "This PlugIn cannot save images."
                                                    : "There is No plugIn for this extension.";
    return false;
  }
  auto crea = reinterpret_cast<TVarnoPlugIn_Save_Raster_Create>(p->f.Save_Raster_Create);
  // The three entries are checked together, so no file is begun with a plug-in that could not
  // receive its lines or finish it.
  if (!crea || !p->f.Save_Raster_AddLines || !p->f.Save_Raster_Close) {
    error = "VarnoPlugIn_Save_Raster_xxx functions not present";
    return false;
  }
  s.size = (int32_t)sizeof s;
  s.indice_plugin = i;
  const DString nombre = p->Nombre_Codepage(fichero);
  TStringPlugInPriv err;
  DString excepcion;
  bool ok = Llama_PlugIn("Save_Raster_Create", excepcion, [&] { return crea(nombre.c_str(), &s, &err); });
  if (excepcion.strlen()) {
    error = "Exception in Save_Raster_Create";
    return false;
  }
  if (!ok) error = err.texto;
  return ok;
}

// Hands one strip to the plug-in as a description of dib's own pixels, without copying or
// converting. The strip must therefore already have the depth and row direction agreed in
// Save_Raster_Create.
bool TListaMapasPlugIn::Save_Raster_AddLines(TDatosSaveDibPlugIn& s, TDibIG& dib, DString& error,
                                             TMonitorProc* monitor) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(s.indice_plugin);
  auto anyade = p ? reinterpret_cast<TVarnoPlugIn_Save_Raster_AddLines>(p->f.Save_Raster_AddLines) : nullptr;
  if (!anyade) return false;
  TDatosLineasPlugIn l;
  std::memset(&l, 0, sizeof l);
  l.size = (int32_t)sizeof l;
  l.ancho = dib.Width();
  l.alto = dib.Height();
  l.bits = dib.Bits_Per_Pixel();
  l.filas = dib.GetBits();
  TStringPlugInPriv err;
  TMonitorProcessPlugInPriv m(monitor);
  DString excepcion;
  bool ok = Llama_PlugIn("Save_Raster_AddLines", excepcion, [&] { return anyade(&s, &l, &m, &err); });
  if (!ok) error = excepcion.strlen() ? excepcion : err.texto;
  return ok;
}

bool TListaMapasPlugIn::Save_Raster_Close(TDatosSaveDibPlugIn& s, bool cancelar, DString& error,
                                          TMonitorProc* monitor) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(s.indice_plugin);
  auto cierra = p ? reinterpret_cast<TVarnoPlugIn_Save_Raster_Close>(p->f.Save_Raster_Close) : nullptr;
  if (!cierra) return false;
  TStringPlugInPriv err;
  TMonitorProcessPlugInPriv m(monitor);
  DString excepcion;
  bool ok = Llama_PlugIn("Save_Raster_Close", excepcion, [&] { return cierra(&s, cancelar, &m, &err); });
  if (excepcion.strlen()) {
    error = "Exception in Save_Raster_Close";
    return false;
  }
  if (!ok) error = err.texto;
  return ok;
}

// Saves a whole picture as a single strip: create, adapt a copy to what the plug-in asked for,
// send, close. dib itself is never altered; the copy is made only when depth or row direction
// differ.
bool TListaMapasPlugIn::Guarda_Raster(TDibIG& dib, const TStringNomFitx& nombre, DString& error,
                                      TMonitorProc* monitor, double compresion) {
  TDatosSaveDibPlugIn s;
  std::memset(&s, 0, sizeof s);
  s.ancho = dib.Width();
  s.alto = dib.Height();
  s.bits = s.bits_plugin = dib.Bits_Per_Pixel();
  s.ncolores = dib.GetNumColorsPallete();
  s.paleta = dib.GetPallete();
  s.real = (float)compresion;
  if (!Save_Raster_Create(nombre, s, error)) return false;
  TDibIG copia;
  TDibIG* filas = &dib;
  if (s.bits_plugin != dib.Bits_Per_Pixel()) {
    if (copia.Asigna(dib, false)) copia.ConvertDIB_Bits(s.bits_plugin, -1);
    filas = &copia;
  }
  const bool de_abajo = s.de_abajo > 0;
  // A positive height means rows from the bottom up. With a height of -600 and de_abajo 1 the two
  // sides differ, so the rows are reversed.
  if (de_abajo != (filas->Height() > 0)) {
    // If the depth was already converted, the copy is reused; copying dib again here would throw
    // that conversion away.
    if (filas != &copia) {
      copia.Asigna(dib, false);
      filas = &copia;
    }
    copia.SetYDirection(de_abajo);
  }
  DString e;
  const bool lineas = filas->GetBits() && Save_Raster_AddLines(s, *filas, e, monitor);
  DString e_cierre;
  // The close runs even when the lines failed, with cancelar true, so the plug-in can end the save
  // it began. An error in the lines takes precedence over one in the close.
  const bool cerrado = Save_Raster_Close(s, !lineas, e_cierre, monitor);
  if (!lineas) error = e.strlen() ? e : DString("Error writing the picture");
  else if (!cerrado) error = e_cierre;
  return lineas && cerrado;
}

// Installs the functions through which the image code reaches the plug-ins. The viewer made by
// nuevo_visor_plugin belongs to whoever asked for it, and usar_cache_params may only be given such
// a viewer, because its cast is not checked at run time.
void Enlaza_PlugIns_Imagenes() {
  EnlacesImagen.es_fichero_raster = [](const TStringNomFitx& n, bool e) { return ListaMapasPlugIn.EsFicheroRaster(n, e); };
  EnlacesImagen.guarda_raster = [](TDibIG& d, const TStringNomFitx& n, DString& e, TMonitorProc* m, double c) {
    return ListaMapasPlugIn.Guarda_Raster(d, n, e, m, c);
  };
  EnlacesImagen.nuevo_visor_plugin = []() -> TVisorGrandesBitmaps* { return new TVisorPlugInRasters; };
  EnlacesImagen.usar_cache_params = [](TVisorGrandesBitmaps* v, TParamsCacheRaster& p) {
    return static_cast<TVisorPlugInRasters*>(v)->Usar_Cache_Params(p);
  };
}

// ---------------------------------------------------------------- the reader

TVisorPlugInRasters::TVisorPlugInRasters() {
  // Index 0 would name the first plug-in of the list, so after zeroing the record it must be set
  // to -1: the destructor closes the raster even if nothing was opened.
  std::memset(&dib, 0, sizeof dib);
  dib.size = (int32_t)sizeof dib;
  dib.indice_plugin = -1;
}

TVisorPlugInRasters::~TVisorPlugInRasters() { Deletea(); }

// Opens the picture through its plug-in. On a reader already open it answers true without looking
// at the new name, so Deletea must come first to change file. Failures once resources have been
// taken go through Deletea, which leaves the reader ready for another try.
bool TVisorPlugInRasters::Abre(const TStringNomFitx& nombre, DString& error, bool, const char* texto_opciones) {
  if (abierto) return true;
  TStringNomFitx leer(nombre);
  const uint8_t* datos = nullptr;
  int64_t n = 0;
  if (TDibIGformat::Bloque_Memoria(nombre.c_str(), datos, n)) {
    // A picture held in memory reaches the plug-in as a private temporary file: in the
    // program's temporary folder, or else in a folder of its own only this user may enter.
    TStringNomFitx t;
    if (n < 0 || n > INT32_MAX) {
      error = "Error: the picture is too large: ";
      error << nombre;
      return false;
    }
    DString corto("picture.");
    corto << nombre.extension();
    bool ok = false;
    if (EnlacesImagen.nuevo_temporal && EnlacesImagen.nuevo_temporal(corto.c_str(), t)) {
      std::remove(t.c_str());
      ok = Linux_CreaFicheroPrivado(t.c_str(), datos, (int)n);
    } else {
      const char* base = std::getenv("TMPDIR");
      carpeta_temporal = Linux_CreaCarpetaPrivada(base && *base ? base : "/tmp", "varno_picture_").c_str();
      if (carpeta_temporal.strlen()) {
        t = (std::string(carpeta_temporal.c_str()) + "/" + corto.c_str()).c_str();
        ok = Linux_CreaFicheroPrivado(t.c_str(), datos, (int)n);
      }
    }
    if (!ok) {
      error = "Error: no temporary file for the picture ";
      error << nombre;
      Deletea();
      return false;
    }
    // Set only once the file has been written, so that Deletea removes just a file this reader
    // created. The plug-in opens this copy, while fichero keeps the name the caller gave.
    temporal = t;
    leer = t;
  } else if (std::strncmp(nombre.c_str(), "rmap:", 5) == 0) {
    error = "Error: unknown memory image ";
    error << nombre;
    return false;
  }
  dib.bits = 0;
  // The download service must exist before the opening, since the plug-in may already use it
  // there, and must last until the raster is closed.
  internet.reset(new TInternetPlugInPriv);
  dib.internet = internet.get();
  if (!ListaMapasPlugIn.AbreRaster(leer, dib, opciones, error, texto_opciones)) {
    Deletea();
    return false;
  }
  ancho = dib.ancho;
  alto = dib.alto;
  abierto = true;
  dem_imagen = ListaMapasPlugIn.Busca_PlugIn(PLUGIN_DEMP, leer) >= 0;
  fichero = nombre;
  return true;
}

// The order matters: the plug-in closes first, while its download service and temporary file still
// exist; then the file goes, and last its folder, because rmdir removes only an empty one. It does
// not take cerrojo, so no zone read may be running when it is called.
void TVisorPlugInRasters::Deletea() {
  ListaMapasPlugIn.CierraRaster(dib);
  dib.internet = nullptr;
  internet.reset();
  abierto = false;
  paleta_cache.clear();
  if (temporal.strlen()) {
    std::remove(temporal.c_str());
    temporal = "";
  }
  if (carpeta_temporal.strlen()) {
    rmdir(carpeta_temporal.c_str());
    carpeta_temporal = "";
  }
}

// Reads a zone of the picture at the size of destino, whose position is not used. The lock lets
// one read at a time through this reader, since the plug-in works on the shared dib record and the
// palette cache is filled here.
bool TVisorPlugInRasters::Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) {
  if (!params.dib) {
    params.error = "params.dib==NULL !";
    return false;
  }
  int w = destino.right - destino.left, h = destino.bottom - destino.top;
  if (w <= 0 || h <= 0) return false;
  std::lock_guard<std::mutex> l(cerrojo);
  if (!abierto) return false;
  TDibIG temporal_zona;
  // With CopiaIntermedia the zone is built aside and swapped in only after success, so a failed
  // read leaves the caller's picture as it was. Otherwise the plug-in draws directly into it.
  TDibIG& imagen = params.CopiaIntermedia ? temporal_zona : *params.dib;
  double valor = params.ValorFuente;
  const bool ok = ListaMapasPlugIn.AbreZona(dib, zona, w, h, imagen, false, params.monitor, params.error, valor,
                                            params.nomFitxDestino, &params.FitxMovido, (uint8_t)params.orientacion);
  params.ValorFuente = valor;
  if (!ok) return false;
  if (params.CopiaIntermedia) params.dib->Swap(temporal_zona);
  params.ModoResultado = 1;
  TDibIG& d = *params.dib;
  // The palette of the first suitable zone is kept for GetPallete, only if the plug-in declared it
  // constant and sent none in its options. The depth must match the raster's, which leaves out the
  // 16-bit placeholder of an empty zone.
  if (dib.bits <= 8 && paleta_cache.empty() && opciones.palette.empty() && opciones.constant_palete &&
      d.Bits_Per_Pixel() == dib.bits && d.GetPallete() && d.GetNumColorsPallete() > 0)
    paleta_cache.assign(d.GetPallete(), d.GetPallete() + d.GetNumColorsPallete());
  return true;
}

// Each call reads a 1 by 1 zone through the plug-in, so it is costly for many pixels. The height
// may be negative, hence the absolute value in the limit; points outside and failed reads give a
// default colour.
TColorIG TVisorPlugInRasters::GetPixel(int x, int y, int) {
  if (!abierto || x < 0 || y < 0 || x >= ancho || y >= std::abs(alto)) return TColorIG();
  TParamsSubTDib p;
  TDibIG punto;
  p.dib = &punto;
  if (!Lee_Zona_Ex(TRectIG(x, y, x + 1, y + 1), TRectIG(0, 0, 1, 1), p) || !punto.GetBits()) return TColorIG();
  return punto.GetPixel(0, 0);
}

bool TVisorPlugInRasters::Lee_Extra_Texto(const char*, DString& texto) {
  DString error;
  return ListaMapasPlugIn.GetCalibracionMapa(fichero, texto, error);
}

// A palette from the options goes before the one learnt from a zone, so without the former the
// answer is null until a suitable zone has been read. The pointer belongs to this reader and must
// not be kept past Deletea.
const uint32_t* TVisorPlugInRasters::GetPallete() {
  if (!opciones.palette.empty()) return opciones.palette.data();
  return paleta_cache.empty() ? nullptr : paleta_cache.data();
}

int TVisorPlugInRasters::GetNumColorsPallete() {
  if (!opciones.palette.empty()) return opciones.numcolors;
  return (int)paleta_cache.size();
}

bool TVisorPlugInRasters::Coords_a_Geocode(double lon, double lat, DString& direccion) {
  return ListaMapasPlugIn.Coords_a_Geocode(&dib, lon, lat, direccion);
}

// The scales are added after those already in the caller's vector, which is not emptied. The
// answer tells whether this raster contributed any.
bool TVisorPlugInRasters::Get_Escala_Capas(std::vector<double>& escalas) const {
  escalas.insert(escalas.end(), opciones.layer_scales.begin(), opciones.layer_scales.end());
  return !opciones.layer_scales.empty();
}

// When the plug-in did not ask for a cache, p stays untouched. Otherwise its options are copied
// into p, and the pixel format is kept in this reader.
bool TVisorPlugInRasters::Usar_Cache_Params(TParamsCacheRaster& p) {
  if (!opciones.cache_it) return false;
  p.multithread = opciones.cache_multithread;
  p.calidad = opciones.cache_quality;
  p.ancho_celda = opciones.cache_dx;
  p.alto_celda = opciones.cache_dy;
  p.barras = opciones.barritas;
  p.bordes_recortados = opciones.cutsburder;
  p.opcion = opciones.nivel_sin_cerrojo;
  p.cache_disco = opciones.cache_disk;
  formato_pixel = opciones.pixelformat;
  return true;
}

// Begins a save in strips: then come SaveNextLines for each strip and CloseSaving once. bits,
// valor_a and valor_b go in as proposals and return as the plug-in left them. The record stores
// the palette and text pointers without copying, so they should outlive the save.
bool TVisorPlugInRasters::CreateBig(const TStringNomFitx& nombre, int w, int h, int& bits, int ncolores,
                                    const uint32_t* paleta, double valor, const char* texto, bool& en_celdas,
                                    int& valor_a, int& valor_b, int& valor_c, DString& error, TMonitorProc*) {
  guardado.reset(new TDatosSaveDibPlugIn);
  TDatosSaveDibPlugIn& s = *guardado;
  std::memset(&s, 0, sizeof s);
  s.ancho = w;
  s.alto = h;
  s.bits = s.bits_plugin = bits;
  s.ncolores = ncolores;
  s.paleta = paleta;
  s.valor_a = valor_a;
  s.valor_b = valor_b;
  s.real = (float)valor;
  s.texto = texto;
  if (!ListaMapasPlugIn.Save_Raster_Create(nombre, s, error)) {
    guardado.reset();
    return false;
  }
  // valor_c tells the caller the row direction and bits the depth the plug-in wants. Strips must
  // arrive in that form, because SaveNextLines, unlike Guarda_Raster, converts nothing.
  valor_c = s.de_abajo;
  valor_b = s.valor_b;
  valor_a = s.valor_a;
  en_celdas = s.en_celdas != 0;
  bits = s.bits_plugin;
  return true;
}

bool TVisorPlugInRasters::SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor) {
  return guardado && ListaMapasPlugIn.Save_Raster_AddLines(*guardado, franja, error, monitor);
}

// The record is dropped whatever the plug-in answers, so a second close returns false without
// calling it again. parar true tells the plug-in that the save is cancelled.
bool TVisorPlugInRasters::CloseSaving(bool parar, DString& error, TMonitorProc* monitor) {
  if (!guardado) return false;
  const bool ok = ListaMapasPlugIn.Save_Raster_Close(*guardado, parar, error, monitor);
  guardado.reset();
  return ok;
}
