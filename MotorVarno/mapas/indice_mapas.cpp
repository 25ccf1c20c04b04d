#include "MotorVarno/mapas/indice_mapas.h"

TIndiceMapas::TIndiceMapas(TElementoGPS* padre) : TElementoGPS(255, padre) {}

TIndiceMapas::~TIndiceMapas() = default;

bool TIndiceMapas::Contiene(const TStringNomFitx& fichero) const {
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas[i].Strcmp(fichero.c_str()) == 0) return true;
  return false;
}

bool TIndiceMapas::Anyade_Chart_Lista_Marcos(const TStringNomFitx& fichero, bool) {
  if (fichero.strlen() == 0 || Contiene(fichero)) return false;
  mapas.Anyade(*new TStringNomFitx(fichero));
  return true;
}

bool TIndiceMapas::Busca_Mismo_Nombre(const TStringNomFitx& fichero, TStringNomFitx& encontrado) const {
  DString nom = fichero.nom_fitx_ext();
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas[i].nom_fitx_ext().Strcmpi(nom.c_str()) == 0 && mapas[i].Strcmp(fichero.c_str()) != 0) {
      encontrado = mapas[i];
      return true;
    }
  return false;
}

int64_t TIndiceMapas::Memoria_Lista_Mapas() const {
  int64_t total = 0;
  for (int i = 0; i < mapas.Numero(); i++) total += (int64_t)sizeof(TStringNomFitx) + mapas[i].strlen() + 1;
  return total;
}
