#pragma once
// What the tracking clients share: the server addresses made from the settings (https unless
// a loopback host asks for http), the identifier of this installation, and the exchange log
// "regInterMLP.log", which never holds a session id or the installation's identifier.
#include "ModulosComunes/texto/DGstring.h"

class TRegistra;

// "https://host" (or "http://127.0.0.1:port" for a loopback test server) of each service.
DString Base_Servidor_KMQ();
DString Base_Servidor_Cuentas();
DString Base_Servidor_MLP();
DString Base_Importacion_Web();
// The upload port's host and port: Host_Servidor_MLP (or the tracking host) without scheme,
// port or path, and the port setting.
void Host_Puerto_MLP(DString& host, int& puerto);
bool Es_Base_HTTPS(const DString& base);

// The installation's identifier (setting "Registro"/"Device_Id"): 32 hexadecimal digits from
// the kernel's random bytes, made and stored on first use.
DString Id_Dispositivo_Instalacion();

// A text fit for a log: the values of "sid=", "SESSION_ID=", "register=" and "urlerr=" and every copy
// of the installation's identifier become "***".
DString Oculta_Secretos_MLP(const char* texto);

// The exchange log: "regInterMLP.log" in the user's application-data folder, owner-only,
// created once for the whole program on first use.
TRegistra& RegistraMLP();
// One exchange: name ": tx=" URL CR LF "rx=" answer CR LF local date-time CR LF, secrets hidden.
void Registra_Log(const char* nombre, const DString& url, const DString& respuesta);
