#pragma once
// TBalizasBase: the ordered waypoint list that waypoint files, routes and tracks stand on.
// The list owns its waypoints (unless marked as a view of another's) and keeps every
// waypoint's parent pointing at itself.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TPolilineaCoords;
class TBalizasBase;
class TFicheroQRB;
class TItemXML;
class TTempsUTC;

class TCapaPolilineas;
// A waypoint from a polyline (a point entity): its first point (with its altitude), its name,
// and, with a layer, the layer's icon as symbol and the layer's name as description.
void Exportar_Polilinea_a_WPT(const TPolilineaCoords& p, const TCapaPolilineas* capa, TBaliza& w);
// Turns a dropped polyline into a waypoint: Exportar_Polilinea_a_WPT without a layer unless
// another one is bound; a null one refuses dropped polylines.
typedef void (*TExportaPolilineaWPT)(const TPolilineaCoords& p, TBaliza& w);
void Enlaza_Exportar_Polilinea_a_WPT(TExportaPolilineaWPT f);

// The program's GPX root attributes (namespace, creator, version, schema instance and the
// schema's location), and the metadata of a file holding one element: a link to the
// program, the time of saving and the extent (west, south, east, north in WGS 84 degrees;
// null: none).
void Anyade_Raiz_GPX(TItemXML& gpx);
void Anyade_Metadata_GPX(TItemXML& gpx, const TTempsUTC& ahora, const double* oeste_sur_este_norte);
// The metadata of a file holding this list alone, with its extent when it has one.
void Anyade_Metadata_GPX(TItemXML& gpx, const TTempsUTC& ahora, TBalizasBase& elemento);
// Opens a GPX file to be written through a temporary name, so the previous file stays until
// the whole text is written; the error text names the file when it cannot be made.
bool Abre_Escritura_GPX(TFicheroQRB& f, const TStringNomFitx& fichero, DString& error);
// The XML declaration and the <gpx> start tag with the root's simple attributes.
void Escribe_Inicio_GPX(TFicheroQRB& f, TItemXML& raiz);

class TBalizasBase : public TElementoGPS {
 public:
  TBalizasBase(TTipoObjetoGPS tipo, TElementoGPS* padre);
  ~TBalizasBase() override;

  // --- element operations
  bool IsFile() const override { return es_fichero; }
  bool PermisoBorrarArchivo() override { return true; }
  void Vacia() override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int Indice_Subobjeto(const TElementoGPS* e) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return Numero() > 0; }
  int Numero() const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Desplaza_Orden_hijo(TElementoGPS* hijo, int d) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  void TeGuarde() override;
  void Desplaza_a(TPuntoCoord& p, int n) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool Elimina_SubObjeto(int n) override;
  void ApoyaSuelo(TAltServer& alturas, int* n) override;

  // --- list services
  int Anyade(TBaliza& w, int pos = -1, bool marca = true);
  void Anyade(const VectorQ<TBaliza>& otras);
  void Anyade(const TBalizasBase& otras);
  TBaliza& operator[](int i) { return balizas[i]; }
  const TBaliza& operator[](int i) const { return balizas[i]; }
  bool Existe(int i) const { return balizas.Existe(i); }
  int Busca(const TBaliza* w) const;
  int Busca(const char* nombre) const;
  int Localiza_Proxima_Baliza(const TPuntoCoord& p) const;
  void SortBy(TEnumCampo campo, int orden, const TPuntoCoord* punto);
  void Reordena(int (*compara)(TBaliza&, TBaliza&, void*));
  static int FuncOrdenarBalizas_latitud(TBaliza& a, TBaliza& b, void*);
  void Set_Nombre_porDefecto(TBaliza& w, const char* prefijo);
  void CompactaQ();
  // Exchanges the waypoints of two lists; each waypoint then has the list that holds it as
  // its parent.
  void Swap(TBalizasBase& otra);
  bool IsGeoCache() const;
  bool AnyadeSubCampos(TCampos& campos, TEnumCampo grupo);
  static bool Es_Campo_Comun(TEnumCampo campo);

  // --- GPX waypoint elements (item "wpt", or "Placemark" for KML) under a root
  bool Lee_GPX_wpt(TItemXML& raiz, const char* item, DString& error, int a, int b);
  bool Guarda_GPX_wpt(TItemXML& padre, const char* item, DString& error, TMonitorProc* monitor) const;
  // ---- Magellan files (begin)  (balizas_magellan.cpp)
  // A Magellan UPT file to the list's own name (through a temporary file).
  bool Guarda_UPT_Magellan(DString& error);
  // ---- (end)

  TRectCoord extremos;
  bool simbolos_por_defecto = false;
  bool es_fichero = true;
  uint32_t momento_apoyo = 1;  // tick when draping is due; 0: finished
  VectorQ<TBaliza> balizas;
  bool no_propietario = false;  // the waypoints belong to another list

 protected:
  void Reparenta();
};

// The tick counter the draping waits on (milliseconds); replaceable for tests.
void Enlaza_Reloj_Apoyo(uint32_t (*reloj)());
// Its present reading.
uint32_t Reloj_Apoyo_Actual();
