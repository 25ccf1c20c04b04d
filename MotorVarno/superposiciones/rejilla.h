#pragma once
// The coordinate grids over the 2D map view: the UTM grid split along the zone edges, the
// grid in the plane of the user's projection when that is another one, and the graticule of
// meridians and parallels (whole degrees and fractions in two colours), with their labels.
// Everything goes through the view's context; the grid keeps no state between paintings.
class IDCcoord;
class TGestorTags;
class TProyeccionVirtual;
class TRectCoord;

class TRejilla {
 public:
  // datum: the grid's datum, -1 the internal one.
  void Pinta(IDCcoord& dc, int datum);

  void Pinta_Rejilla_UTM(IDCcoord& dc, int datum);
  // One UTM zone over an easting range and a northing range (northern-based northings).
  void Pinta_Malla_Uso(IDCcoord& dc, int zona, double y_s, double y_n, double x_w, double x_e, int datum);
  void Pinta_Rejilla_Grid(IDCcoord& dc, TRectCoord& r, int datum);
  void Pinta_Paralelo_Grid(IDCcoord& dc, double y, double x_desde, double x_hasta, TGestorTags& tags,
                           TProyeccionVirtual& p, int datum);
  void Pinta_Meridiano_Grid(IDCcoord& dc, double x, double y_desde, double y_hasta, TGestorTags& tags,
                            TProyeccionVirtual& p, int datum);

  void Pinta_Rejilla_Grados(IDCcoord& dc, int datum);
  void Pinta_Paralelo(IDCcoord& dc, double lat, double lon_desde, double lon_hasta, TGestorTags& tags, int datum);
  void Pinta_Meridiano(IDCcoord& dc, double lon, double lat_desde, double lat_hasta, TGestorTags& tags, int datum);

  // Views whose diagonal is longer get no UTM grid; grids denser than one line per this many
  // pixels are not drawn; zones with more easting lines get only their edges.
  static constexpr double max_diagonal_utm = 700000;
  static constexpr float min_pixels_linea = 20;
  static constexpr int max_lineas_zona = 50;
};
