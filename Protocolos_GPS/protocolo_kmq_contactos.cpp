// The tracking server's contacts, their seven-day track history and the account server's
// requests.
#include <cstdlib>

#include "ModulosComunes/internet/respuesta_clave_valor.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/servidor_seguimiento.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_kmq.h"

namespace {

const double kSegs2000Contactos = 946684800.0;

DString Enc_Contactos(const DString& v) { return TInternetQRB::Codifica_Valor_URL(v.c_str()); }

void Log_Contactos(const DString& t) { RegistraComun(Oculta_Secretos_MLP(t.c_str()).c_str(), false); }

// A refusal's own text; a refusal without one shows the answer.
DString Error_Respuesta_Contactos(const DString& valor, const DString& respuesta) {
  if (valor.strlen()) return valor;
  DString e("Error in rx: ");
  e << respuesta.c_str();
  return e;
}

// The local clock's offset from UTC now.
TDifTemps Desfase_Local_Contactos() {
  TTempsUTC u;
  u.Set_Ahora();
  TTempsLocal l;
  l.Set_Ahora();
  return TDifTemps((double)(long long)(l.Segs1970() - u.Segs1970() + (l.Segs1970() >= u.Segs1970() ? 0.5 : -0.5)));
}

}  // namespace

bool TProtocolo_KMQ::Contactos_Comun(Vector<TContactoAux>& contactos, DString& error) {
  TEventoGPSMonitor propio;  // no user stop reaches it
  if (!LogIn(error, propio)) return false;
  Sleep(1000);
  TVecDatosGPSActual fixes;
  const bool ok = getstatee(fixes, propio, error, true);
  SessionId = "";
  if (!ok) return false;
  for (int i = 0; i < fixes.Numero(); i++) {
    const TDatosGPSActual& f = fixes[i];
    if (!f.identidad.strlen()) continue;
    int c = -1;
    for (int j = 0; j < contactos.Numero(); j++)
      if (!contactos[j].Id.Strcmp(f.identidad.c_str())) c = j;
    if (c < 0) {
      TContactoAux nuevo;
      nuevo.Id = f.identidad;
      contactos.Anyade(nuevo);
      c = contactos.Numero() - 1;
    }
    TEnumCampo campo = 0;
    DString valor;
    Parsea_Atributos_KMQ(f.Texto_Comanda, campo, valor, true);
    if (campo == 907) contactos[c].Email = valor;
    if (campo == 904) contactos[c].Nombre_Contacto = valor;
  }
  return true;
}

bool TProtocolo_KMQ::Obtener_Contactos(Vector<DString>& emails, DString& error) {
  Vector<TContactoAux> contactos;
  if (!Contactos_Comun(contactos, error)) return false;
  emails.Vacia(true);
  for (int i = 0; i < contactos.Numero(); i++) emails.Anyade(contactos[i].Email);
  return true;
}

void Anyade_Dia(VectorP<TTracksDisp>& lista, TTempsLocal& dia, Vector<DString>& contactos, int primero) {
  for (int i = 0; i < contactos.Numero(); i++) {
    TTracksDispKMQ* e = new TTracksDispKMQ;
    DString fecha;
    dia.A_Str_aaaa_mm_dd(fecha);
    e->nombre = fecha;
    e->nombre << " -- " << contactos[i].c_str();
    e->indice = primero++;
    e->Dia = dia;
    e->Email = contactos[i];
    lista.Anyade(*e);
  }
}

void TProtocolo_KMQ::Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) {
  Vector<DString> contactos;
  DString error;
  if (!Obtener_Contactos(contactos, error)) throw_TErrorPr(false, error.c_str(), "");
  lista.Vacia(true);
  TTempsLocal dia;
  dia.Set_Ahora();
  const double limite = dia.Segs1970() - 604800;
  int indice = 0;
  while (dia.Segs1970() > limite) {
    Anyade_Dia(lista, dia, contactos, indice);
    dia.SetSegs1970(dia.Segs1970() - 86400);
    indice += contactos.Numero();
  }
}

void TProtocolo_KMQ::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom&,
                                 bool, int indice) {
  if (indice < 0) throw_TErrorPr(false, "nvol<0", "");
  Vector<DString> contactos;
  DString error;
  if (!Obtener_Contactos(contactos, error)) throw_TErrorPr(false, error.c_str(), "");
  // Without contacts the index names no day and contact.
  if (!contactos.Numero()) throw_TErrorPr(false, "no contacts", "");
  const int dias = indice / contactos.Numero();
  const int contacto = indice % contactos.Numero();
  TTempsUTC hoy;
  hoy.Set_Ahora();
  TTempsUTC medianoche(hoy.anyo, hoy.mes, hoy.dia, 0, 0, 0);
  const int desde = (int)(medianoche.Segs1970() - kSegs2000Contactos) - dias * 86400;
  const int hasta = desde + 86400;
  std::string movil = contactos[contacto].c_str();
  const size_t blanco = movil.find(' ');
  if (blanco != std::string::npos) movil.erase(blanco);
  if (!LogIn(error, monitor)) throw_TErrorPr(false, error.c_str(), "");
  TVecDatosGPSActual fixes;
  if (!gete(fixes, monitor, error, desde, hasta, movil.c_str(), false))
    throw_TErrorPr(false, error.c_str(), "");
  if (!tracks.Numero()) throw_TErrorPr(false, "no track", "");
  TVolGPS* actual = &tracks[0];
  for (int i = 0; i < fixes.Numero(); i++) {
    const TDatosGPSActual& f = fixes[i];
    if (!f.Es_Posicion) continue;
    if (actual->piloto.Strcmp(f.identidad.c_str())) {
      if (!actual->piloto.strlen()) {
        actual->SetPiloto(f.identidad.c_str());
      } else {
        TVolGPS* otro = nullptr;
        for (int j = tracks.Numero() - 1; j >= 0 && !otro; j--)
          if (!tracks[j].piloto.Strcmp(f.identidad.c_str())) otro = &tracks[j];
        if (!otro) {
          otro = new TVolGPS(nullptr);
          otro->SetPiloto(f.identidad.c_str());
          otro->Set_Color_Aleatorio();
          tracks.Anyade(*otro);
        }
        actual = otro;
      }
    }
    TPuntVol p;
    p.coord = f.posicion;
    p.tiempo = TTemps64_UTC(f.tiempo.Segs1970());
    actual->Anyade_Punto_cp(p);
  }
  for (int j = 0; j < tracks.Numero(); j++) tracks[j].Recalculate(true, false);
}

bool TProtocolo_KMQ::Descarga_Track(TVolGPS& track, const char* movil, const TTempsLocal& desde,
                                    const TTempsLocal& hasta, TEventoGPSMonitor& monitor, DString& error) {
  TVecDatosGPSActual fixes;
  fixes.Ultimo().Es_Posicion = false;
  const int d = (int)(desde.Segs1970() - kSegs2000Contactos - 7200);
  const int h = (int)(hasta.Segs1970() - kSegs2000Contactos + 7200);
  if (!gete(fixes, monitor, error, d, h, movil, true)) return false;
  const TDifTemps desfase = Desfase_Local_Contactos();
  for (int i = 0; i < fixes.Numero(); i++) {
    const TDatosGPSActual& f = fixes[i];
    if (!f.Es_Posicion) continue;
    if (track.piloto.Strcmp(f.identidad.c_str()) && !track.piloto.strlen()) track.SetPiloto(f.identidad.c_str());
    TTempsLocal local;
    Pasa_a_Local(f.tiempo, local, desfase);
    if (!(local.Segs1970() > desde.Segs1970() && local.Segs1970() < hasta.Segs1970())) continue;
    if (!f.posicion.Verifica_NoAberrante()) continue;
    TPuntVol p;
    p.coord = f.posicion;
    p.tiempo = TTemps64_UTC(f.tiempo.Segs1970());
    track.Anyade_Punto_Temps_cp(p, 120);
  }
  track.Recalculate(true, false);
  return true;
}

bool TProtocolo_KMQ::Login_Envios(DString& error, unsigned& identificador) {
  DString url = Base_Servidor_Cuentas();
  url << "/regedit/friends_login.php?login=" << Enc_Contactos(Config.gprs.User_Login2.Get()).c_str()
      << "&username=" << Config.gprs.Nom_Usuario.Get().PasaHexL(-1).c_str() << "&email="
      << Enc_Contactos(Config.gprs.GPRS_Sending_Email.Get()).c_str();
  TInternetQRB propio;
  propio.solo_https = Es_Base_HTTPS(url);
  DString r;
  if (!propio.DescargaHTTP_QRB_Str(url.c_str(), r, error, nullptr)) return false;
  identificador = 0;
  const TRespuestaClaveValor respuesta_pares(r);
  for (const TParClaveValor& p : respuesta_pares.Pares()) {
    const DString &k = p.clave, &v = p.valor;
    if (!k.Strcmp("ERROR")) {
      error = Error_Respuesta_Contactos(v, r);
      Log_Contactos(url);
      Log_Contactos(r);
      return false;
    }
    if (!k.Strcmp("imei")) {
      identificador = (unsigned)std::strtoul(v.c_str(), nullptr, 10);
      if (!identificador) {
        error = v.strlen() ? v : DString("Error: imei nulo!");
        Log_Error(1002, url.c_str(), r.c_str(), error.c_str());
        return false;
      }
    }
  }
  if (!identificador) {
    error = "Error imei nulo!";
    Log_Error(1002, url.c_str(), r.c_str(), error.c_str());
    return false;
  }
  DString id;
  id << identificador;
  Config.gprs.GPRS_User_Name = id;
  Log_Contactos(DString("Fin de Login para enviar:") + r.c_str());
  return true;
}

bool TProtocolo_KMQ::Amigos_Cuentas(const char* pagina, const char* email, DString& error) {
  DString url = Base_Servidor_Cuentas();
  url << pagina << "myimei=" << Enc_Contactos(Config.gprs.GPRS_User_Name.Get()).c_str() << "&myemail="
      << Enc_Contactos(Config.gprs.GPRS_Sending_Email.Get()).c_str() << "&contactemail="
      << Enc_Contactos(DString(email ? email : "")).c_str();
  TInternetQRB propio;
  propio.solo_https = Es_Base_HTTPS(url);
  DString r;
  if (!propio.DescargaHTTP_QRB_Str(url.c_str(), r, error, nullptr)) return false;
  Log_Contactos(url);
  Log_Contactos(r);
  SessionId = "";
  Last_Time = 0;
  bool hecho = false;
  const TRespuestaClaveValor respuesta_pares(r);
  for (const TParClaveValor& p : respuesta_pares.Pares()) {
    const DString &k = p.clave, &v = p.valor;
    if (!k.Strcmp("ERROR")) {
      error = Error_Respuesta_Contactos(v, r);
      return false;
    }
    if (!k.Strcmp("contactimei")) hecho = true;
  }
  if (!hecho) {
    error = "Error in rx: ";
    error << r.c_str();
    Log_Contactos(url);
    Log_Contactos(r);
    return false;
  }
  return true;
}

bool TProtocolo_KMQ::Anyade_Contacto(const char* email, DString& error) {
  return Amigos_Cuentas("/regedit/friends_add.php?", email, error);
}

bool TProtocolo_KMQ::Borra_Contacto(const char* email, DString& error) {
  return Amigos_Cuentas("/regedit/friends_delete.php?", email, error);
}

bool TProtocolo_KMQ::Verifica_Conexion(DString& error) {
  DString url = Base_Servidor_Cuentas();
  url << "/ok.php";
  Crea_InternetQRB();
  Internet->solo_https = Es_Base_HTTPS(url);
  DString r, detalle;
  bool http = Internet->DescargaHTTP_QRB_Str(url.c_str(), r, detalle, nullptr);
  if (http && r.Strcmp("ok")) {
    http = false;
    detalle = "Wrong server response rx=";
    detalle << r.c_str();
  }
  if (!http) error << "HTTP error: " << detalle.c_str();
  if (error.strlen()) error << "\r\n";
  error << "TCP error: " << "falta implementar la verificacion TCP";
  return false;
}
