#pragma once
// TRuta: the route element (kind 1). An ordered list of waypoints; each leg, from waypoint i
// to waypoint i+1, may carry a road polyline owned by waypoint i. A route calculated on the
// road network also owns its on-road record (one step per leg).
//
// Units: ruta.cpp (data model, derived values, data fields), ruta_edicion.cpp (structural and
// mouse editing, modification), ruta_pintar.cpp (drawing, hint, context menu); the file
// formats: ruta_formatos.cpp (RTE, OziExplorer, IGC C records, OLC, streams, dispatch),
// ruta_gpx.cpp (GPX, MapSource text), ruta_magellan.cpp (Magellan); what the router reads and
// changes: ruta_calculada.cpp.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/ruta_routing.h"

class IDC;
class IDCOpenGL;
class TAlternativasRuta;
class TFicheroQRB;
class TItemXML;
class TPolilineaCoords;
class TRutaOnRoad;
struct TPointIG;

class TRuta : public TTrackRutaBase, public TRutaRouting {
 public:
  static const int TIPO = 1;
  // FAI modes (field 1207).
  enum : int { FAI_NO = 0, FAI_TRIANGULO = 1 };

  explicit TRuta(TElementoGPS* padre);
  ~TRuta() override;
  TRuta(const TRuta&) = delete;
  // The waypoints (copied), the name and the header code; not the presentation.
  TRuta& operator=(const TRuta& o);

  // ------------------------------------------------------------ element operations
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  bool Visible_Modificable() override { return true; }
  bool PermisoBorrarArchivo() override { return true; }
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo) override { return nullptr; }
  bool TieneHijos() const override { return Numero() > 0; }
  bool UnLoad() override;
  bool Modificado() const override;
  void TeGuarde() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                            Vector<TStringNomFitx>& otros) override;
  TElementoGPS* GetSubObjeto(int n) override;
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  int MemoriaUsada() override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool Incre_Extremos(TRectCoord& r) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  void Vacia() override;

  // ------------------------------------------------------------ path operations
  int NumeroPuntos() const override;
  bool PuntoExiste(int) const override { return true; }
  bool BuscaTramoPunto(int p, int& wpt, int& sub) const override;
  bool Retorna_Extremos_Campo(TEnumCampo campo, double& min, double& max, bool, int,
                              int) override;
  TTempsUTC Hora__Salida() const override;
  TTempsUTC Hora__Llegada() const override;
  double Distancia_Total() const override;
  double Distancia_Total_Hasta(int p) const override;
  double Distancia_Total_Hasta_2(int i, int d) const override;
  double Distancia_entre_wpt(int a, int b) const override;
  DString Comentario_Tramo_2(int i, int) const override;
  bool Imagen_Tramo_2(int i, int, int& imagen) override;
  int Posicion_Distancia(double x) const override;
  bool Retorna_Val_Campo_Punto_2(TEnumCampo campo, int i, int d, TValCampo& v,
                                 TParamsRetValCampo& p) override;
  bool Vuelo_con_Alturas() override;
  bool EsRutaOnRoad() override { return onroad != nullptr; }
  TRutaOnRoad* GetRutaOnRoad() override { return onroad; }
  bool EsRuta() override { return true; }
  bool CalculaTiempos_Ruta(int i, double d, TDifTemps& t_tramo, TDifTemps& t_resto,
                           float velocidad) const override;
  bool RutaPolilinea() const override;
  bool HayPolilinea_Tras_wpt(int i) const override;
  bool Localiza_Punto_Polilinea(int tramo, const TPuntoCoord& p, TDatosBuscarPunto& b) override;
  bool Extrapola_Posicion(float indice, float distancia, TPuntoCoord& punto,
                          float& rumbo) override;
  bool Datos_Por_Tiempo(const TTempsUTC& t, TDatosPuntoTrack& d) override;
  bool Incre_Extremos_2(TRectCoord& r, int desde, int hasta) override;
  void Rew_Previus(TTempsUTC& t) override;
  void FF_Next(TTempsUTC& t) override;

  // The three operations a route adds, in this order.
  virtual bool Retorna_Val_Campo_Baliza(int i, TEnumCampo campo, TValCampo& v,
                                        TParamsRetValCampo& p);
  virtual void Inversion_Total();
  virtual void Invierte_Balizas(int a, int b);

  // ------------------------------------------------------------ derived values
  double Distancia_Triangilo_Fai_Restando() const;
  // Signed area (m2) of the polygon of the waypoints, all in the first waypoint's UTM zone.
  double Area_Signed() const;
  double Area() const;
  double Altura_Max() const;
  double Altura_Min() const;
  double Ascension_Acumulada() const;
  double Rumbo_Tramo(int i) const;
  // The UTM vector from waypoint i+k to waypoint i; (-1, -1) when either is missing.
  vector2D Vector_Director(int i, int k) const;
  // Waypoint times from the on-road steps, starting at inicio.
  void SetTemps(const TTempsUTC& inicio);
  void ApoyaSuelo(TAltServer& alturas, int* n) override;

  // ------------------------------------------------------------ data fields
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Retorna_Val_Campo_Punto(TEnumCampo campo, int punto, TValCampo& v,
                               TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  void Obten_Campos_Props(TCampos& campos) override;
  void SetColor(uint32_t c);

  // ------------------------------------------------------------ building
  void Swap(TRuta& o);
  void Anyade_coord(const TPuntoCoord& p, const char* nombre);
  void Anyade_utm(const TPuntoUTM& u, const char* nombre);
  void Verifica_Nombre_Baliza_Unico(TBaliza& w);
  TPolilineaCoords* GetPolilineaCoords();
  // Takes the record over (null drops the present one).
  void Set_RutaOnRoad(TRutaOnRoad* r);
  // Leg i's polyline, null when none.
  TPolilineaCoords* Polilinea(int i) const;

  // ------------------------------------------------------------ structural editing
  bool Localiza_Punto_Ruta(const TPuntoCoord& p, int& tramo, int& segA, int& segB) const;
  bool Inserta_Waypoint_Coord(const TPuntoCoord& p);
  void Inserta_Polilinea(TPolilineaCoords* poly, int i, bool ajusta_extremos);
  bool Elimina_Baliza_Fusionando(int i);
  bool Elimina_Baliza(int i);
  void Restrasa_Punto_Ruta(int i, double x, EAlgoritmoDistancia alg);
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool Desplaza_Orden_hijo(TElementoGPS* hijo, int d) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  int Dragable(int x, int y) const override { return x == 2 ? 2 : 0; }
  void TeModifique(TeModifiqueParam* param = nullptr) override;

  // ------------------------------------------------------------ mouse editing
  bool Click_Edit(TPuntoCoord& p, long long& sel, TElementoGPS* clicado, DString& error,
                  unsigned short n) override;
  void Click_Crecer_Ruta(IDCcoord& dc, long long& sel, const TPuntoCoord& p,
                         const TBaliza* clicado, bool mover);

  // ------------------------------------------------------------ drawing
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Pinta(IDCcoord& dc, int seleccionada, int wpt_sel, int primero, int ultimo,
             bool simbolos);
  void Pinta(IDCOpenGL&, int, int, int, int, bool) {}
  void Pinta_Cursor(IDCcoord& dc, int i, TAlternativasRuta* alternativas);
  void Pinta_Flecha(IDC& dc, const TPointIG& a, const TPointIG& b) const;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int i, int modo) override;
  void Pinta_Linea_Over1(IDCcoord& dc, int i, const TPointIG& p, const TBaliza* clicado,
                         bool crecer, bool moviendo);
  void Hint_Elemento(DString& texto, long long que, TPuntoCoord* punto, long long extra) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // ------------------------------------------------------------ what the router changes
  // The router's routes are made by this class (Enlaza_Ruta_a_Routing), so its answer is one.
  static TRuta* De_Routing(TRutaRouting* r) { return static_cast<TRuta*>(r); }
  TElementoGPS& Elemento_Routing() override { return *this; }
  int Num_Wpts_Routing() const override { return Numero(); }
  TRutaOnRoad* On_Road_Routing() override { return onroad; }
  void Apoyo_Pendiente_Routing() override { momento_apoyo = 1; }
  bool Es_Virtual_Routing() const override { return virtual_sin_destino; }
  // The road ahead starts as one unnamed waypoint at the start, symbol 401.
  void Inicia_Virtual_Routing(const TPuntoCoord& inicio, TRutaOnRoad* registro) override;
  void Reset_Wpt_Over_Route_Routing() override { Reset_WptOverRoute(); }
  void Vacia_Routing() override;
  void Pon_On_Road_Routing(TRutaOnRoad* registro) override { Set_RutaOnRoad(registro); }
  int Anyade_Wpt_Routing(const TDatosWptRouting& w, unsigned que) override;
  bool Lee_Wpt_Routing(int i, TDatosWptRouting& w) const override;
  int Simbolo_Wpt_Routing(int i) const override;
  bool Posicion_Wpt_Routing(int i, TPuntoCoord& p) const override;
  int Anyade_Wpts_Routing(const TDatosWptRouting* w, int n, unsigned que) override;
  void Escribe_Wpt_Routing(int i, const TDatosWptRouting& w, unsigned que) override;
  TPolilineaCoords* Polilinea_Routing(int i) override { return Polilinea(i); }
  void Inserta_Polilinea_Routing(TPolilineaCoords* linea, int i) override { Inserta_Polilinea(linea, i, true); }
  bool Elimina_Fusionando_Routing(int i) override { return Elimina_Baliza_Fusionando(i); }
  double Distancia_Entre_Routing(int a, int b) const override { return Distancia_entre_wpt(a, b); }
  void Distancia_Total_Routing() override { Distancia_Total(); }
  void Compacta_Routing() override { CompactaQ(); }
  void Anyade_Voz_Routing(int i, const TStringNomFitx& voz, const float distancias[3],
                          const bool avisos[3]) override;
  void A_Polilinea_Routing(TPolilineaCoords& linea) override;
  void De_Polilinea_Routing(const TPolilineaCoords& linea) override;

  // ------------------------------------------------------------ files (the format units)
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override {
    return LeeEx(fichero, error, monitor, false, nullptr);
  }
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
             bool solo_cabecera, const char* opciones) override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* opciones) override;
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  bool Lee_RTE(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
               bool solo_cabecera);
  bool Lee_RTE(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera);
  bool Guarda_RTE(DString& error, TMonitorProc* monitor);
  bool Guarda_RTE(TFicheroQRB& f, DString& error, TMonitorProc* monitor);
  bool Lee_OZI(DString& primera, TFicheroQRB& f, DString& error);
  bool Lee_RTE_Magellan(DString& primera, TFicheroQRB& f, DString& error);
  bool Guarda_RTE_Magellan(const TStringNomFitx& fichero, DString& error);
  bool Lee_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc& monitor,
               bool solo_cabecera);
  bool Lee_GPX_gpx(TItemXML& raiz, DString& error);
  bool Lee_GPX_rte(TItemXML& item, DString& error);
  void Lee_SubItem_GPX(TItemXML& sub);
  bool Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc& monitor);
  bool Guarda_GPX(TItemXML& item, TMonitorProc& monitor) const;
  bool Lee_Ruta_IGC_C(const DString& linea, bool primera);
  bool Guarda_Ruta_IGC_C(TFicheroQRB& f, const TTempsLocal& fecha_vuelo);
  bool Lee_TXT(const TStringNomFitx& fichero, DString& error);
  bool Lee_Ruta_OLC(const TStringNomFitx& fichero, DString& error);

  // ------------------------------------------------------------ fields
  int codigo_cabecera = -1;    // last field of an RTE header line; kept, not used
  int ancho_linea = 3;         // pixels (field 1205)
  float ancho_metros = -1;     // metres when set (field 1206)
  TTempsUTC hora_declaracion;  // IGC task declaration
  DString num_tarea;           // IGC task number, up to 4 characters
  bool leida_ozi = false;      // read from an OziExplorer file: not to be saved as RTE
  int flechas_cierre = 0;      // draw closing arrows
  TPolilineaCoords* polilinea_ruta = nullptr;  // owned; made by GetPolilineaCoords
  int modo_fai = FAI_NO;
  TPuntoCoord ultima_pos_inicio;  // waypoint 0 at the last modification
  bool hay_ultima_pos_inicio = false;
  VectorP<TRuta>* otras_rutas = nullptr;  // owned: further routes read from the same file
  TRutaOnRoad* onroad = nullptr;          // owned
  // Set by the moving map when it follows the road ahead without a destination.
  bool virtual_sin_destino = false;
  // Garmin route headers
  int32_t numero_ruta = 0;  // the route's number in the receiver
};
