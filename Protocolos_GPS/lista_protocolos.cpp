// The list of device protocols.
#include "Protocolos_GPS/lista_protocolos.h"

#include <cstring>

#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/visor/visor_varnoxis_catalogo.h"
#include "Protocolos_GPS/lista_puertos_com.h"
#include "Protocolos_GPS/protocolo_externo.h"

TListaProtocolos LProtocolos;

void TListaProtocolos::Init() {
  if (iniciada) return;
  iniciada = true;
  Aynade_Protocolos_PlugIns();
}

int TListaProtocolos::Anyade(const char* nombre) { return nombres.Anyade(DString(nombre ? nombre : "")); }

const char* TListaProtocolos::Nombre(int i) const {
  if (i < 0 || i >= nombres.Numero()) return "";
  return const_cast<Vector<DString>&>(nombres)[i].c_str();
}

int TListaProtocolos::BuscaNom(const char* nombre) const {
  for (int i = 0; i < nombres.Numero(); i++)
    if (const_cast<Vector<DString>&>(nombres)[i].Strcmpi(nombre ? nombre : "") == 0 &&
        (nombre && *nombre))
      return i;
  return -1;
}

void TListaProtocolos::Aynade_Protocolos_PlugIns() { Aynade_Protocolos_PlugIns(ListaMapasPlugIn); }

void TListaProtocolos::Aynade_Protocolos_PlugIns(const TListaMapasPlugIn& plugins) {
  Vector<DString> textos;
  plugins.GetListaProtocolos(textos);
  for (int i = 0; i < textos.Numero(); i++) {
    const char* t = textos[i].c_str();
    const char* barra = std::strchr(t, '|');
    if (!barra) continue;
    const DString descripcion = DString(t).SubString(0, (int)(barra - t));
    const char* nombre = barra + 1;
    if (!*nombre || Protocolo_Externo(nombre)) continue;
    auto protocolo = std::make_unique<TProtocolo_Externo>(descripcion.c_str(), nombre);
    // plug-in protocols: one whose capability record cannot be read is not offered (logged)
    DString rechazo;
    if (!protocolo->Capacidades_Validas(plugins, rechazo)) continue;
    externos.push_back(std::move(protocolo));
    if (BuscaNom(nombre) < 0) Anyade(nombre);
  }
}

void TListaProtocolos::Adopta(TListaProtocolos& otra) {
  if (&otra == this) return;
  for (auto& p : otra.externos) {
    if (!p || Protocolo_Externo(p->Nombre())) continue;
    if (BuscaNom(p->Nombre()) < 0) Anyade(p->Nombre());
    externos.push_back(std::move(p));
  }
  otra.externos.clear();
  otra.nombres.Vacia(true);
}

TProtocolo* TListaProtocolos::Actual_Num_Puerto(int) const { return nullptr; }

TProtocolo_Externo* TListaProtocolos::Protocolo_Externo(const char* nombre) const {
  for (const auto& p : externos)
    if (nombre && std::strcmp(p->Nombre(), nombre) == 0) return p.get();
  return nullptr;
}

namespace {

// The protocols of plug-ins loaded aside, in a list of their own until the main thread
// installs them into LProtocolos.
class TProtocolosAparte : public TProtocolosPlugInsAparte {
 public:
  explicit TProtocolosAparte(const TListaMapasPlugIn& plugins) { lista.Aynade_Protocolos_PlugIns(plugins); }
  void Instala() override { LProtocolos.Adopta(lista); }
  int Numero() const override { return lista.Numero(); }
  TListaProtocolos lista;
};

}  // namespace

void Registra_Protocolos_Puertos() {
  Registra_Nombres_Protocolos(&LProtocolos);
  Enlaza_Puertos_Serie_Ajustes();
  Enlaza_Inicio_Protocolos([] { LProtocolos.Init(); });
  Enlaza_Protocolos_PlugIns([](const TListaMapasPlugIn& plugins) -> TProtocolosPlugInsAparte* {
    return new TProtocolosAparte(plugins);
  });
}
