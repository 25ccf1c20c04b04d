// The devices tree's storages and their destination folders.
#include "Protocolos_GPS/storage_elements.h"

#include <cstring>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/manager_files.h"

namespace {

bool Es_Tipo_Mapa(int tipo) {
  return tipo == TIPO_OBJ_RELIEVE || tipo == TIPO_OBJ_MAPA || tipo == TIPO_OBJ_ENTRADA_CATALOGO ||
         tipo == TIPO_OBJ_TESELA;
}

bool Es_Tipo_Datos(int tipo) { return (tipo >= TIPO_OBJ_TRACK && tipo <= TIPO_OBJ_BALIZAS) || tipo == TIPO_OBJ_CONJUNTO; }

// The folders of a text separated by "," or ";", blanks around them dropped.
Vector<DString> Parte_Carpetas(const char* texto) {
  Vector<DString> carpetas(0, 4);
  DString actual;
  auto cierra = [&] {
    const char* a = actual.c_str();
    int i = 0, n = (int)actual.strlen();
    while (i < n && (a[i] == ' ' || a[i] == '\t')) i++;
    while (n > i && (a[n - 1] == ' ' || a[n - 1] == '\t')) n--;
    if (n > i) carpetas.Anyade(actual.SubString(i, n));
    actual = "";
  };
  for (const char* p = texto ? texto : ""; *p; p++) {
    if (*p == ',' || *p == ';')
      cierra();
    else
      actual << *p;
  }
  cierra();
  return carpetas;
}

DString Primera(TConfigDirs& dirs) {
  dirs.Init(false);
  return dirs.Numero() > 0 ? dirs[0] : DString("");
}

}  // namespace

// ------------------------------------------------------------------------------ handheld

const DString& TStorageElementQuelby_Pocket::Carpetas_Tipo(int tipo) const {
  static const DString kNinguna("");
  if (Es_Tipo_Mapa(tipo)) return carpeta_mapas;
  if (Es_Tipo_Datos(tipo)) return carpeta_datos;
  return kNinguna;
}

DString TStorageElementQuelby_Pocket::Unidad_De(const char* carpeta) {
  const char* c = carpeta ? carpeta : "";
  if (c[0] && c[1] == ':') return DString(c).SubString(0, 2);
  // "/media/card/maps" -> "/media/card"
  int barras = 0, i = 0;
  for (; c[i]; i++) {
    if (c[i] == '/' && i > 0 && ++barras == 2) break;
  }
  return DString(c).SubString(0, i);
}

bool TStorageElementQuelby_Pocket::GetPathDestino(int tipo, TStringNomFitx& carpeta) {
  Vector<DString> carpetas = Parte_Carpetas(Carpetas_Tipo(tipo).c_str());
  if (carpetas.Numero() == 0) return false;
  if (carpetas.Numero() == 1) {
    carpeta = carpetas[0].c_str();
    return true;
  }
  for (int i = 0; i < carpetas.Numero(); i++) {
    if (unidad.strlen() && Unidad_De(carpetas[i].c_str()).Strcmpi(unidad.c_str()) == 0) {
      carpeta = carpetas[i].c_str();
      return true;
    }
  }
  return false;
}

bool TStorageElementQuelby_Pocket::SelectDriveDevice(TElementoGPS* elemento) {
  if (!elemento) return false;
  int tipo = elemento->Tipo();
  if (tipo == TIPO_OBJ_GESTOR_FICHEROS) {
    auto* nodo = dynamic_cast<TManagerFiles*>(elemento);
    tipo = nodo && nodo->raiz ? nodo->raiz->tipo_elementos : TIPO_OBJ_NINGUNO;
  }
  Vector<DString> carpetas = Parte_Carpetas(Carpetas_Tipo(tipo).c_str());
  if (carpetas.Numero() == 0) return false;
  if (!unidad.strlen()) unidad = Unidad_De(carpetas[0].c_str());
  return true;
}

// ------------------------------------------------------------------------------ this computer

bool TStorageElementQuelby_Varnoxis_PC::GetPathDestino(int tipo, TStringNomFitx& carpeta) {
  DString c;
  switch (tipo) {
    case TIPO_OBJ_TRACK: c = Primera(Config.Vuelos); break;
    case TIPO_OBJ_RUTA: c = Primera(Config.Rutas); break;
    case TIPO_OBJ_BALIZAS: c = Primera(Config.Balizas); break;
    default:
      if (!Es_Tipo_Mapa(tipo)) return false;
      c = Primera(Config.Maps2);
      if (!c.strlen()) c = Config.Mapas.Get();
      break;
  }
  carpeta = c.c_str();
  return true;
}

// ------------------------------------------------------------------------------ the list

TListStorageElements::~TListStorageElements() = default;

TStorageElementQuelby_Varnoxis_PC* TListStorageElements::Get_Varnoxis() {
  if (!varnoxis_pc) varnoxis_pc = std::make_unique<TStorageElementQuelby_Varnoxis_PC>(this);
  return varnoxis_pc.get();
}
