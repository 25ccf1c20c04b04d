#pragma once
// What the coordinate types need of a map projection, and the projection of a kind. The
// projection families implement the interface; the projection layer binds its lookup of kinds
// at start-up. Until then no projected kind is known: conversions to one fail.
class DString;
class TPuntoCoordE;
class TPuntoGrados;
class TPuntoProyZona;
class vector3D;

class TProyector {
 public:
  virtual ~TProyector() = default;
  virtual bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) = 0;
  virtual bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) = 0;
  virtual bool Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) = 0;
  virtual bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum) = 0;
  virtual bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const = 0;
  virtual bool Proy_a_Str(const TPuntoProyZona& pz, DString& texto) const = 0;
};

// The projection plane points of a kind are computed with; null when none is known.
TProyector* Proyector_Tipo(int tipo);
// Binds the lookup (null: none again).
void Enlaza_Proyector_Tipo(TProyector* (*busca)(int tipo));
