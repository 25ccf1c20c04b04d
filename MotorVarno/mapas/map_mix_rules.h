#pragma once
// The mixing rules of maps shown together ("MixMapRules.xml" in the program folder): for a
// pair of maps, the layers of each that are hidden while both are shown (the same roads drawn
// by a road map and by a topographic map, say). The map set updates them whenever the shown
// maps change: every map's layers go back to their default visibility, then each rule whose
// two maps are both visible hides its layers.
//
//   <MapRules>
//     <MapCombination>
//       <map1 id="123" type="mpvf"/>  <map2 type="imp"/>
//       <layer1 id="5" visible="0"/>  <layer2 id="7"/>
//     </MapCombination>
//   </MapRules>
//
// A map side matches by map identifier (above 1) or, failing that, by file extension; a layer
// element without "visible", or with 0, hides its layer.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TItemXML;
class TMapa;

// One side of a rule.
class TMapCombinationM {
 public:
  int Id = 0;   // map identifier, 0 when not given
  DString Tipo{""};  // file extension, empty when not given
  Vector<int> CapasOcultas{10, 10};

  // The "map1"/"map2" element: its "id" and "type".
  void Read_Map(const TItemXML& item);
  // A "layer1"/"layer2" element: its "id" joins the hidden layers unless "visible" is not 0.
  void Read_Layer(const TItemXML& item);
  bool IsOk() const { return Id != 0 || Tipo.strlen() > 0; }
  bool IsMap(const TMapa& mapa) const;
  // Hides the side's layers in the map's vector data.
  void ApplyTo(TMapa& mapa) const;
};

// One rule.
class TMapCombination {
 public:
  TMapCombinationM Mapa1, Mapa2;

  // A "MapCombination" element; true when both sides are usable.
  bool Read(const TItemXML& item);
  // Over the visible maps of the list, in order: the last map matching Mapa1 and the last
  // other one matching Mapa2; when both are there, each side hides its layers.
  void Update(VectorP<TMapa>& mapas);
};

class TMapMixerRules {
 public:
  enum { NO_LEIDO = 0, LEIDO = 1, ILEGIBLE = 2 };

  int Estado = NO_LEIDO;
  VectorP<TMapCombination> Combinaciones{10, 10, true};

  // Reads the rules of "MixMapRules.xml" in the program folder (the first update does it).
  void Load();
  // Reads the rules from a file: an unreadable file leaves no rule (state 2); a root other
  // than "MapRules" reads nothing and leaves the state 0, so that it is read again.
  void Load(const TStringNomFitx& fichero);
  // Defaults first, then every rule, over the maps given (the map set's display order).
  void Update(VectorP<TMapa>& mapas, TMapa* anyadido);
  // The map's layers back to their default visibility.
  static void SetDefault(TMapa& mapa);
};
