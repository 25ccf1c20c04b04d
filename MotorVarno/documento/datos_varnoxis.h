#pragma once
// TDatos_Varnoxis: the document, root of the loaded data. So far it makes the element kinds
// that exist by their kind code, keeps the loaded elements it is given and the selected
// element.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TDatos_Varnoxis {
 public:
  TDatos_Varnoxis() = default;
  ~TDatos_Varnoxis() = default;
  TDatos_Varnoxis(const TDatos_Varnoxis&) = delete;
  TDatos_Varnoxis& operator=(const TDatos_Varnoxis&) = delete;

  // A new empty element of the kind under the parent; null for a kind it cannot make.
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre);

  // Adopts a loaded element (allocated with new) at the end of the document.
  void Anyade_Objeto(TElementoGPS& e) { elementos.Anyade(e); }
  // Whether the element is one of the document's, at any depth of their child listings.
  bool Contiene(const TElementoGPS* e) const;
  int Numero() const { return elementos.Numero(); }
  TElementoGPS& operator[](int i) { return elementos[i]; }
  // The root group, "Profiles", which holds the opened groups.
  TConjuntoElemsGPS& GetConjuntoRaiz() { return conjunto_raiz; }

  TElementoGPS* GetElemSelect() const { return elem_select; }
  void SetElemSelect(TElementoGPS* e) { elem_select = e; }

 private:
  TConjuntoElemsGPS conjunto_raiz{nullptr, true};
  VectorP<TElementoGPS> elementos{0, 10, true};
  TElementoGPS* elem_select = nullptr;  // not owned
};
