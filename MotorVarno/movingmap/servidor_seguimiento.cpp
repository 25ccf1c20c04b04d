/*
 * Builds the tracking servers' addresses from the settings, keeps this installation's identifier
 * and writes the exchange log. Registra_Log passes both the request and the answer through
 * Oculta_Secretos_MLP before they reach the log that RegistraMLP opens on first use. The
 * identifier is made under a lock and the log through a once flag, so several threads may ask for
 * either at the same time.
 */
#include "MotorVarno/movingmap/servidor_seguimiento.h"

#include <cctype>
#include <mutex>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/internet/Sockets_QRB.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

std::mutex cerrojo_id_seguimiento;
std::once_flag una_vez_registro_mlp;
TRegistra* registro_mlp = nullptr;

// Services without a host setting of their own use the KMQ host.
DString Host_O_KMQ_Seguimiento(const DString& h) {
  return h.strlen() ? h : DString(Config.gprs.Host_Servidor_KMQ.Get().c_str());
}

// Replaces the value after each key (up to "&", CR, LF or the end) by "***".
void Oculta_Valor_Seguimiento(std::string& t, const char* clave) {
  const std::string k = clave;
  for (size_t p = t.find(k); p != std::string::npos; p = t.find(k, p + k.size())) {
    // The key must begin a word: "&sid=1" is masked, while "xsid=1" is left as it is. A key at the
    // very start of the text counts too.
    if (p > 0 && (std::isalnum((unsigned char)t[p - 1]) || t[p - 1] == '_')) continue;
    const size_t ini = p + k.size();
    size_t fin = t.find_first_of("&\r\n", ini);
    if (fin == std::string::npos) fin = t.size();
    // The position p stays on the key, so the search goes on just behind it and does not find the
    // same key twice.
    t.replace(ini, fin - ini, "***");
  }
}

}  // namespace

DString Base_Servidor_KMQ() { return TInternetQRB::Base_URL_Servidor(Config.gprs.Host_Servidor_KMQ.Get().c_str()); }
DString Base_Servidor_Cuentas() { return TInternetQRB::Base_URL_Servidor(Config.gprs.Servidor_Cuentas.Get().c_str()); }
DString Base_Servidor_MLP() {
  return TInternetQRB::Base_URL_Servidor(Host_O_KMQ_Seguimiento(Config.gprs.Host_Servidor_MLP.Get().c_str()).c_str());
}
DString Base_Importacion_Web() {
  return TInternetQRB::Base_URL_Servidor(Host_O_KMQ_Seguimiento(Config.gprs.Host_Importacion_Web.Get().c_str()).c_str());
}

bool Es_Base_HTTPS(const DString& base) { return base.strncmp("https://", 8) == 0; }

void Host_Puerto_MLP(DString& host, int& puerto) {
  std::string h = Host_O_KMQ_Seguimiento(Config.gprs.Host_Servidor_MLP.Get().c_str()).c_str();
  const size_t esquema = h.find("://");
  if (esquema != std::string::npos) h.erase(0, esquema + 3);
  const size_t barra = h.find('/');
  if (barra != std::string::npos) h.erase(barra);
  // A port in the host is the web pages' port; the upload has its own setting.
  std::string solo;
  int ignorado = 0;
  TSocketQRB::Separa_Host_Puerto(h.c_str(), solo, ignorado, 0);
  puerto = Config.gprs.Puerto_Servidor_MLP.Get();
  host = solo.c_str();
}

DString Id_Dispositivo_Instalacion() {
  // Held from the look-up to the store, so two threads on first use cannot make two different
  // identifiers.
  std::lock_guard<std::mutex> g(cerrojo_id_seguimiento);
  DString id = Config.gprs.Id_Dispositivo.Get().c_str();
  if (id.strlen()) return id;
  unsigned char b[16];
  // When no random bytes are to be had the result is empty and nothing is stored, so the next call
  // tries again.
  if (!Linux_BytesAleatorios(b, sizeof b)) return id;
  static const char* hex = "0123456789abcdef";
  std::string t;
  // Each byte gives two digits, the high half first: 0x3f becomes "3f", and 16 bytes make 32
  // digits.
  for (unsigned char c : b) {
    t += hex[c >> 4];
    t += hex[c & 15];
  }
  Config.gprs.Id_Dispositivo = t.c_str();
  return DString(t.c_str());
}

DString Oculta_Secretos_MLP(const char* texto) {
  std::string t = texto ? texto : "";
  Oculta_Valor_Seguimiento(t, "sid=");
  Oculta_Valor_Seguimiento(t, "SESSION_ID=");
  Oculta_Valor_Seguimiento(t, "register=");
  // An error report carries the failed request, session included, in hexadecimal.
  Oculta_Valor_Seguimiento(t, "urlerr=");
  const std::string id = Config.gprs.Id_Dispositivo.Get().c_str();
  // The length test also keeps out an empty identifier, which would be found at every position and
  // make the loop endless. After a replacement the search goes on behind the three asterisks.
  if (id.size() >= 4)
    for (size_t p = t.find(id); p != std::string::npos; p = t.find(id, p + 3)) t.replace(p, id.size(), "***");
  return DString(t.c_str());
}

TRegistra& RegistraMLP() {
  // The log is never deleted, so the reference returned stays valid until the program ends.
  std::call_once(una_vez_registro_mlp, [] {
    TStringNomFitx nombre("regInterMLP.log");
    nombre.Set_Path_AppData();
    // Made owner-only before the log opens it; the log then only appends.
    Linux_PreparaFicheroPrivado(nombre.c_str());
    registro_mlp = new TRegistra(nombre.c_str(), true, true, false, false);
  });
  return *registro_mlp;
}

void Registra_Log(const char* nombre, const DString& url, const DString& respuesta) {
  TTempsLocal ahora;
  ahora.Set_Ahora();
  DString hora;
  ahora.A_str_aaaa_mm_dd_hora(hora);
  DString e(nombre);
  e << ": tx=" << Oculta_Secretos_MLP(url.c_str()).c_str() << "\r\nrx="
    << Oculta_Secretos_MLP(respuesta.c_str()).c_str() << "\r\n" << hora.c_str() << "\r\n";
  RegistraMLP().Reg(e.c_str(), false);
}
