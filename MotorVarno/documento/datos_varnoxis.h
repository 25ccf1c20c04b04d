#pragma once
// TDatos_Varnoxis: the document, root of the loaded data. So far it makes the element kinds
// that exist by their kind code, keeps the loaded elements it is given, the root group of the
// opened groups, the selected element, the multiple selection, the element undo stack and the
// element clipboard.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/undo.h"

class TClipboardObjsVarno;

class TDatos_Varnoxis : public TDocumentoElementosGPS {
 public:
  TDatos_Varnoxis();
  ~TDatos_Varnoxis() override;
  TDatos_Varnoxis(const TDatos_Varnoxis&) = delete;
  TDatos_Varnoxis& operator=(const TDatos_Varnoxis&) = delete;

  // A new empty element of the kind under the parent; null for a kind it cannot make.
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) override;

  // Adopts a loaded element (allocated with new) at the end of the document.
  void Anyade_Objeto(TElementoGPS& e) { elementos.Anyade(e); }
  // Whether the element is one of the document's, at any depth of their child listings.
  bool Contiene(const TElementoGPS* e) const;
  int Numero() const { return elementos.Numero(); }
  TElementoGPS& operator[](int i) { return elementos[i]; }
  // The root group, "Profiles", which holds the opened groups.
  TConjuntoElemsGPS& GetConjuntoRaiz() { return conjunto_raiz; }

  TElementoGPS* GetElemSelect() const override { return elem_select; }
  void SetElemSelect(TElementoGPS* e) override { elem_select = e; }
  // Takes a top-level element out of the document without deleting it.
  bool Quita_Objeto(TElementoGPS& e) { return elementos.EliminaP_sinDelete(&e); }

  TUndoEditElementoGPS& Undo() { return undo; }
  TElementoGPSMultipleProps& Multiple() { return multiple; }
  TClipboardObjsVarno* Clipboard() const { return clipboard; }
  // Adopts the clipboard (allocated with new).
  void SetClipboard(TClipboardObjsVarno* c);

 private:
  TConjuntoElemsGPS conjunto_raiz{nullptr, true};
  VectorP<TElementoGPS> elementos{0, 10, true};
  TElementoGPS* elem_select = nullptr;  // not owned
  TElementoGPSMultipleProps multiple;
  TUndoEditElementoGPS undo;
  TClipboardObjsVarno* clipboard = nullptr;  // owned
};

// Binds the near-tracks table to the document's first track list and waypoint-file list.
void Enlaza_Documento_Proximidad();
