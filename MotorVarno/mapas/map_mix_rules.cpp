/*
 * Turns an XML file into a list of map-pair rules and applies them by switching off the visible
 * flag of layers. Load parses each combination, and only those with two usable sides enter the
 * list; Estado tells Update whether it must load first. Update then resets the maps it is given
 * before any combination runs, because a combination only hides layers and never shows them again.
 * Maps without vector data or without layers are passed over.
 */
#include "MotorVarno/mapas/map_mix_rules.h"

#include <cstdlib>

#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

namespace {
// A missing attribute reads as 0.
int Entero(const TItemXML& item, const char* nombre) {
  const CDString& v = item[nombre];
  return v.c_str() ? std::atoi(v.c_str()) : 0;
}
}  // namespace

void TMapCombinationM::Read_Map(const TItemXML& item) {
  Id = Entero(item, "id");
  const CDString& t = item["type"];
  Tipo = t.c_str() ? t.c_str() : "";
}

void TMapCombinationM::Read_Layer(const TItemXML& item) {
  const CDString& visible = item["visible"];
  if (visible.c_str() && std::atoi(visible.c_str()) != 0) return;
  const int id = Entero(item, "id");
  CapasOcultas.Anyade(id, -1);
}

bool TMapCombinationM::IsMap(const TMapa& mapa) const {
  const int id = mapa.Id_Mapa();
  // Identifiers 0 and 1 fall through to the extension test, and so does a different one: with Id
  // 123 and Tipo "imp", map 50 still matches if its file has that extension.
  if (id > 1 && id == Id) return true;
  if (Tipo.strlen() == 0) return false;
  return mapa.nombre.es_extension(Tipo.c_str());
}

void TMapCombinationM::ApplyTo(TMapa& mapa) const {
  if (!mapa.MapaVectorial) return;
  TCapasPolilineas* capas = mapa.MapaVectorial->GetCapas();
  if (!capas) return;
  for (int i = 0; i < CapasOcultas.Numero(); i++)
    if (TCapaPolilineas* c = capas->Busca(CapasOcultas[i])) c->visible = false;
}

bool TMapCombination::Read(const TItemXML& item) {
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i)) continue;
    const TItemXML& h = item[i];
    if (h.nombre == "map1")
      Mapa1.Read_Map(h);
    else if (h.nombre == "map2")
      Mapa2.Read_Map(h);
    else if (h.nombre == "layer1")
      Mapa1.Read_Layer(h);
    else if (h.nombre == "layer2")
      Mapa2.Read_Layer(h);
  }
  return Mapa1.IsOk() && Mapa2.IsOk();
}

void TMapCombination::Update(VectorP<TMapa>& mapas) {
  TMapa* primero = nullptr;
  TMapa* segundo = nullptr;
  for (int i = 0; i < mapas.Numero(); i++) {
    if (!mapas.Existe(i) || !mapas[i].IsVisible()) continue;
    // A map that fits both sides counts for Mapa1 only, so two maps that both fit Mapa1 leave
    // segundo null and nothing is hidden.
    if (Mapa1.IsMap(mapas[i]))
      primero = &mapas[i];
    else if (Mapa2.IsMap(mapas[i]))
      segundo = &mapas[i];
  }
  if (!primero || !segundo) return;
  Mapa1.ApplyTo(*primero);
  Mapa2.ApplyTo(*segundo);
}

void TMapMixerRules::Load() {
  TStringNomFitx f("MixMapRules.xml");
  f.Set_Path_Exe();
  Load(f);
}

void TMapMixerRules::Load(const TStringNomFitx& fichero) {
  Combinaciones.Vacia(true);
  TItemXML raiz("MapRules");
  TGestorXML xml;
  DString error;
  if (!xml.Lee(fichero, raiz, error)) {
    // ILEGIBLE keeps Update from trying the file again, since it loads only in NO_LEIDO.
    Estado = ILEGIBLE;
    return;
  }
  if (!(raiz.nombre == "MapRules")) return;
  for (int i = 0; i < raiz.Numero(); i++) {
    if (!raiz.Existe(i) || !(raiz[i].nombre == "MapCombination")) continue;
    TMapCombination* c = new TMapCombination;
    // A rejected rule has not joined the list, so it is freed here.
    if (c->Read(raiz[i]))
      Combinaciones.Anyade(*c);
    else
      delete c;
  }
  Estado = LEIDO;
}

void TMapMixerRules::SetDefault(TMapa& mapa) {
  if (!mapa.MapaVectorial) return;
  if (TCapasPolilineas* capas = mapa.MapaVectorial->GetCapas()) capas->ResetVisible2();
}

void TMapMixerRules::Update(VectorP<TMapa>& mapas, TMapa*) {
  if (Estado == NO_LEIDO) Load();
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas.Existe(i)) SetDefault(mapas[i]);
  for (int i = 0; i < Combinaciones.Numero(); i++)
    if (Combinaciones.Existe(i)) Combinaciones[i].Update(mapas);
}
