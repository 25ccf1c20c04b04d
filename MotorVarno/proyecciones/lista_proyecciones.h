#pragma once
// The program-wide projection registry (one object of every projection the system knows:
// the built-in ones and those of the user's definition files) and the shared store of the
// distinct projections that projection values have registered, whose positions are their
// 16-bit handles.
#include <cstdint>
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "Proyecciones/proyeccion_virtual.h"

class TListaProyecciones : public VectorP<TProyeccionVirtual> {
 public:
  TListaProyecciones() : VectorP<TProyeccionVirtual>(0, 20, true) {}
  virtual ~TListaProyecciones() = default;

  // Positions are checked by the container, which throws on a bad one.
  EProyeccion GetEProyeccion(int n) { return (*this)[n].tipo; }
  DString NomProyeccion(int n) { return (*this)[n].Nombre_Trad(); }
  bool Proyeccion_Publica(int n, bool dialogo) { return (*this)[n].Proyeccion_Publica(dialogo); }
  bool Proyeccion_Con_Sistema_Publico(int n) { return (*this)[n].Proyeccion_Con_Sistema_Publico(); }

  // Position of the first projection of the kind; -1 when none.
  int PosVec_EProyeccion(EProyeccion k) const;
  // The first projection of the kind; null when none. Callers copy it, never change it.
  TProyeccionVirtual* Proyeccion_Tipo(EProyeccion k) const;
  // The first projection whose identifier or display name equals the name ignoring case, or
  // whose other names contain it; null when none.
  TProyeccionVirtual* Proyeccion_Nombre(const char* nombre) const;
  // The projection of the display system, setting "Coordenadas"/"Sistema".
  TProyeccionVirtual* Proyeccion_Config() const;

  // Registers the built-in projections, then those of the definition files of the folders
  // "projections" (kinds 100, 101... in load order). False, with the text in error, when two
  // projections share an identifier; every projection stays registered anyway.
  bool Init(DString& error);

  // The built-in kinds in registration order.
  static const EProyeccion tipos_internos[24];

 private:
  void Anyade_Ficheros_TM(int& contador);
  void Anyade_Ficheros_Definicion(int& contador);
  bool Verifica_Duplicados(DString& error) const;
};

class TGestorProyecciones : public VectorP<TProyeccionVirtual> {
 public:
  // Positions 0 to 2 hold lat/long (a placeholder no search returns), lat/long in degrees
  // and Mercator, so handle 0 always means "not registered".
  TGestorProyecciones();

  // The position of a stored projection equal to p (from 1 on), or of a copy of p appended
  // now; 0 for null or when no 16-bit position is left.
  uint16_t Busca_o_Crea(TProyeccionVirtual* p);
  uint16_t Busca_o_Crea(TProyeccionVirtual& p) { return Busca_o_Crea(&p); }
  // Appends an object, which the store then owns.
  void Anyade(TProyeccionVirtual* p);
  // The object of a handle; the container throws on a bad position.
  TProyeccionVirtual& Objeto(uint16_t h);

 private:
  // Values on worker threads may register while the main thread reads a handle.
  std::mutex cerrojo;
};

// Created by static initialisers before the program starts; they live for the whole run.
extern TListaProyecciones* ListaProyecciones;
extern TGestorProyecciones* GestorProyecciones;
