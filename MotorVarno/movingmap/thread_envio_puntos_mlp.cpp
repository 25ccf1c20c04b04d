/*
 * Queues position records and sends them to the tracking server from a worker thread. Envia
 * appends to the queue, starts the thread on first use and signals it; Run then logs in if it has
 * no sending identifier and sends packets from the front until the queue is empty or one fails.
 * Records leave the queue only after a successful send or when it overflows, so a failed packet is
 * tried again at a later signal. The lock guards the queue and the status texts and is not held
 * during network traffic. A failed login ends the thread through Error_Fin.
 */
#include "MotorVarno/movingmap/thread_envio_puntos_mlp.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "ModulosComunes/internet/Sockets_QRB.h"
#include "ModulosComunes/internet/respuesta_clave_valor.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/servidor_seguimiento.h"

TThreadEnvioPuntosMLP* ThreadEnvioPuntosMLP = nullptr;

namespace {

const int kMaxPorPaqueteMLP = 70;
const int kEsperaRespuestaMLP = 10000;

void Log_Envio_MLP(const DString& texto) { RegistraComun(Oculta_Secretos_MLP(texto.c_str()).c_str(), false); }

}  // namespace

TThreadEnvioPuntosMLP::TThreadEnvioPuntosMLP() : TThreadQRB(DString("TThreadEnvioPuntosMLP")) {
  Estado_Envio = "Off";
}

TThreadEnvioPuntosMLP::~TThreadEnvioPuntosMLP() {
  // Set before the signal, so that the woken loop sees it and ends. The socket is deleted last
  // because Run sends through it.
  Parar = true;
  Evento_Envio.SetEvent();
  Espera();
  delete socket;
}

int TThreadEnvioPuntosMLP::Puntos_Esperando() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return (int)Puntos.size();
}

TMLP_data TThreadEnvioPuntosMLP::Punto_Esperando(int i) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return i >= 0 && i < (int)Puntos.size() ? Puntos[(size_t)i] : TMLP_data();
}

void TThreadEnvioPuntosMLP::Envia(const TMLP_data* records, int count) {
  // Marks how far the call got; only the error text of the handler uses it.
  int tr = 1;
  try {
    if (records && count > 0) {
      std::lock_guard<std::recursive_mutex> g(cerrojo);
      // Of a batch too large for the queue the newest records count; room is then made by
      // dropping the oldest waiting ones.
      if (count > kMaxPuntos) {
        records += count - kMaxPuntos;
        count = kMaxPuntos;
      }
      // With a limit of 100, 98 records waiting and 5 new ones, the 3 oldest are dropped.
      const int sobran = (int)Puntos.size() + count - kMaxPuntos;
      if (sobran > 0) {
        Puntos.erase(Puntos.begin(), Puntos.begin() + sobran);
        // The sequence number of the record at the front. It must move with each removal, because
        // Run uses it to tell which records went while it was sending.
        seq_primero += (uint64_t)sobran;
      }
      Puntos.insert(Puntos.end(), records, records + count);
    }
    tr = 7;
    if (!Arrancado) {
      Arrancado = true;
      Esperando = true;
      if (!Start()) Error_Fin("Start error");
    }
    tr = 9;
    // Signalled after the records are queued, so the thread finds them when it wakes.
    Evento_Envio.SetEvent();
  } catch (...) {
    DString t("Undef err in TThreadEnvioPuntosMLP::Envia, tr=");
    t << tr;
    Log_Envio_MLP(t);
  }
}

bool TThreadEnvioPuntosMLP::ListoParaEnviar() {
  // Says yes before the thread exists, as it is the first Envia that starts it.
  if (!Arrancado) return true;
  if (!Esperando || Enviando) return false;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // Before the first send the interval counts as long over. With an interval of 30 s and 12.7 s
  // gone, 18 are left.
  const double pasados = Hora_Ultimo_Envio.Es_NULL() ? 1e9 : ahora - Hora_Ultimo_Envio;
  Segs_Restantes = Config.gprs.GPRS_Sending_Timing.Get() - (int)pasados;
  return Segs_Restantes <= 0;
}

void TThreadEnvioPuntosMLP::Descripcion(DString& texto) {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  texto = Estado_Envio;
  if (Esperando) texto << " " << Segs_Restantes;
}

DString TThreadEnvioPuntosMLP::Descripcion() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  DString t = Estado_Envio;
  if (Esperando) t << " " << Segs_Restantes;
  return t;
}

DString TThreadEnvioPuntosMLP::TextoError() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return Error_Envio;
}

void TThreadEnvioPuntosMLP::Acabate(bool esperar) {
  Parar = true;
  Evento_Envio.SetEvent();
  // The thread cannot end while it waits for itself.
  if (!esperar || en_hilo) return;
  // Waits for 100 short sleeps at most, about a second, so the thread may still be busy with the
  // network when this returns.
  for (int i = 0; i < 100 && !Acabado; i++) Sleep(10);
}

void TThreadEnvioPuntosMLP::Error_Fin(const char* texto) {
  Config.gprs.GPRS_Sending_Enabled = false;
  {
    // The lock is released before Acabate, which may wait for a thread that needs it to finish.
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    Estado_Envio = "Log Err.";
    Error_Envio = "MLP sending err: ";
    Error_Envio << (texto ? texto : "");
    Log_Envio_MLP(Error_Envio);
  }
  Hay_Error = true;
  Acabate(true);
}

void TThreadEnvioPuntosMLP::ProcesoLogin() {
  const DString id_dispositivo = Id_Dispositivo_Instalacion();
  DString url = Base_Servidor_MLP();
  url << "/loginbroad.php?" << TInternetQRB::Codifica_Valor_URL(id_dispositivo.c_str()).c_str();
  DString respuesta, error;
  Internet.solo_https = Es_Base_HTTPS(url);
  if (!Internet.DescargaHTTP_QRB_Str(url.c_str(), respuesta, error, nullptr)) {
    Error_Fin(error.c_str());
    return;
  }
  bool bien = false, rechazado = false;
  DString err;
  const TRespuestaClaveValor respuesta_pares(respuesta);
  for (const TParClaveValor& p : respuesta_pares.Pares()) {
    const DString &k = p.clave, &v = p.valor;
    if (!k.Strcmp("ERROR")) {
      // A refusal stands whatever the answer says after it.
      err = v;
      rechazado = true;
      bien = false;
    } else if (!k.Strcmp("imei")) {
      // Text that is not a number gives 0, which Run takes as not logged in.
      Id_Envio = (unsigned)std::strtoul(v.c_str(), nullptr, 10);
      bien = true;
    } else if (!k.Strcmp("id")) {
      if (v.Strcmp(id_dispositivo.c_str())) err = "id not equal";
      bien = true;
    } else if (!k.Strcmp("login")) {
      bien = true;
    }
  }
  // Checked after the whole answer, so an identifier read before or after the refusal is discarded
  // too.
  if (rechazado) {
    Id_Envio = 0;
    bien = false;
  }
  if (!bien) Error_Fin(err.strlen() ? err.c_str() : "Error parsing Varnoxis login.");
}

bool TThreadEnvioPuntosMLP::Envia_Trama_MLP(TSocketQRB& s, const TMLP_data* records, int count,
                                           unsigned identifier, DString& error) {
  std::string trama;
  int n = 0;
  // The frame is built first, so records that cannot be encoded cost no connection.
  if (!Gen_MLP_data(records, count, identifier, trama, n, MLP_POSICION, error)) return false;
  // Values over the limits are corrected in the settings themselves, not just for this packet.
  if (Config.gprs.GPRS_Sending_PointsPerPacket.Get() > kMaxPorPaqueteMLP)
    Config.gprs.GPRS_Sending_PointsPerPacket = kMaxPorPaqueteMLP;
  if (Config.gprs.GPRS_Kbyte_reconnect.Get() > 1000) Config.gprs.GPRS_Kbyte_reconnect = 1000;
  DString host;
  int puerto = 0;
  Host_Puerto_MLP(host, puerto);
  s.host = host;
  s.port = puerto;
  s.timeout = kEsperaRespuestaMLP;
  // Each packet gets a new connection.
  s.Close();
  bool ok = s.Connect(error) && s.Send(trama.data(), n, error);
  if (ok) {
    // The answer is one frame: stop as soon as it is whole, or when the peer closes.
    std::string respuesta, trozo;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaRespuestaMLP);
    while (Tipo_Trama_MLP(respuesta) < 0 && respuesta.size() < 4096) {
      // One deadline covers the whole answer, so a peer that sends a few bytes at a time cannot
      // stretch the wait beyond 10 s.
      const long resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                             fin - std::chrono::steady_clock::now()).count();
      DString e;
      if (resto <= 0 || !s.Recv(trozo, e, (int)resto)) break;
      respuesta += trozo;
    }
    // Only a complete NACK frame makes a sent packet fail; an answer that is missing or cut short
    // counts as success.
    if (Tipo_Trama_MLP(respuesta) == MLP_NACK) {
      error = "NACK";
      ok = false;
    }
  }
  s.Close();
  return ok;
}

bool TThreadEnvioPuntosMLP::Envia_MLP(const TMLP_data* records, int count, unsigned identifier,
                                      DString& error) {
  // A socket of its own, so a direct call does not disturb the one the thread uses.
  TSocketQRB s;
  return Envia_Trama_MLP(s, records, count, identifier, error);
}

bool TThreadEnvioPuntosMLP::Envia_puntos_MLP(const TMLP_data* records, int count,
                                             unsigned identifier, DString& error) {
  try {
    if (Config.gprs.GPRS_Envia_por_web.Get() == 1) {
      DString texto;
      int n = 0;
      if (!Gen_MLPWEB_data(records, count, identifier, texto, n, MLP_POSICION, error)) return false;
      DString url = Base_Importacion_Web(), respuesta;
      // The records' "+" and "|" are encoded, or the server would read a blank for "+".
      const std::string t = texto.c_str();
      // The first four characters go out as they are and only the rest is encoded.
      url << "/importtxt.php?" << t.substr(0, 4).c_str() << TInternetQRB::Codifica_Valor_URL(t.substr(4).c_str()).c_str();
      Internet.solo_https = Es_Base_HTTPS(url);
      // On the web path a completed download is success; the text of the answer is not examined.
      return Internet.DescargaHTTP_QRB_Str(url.c_str(), respuesta, error, nullptr);
    }
    if (!socket) socket = new TSocketQRB;
    return Envia_Trama_MLP(*socket, records, count, identifier, error);
  } catch (...) {
    error = "Undef Error in genera_trama_MLP";
    return false;
  }
}

int TThreadEnvioPuntosMLP::Run() {
  // Read by Acabate, so that a login failure inside the thread does not wait for itself.
  en_hilo = true;
  int tr = 10;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    Estado_Envio = "Thr";
    Error_Envio = "";
  }
  Num_Fallos = 0;
  Acabado = false;
  Arrancado = true;
  try {
    while (!Parar) {
      tr = 10;
      Esperando = true;
      Evento_Envio.WaitForSingleObject(-1);
      // Set before Esperando is cleared, so the thread does not look idle between the two.
      Enviando = true;
      Esperando = false;
      if (Parar) break;
      if (Id_Envio == 0) {
        {
          std::lock_guard<std::recursive_mutex> g(cerrojo);
          Estado_Envio = "Log..";
        }
        ProcesoLogin();
        // After a failed login the records stay queued; Error_Fin has set Parar, so the loop
        // condition ends the thread.
        if (Id_Envio == 0 || Parar) {
          Enviando = false;
          continue;
        }
      }
      // Packets of the oldest waiting records, until none wait or one fails.
      for (;;) {
        tr = 20;
        std::vector<TMLP_data> paquete;
        uint64_t seq_paquete = 0;
        {
          std::lock_guard<std::recursive_mutex> g(cerrojo);
          if (Puntos.empty()) break;
          // A setting of 0 or less still sends one record per packet, and none carries more than
          // 70.
          const int por_paquete = std::max(1, std::min(kMaxPorPaqueteMLP, Config.gprs.GPRS_Sending_PointsPerPacket.Get()));
          const size_t n = std::min<size_t>(Puntos.size(), (size_t)por_paquete);
          // Copied, not taken out: the records must still be queued if the send fails.
          paquete.assign(Puntos.begin(), Puntos.begin() + n);
          seq_paquete = seq_primero;
          Estado_Envio = "Snd:";
          Estado_Envio << (int)Puntos.size();
          Error_Envio = "";
        }
        DString error;
        const bool ok = Envia_puntos_MLP(paquete.data(), (int)paquete.size(), Id_Envio, error);
        tr = ok ? 251 : 255;
        {
          std::lock_guard<std::recursive_mutex> g(cerrojo);
          Estado_Envio = ok ? "Ok" : "Err";
          tr = 26;
          // Failures count as well, so ListoParaEnviar lets the full interval pass before it
          // reports ready again.
          Hora_Ultimo_Envio.Set_Ahora();
          tr = 27;
          if (ok) {
            // Remove what was sent, less what an overflow dropped meanwhile; records queued
            // during the send stay behind it.
            const uint64_t fin = seq_paquete + paquete.size();
            // Ten records sent from number 100 end at 110. If an overflow dropped 4 meanwhile, the
            // front is at 104 and 6 are removed; if it dropped 15, the front is past the packet
            // and nothing is.
            const size_t quita = fin > seq_primero ? std::min<size_t>((size_t)(fin - seq_primero), Puntos.size()) : 0;
            Puntos.erase(Puntos.begin(), Puntos.begin() + quita);
            seq_primero += quita;
          } else {
            Error_Envio = error;
          }
        }
        if (ok) {
          Num_Fallos = 0;
        } else {
          tr = 28;
          Num_Fallos++;
          DString t("Tcp error: ");
          t << error.c_str();
          Log_Envio_MLP(t);
          // Leaves the rest for the next signal instead of repeating a failing send at once.
          break;
        }
        if (Parar) break;
      }
      Enviando = false;
    }
  } catch (...) {
    {
      std::lock_guard<std::recursive_mutex> g(cerrojo);
      Estado_Envio = "Undef.Err";
    }
    DString t("Undef. Error in TThreadEnvioPuntosMLP::Run tr=");
    t << tr;
    Log_Envio_MLP(t);
  }
  Enviando = false;
  // Set last, also after an exception, because Acabate polls it to learn that the loop is over.
  Acabado = true;
  return 0;
}
