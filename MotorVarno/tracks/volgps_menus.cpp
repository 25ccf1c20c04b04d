// The track's presentation: context menu, segment submenu, the send-to-provider submenu and
// the download of its list, names and titles, the hint over a point, new names, property
// groups and the files that make up a track.
#include <cstring>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/internet/Thread_FileDownload.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/tracks/volgps_menus.h"

namespace {
// Bits of the context-menu variant a track reads.
const int kMenuSoloCompartir = 0x80;
const int kMenuSoloAbrir = 0x08;
const int kMenuCorto = 0x40;
// Unlike the bits above, which each replace the whole menu, this one only alters entries inside
// the full menu and the segment submenu.
const int kMenuSeleccion = 0x02;

// Sea mode is neither air nor land here, so entries tied to this test vanish at sea, while those
// that only ask for not being in air mode stay.
bool Modo_Tierra_Menus() { return !Modo_Uso_Aire() && !Modo_Uso_Mar(); }

void Pon(TVectorComandas& m, std::initializer_list<int> comandas) {
  for (int c : comandas) m.Anyade_Comanda(c);
}

// The provider list is a few kilobytes; anything far larger is not one.
const int64_t kMaxListaProveedores = 1 << 20;
const int kMaxProveedores = 100;
// Longest provider name shown in the menu, in bytes.
const int kMaxNombreProveedor = 128;

const char* const kFicheroProveedores = "ptp.dat";
const char* const kRutaProveedores = "/sharetrack/providers.php?version=";

// A provider name as a menu text: control characters are dropped; an entry without a name
// (null) has none.
bool Nombre_Proveedor(const char* nombre, DString& texto) {
  texto = "";
  if (!nombre) return false;
  const int n = (int)std::strlen(nombre);
  if (n == 0 || n > kMaxNombreProveedor) return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 letters: as a signed char they would be
  // negative and fall below 0x20.
  for (int i = 0; i < n; i++)
    if ((unsigned char)nombre[i] >= 0x20 && nombre[i] != 0x7F) texto << nombre[i];
  return texto.strlen() > 0;
}
}  // namespace

// ---------------------------------------------------------------- context menu

bool TVolGPS::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int punto) {
  // The variant bits are tested in a fixed order and each of the first three returns at once, so
  // 0x88 gives the sharing menu and 0x42 the short one, without a look at the selection bit.
  const int f = (int)flags_menu;
  const bool fichero = IsFile();
  if (f & kMenuSoloCompartir) {
    Pon(menu, {CAMPOMAP_tiempo_ultima_celda, CAMPOVOL_sensor_presion});
    return true;
  }
  if (f & kMenuSoloAbrir) {
    menu.Anyade_Comanda(Command_Vuelos_Finaliza_Edit_Track, true, nullptr, nullptr, nullptr, -1, false);
    menu.Anyade_Comanda(Command_Popup_Rutas_Activar);
    return true;
  }
  if (f & kMenuCorto) {
    menu.Anyade_Comanda(Command_Vuelos_Finaliza_Edit_Track);
    if (fichero) menu.Anyade_Comanda(Command_Popup_Vuelos_Muestra_Graficas);
    menu.Anyade_Comanda(Command_Vistas_Zoom_To_it_Fichero);
    return true;
  }
  const bool vivo = track_vivo;
  const bool sel = (f & kMenuSeleccion) != 0;
  const bool solo_lectura = (flags & FLAG_ELEM_SOLO_LECTURA) != 0;
  const bool aire = Modo_Uso_Aire();
  const bool tierra = Modo_Tierra_Menus();
  const bool desarrollo = Modo_Desarrollador();

  menu.Anyade_Comanda(Command_Vuelos_Finaliza_Edit_Track, true, nullptr, nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(fichero ? Command_Popup_Vuelos_Cerrar : Command_Popup_Archivo_Eliminar);
  if (fichero) menu.Anyade_Comanda(Command_Popup_Archivo_Eliminar_Disk);
  if (sel && fichero) menu.Anyade_Comanda(Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este);
  if (fichero) menu.Anyade_Comanda(Command_Popup_Vuelos_Guardar);
  // A live track is offered neither this nor the export below, nor the roadbook and edit entries
  // further down that test vivo.
  if (!vivo) menu.Anyade_Comanda(Command_Popup_Vuelos_Guardar_Como);
  menu.Anyade_Comanda(Command_Popup_Archivo_Renombrar);
  if (!vivo) menu.Anyade_Comanda(Command_Vuelos_Exportar);
  menu.Anyade_Comanda(Command_Vuelos_Estadisticas);

  // The attachments of the point under the pointer, or of its segment.
  if (punto >= 0 && puntos.Existe(punto)) {
    // The point's own container wins even if it holds no files: the segment is consulted only when
    // the point has no container, so an empty one yields no entry.
    TContenedor* c = puntos[punto].contenedor;
    if (!c) {
      // The segment's data is read from its first point. Existe guards against a start that is not
      // a usable index.
      const int inicio = Punto_Inicio_Tramo(punto);
      if (puntos.Existe(inicio) && puntos[inicio].tramo) c = puntos[inicio].tramo->contenedor;
    }
    const DString titulo = Texto_Lengua("DirizAVE", 137, "Open");
    // One file gives a direct entry, such as "Open photo.jpg"; several give a popup titled "Open"
    // with one entry per file. Either way the full name travels as the parameter and only the
    // short one is shown.
    if (c && c->Numero_Archivos() == 1) {
      DString texto(titulo);
      texto << " " << c->Archivo(0).nombre.nom_fitx_ext();
      menu.Anyade_Comanda(Command_Pupup_Vistas_EjecutaAsociado, true, texto.c_str(), c->Archivo(0).nombre.c_str(),
                          nullptr, -1, false);
    } else if (c && c->Numero_Archivos() > 1) {
      TVectorComandas sub;
      for (int i = 0; i < c->Numero_Archivos(); i++)
        sub.Anyade_Comanda(Command_Pupup_Vistas_EjecutaAsociado, false, c->Archivo(i).nombre.nom_fitx_ext().c_str(),
                           c->Archivo(i).nombre.c_str(), nullptr, -1, false);
      menu.Anyade_Popup(titulo.c_str(), sub);
    }
  }

  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  if (fichero) menu.Anyade_Comanda(Command_Popup_Vuelos_Muestra_Graficas);
  if (sel) {
    Pon(menu, {758, CAMPOVOL_sensor_presion});
  } else {
    Pon(menu, {CAMPOBALIZA_posicion_texto, 761});
    if (desarrollo) menu.Anyade_Comanda(Command_Pupup_Vistas_OrientarAqui);
  }
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);

  menu.Anyade_Comanda(Command_Vuelos_Muestra_Lista_Puntos);
  if (aire || desarrollo) menu.Anyade_Comanda(Command_Popup_Vuelos_Lista_Tramos);
  if (tierra && !vivo) menu.Anyade_Comanda(Command_Popup_Vuelos_Editar_Roadbook);
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);

  if (!solo_lectura && !vivo) menu.Anyade_Comanda(Command_Popup_Vuelos_Editar);
  if (!sel && !solo_lectura) {
    menu.Anyade_Comanda(Command_Popup_Vuelos_EditPunto);
    if (tierra) menu.Anyade_Comanda(Command_Popup_Vuelos_Crear_PuntoRoadbook);
  }
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);

  Anyade_Popup_SendTo(menu, this, -1);
  AnyadeSubmenuTramos(menu, flags_menu);

  if (!sel && !solo_lectura) {
    TVectorComandas sub;
    Pon(sub, {773, TVectorComandas::SEPARADOR, 774, 775, 776, 777, 778});
    menu.Anyade_Popup(Texto_Lengua("Menu", 50, "Points").c_str(), sub);
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  }
  if (!solo_lectura) {
    TVectorComandas sub;
    // With a selection this command already stands in the main part of the menu for file tracks,
    // so it is offered here only without one.
    if (!sel) sub.Anyade_Comanda(Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este);
    Pon(sub, {2202, CAMPOVARNOXIS_version});
    if (aire) Pon(sub, {CAMPOVARNOXIS_plugins_mapas, 771});
    Pon(sub, {CAMPOVARNOXIS_datum, 2205, 2206, CAMPOVARNOXIS_memoria_reservada, 2208, CAMPOVARNOXIS_memoria_iconos});
    if (aire) sub.Anyade_Comanda(Command_Popup_Vuelos_Calcular_Viento);
    sub.Anyade_Comanda(Command_Popup_Vuelos_Convert_Ruta);
    if (tierra) sub.Anyade_Comanda(Command_Popup_Vuelos_Invertir);
    Pon(sub, {2212, 794, 2219});
    if (desarrollo) Pon(sub, {2211, 2213, 2218});
    sub.Anyade_Comanda(Command_Popup_Vistas_CacheMaps);
    menu.Anyade_Popup(Texto_Lengua("Menu", 150, "Tools").c_str(), sub);
  }
  if (!vivo && !aire) menu.Anyade_Comanda(Command_Popup_Rutas_Activar);
  return true;
}

// Returns with the menu untouched where segments do not apply, so SetMenuPopup can call it without
// checks. The share-only test matters to other callers, since SetMenuPopup has already returned in
// that variant.
void TVolGPS::AnyadeSubmenuTramos(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu) {
  const int f = (int)flags_menu;
  if ((f & kMenuSoloCompartir) || Modo_Uso_Aire() || (flags & FLAG_ELEM_SOLO_LECTURA)) return;
  TVectorComandas sub;
  if (!(f & kMenuSeleccion)) Pon(sub, {767, 768, 769, 789, 788, TVectorComandas::SEPARADOR});
  Pon(sub, {793, 797, 791});
  if (Modo_Desarrollador()) Pon(sub, {790, 792});
  menu.Anyade_Popup(Texto_Lengua("Vuelos", 216, "Segments").c_str(), sub);
}

// ---------------------------------------------------------------- track-sharing providers

bool Id_Proveedor_Valido(const char* t) {
  const int n = t ? (int)std::strlen(t) : 0;
  if (n < 1 || n > 64) return false;
  // The allowed characters leave out blank, "/", "=" and "|", the separators of the command
  // parameter built below; one of them inside an id or a format would make that parameter split in
  // the wrong places.
  for (int i = 0; i < n; i++) {
    const char c = t[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool AddSendToTrackProvidersSubMenu(TVectorComandas& menu) {
  TStringNomFitx lista(kFicheroProveedores);
  lista.Set_Path_AppData();
  return AddSendToTrackProvidersSubMenu(menu, lista);
}

// A missing, oversized, unparsable or empty list falls back to a single command and false. True
// means that the list had entries, even if each was skipped and only the fixed first command
// remains in the submenu.
bool AddSendToTrackProvidersSubMenu(TVectorComandas& menu, const TStringNomFitx& lista) {
  TVectorComandas sub;
  TFicheroQRB f;
  DString texto;
  bool leido = false;
  if (f.Abre(lista, mfLectura | mfBinario)) {
    // The size is checked before reading, so a file over 1048576 bytes is never loaded; the file
    // is closed on both paths.
    if (f.FileSize64() <= kMaxListaProveedores) {
      f.Lee_Todo_Str(texto);
      leido = true;
    }
    f.CierraEx(false, nullptr);
  }
  CJSON raiz;
  CJSON* proveedores = nullptr;
  if (leido && raiz.Parse(texto)) {
    CJSON* tp = raiz.GetObjectItem("TrackProviders");
    if (tp) proveedores = tp->GetObjectItem("Providers");
  }
  const int n = proveedores ? proveedores->GetArraySize() : 0;
  if (n <= 0) {
    menu.Anyade_Comanda(Command_Popup_Vuelos_Enviar_Trailhub_Provider);
    return false;
  }
  sub.Anyade_Comanda(Command_Popup_Archivo_SendTo_DropBox);
  // puestos counts the entries added and i those looked at: of 150 providers whose first 60 are
  // refused, the other 90 still fit under the limit of 100.
  for (int i = 0, puestos = 0; i < n && puestos < kMaxProveedores; i++) {
    CJSON* p = proveedores->GetArrayItem(i);
    if (!p) continue;
    const char* id = p->GetObjectValueString("Id");
    DString nombre;
    // The parameter reaches the command handler: only checked values go into it.
    if (!Id_Proveedor_Valido(id) || !Nombre_Proveedor(p->GetObjectValueString("Name"), nombre))
      continue;
    // For id abc with formats GPX and TRK the parameter is "/provider=abc /formats=GPX|TRK|": each
    // format is followed by its bar, the last one included. Without formats the text ends at the
    // equals sign.
    DString parametro("/provider=");
    parametro << id << " /formats=";
    CJSON* formatos = p->GetObjectItem("Formats");
    const int nf = formatos ? formatos->GetArraySize() : 0;
    for (int k = 0; k < nf && k < kMaxProveedores; k++) {
      CJSON* fmt = formatos->GetArrayItem(k);
      if (fmt && Id_Proveedor_Valido(fmt->GetValueString())) parametro << fmt->GetValueString() << "|";
    }
    sub.Anyade_Comanda(Command_Popup_Vuelos_Enviar_Trailhub_Provider, false, nombre.c_str(), parametro.c_str(), nullptr,
                       -1, false);
    puestos++;
  }
  menu.Anyade_Popup(Texto_Lengua("DirizAVE", 96, "Share track").c_str(), sub);
  return true;
}

// On failure url keeps its old value and error carries the trimmed server text; a null server is
// treated as an empty one.
bool URL_TrackProviders(const char* servidor, DString& url, DString& error) {
  DString base(servidor ? servidor : "");
  base.Saca_Espacios_AntesDespues();
  while (base.strlen() > 0 && base[base.strlen() - 1] == '/') base = base.Mid(0, base.strlen() - 1);
  // The list names where tracks are sent: it is fetched over verified TLS only.
  const int n = base.strlen();
  // Something must follow the scheme. The comparison is case-sensitive, and a bare scheme has
  // already lost its slashes above, so it fails on length too.
  bool ok = n > 8 && base.strncmp("https://", 8) == 0;
  for (int i = 8; ok && i < n; i++) {
    const unsigned char c = (unsigned char)base[i];
    // A "?" or "#" in the base would turn the appended path into part of a query or fragment, and
    // an "@" would make what precedes it user information instead of the host. Bytes up to 0x20
    // are refused first, so strchr never gets a zero, which it would match at its terminator.
    if (c <= 0x20 || c >= 0x7F || std::strchr("?#@\\\"'<>", c)) ok = false;
  }
  if (!ok) {
    error = "The track-sharing server must be an https address: ";
    error << base;
    return false;
  }
  url = base;
  url << kRutaProveedores << Version_Programa_100() << "&lang=" << Config.general.num_idioma.Get();
  return true;
}

// True means only that the request was handed to the downloader, not that the list arrived: no
// result of DownLoadFile is looked at. The destination is the file AddSendToTrackProvidersSubMenu
// reads, so a menu built after the download shows the new list.
bool DownloadTrackProviders(DString& error) {
  DString url;
  if (!URL_TrackProviders(Config.internet.Servidor_Web.Get().c_str(), url, error)) return false;
  if (!ThreadFileDownload) {
    error = "No download queue";
    return false;
  }
  TStringNomFitx destino(kFicheroProveedores);
  destino.Set_Path_AppData();
  DString campos;
  ThreadFileDownload->DownLoadFile(destino, url, campos, nullptr, nullptr, true);
  return true;
}

// ---------------------------------------------------------------- names

void TVolGPS::Nom__Elemento(DString& texto) {
  texto = nombre_corto.strlen() > 0 ? nombre_corto : nombre.nom_fitx_ext();
  if (track_vivo) texto << " *";
}

bool TVolGPS::GetTitulo(DString& titulo) {
  Nom__Elemento(titulo);
  return true;
}

// An invalid point leaves the text empty. The range is tested on the long long value before the
// cast to int, so a large number cannot wrap round to an existing index.
void TVolGPS::Hint_Elemento(DString& texto, long long punto, TPuntoCoord*, long long referencia) {
  texto = "";
  if (punto < 0 || punto >= puntos.Numero() || !puntos.Existe((int)punto)) return;
  TCampos campos;
  campos << Config.campos.Campos_Hint_Track.Get().c_str();
  Genera_String_Info_Campos(campos, (int)punto, texto, (int)referencia);
}

// Works on a copy, so the track keeps its name. A PLT or CMP name comes back with TRK, for example
// route.plt as route.TRK; an extension the table does not know is left alone.
TStringNomFitx TVolGPS::Get_Nom_Guardar_Como() const {
  TStringNomFitx n(nombre);
  const TFormatoTrack* f = Formato_Track(n.extension().c_str());
  if (f && f->ajeno) n.Cambia_Ext(kExtTrack_TRK);
  return n;
}

bool TVolGPS::NombreElemNatural() const {
  if (nombre.es_extension("DGN") || nombre.es_extension("DXF") || nombre.es_extension("SHP")) return false;
  // A file a format plug-in reads as a track is not a name to save under either.
  return !ListaMapasPlugIn.EsFicheroTrack(nombre);
}

bool TVolGPS::RequierePreguntarProy(const TStringNomFitx& f) const {
  for (const char* e : {"DGN", "DXF", "SHP", "DWG", "CSV"})
    if (f.es_extension(e)) return true;
  return false;
}

// Looks for a logbook marker at the start of the extension, separator included: fbk|12 becomes
// FBK|12 and matches, while a plain FBK does not.
bool TVolGPS::Vuelo_De_Libro() const {
  DString ext = nombre.extension();
  ext.A_Mayusculas();
  for (const char* l : {"FBK:", "FBK|", "MDB|", "MDB:"})
    if (ext.strncmp(l, 4) == 0) return true;
  return false;
}

void TVolGPS::Anula_Nombre_Logbook() {
  if (!Vuelo_De_Libro()) return;
  // The copy keeps the suffix pointer independent of the member while Set_Nombre_Nuevo rewrites
  // the track's name.
  DString corto(nombre_corto);
  Set_Nombre_Nuevo(1, corto.c_str());
}

namespace {
// New tracks made in this run; numbers the generated names.
int contador_tracks_nuevos = 0;

// The naming text comes from the language file: it is used as a format only when it takes
// exactly four integers and then one text, in that order, so a faulty translation cannot
// make the formatting read what was never passed.
bool Formato_Nombre_Valido(const char* f) {
  // "Track%d_%02d%02d%02d_%s" yields d, d, d, d, s and passes. "%ld", "%.2f" and "%*d" are
  // refused, since after flags and width only the expected letter may follow; so is a sixth
  // conversion.
  const char esperado[] = "dddds";
  int n = 0;
  for (const char* p = f; *p; p++) {
    if (*p != '%') continue;
    p++;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) p++;
    while (*p >= '0' && *p <= '9') p++;
    // A lone "%" at the end has to return here, because the loop's own increment would step past
    // the terminator. Testing n first keeps the index inside esperado.
    if (!*p || n >= 5 || *p != esperado[n]) return false;
    n++;
  }
  return n == 5;
}
}  // namespace

// Builds the name in layers: the dated text, then the configured IGC style, then the receiver's
// name, which replaces whatever stood before. Suffix and extension are appended last, so they
// survive every choice made above them.
void TVolGPS::Set_Nombre_Nuevo(int n, const char* sufijo) {
  contador_tracks_nuevos++;
  TTempsUTC u = Hora__Salida();
  TTempsLocal l = Hora__Salida_Local();
  DString fecha;
  u.A_str_dd_mm_aaaa(fecha);
  DString formato = Texto_Lengua("Vuelos", 34, "Track%d_%02d%02d%02d_%s");
  if (!Formato_Nombre_Valido(formato.c_str())) formato = "Track%d_%02d%02d%02d_%s";
  DString texto;
  // The third track of the run, started at 09:05:07 local time, begins "Track3_090507_", followed
  // by the date. The cast matters: "%02d" reads an int, and an argument of another type would be
  // undefined behaviour.
  texto.Dsprintf(formato.c_str(), contador_tracks_nuevos, l.hora, l.minuto, (int)l.segundos,
                 fecha.c_str());
  // "ACTIVE LOG" is treated as no name, so it neither joins the text nor replaces it below.
  bool log_activo = nombre_gps == "ACTIVE LOG";
  // No blank is left at the end for a track that no receiver named.
  if (!log_activo && nombre_gps.strlen() > 0) texto << " " << nombre_gps;
  // A generated name never starts with a blank: it becomes the file name.
  nombre = texto;
  switch (Config.tracks.Default_Naming_Track.Get()) {
    case 2: Set_Nombre_Nuevo_IGC_Reducido(nombre, n); break;
    case 3: Set_Nombre_Nuevo_IGC_Largo(nombre, n); break;
    default: break;
  }
  if (!log_activo && nombre_gps.strlen() > 0) nombre = nombre_gps;
  if (sufijo && *sufijo) nombre << "-" << sufijo;
  // When Firma_Ajena holds, IGC is taken whatever the configured format. Otherwise a setting other
  // than 1 or 2 adds no extension.
  if (Firma_Ajena())
    nombre << ".IGC";
  else if (Config.tracks.DefaultTrackFormat.Get() == 1)
    nombre << ".TRK";
  else if (Config.tracks.DefaultTrackFormat.Get() == 2)
    nombre << ".IGC";
  flags |= FLAG_ELEM_GUARDAR_COMO;
}

// ---------------------------------------------------------------- property groups

void TVolGPS::Obten_Campos_Props(TCampos& campos) {
  // Fields the caller already had in the list are left as they are: the second loop starts at this
  // count.
  const int primero = campos.Numero();
  if (!CamposXML.Obten_Campos_Props(campos, TIPO, 0, nombre.c_str())) {
    for (int g : {188, 189, 190, 191, 192, 193, 195, 194}) campos.Anyade(g);
    if (Modo_Uso_Aire() || Modo_Desarrollador())
      for (int g : {196, 154, 140}) campos.Anyade(g);
    if (Modo_Tierra_Menus() || Modo_Desarrollador()) campos.Anyade(CAMPOVOL_grupo_energia);
    campos.Anyade(CAMPOTRAMO_grupo_sensores);
  }
  for (int i = primero; i < campos.Numero(); i++) {
    TDatosCampo& d = campos[i];
    // A layout's own sub-fields stand; built-in groups get theirs here.
    if (d.TieneSubcampos()) continue;
    // Sub-fields are gathered in a separate list and go into the group's own list, not into
    // campos, so the loop bound does not grow and d stays valid. A field that AnyadeSubCampos does
    // not know as a group is passed over.
    TCampos sub;
    if (!AnyadeSubCampos(sub, d.campo)) continue;
    for (int k = 0; k < sub.Numero(); k++) d.GetCampos().Anyade(*new TDatosCampo(sub[k]));
  }
}

// Sub-fields found in a layout replace the built-in ones completely. Otherwise the switch appends
// them in order, and false marks an id that is no built-in group, which Obten_Campos_Props relies
// on to skip plain fields.
bool TVolGPS::AnyadeSubCampos(TCampos& campos, TEnumCampo grupo) {
  if (CamposXML.Obten_SubCampos_Props(grupo, campos, TIPO, 0, nombre.c_str())) return true;
  auto pon = [&](std::initializer_list<int> l) {
    for (int c : l) campos.Anyade(c);
  };
  const bool aire = Modo_Uso_Aire();
  const bool tierra = Modo_Tierra_Menus();
  const bool desarrollo = Modo_Desarrollador();
  switch (grupo) {
    case CAMPOVOL_termicas:
      pon({CAMPOVOL_tiempo_termicas, CAMPOVOL_porcentaje_termicas, CAMPOVOL_radio_termicas, CAMPOVOL_giro_derecha,
           CAMPOVOL_giro_izquierda, CAMPO_SUBIDA_MEDIA, CAMPO_PLANEOS, CAMPO_FINEZA_PLANEO, CAMPO_VELOCIDAD_PLANEO,
           CAMPO_VIENTO_VELOCIDAD, CAMPO_VIENTO_RUMBO, CAMPO_OLC_LIBRE, CAMPO_OLC_FAI, CAMPO_OLC_PLANO,
           CAMPO_OLC_PUNTOS}); return true;
    case CAMPOVOL_grupo_punto:
      pon({CAMPOVOL_nombre});
      if (Vuelo_De_Libro() && desarrollo) pon({CAMPOVOL_nombre_corto});
      pon({CAMPOVOL_piloto});
      if (aire || desarrollo) pon({CAMPOVOL_copiloto});
      pon({CAMPOVOL_despegue});
      if (aire) pon({CAMPOVOL_aterrizaje});
      pon({CAMPOVOL_descripcion});
      if (desarrollo) pon({CAMPOVOL_categoria});
      pon({CAMPOCAT_idioma, CAMPOCAT_dificultad, CAMPOCAT_actividad});
      return true;
    case CAMPOVOL_grupo_tiempos:
      pon({CAMPOVOL_fecha, CAMPOVOL_hora_salida, CAMPOVOL_hora_llegada, CAMPOVOL_duracion, CAMPOVOL_hora_local,
           CAMPOVOL_tiempo_parado, CAMPOVOL_tiempo_movimiento});
      if (desarrollo) pon({CAMPOVOL_tiempo_subiendo});
      return true;
    case CAMPOVOL_grupo_grabacion: pon({CAMPOVOL_numero_puntos, CAMPOVOL_intervalo_grabacion,
                                        CAMPOVOL_campos_punto}); return true;
    case CAMPOVOL_grupo_presentacion:
      pon({CAMPOVOL_ancho_linea, CAMPOVOL_ancho_metros, CAMPOVOL_color, CAMPOVOL_estilo_linea, CAMPOVOL_icono,
           CAMPOVOL_icono_3d});
      if (desarrollo) pon({CAMPOELEM_visible});
      return true;
    case CAMPOVOL_grupo_gps:
      pon({CAMPOVOL_modelo_gps});
      if (aire) pon({CAMPOVOL_sensor_presion});
      pon({CAMPOVOL_serie_gps, CAMPOVOL_firmado});
      return true;
    case CAMPOVOL_grupo_distancias: pon({CAMPOVOL_distancia_total, CAMPOVOL_distancia_total_3d,
                                         CAMPOVOL_distancia_recta, CAMPOVOL_area}); return true;
    case CAMPOVOL_grupo_velocidades:
      pon({CAMPOVOL_velocidad_media, CAMPOVOL_velocidad_maxima, CAMPOVOL_velocidad_recta});
      // Cadence fields are listed only when the track's points carry the rpm field; the energy
      // group does the same with pulse.
      if (campos_punt->Busca(CAMPOGPS_rpm) >= 0) pon({CAMPOVOL_cadencia_media, CAMPOVOL_cadencia_max});
      return true;
    case CAMPOVOL_grupo_alturas:
      pon({CAMPOVOL_track_3d, CAMPOVOL_altura_maxima, CAMPOVOL_altura_minima, CAMPOVOL_altura_despegue,
           CAMPOVOL_altura_aterrizaje, CAMPOVOL_ganancia_altura, CAMPOVOL_desnivel_final, CAMPOVOL_desnivel,
           CAMPOVOL_subida_acumulada, CAMPOVOL_bajada_acumulada, CAMPOVOL_vario_max, CAMPOVOL_vario_min});
      if (tierra) pon({CAMPOVOL_pendiente_max, CAMPOVOL_pendiente_min});
      return true;
    case CAMPOVOL_grupo_igc: pon({CAMPOVOL_tipo_planeador, CAMPOVOL_id_planeador, CAMPOVOL_id_competicion,
                                  CAMPOVOL_clase_competicion}); return true;
    case CAMPOVOL_grupo_energia:
      pon({CAMPOVOL_masa});
      if (desarrollo) pon({CAMPOVOL_K_Aire});
      pon({CAMPOVOL_energia, CAMPOVOL_potencia_media, CAMPOVOL_potencia_ascenso});
      if (campos_punt->Busca(CAMPOGPS_pulso) >= 0) pon({CAMPOVOL_pulso_medio, CAMPOVOL_pulso_max});
      return true;
    // Unlike the speed and energy groups, this one lists cadence and pulse without asking whether
    // the points carry them.
    case CAMPOTRAMO_grupo_sensores: pon({CAMPOTRAMO_reserva_calculo1, CAMPOTRAMO_reserva_calculo2,
                                         CAMPOVOL_cadencia_media, CAMPOVOL_cadencia_max, CAMPOVOL_pulso_medio,
                                         CAMPOVOL_pulso_max}); return true;
    case CAMPOCAT_grupo: pon({CAMPOCAT_idioma, CAMPOCAT_dificultad, CAMPOCAT_actividad}); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- files

void TVolGPS::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) {
  ficheros.Anyade(nombre);
  // For a BTRK the track's own file is the only one listed: files attached to its points are not
  // reported separately.
  if (nombre.es_extension("btrk")) return;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i) && puntos[i].contenedor) puntos[i].contenedor->Lista_Todos_Archivos(ficheros, otros);
}
