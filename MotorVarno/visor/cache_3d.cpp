#include "MotorVarno/visor/cache_3d.h"

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/elementos/elemento_gps.h"

TCache3DI Cache3DI;

bool Busca_Icono_3D_Simbolos(const char* fichero, TStringNomFitx& encontrado) {
  const DString programa = TStringNomFitx::Ret_Path_Exe();
  if (!fichero || !*fichero || programa.strlen() == 0) return false;
  DString carpeta;
  if (!Busca_Carpeta_SinCaso(programa.c_str(), "symbols/3d", carpeta)) return false;
  TStringNomFitx n(fichero);
  DString hallado;
  if (!TIteradorFitx::Busca_Archivo_Carpetas(carpeta.c_str(), n.nom_fitx_ext().c_str(), hallado)) return false;
  encontrado = hallado;
  return true;
}

TObjeto3D* TCache3DI::Carga_DIB(const char* fichero) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  if (!fichero || !*fichero) return nullptr;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].nombre.Strcmpi(fichero) == 0) return (*this)[i].fallo ? nullptr : (*this)[i].objeto;
  auto* e = new TElemCache3DI;
  e->nombre = fichero;
  e->objeto = new TObjeto3D;
  DString error;
  e->fallo = !e->objeto->Lee(TStringNomFitx(fichero), error, nullptr);
  TStringNomFitx otro;
  if (e->fallo && Busca_Icono_3D_Simbolos(fichero, otro)) e->fallo = !e->objeto->Lee(otro, error, nullptr);
  if (e->fallo) {
    delete e->objeto;
    e->objeto = nullptr;
  }
  Anyade(*e);
  return e->objeto;
}

void TCache3DI::IncreInfoEstado(TEstadoTexturas& est) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].objeto) (*this)[i].objeto->IncreInfoEstado(est);
}

void Enlaza_Iconos_3D_Visor() {
  Enlaza_Icono_3D_Campo([](const char* fichero) -> TDibIGyMask* {
    TObjeto3D* o = Cache3DI.Carga_DIB(fichero);
    return o ? o->GetIcon2D() : nullptr;
  });
}
