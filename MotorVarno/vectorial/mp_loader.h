#pragma once
// Polish MP text files as editable vector maps, read section by section and handed entity by
// entity to the set's per-entity hook (a file of any size is never held whole).
//
// A section is a header line "[...]", "key=value" lines and an end line "[END...]". Read:
//   [POI] [RGN10] [RGN20]   a point (type 9); layer id 0x300000 + type byte x 256 + sub-type
//                           (a type above 0xFF already holds its sub-type byte)
//   [POLYLINE] [RGN40]      a line (type 4); layer id = the MP line type
//   [POLYGON] [RGN80]       a polygon (type 3); layer id = 0x100000 + the MP polygon type
//   [Restrict]              TraffPoints=n1,n2,n3 goes to the set's restriction hook
// Keys of the feature sections: Type, SubType, Label (the name), DataN / OriginN
// "(lat,lon),(lat,lon)..." in degrees (only the lowest N present is read; each further line
// of it is an island of a polygon, another line of a polyline), NodN=point,node[,...] (the
// routing node number goes into that point's auxiliary value, its 32 bits read as an int32),
// RoadID (the entity id and the routing id), RouteParam=speed,class,oneway,toll,..., CityIdx
// (a line's city: the area id of both sides, as Id_Area_MP numbers it). Other
// sections and keys are skipped. Lines are bounded (kMaxLinea characters, a section at most
// kMaxLineasSeccion lines); a malformed section ends the reading with a text naming its line,
// leaving the entities read before.
#include <cstdint>

#include "MotorVarno/vectorial/VectorMap_Loader.h"

class TFicheroQRB;

class TMPLoader : public TVectorMapLoader {
 public:
  static const int kMaxLinea = 10000000;
  static const int kMaxLineasSeccion = 1000000;

  bool Lee_Vectorial(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                     TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) override;
  bool Close(DString& error) override { return true; }
};

// The same from an open text file (lent).
bool Lee_MP(TFicheroQRB& f, TCjtoPolilineasCoords& cjto, DString& error, TMonitorProc* monitor = nullptr);

// The id of an administrative area of an MP file: its map part (the count of "[IMG ID]"
// sections up to it) x 2^18 + the kind (0 a country, then these) + its number in the file.
const int kAreaRegionMP = 65536, kAreaCiudadMP = 131072;
inline int64_t Id_Area_MP(int parte, int tipo, int64_t numero) { return (int64_t)parte * 262144 + tipo + numero; }

// The auxiliary value of a point as the routing node number it carries, and back.
int32_t Nodo_MP(float dato_aux);
float Dato_Aux_Nodo_MP(int32_t nodo);
