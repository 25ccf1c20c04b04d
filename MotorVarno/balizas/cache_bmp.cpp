// Icon lists of the symbol packs.
#include "MotorVarno/balizas/cache_bmp.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/skins_land_air.h"

TCacheBMP CacheBMP;

void Enlaza_Iconos_Skin_Cache() {
  Enlaza_Iconos_Skin([](const char* ruta) { return CacheBMP.Carga_DIB_nomfitx(ruta, false); });
}

void Enlaza_Iconos_Campos_Cache() {
  Enlaza_Icono_Campo([](const char* ruta) { return CacheBMP.Carga_DIB_nomfitx(ruta, false); });
}

TCacheBMP::TCacheBMP() = default;
TCacheBMP::~TCacheBMP() = default;

void TCacheBMP::Vacia() {
  std::lock_guard<std::mutex> l(cerrojo);
  iconos.clear();
}

TDibIGyMask* TCacheBMP::Carga_DIB_nomfitx(const char* nombre, bool solo_busca) {
  if (!nombre || !*nombre) return nullptr;
  TStringNomFitx n(nombre);
  std::lock_guard<std::mutex> l(cerrojo);
  auto busca = [&](const TStringNomFitx& f) -> TDibIGyMask* {
    auto it = iconos.find(f.c_str());
    return it == iconos.end() ? nullptr : it->second.get();
  };
  std::vector<TStringNomFitx> candidatos;
  if (n.extension().strlen() == 0) {
    for (const char* e : {"png", "bmp"}) {
      TStringNomFitx c(n);
      c.Cambia_Ext(e);
      candidatos.push_back(c);
    }
  } else {
    candidatos.push_back(n);
  }
  for (const TStringNomFitx& c : candidatos)
    if (TDibIGyMask* d = busca(c)) return d;
  if (solo_busca) return nullptr;
  for (const TStringNomFitx& c : candidatos) {
    if (!TFitxUtils::Verifica_Existencia_Archivo(c.c_str())) continue;
    std::unique_ptr<TDibIGyMask> icono(new TDibIGyMask);
    DString error;
    if (!icono->Lee(c.c_str(), error)) continue;
    TDibIGyMask* p = icono.get();
    iconos[c.c_str()] = std::move(icono);
    return p;
  }
  return nullptr;
}

TStringNomFitx TCacheBMP::GetFitxZipSymbols(const char* nombre) {
  TStringNomFitx f(nombre);
  f.Cambia_Ext("zip");
  f = f.nom_fitx_ext().c_str();
  f.Set_Path_Exe();
  f.cd("symbols", true);
  return f;
}

int TCacheBMP::Get_Lista_Iconos_Zip(const char* nombre, VectorP<TValCampo>& lista,
                                    bool paths_completos) {
  TStringNomFitx pack = GetFitxZipSymbols(nombre);
  Vector<DString> miembros{50, 50};
  if (!GetListaZip(pack, miembros)) {
    // A pack may be a folder named like the archive; walks of such names read archives only.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pack.c_str(), ec))
      if (!e.is_directory(ec)) miembros.Anyade(DString(e.path().filename().c_str()));
  }
  // A folder lists its own "." and ".."; they are no icons.
  for (int i = miembros.Numero() - 1; i >= 0; i--)
    if (miembros[i] == "." || miembros[i] == "..") miembros.Elimina(i);
  // Selection sort: the first of the smallest remaining names goes to each position in turn.
  int n = miembros.Numero();
  for (int i = 0; i < n; i++) {
    int menor = i;
    for (int j = i + 1; j < n; j++)
      if (miembros[j].Strcmpi(miembros[menor]) < 0) menor = j;
    if (menor != i) {
      DString t = miembros[i];
      miembros[i] = miembros[menor];
      miembros[menor] = t;
    }
  }
  for (int i = 0; i < n; i++) {
    TStringNomFitx icono(pack.c_str());
    icono << "/" << miembros[i];
    DString texto = paths_completos ? DString(icono.c_str()) : icono.nom_fitx_sinext();
    lista.Anyade(*new TValCampo(i + 1, texto.c_str()));
  }
  return n;
}

int TCacheBMP::Get_Lista_Iconos_Pointers(VectorP<TValCampo>& lista, bool paths_completos) {
  return Get_Lista_Iconos_Zip(Config.dir_icons_movingmap_3.c_str(), lista, paths_completos);
}
