#pragma once
// TLibro_de_Vuelos: the flight logbook (kind 14), one header (TCabeceraVol) per flight. The
// logbook lives in memory: no routine opens its file. The record, block and table routines are
// the logbook file's codec: track blocks from byte 48 one after another, then the flight table,
// whose position is kept at byte 4.
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/punt_vol.h"

class IDCcoord;
struct TPointIG;
class TVolGPS;
class TLibro_de_Vuelos;
class TCampos;
class TItemXML;
class TGraficasBarras;
struct TDatosGraficasBarras;

// The interface of a database storage for the logbook; none is ever attached here.
class TBasedatosLogbook {
 public:
  int32_t Conexion = 0;
  DString Texto1, Texto2, Texto3, Texto4;
  DString ClaveOrden{"IdVuelo"};
  int32_t Version = 0;
  bool Modificado_ = false;
  bool ModificacionesTrack = false;
  DString Texto5;

  // Keeps the sort key when one of the comma-separated columns is exactly it, else "IdVuelo".
  void Verifica_Str_Ordenar(const DString& columnas);
  void Modificado() {
    if (ModificacionesTrack) Modificado_ = true;
  }
  bool Abre(const TStringNomFitx&, DString&) { return false; }
  bool Guarda_Vuelo(int, void*, int, const char*, const char*, DString&) { return false; }
  bool Lee_Vuelo(int, DString&, DString&, DString&, DString*) { return false; }
  bool Posicionate(int) { return false; }
  void Cierra() {}
  void SetVersion(int) {}
  void Elimina_Vuelo(int) {}
  void Reordena_Tabla() {}
};

class TCabeceraVol : public TElementoGPS {
 public:
  explicit TCabeceraVol(TLibro_de_Vuelos* libro);

  TVolGPS* Vol = nullptr;  // not owned
  int32_t IdVuelo = 0;
  int32_t PosTrack = 0;
  int32_t TamTrack = 0;
  int32_t ValorCampo130 = 0;
  TTempsLocal Salida;
  TDifTemps Duracion;
  TDifTemps ValorCampo131;
  DString Despegue;
  DString Comentarios;
  int32_t ValorCampo122 = 0, ValorCampo123 = 0;
  int32_t AscensoAcum = 0;
  int32_t ValorCampo125 = 0, ValorCampo119 = 0, ValorCampo121 = 0;
  double AlturaMax = 0, AlturaMin = 0;
  double DistRecta = 0;
  double DistOLC = 0;
  double DistRecorrida = 0;
  double VelocidadMax = 0;
  double Velocidad = 0;
  TPuntoCoord PosDespegue;
  DString SegundoPiloto;
  int32_t NumPuntos = 0;
  std::vector<TPuntVol> Puntos;  // the reduced track: the first NumPuntos are meaningful
  DString Piloto;
  DString TipoPlaneador;
  DString IdPlaneador;
  TTempsLocal FechaAlta;
  double PuntosOLC = 0;
  DString Movil;
  DString URL;
  DString NombreVuelo;
  int32_t ValorCampo185 = 0;
  double ValorCampo182 = 0, ValorCampo219 = 0, ValorCampo180 = 0;
  bool SinTrack = false;

  // The header record, always version 3, at the file's current position.
  void Guardar_Datos(TFicheroQRB& f);
  // A record of that version; values the file cannot give stay as they were.
  void Leer_Datos(TFicheroQRB& f, int version);
  bool Guardar_Datos(TBasedatosLogbook*, DString&) { return false; }
  void Leer_Datos(TBasedatosLogbook*) {}
  int Pos_Siguiente() const { return PosTrack + TamTrack; }
  // The first NumPuntos points as IGC B records, a date record first.
  void Genera_IGC_Reducido(DString& out, int);
  // Rebuilds the reduced track and DistOLC (great-circle legs) from such a text, the dates
  // counted from the day of Salida.
  void Lee_IGC_Reducido(const DString& texto);

  // Fills the header from a flight: departure (salida when given), duration, texts and the
  // track's field values; movil, when given, names the fleet mobile.
  // With two points or more the reduced track is the flight's free contest route of five
  // points, and DistOLC and PuntosOLC its scored distance and points.
  void Rellenate(TVolGPS& vol, int id, const char* movil, const TTempsLocal* salida);
  // Names the track after its logbook entry: "FBK:" logbook "|" id; the flight name, when
  // empty, becomes the file's name.
  void Modifica_Nombre_Vuelo(TVolGPS& vol, const TStringNomFitx& libro);
  // Whether the track's [departure, departure + duration] meets the entry's (ends included).
  bool Pertenece_Vuelo(TVolGPS& vol);
  // 1002 to 1010 answer the flight's own value of the statistic's field.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // Only an entry made without a track is edited, and never its computed fields.
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, DString& error) override;
  void Nom__Elemento(DString& s) override;
  bool Incre_Extremos(TRectCoord& r) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool GetIcon(int& icono, TStringNomFitx&) override {
    icono = Vol ? 3 : 16;
    return true;
  }
  int Dragable(int tipo, int) const override { return tipo == 2 ? 2 : 0; }
  int PuedeCopiarCortarPegarBorrar() override { return Vol != nullptr; }
  // The text values of the fields, each followed by sep (line breaks turned into blanks).
  void Obten_Str_Vuelo_Num(DString& s, const TCampos& campos, const char* sep);
  void Hint_Vuelo(DString& s, const TCampos& campos) { Obten_Str_Vuelo_Num(s, campos, " "); }

  // A "trk" of the logbook GPX, and back (the values the format carries; the rest 0).
  void Guarda_GPX(TItemXML& trk);
  bool Lee_GPX(TItemXML& trk, DString& error);

  bool operator==(const TCabeceraVol& o) const { return IdVuelo == o.IdVuelo; }
  bool operator<(const TCabeceraVol& o) const { return Salida.Segs1970() < o.Salida.Segs1970(); }
};

// A month of the logbook: its flights in [Inicio, the first instant of the next month).
class TMesesLibroVol : public TElementoGPS {
 public:
  TMesesLibroVol(TLibro_de_Vuelos* libro, const TTempsLocal& inicio);
  TTempsLocal Inicio;
  VectorP<TCabeceraVol> VuelosMes{30, 30, false};  // not owned
  TLibro_de_Vuelos* Libro;

  TTempsLocal Fin() const;
  // Year and month, "2023-06".
  void Nom__Elemento(DString& s) override;
  bool GetIcon(int& icono, TStringNomFitx&) override {
    icono = 15;
    return true;
  }
  bool TieneHijos() const override { return VuelosMes.Numero() > 0; }
  // The month's flights by departure, earliest first.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
};

class TAnysLibroVol : public TElementoGPS {
 public:
  TAnysLibroVol(TLibro_de_Vuelos* libro, int anyo);
  int32_t Anyo;
  VectorP<TMesesLibroVol> Meses{12, 3, true};  // in date order; the year owns its months
  TLibro_de_Vuelos* Libro;

  void Nom__Elemento(DString& s) override;
  bool GetIcon(int& icono, TStringNomFitx&) override {
    icono = 15;
    return true;
  }
  bool TieneHijos() const override { return Meses.Numero() > 0; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  TMesesLibroVol* Mes(int mes, bool crear);
};

class TLibro_de_Vuelos : public TElementoGPS {
 public:
  TLibro_de_Vuelos();
  ~TLibro_de_Vuelos() override;

  VectorP<TCabeceraVol> Vuelos{100, 50};  // owned, in the order added
  VectorP<TAnysLibroVol> Anys{10, 10};     // owned, by year
  int32_t SiguienteId = 1;
  DString Nombre;
  bool Leyendo = false;
  bool MostrarEnMapa = false;
  std::unique_ptr<TCampos> CamposHint;  // fields of a flight's hint; none (nothing fills them)
  TBasedatosLogbook* BaseDatos = nullptr;  // owned; never attached
  TFicheroQRB Fichero;                     // never opened by the logbook itself

  bool Abierto() const { return Vuelos.Numero() > 0; }
  bool TieneHijos() const override { return Abierto(); }

  // ---- entries
  // Adds an entry for the flight, with the next id (answered in id); true when added.
  bool Anyade(TVolGPS& vol, DString& error, int& id, const char* movil, const TTempsLocal* salida);
  // The mobile's flight of t's day, added from an empty track when missing; true when it was
  // added or was already there.
  bool Abre_Vuelo_Flotas(const char* movil, const TTempsLocal& t, TVolGPS& vol, DString& error);
  int Busca_Pos_Flotas(const char* movil, const TTempsLocal& t) const;
  // The id after the first "|" of a track's logbook name; -1 without one.
  static int Busca_Id_Nom(const TStringNomFitx& nombre);
  int Busca_Pos(const TStringNomFitx& nombre) const;
  // The first entry the track's flight belongs to; -1 none.
  int Busca(TVolGPS& vol);
  // Gives the track the take-off name of the first entry departing less than 10 km from its
  // first point; false when none does or the track has no point.
  bool Calcula_Nom_Despegue(TVolGPS& vol);
  // The earliest departure after 1980 and before now; now when there is none.
  TTempsLocal Hora_Primer_Track() const;

  // ---- the tree: a node per year, a node per month from the first flight to now
  void Actu_Meses();
  TAnysLibroVol* Any(int anyo, bool crear);
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override;
  bool GetIcon(int& icono, TStringNomFitx&) override {
    icono = 14;
    return true;
  }
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  // Nombre when set, else "Flight Logbook" and the logbook's file name.
  void Nom__Elemento(DString& s) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // ---- statistics 1001 to 1010 over the flights departing in [desde, hasta)
  void Calcula_Valor_Barra3(TEnumCampo f, const TTemps& desde, const TTemps& hasta, double& valor, double& peso);
  void Recalcula_Valor_Barra(double actual, double& valor, TEnumCampo f, int index, double& peso);
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // The statistic over a period as a field value, formatted for the element e.
  void Valor_Periodo(TElementoGPS& e, TEnumCampo f, const TTemps& desde, const TTemps& hasta, TValCampo& v,
                     TParamsRetValCampo& p);
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Incre_Extremos(TRectCoord& r) override { return false; }
  // The marks of the logbook's flights on the map: never shown (MostrarEnMapa stays false).
  void Pinta(IDCcoord&) {}
  TElementoGPS* Busca_Objeto_en(IDCcoord&, const TPointIG&, int& indice) {
    indice = -1;
    return nullptr;
  }

  // ---- the file: the logbook lives in memory, so creating and opening fail
  // "FLYBOOK.FBK" in the program folder unless the setting names another file; the default
  // goes into an empty setting.
  static void Obten_Nom_Libro(TStringNomFitx& nombre);
  // Resolves the logbook's file name into its element name; reads nothing: false.
  bool LeeLibro(DString& error);
  bool Init(DString& error);
  bool Verifica_Libro_Vuelo() const;
  // A track dropped on the logbook only resolves the file name: nothing is added (false).
  bool Guarda(TVolGPS& vol, DString& error, int& id, bool, bool);
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override { return flag && e.Tipo() == TIPO_OBJ_TRACK; }
  // The name, then the values of CamposHint of the flight with that id.
  void Hint_Elemento(DString& texto, long long id, TPuntoCoord* punto, long long extra) override;
  bool Crea_Libro(DString& error);
  bool Abre_Fitx(const TStringNomFitx& fichero, DString& error) { return false; }
  void Lee_Lista() {}
  void Cierra();

  // ---- the statistics bar chart: one bar per interval of d, from the flights or the tracks
  void Calcula_Graficas(TGraficasBarras& g, TDatosGraficasBarras& d, VectorP<TVolGPS>* tracks);
  void Recalcula_Valor_Barra_Tramo(double actual, double& valor, TEnumCampo f, TVolGPS& vol, double& peso);

  // ---- the logbook as GPX 1.1
  bool Guarda_Libro_GPX(const TStringNomFitx& fichero, DString& error);
  // Appends the file's flights, with ids from SiguienteId; false (logbook unchanged) when the
  // file does not read as XML.
  bool Lee_Libro_GPX(const TStringNomFitx& fichero, DString& error);
  // Whether a GPX file is a logbook: its first flights carry the logbook's values.
  static bool Es_Libro_GPX(const TStringNomFitx& fichero);
  // The attributes of the "gpx" root the program's GPX writer uses (bound by it).
  static void (*Raiz_GPX)(TItemXML& gpx);

  // ---- the file codec, on Fichero
  int Get_Posicion_Lista() const;
  void Guarda_Pos_Tabla(int pos);
  void Guarda_Lista();
  static void Pon_Inicio_Track(TFicheroQRB& f, int id);
  static bool Lee_Inicio_Track(TFicheroQRB& f, int id, DString& error);
  bool Verifica_Consistencia(DString& error);
  // The block of flight index now has size bytes: the later blocks move by the difference.
  bool Modificacion_Tamanyo_Vuelo(int index, int size);

  // False: the logbook opens no flight; a name of no entry says so in error.
  bool Abre_Vuelo(const TStringNomFitx& fichero, TVolGPS*& track, DString& error, void* extra);
};

extern TLibro_de_Vuelos Libro_de_Vuelos;

// The track-sharing database file of a flight: base folder, country ("switzerland" as
// "swiss"), "_", the activity code of its glider type, ".mdb", blanks as "_". False, the
// name half built, for a glider type without a code.
bool Compon_Nombre_Trailhub(TStringNomFitx& nombre, const char* pais, const TVolGPS& vol);
// The base folder of those names (a setting of the program's choice).
extern DString Carpeta_Base_Trailhub;
