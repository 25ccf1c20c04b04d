#pragma once
// Shapefiles as editable vector maps: the geometry file (".shp"), its record index (".shx"),
// the attribute table (".dbf") and the projection (".prj") beside it.
//
// Geometry file: a 100-byte header (file code 9994 and the length in 16-bit words, both
// big-endian; version 1000, shape type and the extent as doubles, little-endian), then
// records of an 8-byte big-endian header (number, content length in 16-bit words) and a
// little-endian content: the shape type, then for points x, y [z] [m]; for lines and
// polygons an extent, the part and point counts, the first point of each part, the points
// and the optional z and m arrays; multipoints as lines without parts. Every length and
// count is checked against the bytes the file holds before anything is allocated.
//
// Entities: each part of a line is a line; each outer ring of a polygon (clockwise) is a
// polygon with the holes (counter-clockwise rings) that follow it as islands; each point a
// point. The layer id comes from an integer field of the table: the one named by the option
// "capa=NAME;" or else the field "LAYER" or "CAPA", or else the first integer field; the text
// field the option "nombre=NAME;" gives, or else "NAME" or "NOMBRE", names the entities; an
// integer field "ONEWAY" gives lines their one-way code (1 along, 2 against, else two-way).
// A table with address fields ("laddrA", "laddrB", "raddrA", "raddrB", "lareaId", "rareaId",
// "lpostcode", "rpostcode", "polyid", any case) gives every entity a routing record with them.
// When the set has an attribute table open (TMapaVectorial::Abre_DBF), each entity reads its
// values from its row through the layer set's field relation instead.
#include <string>
#include <string_view>

#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/VectorMap_Loader.h"

class TShapefileLoader : public TVectorMapLoader {
 public:
  bool Lee_Vectorial(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                     TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) override;
  bool Close(DString& error) override { return true; }
  void Set_Proyeccion(const TProyeccion& proyeccion, int datum) override;
  // The geometry file and its index (the table is the caller's): one record per entity
  // number, the entities of one number (the parts one record was read as) joined again and
  // the numbers missing between them written as empty records, so that the records keep
  // their rows of the table they were read with. Lines, polygons (outer rings clockwise)
  // and points; one kind per file, the first entity's. Each file is written beside its
  // name and put in its place only when complete.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   TCjtoPolilineasCoords& cjto) override;

 private:
  TProyeccion proyeccion;  // empty: geographic degrees
  int datum = -1;
};

// What the files hold, already read: shx and dbf may be empty (absent); the coordinates are
// in the projection given (geographic degrees when it is empty). False with a text naming
// the fault; entities read before the fault stay in the set. With mapeados the bytes of shp
// and dbf are read-only mappings of their files, whose pages already read are handed back
// as the reading goes on (they stay in the system's cache, not in this process).
bool Lee_Shapefile_Datos(std::string_view shp, std::string_view shx, std::string_view dbf,
                         const TProyeccion& proyeccion, int datum, const char* opciones, TCjtoPolilineasCoords& cjto,
                         DString& error, TMonitorProc* monitor = nullptr, bool mapeados = false);

// The extent of the geometry file's header (projection units) and the projection of the
// ".prj" beside it (empty when there is none). False with a text when the header is bad.
bool Lee_Cabecera_Shapefile(const TStringNomFitx& fichero, double extension[4], TProyeccion& proyeccion, int& datum,
                            DString& error);

// The file beside fichero with the extension (lower or upper case); false when neither exists.
bool Busca_Companero_Shapefile(const TStringNomFitx& fichero, const char* ext, TStringNomFitx& companero);
