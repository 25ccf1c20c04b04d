// The tracking server's answers to the point upload and the contacts, any bytes served by a
// loopback server: as the body of every HTTP answer (the upload login, the account login,
// adding and removing a contact, the connection check) and as the bytes that answer an upload
// frame over TCP. Each request succeeds with what it needs (an identifier, a confirmation) or
// fails with a text; never a crash or a hang.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/movingmap/thread_envio_puntos_mlp.h"
#include "Protocolos_GPS/protocolo_kmq.h"

namespace {

std::mutex cerrojo;
std::string respuesta;

// Reads what the client sends: up to the end of the HTTP head, or the first bytes of a frame.
void Lee_Peticion(int s, bool http) {
  std::string r;
  char b[4096];
  while (r.size() < (1 << 16)) {
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, http ? 2000 : 200) <= 0) return;
    const ssize_t n = ::recv(s, b, sizeof b, 0);
    if (n <= 0) return;
    r.append(b, (size_t)n);
    if (!http || r.find("\r\n\r\n") != std::string::npos) return;
  }
}

// A server on a loopback port answering every connection with the current bytes.
int Servidor(bool http) {
  const int l = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (l < 0 || ::bind(l, (sockaddr*)&a, sizeof a) != 0 || ::listen(l, 16) != 0 || ::getsockname(l, (sockaddr*)&a, &n) != 0)
    varno_fuzz::Falla("no loopback server");
  std::thread([l, http] {
    for (;;) {
      const int s = ::accept(l, nullptr, nullptr);
      if (s < 0) continue;
      Lee_Peticion(s, http);
      std::string cuerpo;
      {
        std::lock_guard<std::mutex> g(cerrojo);
        cuerpo = respuesta;
      }
      if (http)
        cuerpo = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(cuerpo.size()) +
                 "\r\nConnection: close\r\n\r\n" + cuerpo;
      for (size_t k = 0; k < cuerpo.size();) {
        const ssize_t w = ::send(s, cuerpo.data() + k, cuerpo.size() - k, MSG_NOSIGNAL);
        if (w <= 0) break;
        k += (size_t)w;
      }
      ::shutdown(s, SHUT_WR);
      ::close(s);
    }
  }).detach();
  return ntohs(a.sin_port);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums();
  const std::string base = "http://127.0.0.1:" + std::to_string(Servidor(true));
  Config.gprs.Servidor_Cuentas = base.c_str();
  Config.gprs.Host_Servidor_KMQ = base.c_str();
  Config.gprs.Host_Servidor_MLP = base.c_str();
  Config.gprs.Puerto_Servidor_MLP = Servidor(false);
  Config.gprs.Id_Dispositivo = "0a1b2c";
  Config.gprs.GPRS_Envia_por_web = 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  {
    std::lock_guard<std::mutex> g(cerrojo);
    respuesta = varno_fuzz::Texto(data, size);
  }
  TProtocolo_KMQ p;
  DString error;
  unsigned id = 0;
  if (p.Login_Envios(error, id))
    FUZZ_CHECK(id != 0);
  else
    FUZZ_CHECK(error.strlen() > 0);
  for (int k = 0; k < 2; k++) {
    error = "";
    if (!(k ? p.Borra_Contacto("a@b.c", error) : p.Anyade_Contacto("a@b.c", error))) FUZZ_CHECK(error.strlen() > 0);
  }
  error = "";
  if (!p.Verifica_Conexion(error)) FUZZ_CHECK(error.strlen() > 0);

  Config.gprs.GPRS_Sending_Enabled = true;
  TThreadEnvioPuntosMLP hilo;
  hilo.Acabado = true;  // not running: a refused login does not wait for it
  hilo.ProcesoLogin();
  if (hilo.Hay_Error) FUZZ_CHECK(hilo.TextoError().strlen() > 0);
  TMLP_data r[2];
  for (int i = 0; i < 2; i++) r[i].tiempo = 800000000 + i, r[i].latitud = 4000000 + i, r[i].longitud = -300000;
  error = "";
  if (!hilo.Envia_puntos_MLP(r, 2, 5, error)) FUZZ_CHECK(error.strlen() > 0);
  return 0;
}
