#pragma once
// TMapaVectorialBase: the vector data a map carries (editable, fast or plug-in vector maps
// derive from it). The base answers as an empty, read-only set of vectors with no road
// network; the concrete vector maps override what they hold.
#include <cstdint>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class TCapasPolilineas;
class TGeoCode;
class IDCcoord;
class TMonitorProc;
class TPolilineaCoords;
class TPuntoCoord;
class TRedesMapa;
struct TDatosBuscarPunto;

class TMapaVectorialBase : public TElementoGPS {
 public:
  explicit TMapaVectorialBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_MAPA_VECTORIAL, padre) {}
  ~TMapaVectorialBase() override = default;
  // The numeric product identifier the map data declares (the mixing rules of maps shown
  // together match it); 0 when it declares none.
  int32_t id_mapa = 0;

  // Drawing and scale as a map's vector data: nothing drawn, no scale of its own (0).
  virtual bool Pinta(IDCcoord& dc, int modo) { return false; }
  // Reads the header of a file (extent, projection, layers); with solo_indice, no more.
  virtual bool Lee_Cabecera(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                            TPolilineaCoords* poligono, bool solo_indice) {
    error = "This map cannot be read";
    return false;
  }
  virtual TCapasPolilineas* GetCapas() { return nullptr; }
  virtual double Escala_Mpix() { return 0; }
  virtual void Set_Escala_Mpix(double e) {}
  virtual bool TieneEscalaImpuesta() const { return false; }
  virtual const TProyeccion& Proyeccion_Display() { return proyeccion_vacia; }
  virtual const TProyeccion& Proyeccion_Base() { return proyeccion_vacia; }
  virtual int64_t Memoria_Estimada(bool estimar) { return 0; }
  virtual bool EsVacia() const { return true; }
  virtual bool VectorialEditable() const { return false; }
  // Address of a point, and point of an address; false when the map cannot tell.
  virtual bool Coords_a_Geocode(const TPuntoCoord& punto, DString& direccion, DString& error) { return false; }
  virtual bool Geocode_a_Coords(const char* direccion, TPuntoCoord& punto, DString& error) { return false; }
  virtual void Reproyecta(const TProyeccion& proyeccion) {}
  virtual void Crea_Rects(TMonitorProc* monitor) {}
  // Reads the entities of the file (after its header).
  virtual bool Lee_Vectores(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                            TMonitorProc* monitor, const char* opciones) {
    error = "This map cannot be read";
    return false;
  }
  virtual bool Puede_Canviar_Datum() const { return false; }
  virtual bool HayInfoRed() const { return false; }
  virtual bool HayPOIs() const { return false; }
  virtual bool HayPOIsIndex() const { return false; }
  virtual bool HayInfoGeocoding() const { return false; }
  virtual bool EsFast() const { return false; }
  virtual int GetNiveles() const { return 0; }
  virtual int GetFarZoomLevel() const { return 0; }
  virtual bool Lee_CLAY(const TStringNomFitx& fichero, DString& error) {
    error = "This map has no layer styles";
    return false;
  }
  // Makes this map the piece of origen inside rect (geographic, program datum).
  virtual bool CreaTrozo(TMapaVectorialBase& origen, const TRectCoord& rect, bool flag, DString& error,
                         TMonitorProc* monitor) {
    error = "This map cannot be cut";
    return false;
  }
  virtual TRedesMapa* GetRedesMapa() { return nullptr; }
  virtual void SetLanguage(const char* idioma) {}
  virtual void ClearGeocodeCache() {}
  // The entity nearest the point within distancia (metres), among the layers of the record's
  // mask; its ids land in the record's polyline ids (left -1 when none is found). False
  // when none.
  virtual bool Localiza_Polilinea(const TPuntoCoord& punto, TDatosBuscarPunto& datos, double distancia,
                                  double escala) {
    return false;
  }
  // Points of interest near a point, by category and name text, added to resultado (and
  // their elements to lista); nothing without points of interest.
  virtual void GetProximityPOIS(const TPuntoCoord& punto, int categoria, DString& texto, Vector<TGeoCode>& resultado,
                                VectorP<TElementoGPS>& lista, TMonitorProc& monitor) {}
  virtual int GetCategoriesPOIS(int categoria, const char* nombre, std::vector<DString>& categorias) { return 0; }
  bool Modificado() const override { return TElementoGPS::Modificado(); }
  // The map's own icon folder: its parent is the map, which asks this data for it.
  DString GetPathIcons() override { return path_iconos; }
  virtual bool PuedeExportarTrozo() const { return false; }
  // Whether any layer is drawn with 32-bit transparency.
  virtual bool Transparencia32() { return false; }

  int32_t datum = 0;           // datum of the file's coordinates
  int32_t tipo = 0;            // the map kind word the data brings (vector data, routable)
  DString descripcion;
  DString path_iconos;         // folder of the map's point icons, empty for none
  TRectCoord extremos;         // geographic extent, program datum
  void* indice_direcciones = nullptr;  // address index, null when none (not owned here)
  std::vector<DString> paises;   // countries the map covers
  std::vector<DString> paises2;  // a second list of countries, may be empty
  int32_t id_red_int1 = -1, id_red_int2 = -1;  // international network ids
  int64_t entradas_direcciones = 0;  // entries of the address index
  std::wstring teclado;              // keyboard layout for the map's addresses, empty none

 protected:
  TProyeccion proyeccion_vacia;
};
