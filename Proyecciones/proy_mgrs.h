#pragma once
// UTM written and read as Military Grid Reference System texts at 1 m precision: zone,
// latitude band, the two letters of the 100 km square, five digits each of easting and
// northing ("31UDQ4825111932"). Lettering of the WGS 84 family of ellipsoids.
#include "Proyecciones/proy_transversal_mercator.h"

enum : int32_t { PROY_MGRS = 32 };

// One coordinate split for the text: metres inside the 100 km square, then the square's
// 100 km index.
struct TPuntoMGRS {
  int metros = 0;
  int indice = 0;
};

class TProyeccionMGRS : public TProyeccionUTM {
 public:
  DString alfabeto{"ABCDEFGHJKLMNPQRSTUVWXYZ"};   // column and row letters: no I, no O
  DString letras_banda{"CDEFGHJKLMNPQRSTUVWXX"};  // 80 S upwards, 8 degrees each; X twice (12)

  TProyeccionMGRS();

  DString Nombre_ID() const override { return "MGRS"; }
  DString Nombre_Trad() const override { return "MGRS"; }
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Usa_Coords_Str() const override { return true; }
  // Appends the reference of a UTM zone point (zone number and hemisphere from its zone
  // text). False, appending nothing, where MGRS has no UTM reference: outside 80 S to 84 N,
  // or an easting outside the eight 100 km columns of the zone.
  bool Proy_a_Str(const TPuntoProyZona& pz, DString& texto) const override;
  // Reads a reference (zone of one or two digits, then exactly 13 characters) into easting,
  // northing (southern ones with the false northing), zone text and hemisphere. False,
  // changing nothing, for a text that is not a reference of this lettering.
  bool Str_a_Proy(DString& texto, TPuntoProyZona& pz) const override;
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionMGRS(); }

  static void MGRSdigits(double valor, TPuntoMGRS& out);
  // The two square letters; false for a zone outside 1-60 or an easting index outside 1-8.
  bool MGRSletters(int numero, int este, int indice_norte, char& columna, char& fila) const;
  // Median latitude of a band in degrees; -2000 for a letter that is not a band letter.
  int zdlMedianLat(char banda) const;

 private:
  // The band of a point of the zone, from its latitude on the internal datum; 0 outside the
  // bands.
  char Banda_De_Punto(int numero, double este, double y, bool sur, char dada) const;
};
