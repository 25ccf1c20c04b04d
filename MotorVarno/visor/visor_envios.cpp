// Sending files out of the document: a file to the online storage, a track to the
// track-sharing service with its publish page opened afterwards.
#include "MotorVarno/visor/visor_envios.h"

#include <cstring>
#include <strings.h>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/internet/DropBoxClient.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {

DString Titulo_E1_Envios() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// A language text used as a format of two texts; one that takes only one gets the first, and
// one that fits neither gives way to the fallback.
DString Formatea2(const DString& formato, const char* fallback, const char* a, const char* b) {
  DString r;
  if (Dformato_Valido(formato.c_str(), "ss", false))
    r.Dsprintf(formato.c_str(), a, b);
  else if (Dformato_Valido(formato.c_str(), "s", false))
    r.Dsprintf(formato.c_str(), a);
  else
    r.Dsprintf(fallback, a, b);
  return r;
}

// The value after marca up to fin (or the end); empty when marca is absent.
DString Valor_Param(const char* param, const char* marca, const char* fin) {
  DString p(param ? param : "");
  DString v = p.GetParam(marca, fin);
  return v.strlen() ? v : DString("");
}

bool Tiene_Param(const char* param, const char* marca) { return param && std::strstr(param, marca); }

DString Codifica(const DString& texto) {
  DString t(texto);
  // A name in UTF-8 keeps its multi-byte letters as they are.
  t.IsUTF8();
  t.Codifica_String_url(true, true);
  return t;
}

}  // namespace

// ------------------------------------------------------------------------------ the service's addresses

DString TVisor_Varnoxis_Comun::Direccion_Servicio_Tracks(const char* ruta, DString& error) {
  DString base(Config.internet.Servidor_Web.Get());
  base.Saca_Espacios_AntesDespues();
  while (base.strlen() > 0 && base[base.strlen() - 1] == '/') base = base.Mid(0, base.strlen() - 1);
  const char* b = base.c_str() ? base.c_str() : "";
  // The host keeps the setting's own scheme (https unless a user wrote http).
  int salto = strncasecmp(b, "https://", 8) == 0 ? 8 : (strncasecmp(b, "http://", 7) == 0 ? 7 : 0);
  bool ok = salto > 0 && (int)std::strlen(b) > salto;
  for (const char* p = b + salto; ok && *p; p++) {
    const unsigned char c = (unsigned char)*p;
    if (c <= 0x20 || c >= 0x7F || std::strchr("?#@\\\"'<>&", c)) ok = false;
  }
  if (!ok) {
    error = "The track-sharing server must be an http or https address: ";
    error << base;
    return DString("");
  }
  base << (ruta ? ruta : "");
  return base;
}

// ------------------------------------------------------------------------------ online storage

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_SendTo_DropBox(TElementoGPS* e, const char* param) {
  DString fichero;
  bool del_param = false;
  if (e) {
    fichero = e->nombre.c_str() ? e->nombre.c_str() : "";
  } else {
    fichero = Valor_Param(param, "/fitx=", "!@");
    del_param = true;
  }
  if (!fichero.strlen()) return;
  const DString titulo = Titulo_E1_Envios();
  if (del_param) {
    // A name that came with the command is sent only when the user sees it and agrees.
    DString q = Formatea2(Texto_Idioma("Menu", 549, "Send the file %s to the online storage?"),
                          "Send the file %s to the online storage?", fichero.c_str(), "");
    int r = datos ? datos->MessageBoxGPS(q.c_str(), titulo.c_str(), 0x20 | 4, 0, nullptr)
                  : MessageBox_Procesos_Lentos(q.c_str(), titulo.c_str(), 0x20 | 4);
    if (r != 6) return;
  }

  if (!dropbox) {
    const bool pwd_param = Tiene_Param(param, "/pwd=");
    // The stored password is kept enciphered; only its clear text goes to the login.
    DString password = pwd_param ? Valor_Param(param, "/pwd=", " ") : Config.general.DropBoxPass.Texto_Claro();
    DString usuario = Config.general.DropBoxUser.Get();
    dropbox = new DropBoxClient;
    DString error;
    bool ok = dropbox->ClientAuth(usuario, password, error);
    if (!ok) {
      delete dropbox;
      dropbox = nullptr;
      RegistraComun("Online storage: the login failed", true);
      // The GUI asks for the credentials and repeats this command.
      DString p("/service=Dropbox /command=");
      p << 2619 << " /fitx=" << fichero << "!@";
      if (del_param || pwd_param) p << " /msg={H548}!@";
      Ejecuta_Comanda_UI(545, e, false, p.c_str(), 0);
      return;
    }
  }

  TStringNomFitx f(fichero.c_str());
  DString error;
  if (!dropbox->SendFile(f, error))
    if (datos) datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 0, 0, nullptr);
}

// ------------------------------------------------------------------------------ track sharing

bool func_enviar_gpx(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosUploadGPX& d = *static_cast<TDatosUploadGPX*>(datos);
  TInternetQRB http;
  // An https host is never left for plain http, not even by a redirect.
  http.solo_https = d.url.c_str() && strncasecmp(d.url.c_str(), "https://", 8) == 0;
  bool ok = false;
  DString razon;
  try {
    ok = http.Sube_Fichero_HTTP(d.url.c_str(), d.fichero, d.parametro, d.campo_fichero, d.respuesta, razon, monitor);
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    DString linea("Track upload failed: ");
    linea << razon;
    RegistraComun(linea.c_str(), true);
    error = "Error uploading the file.";
  }
  return ok;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider(TElementoGPS* e, const char* param) {
  TVolGPS* t = dynamic_cast<TVolGPS*>(e);
  if (!t || t->Tipo() != TIPO_OBJ_TRACK) return;
  DString formatos("gpx|trk"), proveedor("vuv-odaz");
  if (param && *param) {
    formatos = Valor_Param(param, "/formats=", " ");
    proveedor = Valor_Param(param, "/provider=", " ");
  }
  Vector<DString> extensiones;
  formatos.Separa_En_Palabras("|", extensiones);
  DString lista;
  bool admitido = false;
  DString ext(t->nombre.extension());
  for (int i = 0; i < extensiones.Numero(); i++) {
    const DString& x = extensiones[i + extensiones.Origen()];
    if (lista.strlen()) lista << ", ";
    lista << x;
    if (x.strlen() && ext.strlen() && strcasecmp(x.c_str(), ext.c_str()) == 0) admitido = true;
  }
  const DString titulo = Titulo_E1_Envios();
  DString error;
  if (!admitido) {
    error = Formatea2(Texto_Idioma("Menu", 426, "%s accepts only tracks in the formats %s"),
                      "%s accepts only tracks in the formats %s", proveedor.c_str(), lista.c_str());
  } else if (!TFitxUtils::Verifica_Existencia_Archivo(t->nombre.c_str())) {
    error = Formatea2(Texto_Idioma("DirizAVE", 50, "The file %s cannot be opened"), "The file %s cannot be opened (%s)",
                      proveedor.c_str(), formatos.c_str());
  } else {
    // The request belongs to the job: a worker given up on may still read it.
    TPeticionUploadGPX* peticion = new TPeticionUploadGPX;
    TDatosUploadGPX& d = peticion->datos;
    d.url = Direccion_Servicio_Tracks("/sharetrack/track_uploader.php", error);
    d.parametro = param ? param : "";
    d.fichero = t->nombre;
    d.campo_fichero = "nom_fitxer";
    t->Nom__Elemento(d.nombre);
    d.descripcion = t->descripcion;
    d.visor = this;
    DString publica = Direccion_Servicio_Tracks("/sharetrack/publishtrack.php?", error);
    publica << "fname=" << Codifica(DString(d.fichero.nom_fitx_ext().c_str())) << "&name=" << Codifica(d.nombre)
            << "&description=" << Codifica(d.descripcion) << "&lang=" << Config.general.num_idioma.Get()
            << "&provider=" << Codifica(proveedor);
    if (!d.url.strlen() || error.strlen()) {
      delete peticion;
    } else {
      DString titulo_q4 = Texto_Idioma("Trailhub", 4, "Uploading file...");
      TProcesosLentos p;
      p.funcion = func_enviar_gpx;
      p.datos = &d;
      p.objeto = peticion;
      p.titulo = titulo_q4.c_str();
      p.texto = titulo.c_str();
      p.usar_thread = true;
      const bool ok = p.Ejecuta();
      delete p.objeto;  // still ours when the job ran on this thread
      if (ok) {
        Start_Web_Navigator(publica.c_str(), true, nullptr);
        return;
      }
      error = p.error.strlen() ? p.error : DString("Error uploading the file.");
    }
  }
  if (datos) datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
}
