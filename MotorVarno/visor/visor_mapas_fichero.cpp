// The desktop viewer's operations that make or fetch map files: batch conversion, saving a map,
// merging the loaded maps, sub-maps, a map picture with the drawn elements, downloads of maps
// and elevation data for the screen area, the map server's download page and one tile of a map
// for a web-map request.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/visor/visor_descarga.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

// Tiles larger than this are refused: the request text sets the allocation.
const int kLadoMaxTile = 8192;
// This total is stricter than the two side limits together. A tile of 8192 by 8192 passes both
// sides, but its 67,108,864 pixels are twice the 33,554,432 allowed here; 8192 by 4096 just fits.
const int64_t kPixelesMaxTile = 32LL * 1024 * 1024;
// Layer ids of the merged vector map's per-map layers.
const int kIdCapaUnificada = 11100;
// The publication the download page is told about.
const int kPublicacion = 1;


DString Titulo_Fichero() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// A whole number, all of the text (blanks around it allowed).
bool Lee_Entero(const DString& s, int& v) {
  // strtoll skips the leading blanks itself and the loop below skips the trailing ones. So " 256 "
  // gives 256, while "256px" and an empty text are refused. v is written just before the
  // successful return, so a refused text leaves the caller's value alone.
  const char* p = s.c_str();
  if (!p) return false;
  char* fin = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would make a good number look bad.
  errno = 0;
  const long long n = std::strtoll(p, &fin, 10);
  if (fin == p || errno) return false;
  while (*fin == ' ' || *fin == '\t') fin++;
  // The range check must come before the cast to int, which would silently change a larger number.
  // The lower bound leaves out -2147483648, so the accepted range is symmetric.
  if (*fin || n < -2147483647LL || n > 2147483647LL) return false;
  v = (int)n;
  return true;
}

// Exactly four comma-separated finite numbers.
bool Lee_Bbox(const DString& s, double v[4]) {
  // Reads number, comma, number and so on, with blanks allowed around the commas: "-3.8, 40.3
  // ,-3.6,40.5" is accepted. On failure v may already hold some of the numbers, so a caller must
  // not use it after false.
  const char* p = s.c_str();
  if (!p) return false;
  for (int i = 0; i < 4; i++) {
    char* fin = nullptr;
    v[i] = std::strtod(p, &fin);
    // strtod also accepts words such as "inf" and "nan", which would spoil the tile arithmetic
    // later on. The finite check refuses them here.
    if (fin == p || !std::isfinite(v[i])) return false;
    while (*fin == ' ') fin++;
    // The first three numbers must be followed by a comma and the fourth by the end of the text,
    // so three numbers or five are both refused.
    if (i < 3) {
      if (*fin != ',') return false;
      p = fin + 1;
    } else if (*fin) {
      return false;
    }
  }
  return true;
}

// A key of a web-map request; servers send the keys in either case.
DString Valor_Peticion(const TDiccionarioQRB& d, const char* clave) {
  // The key is looked up as given and then in capitals: "width" first, "WIDTH" next. When a
  // request holds both, the first form wins. A missing key is not reported as such; the callers
  // find out when the value fails to parse or has no length.
  DString v;
  if (d.BuscaItem(clave, v)) return v;
  std::string mayus(clave);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : mayus) c = (char)std::toupper((unsigned char)c);
  d.BuscaItem(mayus.c_str(), v);
  return v;
}

// Fixed notation with six decimals, so 40.4168 becomes "40.416800" and no exponent can appear in
// an address. In degrees of latitude the last decimal is about 0.11 m.
DString Real6(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.6f", v);
  return DString(b);
}



// Walks the layer tree depth first and appends to ids without clearing it, so the caller must pass
// an empty list to get just one tree. An id used twice comes out twice, which is what
// Unifica_Vectoriales looks for.
void Lista_Ids(const TCapasPolilineas& capas, std::vector<int>& ids) {
  // The cast is there to reach accessors on a const set; the function itself just reads through
  // it.
  TCapasPolilineas& c = const_cast<TCapasPolilineas&>(capas);
  for (int i = 0; i < c.Numero(); i++) {
    if (!c.Existe(i)) continue;
    ids.push_back(c[i].id);
    if (c[i].subcapas) Lista_Ids(*c[i].subcapas, ids);
  }
}

// Removes from the last layer backwards and asks for the count again on each turn. If the last
// slot holds no layer or the removal is refused, the loop stops, since the count would not go down
// and it would run forever.
void Vacia_Capas(TCapasPolilineas& capas) {
  while (capas.Numero() > 0) {
    int i = capas.Numero() - 1;
    if (!capas.Existe(i) || !capas.Elimina(&capas[i])) break;
  }
}

}  // namespace

// ------------------------------------------------------------------------------ dispatch

namespace {

bool Cmd_Mapas_ConvertirDir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_ConvertirDir();
  return true;
}

bool Cmd_Mapas_Descargar_DEM_SRTM(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Both elevation commands share this handler, so the command id has to be passed on: it is what
  // tells the two downloads apart.
  v.Click_Command_Mapas_Descargar_DEM_HGT_100(c);
  return true;
}

bool Cmd_Mapas_Descargar_Mapas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Descargador_2006();
  return true;
}

bool Cmd_Popup_Mapas_Guardar_Como_Manchando(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Guardar_Como_Manchando(e);
  return true;
}

bool Cmd_Popup_Mapas_Guardar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // A track being edited is closed first, so that what is saved is what is shown.
  v.Finaliza_Edit_Track();
  v.Click_Command_Popup_Mapas_Guardar(e);
  return true;
}

bool Cmd_Popup_Mapas_Anyadir_Sombreados(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Adding shading to a map has no behaviour in this program; the command is taken so
  // that it reaches nothing else.
  return true;
}

}  // namespace

TTablaComandas Comandas_Mapas_Fichero() {
  // static keeps the rows alive after the return, whatever the returned table keeps of them. Rows
  // that leave out the third field get its default value. A new command of this group needs a
  // handler above and a row here.
  static const TRegistroComanda filas[] = {
      {Command_Mapas_ConvertirDir, Cmd_Mapas_ConvertirDir, kCaminoPlano},
      {Command_Mapas_Descargar_DEM_SRTM_30m, Cmd_Mapas_Descargar_DEM_SRTM, kCaminoPlano},
      {Command_Mapas_Descargar_DEM_SRTM_90m, Cmd_Mapas_Descargar_DEM_SRTM, kCaminoPlano},
      {Command_Mapas_Descargar_Mapas, Cmd_Mapas_Descargar_Mapas, kCaminoPlano},
      {Command_Popup_Mapas_Guardar_Como_Manchando, Cmd_Popup_Mapas_Guardar_Como_Manchando},
      {Command_Popup_Mapas_Guardar, Cmd_Popup_Mapas_Guardar},
      {Command_Popup_Mapas_Anyadir_Sombreados, Cmd_Popup_Mapas_Anyadir_Sombreados},
  };
  return Tabla_Comandas(filas, "Mapas_Fichero");
}

// ------------------------------------------------------------------------------ commands

void TVisor_Varnoxis::Click_Command_Mapas_ConvertirDir() {
  // Three steps, and giving up in either dialog ends the command with nothing done: choose the
  // files, choose the target format, then hand both to the convierte_charts hook, which does the
  // conversion.
  DString titulo = Texto_Idioma("Menu", 3, "Open Map");
  titulo << " " << Texto_Idioma("DirizAVE", 114, "to convert");
  TStringNomFitx nombre;
  Vector<TStringNomFitx> nombres(4, 8);
  TFileThumbPaintVarno miniaturas(this);
  void* indice = datos ? &datos->Indice() : nullptr;
  if (!Get_Nombre_Archivo((ETipoArchivo)32, nombre, GNA_ABRIR_VARIOS, titulo.c_str(), &nombres, nullptr, nullptr,
                          Filtro_Catalogo_Dlg, &miniaturas, indice))
    return;
  // The dialog may answer with a single name and an empty list. That name is put in the list, so
  // the rest deals with one form of answer.
  if (nombres.Numero() == 0 && nombre.strlen()) nombres.Anyade(nombre);
  if (nombres.Numero() == 0) return;
  // The order of these texts must match that of destinos below, because the chosen position is
  // used as the index there: choosing the second text, 1, gives "ecw".
  Vector<DString> formatos(2, 2);
  formatos.Anyade(Texto_Idioma("VarnoPocketComm", 7, "RMAP (multi-level raster)"));
  formatos.Anyade(Texto_Idioma("VarnoPocketComm", 8, "ECW"));
  formatos.Anyade(Texto_Idioma("VarnoPocketComm", 10, "JPEG 2000"));
  int elegido = 0;
  if (!::Pregunta_Radios(formatos, elegido, Titulo_Fichero().c_str(), Texto_Idioma("VarnoPocketComm", 9, "Convert to").c_str()))
    return;
  const char* const destinos[] = {"RMAP", "ecw", "JP2"};
  // An index outside 0 to 2 falls back to "RMAP" instead of reading past the array. With no hook
  // installed the command ends here without converting.
  if (convierte_charts) convierte_charts(nombres, destinos[elegido >= 0 && elegido < 3 ? elegido : 0], "");
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Guardar(TElementoGPS*) {
  // The element that came with the command is ignored and the selected one is saved. Views are
  // told about it just when the save succeeded.
  TElementoGPS* sel = GetObjetoSeleccionado();
  if (sel && ElemsIO.Guarda_Elemento(*sel)) Modificado_Objetos(false, sel);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Guardar_Como_Manchando(TElementoGPS* e) {
  // Climbs from the clicked element through its parents to the map that contains it, so the
  // command also works from something inside the map. Reaching the top without finding a map
  // leaves p null.
  TElementoGPS* p = e;
  while (p && p->Tipo() != TIPO_OBJ_MAPA) p = p->padre;
  if (!p || !datos) return;
  if (datos->charts.Numero() > 1) {
    datos->MessageBoxGPS("This operation can only be made with one map loaded", Titulo_Fichero().c_str(), 16, 0, nullptr);
    return;
  }
  // The count is checked first because Mapa(0) needs a loaded map. The single map must also be the
  // one clicked; if it is not, nothing happens.
  if (datos->charts.Numero() != 1 || &datos->charts.Mapa(0) != p) return;
  DString params;
  params << "" << "," << "" << ",0,-1,1";
  // No rectangle is passed here, whereas CrearSubmapaSelect passes the area to cut out.
  Crea_Imagen_Total(params.c_str(), nullptr);
}

void TVisor_Varnoxis::Click_Command_Mapas_Descargar_DEM_HGT_100(TComandasVarnoxis c) {
  // The 30 m data is kind 5 and the 90 m data kind 3, the two kinds that Descarga_Zona_Internet
  // stores as .hgt. Both run modally, so the downloaded file is opened as soon as it is there.
  if (c == Command_Mapas_Descargar_DEM_SRTM_30m) Descarga_Mapa_Internet(5, true);
  else if (c == Command_Mapas_Descargar_DEM_SRTM_90m) Descarga_Mapa_Internet(3, true);
}

// Works out the area and resolution of the screen, leaves the transfer to the descargador_mapas
// hook and then, for a modal download, registers and opens the file.
void TVisor_Varnoxis::Descarga_Mapa_Internet(int tipo, bool modal) {
  TRectCoord rect;
  // Kind 1 is the one that may start with an empty viewer: its rectangle is asked for, but a
  // failure is accepted. The other kinds need a map on screen and a valid area.
  if (tipo != 1) {
    if (Visor2DVacio()) {
      if (datos)
        datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 68, "Open a map first").c_str(), Titulo_Fichero().c_str(), 0, 0, nullptr);
      return;
    }
    if (!Obten_Rect_Pantalla(rect, 1.0f)) return;
  } else {
    Obten_Rect_Pantalla(rect, 1.0f);
  }
  const double escala = vista ? vista->Escala() : 0;
  // The hook gets the inverse of the view's scale: a scale of 0.5 gives 2. The threshold avoids
  // dividing by zero, so without a view the resolution is passed as 0.
  const double resolucion = escala > 0.00001 ? 1.0 / escala : escala;
  if (!descargador_mapas) return;
  DString fichero;
  const bool ok = descargador_mapas(*this, tipo, rect, resolucion, fichero, modal);
  // The name is remembered before the result is tested, so a download that goes on after this
  // call, or one that failed, also leaves its file name here.
  if (fichero.strlen()) nom_mapa_descargando = fichero;
  // Past this point the file must be complete. A download that is not modal may still be running,
  // so it is not opened here.
  if (!modal || !ok || !fichero.strlen()) return;
  if (datos) datos->Anyade_Chart_Lista_Marcos(TStringNomFitx(fichero.c_str()));
  Abre_Archivo(fichero.c_str(), nullptr, nullptr, false, -1);
}

// Builds the request, downloads to a free name in the map folder and then tries to take the name
// the server gave. fichero is set just when the download succeeded; on false it is left as it
// came.
bool TVisor_Varnoxis::Descarga_Zona_Internet(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero) {
  DString dir;
  dir << "http://" << Servidor_Mapas() << "/mapserver/download.php?kind=" << tipo;
  // Without a filled rectangle the corners are left out of the address. Exporta_LatLon84 hands
  // them over as west, south, east, north, so lat1 and lon1 are the south-west corner.
  if (rect.lleno) {
    double lon_w, lat_s, lon_e, lat_n;
    rect.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
    dir << "&lat1=" << Real6(lat_s) << "&lon1=" << Real6(lon_w) << "&lat2=" << Real6(lat_n) << "&lon2=" << Real6(lon_e);
  }
  dir << "&res=" << Real6(metros_pixel) << "&instid=" << Id_Instalacion() << "&versionexe=" << Version_Programa_100();
  // The user's map folder, or the program's data folder when none was chosen.
  DString carpeta = Config.directorios.Mapas.Get();
  // A folder of "." counts as not chosen; otherwise the download would land in whatever directory
  // the program was started from.
  if (!carpeta.strlen() || !std::strcmp(carpeta.c_str(), ".")) carpeta = TStringNomFitx::Ret_Path_AppData();
  DString base;
  // Kinds 3 and 5 are elevation data and get .hgt, the rest .jpg: kind 3 gives "download_3.hgt".
  // Nombre_Libre_En then picks a name not yet taken, and an empty answer ends the download before
  // it starts.
  base << "download_" << tipo << (tipo == 3 || tipo == 5 ? ".hgt" : ".jpg");
  TStringNomFitx local = Nombre_Libre_En(carpeta.c_str(), base.c_str());
  if (!local.strlen()) return false;
  DString servidor;
  if (!DownloadInternetUrl_File_Dialog(
          dir, local, Texto_Idioma("Mapas", 235, "Downloading the map of the area").c_str(), &servidor))
    return false;
  // The local name is the result unless the rename below succeeds. A failed rename is therefore
  // not an error: the file is there under its first name and true is returned.
  fichero = local.c_str();
  // The name the server announces keeps only a plain last part and never takes the place of
  // a file already there.
  if (servidor.strlen()) {
    const TStringNomFitx destino = Nombre_Libre_En(carpeta.c_str(), Nombre_Descarga_Seguro(servidor.c_str()).c_str());
    if (destino.strlen() && TFitxUtils::Move_File(local.c_str(), destino.c_str())) fichero = destino.c_str();
  }
  return true;
}

// Looks for the id in the settings, then in memory, and makes a new one when neither holds a valid
// one. An empty answer means that no random bytes could be had; nothing is kept then, so the next
// call tries again.
DString TVisor_Varnoxis::Id_Instalacion() {
  // Kept for the run too, for a settings store that is not open.
  static DString en_memoria;
  auto Valido = [](const DString& id) {
    // A valid id is exactly 32 hexadecimal digits in either case. A damaged or hand-edited setting
    // fails this and is replaced by a new id.
    if (id.strlen() != 32) return false;
    for (const char* p = id.c_str(); *p; p++)
      if (!std::isxdigit((unsigned char)*p)) return false;
    return true;
  };
  DString id;
  if (Config.GetPrivateProfileString2(id, "General", "InstallationId") && Valido(id)) return id;
  if (Valido(en_memoria)) return en_memoria;
  unsigned char b[16];
  if (!Linux_BytesAleatorios(b, sizeof b)) return DString("");
  // 16 bytes make 32 digits plus the final zero. Each snprintf writes two digits and a zero that
  // the next one overwrites; the last starts at 30 and fills up to 32, the end of the array.
  // "%02x" keeps the leading zero: 10 becomes "0a".
  char hex[33];
  for (int i = 0; i < 16; i++) std::snprintf(hex + 2 * i, 3, "%02x", b[i]);
  // Kept in memory before it is written, so that if the settings do not store it, later calls in
  // this run still return the same id.
  en_memoria = hex;
  Config.WritePrivateProfileString2("General", "InstallationId", hex);
  // Stored at once: a run that ends before the next periodic write must not make another.
  Config.Flush();
  return en_memoria;
}

// A host in the settings takes precedence over servidor_mapas; an empty entry counts as none.
DString TVisor_Varnoxis::Servidor_Mapas() {
  DString host;
  if (Config.GetPrivateProfileString2(host, "General", "MapServerHost") && host.strlen()) return host;
  return servidor_mapas;
}

void TVisor_Varnoxis::Direccion_Descargador(DString& direccion) {
  TRectCoord rect;
  // The area is optional here: without one the page address is still built, just without corners.
  const bool con_rect = Obten_Rect_Pantalla(rect, 1.0f);
  // Cleared first because every later step appends, and the caller's string may hold an earlier
  // address.
  direccion = "";
  direccion << "http://" << Servidor_Mapas() << "/mapserver/index.php?"
            << "lang=" << Config.general.num_idioma.Get() << "&varno=1";
  if (con_rect) {
    double lon1, lat1, lon2, lat2;
    rect.Exporta_LatLon84(lon1, lat1, lon2, lat2);
    direccion << "&lat1=" << Real6(lat1) << "&lon1=" << Real6(lon1) << "&lat2=" << Real6(lat2)
              << "&lon2=" << Real6(lon2);
  }
  direccion << "&qvprod=" << TipoPrograma << "&instid=" << Id_Instalacion() << "&versionexe=" << Version_Programa_100()
            << "&publ=" << kPublicacion;
}

void TVisor_Varnoxis::Click_Command_Mapas_Descargador_2006() {
  DString direccion;
  Direccion_Descargador(direccion);
  Start_Web_Navigator(direccion.c_str(), true, nullptr);
}

// ------------------------------------------------------------------------------ sub-maps and merges

void TVisor_Varnoxis::CrearSubmapaSelect(bool pda) {
  // The area comes from one of two sources, and the first loaded map decides how it is cut: vector
  // maps through the document, others as a picture.
  if (!datos || !vista || datos->charts.Numero() == 0) return;
  TRectCoord rect;
  if (rect_seleccion_activo && rect_seleccion.lleno) {
    rect = rect_seleccion;
  } else {
    // The rectangle the selection tool dragged on the view, in window pixels.
    const TRectIG& r = vista->rectSeleccion;
    // A drag without width or height, or one that does not convert to coordinates, ends the
    // command quietly. The order matters: the window rectangle is checked before it is converted.
    if (r.Width() <= 0 || r.Height() <= 0 || !vista->cvar_inv(r, rect) || !rect.lleno) return;
  }
  TMapa& primero = datos->charts.Mapa(0);
  if (primero.Es_Vectorial()) {
    // The unique_ptr frees this map when the block ends, so the called function must not leave a
    // pointer to it anywhere.
    std::unique_ptr<TMapa> nuevo(new TMapa(nullptr));
    datos->CrearSubmapaSelect(nullptr, *nuevo, rect, pda, nullptr);
    return;
  }
  Crea_Imagen_Total(",,0", &rect);
}

// Merges all loaded vector maps into the first one. Everything that can refuse comes first: a map
// that is not editable, fewer than two maps, or no file name leave the maps unchanged and return
// false.
bool TVisor_Varnoxis::Unifica_Vectoriales() {
  if (!datos) return false;
  TCjtoCharts& charts = datos->charts;
  const int n = charts.Numero();
  for (int i = 0; i < n; i++)
    if (!charts.Mapa(i).VectorialEditable()) return false;
  if (n <= 1) return false;
  TStringNomFitx nombre;
  if (!Get_Nombre_Archivo((ETipoArchivo)24, nombre, GNA_GUARDAR,
                          Texto_Idioma("Mapas", 234, "Save the merged map as").c_str()) ||
      !nombre.strlen())
    return false;

  // One layer per source map, its layers below it.
  TCapasPolilineas arbol;
  for (int i = 0; i < n; i++) {
    TMapa& m = charts.Mapa(i);
    // The layer of each map is named after its file without extension, and its id is 11100 plus
    // the map's position: the third map gets 11102. These ids take part in the check for repeated
    // ones below.
    TCapaPolilineas& c = arbol.Anyade_Capa(kIdCapaUnificada + i, m.nombre.nom_fitx_sinext().c_str());
    TCapasPolilineas* capas = m.GetMapaVectorialEd()->GetCapas();
    if (!capas) continue;
    TCapasPolilineas& sub = c.Crea_SubCapas();
    for (int k = 0; k < capas->Numero(); k++)
      if (capas->Existe(k)) Copia_Capa_En((*capas)[k], sub);
  }
  std::vector<int> ids;
  // Sorting puts equal ids side by side, so comparing neighbours is enough: 5, 7, 5 becomes 5, 5,
  // 7. A repeat within a single map counts as well. Lines refer to layers by id, so a repeated id
  // could not tell which map's layer is meant.
  Lista_Ids(arbol, ids);
  std::sort(ids.begin(), ids.end());
  const bool repetidos = std::adjacent_find(ids.begin(), ids.end()) != ids.end();
  if (repetidos)
    datos->MessageBoxGPS("The same layerid is used in several maps, so layers will be merged directly",
                         Titulo_Fichero().c_str(), 0, 0, nullptr);

  TMapa& destino = charts.Mapa(0);
  TMapaVectorial* vd = destino.GetMapaVectorialEd();
  TCjtoPolilineasCoords& cjto = vd->cjto;
  // The first map's layers are a source as well as the destination, so the tree above must be
  // filled before this empties them.
  Vacia_Capas(cjto.capas);
  if (!repetidos)
    for (int k = 0; k < arbol.Numero(); k++)
      if (arbol.Existe(k)) Copia_Capa_En(arbol[k], cjto.capas);
  // Starts at 1 because the first map's lines are already in the destination. The lines of the
  // others are copied and their own sets stay as they are.
  for (int i = 1; i < n; i++) {
    TCjtoPolilineasCoords& otro = charts.Mapa(i).GetMapaVectorialEd()->cjto;
    for (int k = 0; k < otro.lineas.Numero(); k++) {
      if (!otro.lineas.Existe(k)) continue;
      TPolilineaCoords* l = new TPolilineaCoords(&cjto);
      *l = otro.lineas[k];
      // The layer id is set explicitly, so the merge does not rest on what the assignment carries
      // over. The loop further down needs it to find the layer.
      l->capa_id = otro.lineas[k].capa_id;
      cjto.Anyade_Linea(*l);
    }
  }
  // Every line finds its layer again; ids that lost theirs get a plain one.
  for (int k = 0; k < cjto.lineas.Numero(); k++) {
    if (!cjto.lineas.Existe(k)) continue;
    TPolilineaCoords& l = cjto.lineas[k];
    // With repeated ids the tree was not copied, so the first line of an id creates "Layer-5",
    // say, and later lines with id 5 from any map find that same layer. This is how the layers get
    // merged directly.
    TCapaPolilineas* c = cjto.capas.Busca(l.capa_id);
    if (!c) {
      DString nom;
      nom << "Layer-" << l.capa_id;
      c = &cjto.capas.Anyade_Capa(l.capa_id, nom.c_str());
    }
    l.capa = c;
  }
  // The rectangles and the map's limits still describe the first map alone; they are computed
  // again before the views are told. The name is set on both the map and its vector part, to keep
  // the two equal.
  vd->Crea_Rects(nullptr);
  destino.Set_Extremos_Mapa_Vectorial();
  destino.nombre = nombre;
  vd->nombre = nombre;
  Modificado_Objetos(true, nullptr);
  return true;
}

// ------------------------------------------------------------------------------ web-map tiles

bool TVisor_Varnoxis::CreateTileWMS(TMapa& mapa, DString& peticion, TStringNomFitx& fichero, DString& error) {
  // A request that is malformed or outside the picture's coordinates returns false with error
  // untouched, and Script_CreateTileWMS supplies a text. Memory and writing failures set their
  // own.
  TDiccionarioQRB d;
  d.Lee_Lineas(peticion, "&");
  int ancho = 0, alto = 0;
  if (!Lee_Entero(Valor_Peticion(d, "width"), ancho) || !Lee_Entero(Valor_Peticion(d, "height"), alto)) return false;
  if (ancho < 1 || alto < 1 || ancho > kLadoMaxTile || alto > kLadoMaxTile ||
      (int64_t)ancho * alto > kPixelesMaxTile)
    return false;
  // The "srs" key is not consulted: the box is in geographic degrees.
  double b[4];
  if (!Lee_Bbox(Valor_Peticion(d, "bbox"), b)) return false;
  // The corners may come in either order; min and max turn them into west, east, south and north.
  // The values are taken as longitude, latitude, longitude, latitude.
  const double lon1 = std::min(b[0], b[2]), lon2 = std::max(b[0], b[2]);
  const double lat1 = std::min(b[1], b[3]), lat2 = std::max(b[1], b[3]);
  TDibIGformat* dib = mapa.Dib;
  if (!dib || dib->Width() <= 0 || dib->AbsHeight() <= 0) return false;
  // The top-left and bottom-right corners of the box, in picture pixels (y down).
  TPuntoCoord c1, c2;
  c1 = TPuntoGrados(lon1, lat2);
  c2 = TPuntoGrados(lon2, lat1);
  vector2D p1, p2;
  if (!mapa.Coord_a_bitmap(c1, p1) || !mapa.Coord_a_bitmap(c2, p2)) return false;
  if (!std::isfinite(p1.x) || !std::isfinite(p1.y) || !std::isfinite(p2.x) || !std::isfinite(p2.y)) return false;
  // Ordered again in pixels, because a map whose picture is turned or mirrored can put the
  // north-west corner to the right of or below the other one.
  const double x0 = std::min(p1.x, p2.x), x1 = std::max(p1.x, p2.x);
  const double y0 = std::min(p1.y, p2.y), y1 = std::max(p1.y, p2.y);
  const int w = dib->Width(), h = dib->AbsHeight();
  // Rows of an in-memory picture stored bottom-up are counted from the bottom; pictures read
  // in zones are read from the top.
  const bool invertida = !dib->EsDinamico() && dib->Height() > 0;

  // Each tile pixel takes the source pixel under its centre; outside the picture it is black.
  TDibIGformat tile;
  // The negative height makes the tile top-down, so row 0 of the loop below is the north edge.
  if (!tile.Crea(ancho, -alto, 24, 0, nullptr, false)) {
    error = "Not enough memory for the tile";
    return false;
  }
  // Source pixels per tile pixel. With x0 = 100, x1 = 612 and a width of 256 this is 2: column 0
  // samples at 101 and column 255 at 611.
  const double fx = (x1 - x0) / ancho, fy = (y1 - y0) / alto;
  for (int j = 0; j < alto; j++) {
    const double sy = y0 + (j + 0.5) * fy;
    // floor, not a plain cast: -0.3 must become -1 and count as outside, whereas a cast would give
    // 0 and smear the picture's edge into the black area.
    const int py = (int)std::floor(sy);
    for (int i = 0; i < ancho; i++) {
      const double sx = x0 + (i + 0.5) * fx;
      const int px = (int)std::floor(sx);
      // For a bottom-up picture 100 rows high, row 0 from the top is read as row 99. The bounds
      // are tested on the unflipped values, before the pixel is read.
      const TColorIG c =
          (px >= 0 && py >= 0 && px < w && py < h) ? dib->GetPixel(px, invertida ? h - 1 - py : py) : TColorIG(0);
      tile.SetPixel(i, j, c, 255);
    }
  }
  // Written whole under a temporary name: a failed save leaves an earlier tile as it was.
  const TStringNomFitx temporal = chart_formatos::Nombre_Temporal(fichero);
  // On a failed save or a failed move the temporary file is deleted, so neither leaves remains
  // beside the tile. The save may have given its own reason, which is kept; the general text fills
  // in when it gave none.
  if (!tile.Guarda(temporal.c_str(), error, nullptr)) {
    TFitxUtils::Delete_File(temporal.c_str());
    if (!error.strlen()) error = chart_formatos::No_Escrito(fichero.c_str());
    return false;
  }
  if (!TFitxUtils::Move_File(temporal.c_str(), fichero.c_str())) {
    TFitxUtils::Delete_File(temporal.c_str());
    error = chart_formatos::No_Escrito(fichero.c_str());
    return false;
  }
  return true;
}

// Takes the output file and the map name from the request and hands the same text to
// CreateTileWMS, which reads the size and the box from it.
bool TVisor_Varnoxis::Script_CreateTileWMS(const char* param, DString& error) {
  DString peticion(param ? param : "");
  TDiccionarioQRB d;
  d.Lee_Lineas(peticion, "&");
  DString fichero = Valor_Peticion(d, "file"), nombre_mapa = Valor_Peticion(d, "map");
  if (!fichero.strlen()) {
    error = "CreateTileWMS: no tile file given (file=)";
    return false;
  }
  TStringNomFitx salida(fichero.c_str());
  // The file name comes from the request, so it must lie in the user's folders; this is checked
  // before a map is looked up or a tile drawn.
  if (!Ruta_Bajo_Carpetas_Usuario(salida.c_str(), error)) return false;
  if (!datos) return false;
  // Without a map name the primary map is used. A name that is not loaded gives an error instead
  // of falling back to the primary one.
  TMapa* mapa = nombre_mapa.strlen() ? datos->charts.Busca_Mapa(TStringNomFitx(nombre_mapa.c_str()))
                                     : datos->charts.Primario();
  if (!mapa) {
    error = "CreateTileWMS: no such map loaded";
    return false;
  }
  if (!CreateTileWMS(*mapa, peticion, salida, error)) {
    if (!error.strlen()) error = "CreateTileWMS: malformed request";
    return false;
  }
  return true;
}

// Finds the function by name, ignoring case, and calls it through a member pointer. A new script
// function needs its method and one row in the table, with the same parameters as the type above.
bool TVisor_Varnoxis::Ejecuta_Funcion_Script_Mapas(const char* nombre, const char* param, DString& error) {
  struct TFuncion {
    const char* nombre;
    bool (TVisor_Varnoxis::*funcion)(const char*, DString&);
  };
  static const TFuncion funciones[] = {{"CreateTileWMS", &TVisor_Varnoxis::Script_CreateTileWMS}};
  for (const TFuncion& f : funciones)
    if (nombre && strcasecmp(nombre, f.nombre) == 0) return (this->*f.funcion)(param, error);
  error = "Unknown function: ";
  error << (nombre ? nombre : "");
  return false;
}
