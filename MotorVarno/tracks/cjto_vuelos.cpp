/*
 * Keeps the document's tracks and merges downloaded ones into them. Integra_Tracks_Descargados
 * runs its steps in a fixed order: drop empty tracks, write backups, split at interruptions, name,
 * trim, look up take-off sites, sign, and only then hand the tracks to the list. Naming checks
 * against the list, the disk and the tracks of the same merge. The derived list answers summary
 * fields by walking the same vector, and takes in or gives up tracks when elements are dragged.
 * Slots of the vector may be empty, so its walks test Existe before they index.
 */
#include "MotorVarno/tracks/cjto_vuelos.h"

#include <filesystem>
#include <system_error>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/tracks/volgps.h"

const char* const kCarpetaBackupTracks = "backuptracks";

// Built on the first call, so binding the hook at start-up does not depend on the order in which
// static objects are initialised.
TEnlacesVuelos& Enlaces_Vuelos() {
  static TEnlacesVuelos enlaces;
  return enlaces;
}

namespace {

// The error_code overload does not throw for a file system error: a path that cannot be examined
// counts as not existing.
bool Existe_Fichero(const char* nombre) {
  std::error_code e;
  return std::filesystem::exists(nombre, e);
}

bool Mismo_Dia(const TTemps& a, const TTemps& b) {
  return a.anyo == b.anyo && a.mes == b.mes && a.dia == b.dia;
}

}  // namespace

// ============================================================ TCjtoVuelos

TCjtoVuelos::TCjtoVuelos(TElementoGPS* padre, bool) : TElementoGPS(TIPO_OBJ_LISTA_TRACKS, padre), vuelos(40, 40, true) {}

TCjtoVuelos::~TCjtoVuelos() { vuelos.Vacia(true); }

// An index out of range or an empty slot gives null, so callers can probe without checking Numero
// first.
TElementoGPS* TCjtoVuelos::ElemN(int n) { return vuelos.Existe(n) ? &vuelos[n] : nullptr; }

void TCjtoVuelos::Vacia() { vuelos.Vacia(true); }

// The parent is set before the track enters the list. Any negative pos becomes -1, the end; from
// here on the list owns the track.
int TCjtoVuelos::Anyade_Trk(TVolGPS& track, int pos) {
  track.Set_Padre(this);
  return vuelos.Anyade(track, pos < 0 ? -1 : pos);
}

int TCjtoVuelos::Pos_Vuelo(const TStringNomFitx& fichero) const {
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && vuelos[i].nombre == fichero) return i;
  return -1;
}

// Each track is signed, renamed and saved itself, with no duplicate made, and then gets its name,
// flags and signature state back. A track whose copy cannot be made is passed over and the rest go
// on.
void TCjtoVuelos::Guarda_Backups(VectorP<TVolGPS>& descargados) {
  // An unset folder setting goes to the user's documents folder; without one (no home)
  // there is nowhere safe to put the copies.
  DString docs, etiqueta;
  DString ajuste = Config.directorios.Backup_Tracks.Get();
  if ((ajuste.strlen() == 0 || ajuste[0] == '.') && !TStringNomFitx::GetMyDocsPath(docs, etiqueta))
    return;
  Config.Crea_Carpeta_si_Punto(Config.directorios.Backup_Tracks, kCarpetaBackupTracks, 2);
  // Read again, because the call above may have replaced a setting that starts with a dot by a
  // real folder.
  DString carpeta = Config.directorios.Backup_Tracks.Get();
  if (carpeta.strlen() == 0 || !TFitxUtils::Verifica_Existencia_Carpeta(carpeta.c_str())) return;

  for (int i = 0; i < descargados.Numero(); i++) {
    if (!descargados.Existe(i)) continue;
    TVolGPS& v = descargados[i];
    const TStringNomFitx nombre = v.nombre;
    TTempsLocal ahora;
    ahora.Set_Ahora();
    TStringNomFitx copia;
    Set_Nuevo_Nombre_Nuevo_IGC_Largo(copia, carpeta.c_str(), ahora, DString());
    copia.Cambia_Ext("IGC");
    // The name may be a continuation of an earlier copy: never write over a backup.
    for (int k = 2; Existe_Fichero(copia.c_str()) && k < 1000; k++) {
      // Each try starts from the previous one, so suffixes add up: with X.IGC taken comes X_2.IGC,
      // and with that taken too, X_2_3.IGC.
      TStringNomFitx otra = copia;
      otra.Cambia_Ext("");
      DString t(otra.c_str());
      t << "_" << k << ".IGC";
      copia = TStringNomFitx(t.c_str());
    }
    // All tries were taken: this track goes without a backup, as an existing copy must not be
    // overwritten.
    if (Existe_Fichero(copia.c_str())) continue;
    // The copy carries the system's signature; the track itself keeps its own state, so that
    // an unsigned download is still trimmed and signed below like any other.
    const bool firmado = v.Vuelo_Firmado();
    const DString registro_A = v.datos_igc.registro_A;
    const uint8_t flags_antes = v.flags;
    v.Firma_Vuelo_Varnoxis();
    v.nombre = copia;
    DString error;
    v.GravateI(error, nullptr);  // a copy that cannot be written does not stop the merge
    // A flight that arrived signed is not cancelled, which would lose its signature. For the
    // others the A record is put back by hand after the cancellation.
    if (!firmado) {
      v.CancelaFirmaIGC_ModifPuntos();
      v.datos_igc.registro_A = registro_A;
    }
    v.nombre = nombre;
    // Flags come back last, so that whatever signing, saving or cancelling did to them is undone.
    v.flags = flags_antes;
  }
}

// Tries flight numbers from n upwards until a name is free. The bare name is compared with the
// list first; once the flights folder is put in front, the full name is compared with the list and
// with the disk. If flight 1 is already on disk, a call with n = 1 ends with the name for 2.
void TCjtoVuelos::Nombra_Descargado(TVolGPS& v, int n) {
  DString carpeta = Config.GetDirVuelos(false);
  bool tomado = true;
  while (tomado) {
    v.Set_Nombre_Nuevo(n, nullptr);
    n++;
    tomado = Pos_Vuelo(v.nombre) >= 0;
    if (!tomado && !v.nombre.Path_Absoluto() && carpeta.strlen() > 0) {
      v.nombre.Set_Path(carpeta.c_str());
      tomado = Pos_Vuelo(v.nombre) >= 0 || Existe_Fichero(v.nombre.c_str());
    }
    // Bounds the search: after number 98 has been tried n is 99, and the last name stays.
    if (n >= 99) break;
  }
}

// Ownership moves from descargados to resultado and from there to the list; each track has one
// owner at a time, and those dropped on the way are deleted.
void TCjtoVuelos::Integra_Tracks_Descargados(bool mantener, VectorP<TVolGPS>& descargados,
                                             DString& mensaje) {
  mensaje = "";
  // Backwards, so that a removal does not shift entries still to be visited. Empty slots go as
  // well, which lets the loops below index without asking Existe.
  for (int i = descargados.Numero() - 1; i >= 0; i--)
    if (!mantener || !descargados.Existe(i) || descargados[i].NumeroPuntos() == 0)
      descargados.Elimina(i);
  if (descargados.Numero() == 0) {
    descargados.Vacia(descargados.Borrar());
    return;
  }

  // Before any splitting or trimming, so the copies hold the flights as they were downloaded.
  Guarda_Backups(descargados);

  bool sin_fecha = false, interrupciones = false;
  for (int i = 0; i < descargados.Numero(); i++) {
    TVolGPS& v = descargados[i];
    if (v.Track_sin_Fecha()) sin_fecha = true;
  }
  if (sin_fecha) mensaje << Texto_Lengua("Vuelos", 224, "Some downloaded tracks have no date");
  for (int i = 0; i < descargados.Numero(); i++) {
    TVolGPS& v = descargados[i];
    v.flag_reserva2 = false;  // the just-downloaded mark
    // A track with its own local time keeps it. The others need an offset now, because naming
    // compares local departure days.
    if (!v.hora_local_propia) {
      TDifTemps dif;
      bool verano;
      Get_HoraLocal_Data(dif, verano);
      v.Set_Hora_Local(dif);
    }
    v.flags |= FLAG_ELEM_GUARDAR_COMO;
    if (v.Hay_Interrupciones()) interrupciones = true;
  }

  VectorP<TVolGPS> resultado(0, 10, true);
  // One interrupted track is enough to send all of them through Parte_en_Vuelos.
  const bool separa = interrupciones && Config.com.Separate_Downloaded_Tracks.Get();
  // Walking from the end keeps the remaining indices valid and reverses the order: downloads A, B,
  // C reach resultado as C, B, A when they are not split.
  for (int i = descargados.Numero() - 1; i >= 0; i--) {
    TVolGPS& v = descargados[i];
    if (separa) {
      v.Parte_en_Vuelos(0, resultado, -1);
      descargados.Elimina(i);
    } else {
      descargados.Eliminado_Objeto(i);
      resultado.Anyade(v);
    }
  }
  descargados.Vacia(descargados.Borrar());

  for (int i = 0; i < resultado.Numero(); i++) {
    TVolGPS& v = resultado[i];
    // Counting starts at 2 when the previous track left on the same local day. With three flights
    // of one day and no names taken, the first gets 1, the second 2, and the third starts at 2,
    // meets the second's name and moves on to 3.
    int n = 1;
    if (i > 0 && Mismo_Dia(v.Hora__Salida_Local(), resultado[i - 1].Hora__Salida_Local())) n = 2;
    // The earlier tracks of this merge are not in the list yet: their names count as taken
    // too, or a third flight of a day would take the second one's name.
    for (;;) {
      Nombra_Descargado(v, n);
      bool repetido = false;
      for (int k = 0; k < i && !repetido; k++) repetido = resultado[k].nombre == v.nombre;
      if (!repetido || n >= 98) break;
      n++;
    }
  }

  // Trimming of the standing-still ends; a signed flight keeps its record whole.
  if (Config.com.Trim_Downloaded_Tracks.Get()) {
    bool alguno = false;
    for (int i = 0; i < resultado.Numero() && !alguno; i++)
      alguno = !resultado[i].Vuelo_Firmado() && resultado[i].Hay_Parados_Despegue_Aterrizaje();
    if (alguno)
      for (int i = 0; i < resultado.Numero(); i++)
        if (!resultado[i].Vuelo_Firmado()) resultado[i].Elimina_Parado_Despegue_Aterrizaje(false);
  }

  // After trimming, since that can shorten a track; what is left with one point or none is no
  // flight and is deleted before sites and signatures are worked out.
  for (int i = resultado.Numero() - 1; i >= 0; i--)
    if (resultado[i].NumeroPuntos() <= 1) resultado.Elimina(i);
  for (int i = 0; i < resultado.Numero(); i++) resultado[i].Asigna_Despegue_Basedatos();
  // Signing comes after naming, trimming and the take-off site, so the signature covers the final
  // state. A track that already has signature text keeps it.
  for (int i = 0; i < resultado.Numero(); i++)
    if (resultado[i].texto_firma.strlen() == 0) resultado[i].Firma_Vuelo_Varnoxis();
  for (int i = 0; i < resultado.Numero(); i++) {
    TVolGPS& v = resultado[i];
    // Empties the slot without closing the gap or deleting the track, so i stays right and v
    // remains valid for the list to adopt.
    resultado.Elimina_sinDesp_sinDelete(i);
    Anyade_Trk(v);
  }
  // The slots are empty by now and the tracks belong to the list, so nothing may be deleted here.
  resultado.Vacia(false);
}

// ============================================================ TVecVuelos

TVecVuelos::TVecVuelos(TElementoGPS* padre, TDatos_Varnoxis* documento)
    : TCjtoVuelos(padre, false), documento(documento) {
  nombre = "Tracks";
  gestor = Crea_Gestor_Ficheros(this, TIPO_OBJ_TRACK);
}

TVecVuelos::~TVecVuelos() {
  delete gestor;
  gestor = nullptr;
}

bool TVecVuelos::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 28;
  fichero = "";
  return false;
}

// Null params or type -1 mean no filter. The answer is the size of lista, so it includes whatever
// the caller had put there before.
int TVecVuelos::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TIPO_OBJ_TRACK) return 0;
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && vuelos[i].Visible_Modificable()) lista.Anyade(vuelos[i]);
  return lista.Numero();
}

bool TVecVuelos::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && vuelos[i].Busca_Elemento_GPS(e)) return true;
  return gestor && gestor->Busca_Elemento_GPS(e);
}

bool TVecVuelos::Aceptas_Drag(TElementoGPS& e, bool soltar) {
  switch (e.Tipo()) {
    case TIPO_OBJ_TRACK:
    case TIPO_OBJ_RUTA: return true;
    case TIPO_OBJ_CAPA_POLILINEAS:
    case TIPO_OBJ_LIBRO_VUELO: return soltar;
    case TIPO_OBJ_TRAMO_TRACK: return soltar && !Modo_Uso_Aire();
    default: return false;
  }
}

// On true the list has taken hijo over; on false hijo is untouched and still the caller's.
bool TVecVuelos::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (pos.rechazable) return false;
  if (hijo.Tipo() == TIPO_OBJ_TRACK) {
    Anyade_Trk(static_cast<TVolGPS&>(hijo));
    return true;
  }
  if (hijo.Tipo() == TIPO_OBJ_POLILINEA && Enlaces_Vuelos().polilinea_a_track) {
    TVolGPS* v = new TVolGPS(this);
    if (!Enlaces_Vuelos().polilinea_a_track(hijo, *v)) {
      delete v;
      return false;
    }
    // The polyline is deleted only after the conversion has succeeded, so a failed drop loses
    // nothing.
    delete &hijo;
    Anyade_Trk(*v);
    v->TeModifique(nullptr);
    return true;
  }
  return false;
}

// The type test must come before the cast. After true the caller owns the track.
bool TVecVuelos::Saca_Hijo(TElementoGPS& hijo) {
  if (hijo.Tipo() != TIPO_OBJ_TRACK) return false;
  return vuelos.EliminaP_sinDelete(static_cast<TVolGPS*>(&hijo));
}

bool TVecVuelos::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (flags & 0x08) return false;
  for (int c : {Command_Vuelos_Abrir, Command_Vuelos_CerrarTodos, Command_Vuelos_Crear_Track,
                Command_Vuelos_Muestra_Graficas, Command_Vuelos_Unir, Command_Popup_Vistas_Ver_Propiedades})
    menu.Anyade_Comanda(c);
  return true;
}

void TVecVuelos::Obten_Campos_Props(TCampos& campos) {
  for (int c : {1901, 1902, 153, 124}) campos.Anyade((TEnumCampo)c);
}

// Totals are summed over the tracks present. A field not listed here returns false and leaves v as
// it was.
bool TVecVuelos::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  double valor = 0;
  switch ((int)campo) {
    case CAMPOTRACKS_numero_vuelos: valor = vuelos.Numero(); break;
    case CAMPOTRACKS_numero_puntos:
      for (int i = 0; i < vuelos.Numero(); i++)
        if (vuelos.Existe(i)) valor += vuelos[i].NumeroPuntos();
      break;
    case CAMPOVOL_distancia_total_3d:
      for (int i = 0; i < vuelos.Numero(); i++)
        if (vuelos.Existe(i)) valor += vuelos[i].Distancia_Total_xyz();
      break;
    case CAMPOVOL_subida_acumulada:
    case CAMPOVOL_bajada_acumulada:
      for (int i = 0; i < vuelos.Numero(); i++)
        if (vuelos.Existe(i))
          valor +=
              vuelos[i].Calcula_Ascension_Acumulada(-1, -1, campo == CAMPOVOL_subida_acumulada);
      break;
    case CAMPOELEM_memoria: valor = MemoriaUsada(); break;
    default: return false;
  }
  v = TValCampo(valor, "");
  Prepara_String_Campo(campo, v, p);
  return true;
}

TVolGPS* TVecVuelos::PrimerTrackVisible() {
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && (vuelos[i].flags & FLAG_ELEM_VISIBLE)) return &vuelos[i];
  return nullptr;
}

int TVecVuelos::Numero_Visibles() const {
  int n = 0;
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && (vuelos[i].flags & FLAG_ELEM_VISIBLE)) n++;
  return n;
}

int TVecVuelos::NumeroNoMovingMap() const {
  int n = 0;
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.Existe(i) && !vuelos[i].track_vivo) n++;
  return n;
}

void TVecVuelos::VaciaMovingMap() {
  // Backwards, because each removal shifts the tracks behind it.
  for (int i = vuelos.Numero() - 1; i >= 0; i--)
    if (vuelos.Existe(i) && vuelos[i].track_vivo) vuelos.Elimina(i);
}

TVolGPS* TVecVuelos::TrackMasAntiguo() {
  if (vuelos.Numero() == 0 || !vuelos.Existe(0)) return nullptr;
  TVolGPS* mejor = nullptr;
  TTempsUTC referencia = vuelos[0].Hora__Salida();
  for (int i = 0; i < vuelos.Numero(); i++) {
    if (!vuelos.Existe(i)) continue;
    TVolGPS& v = vuelos[i];
    if (!v.flag_reserva1 || v.NumeroPuntos() == 0 || v.Track_sin_Fecha()) continue;
    TTempsUTC salida = v.Hora__Salida();
    if (!salida.Es_Valido()) continue;
    // The first qualifying track is taken whatever referencia holds; after that only a strictly
    // earlier start replaces it, so on a tie the one nearer the front stays.
    if (!mejor || salida < referencia) {
      mejor = &v;
      referencia = salida;
    }
  }
  return mejor;
}
