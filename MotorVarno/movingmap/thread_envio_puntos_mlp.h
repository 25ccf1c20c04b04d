#pragma once
// TThreadEnvioPuntosMLP: uploads the user's own positions to the tracking server in the
// background. Envia queues records and wakes the thread; the thread logs in once for a
// sending identifier, then sends the waiting records as binary MLP frames over TCP (at most
// "GPRS_Sending_PointsPerPacket" a frame) or as the text form over HTTP. A failed or refused
// send keeps the records for the next wake-up; a refused login ends sending for good.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/movingmap/envio_posiciones.h"
#include "MotorVarno/movingmap/parser_mlp2.h"

class TSocketQRB;

class TThreadEnvioPuntosMLP : public TThreadQRB, public TEnvioPosiciones {
 public:
  static const int kMaxPuntos = 999;  // records that may wait; the oldest go first past it

  TThreadEnvioPuntosMLP();
  ~TThreadEnvioPuntosMLP() override;

  // Queues records (of a batch over kMaxPuntos, the newest kMaxPuntos) and wakes the thread,
  // starting it on first use.
  void Envia(const TMLP_data* records, int count);
  bool ListoParaEnviar();
  void Descripcion(DString& texto);
  // Asks the thread to stop; with esperar, waits up to a second for it to end (never from
  // the thread itself).
  void Acabate(bool esperar);
  void Error_Fin(const char* texto);
  void ProcesoLogin();
  bool Envia_puntos_MLP(const TMLP_data* records, int count, unsigned identifier, DString& error);
  // A self-contained binary send of one frame with a socket of its own.
  bool Envia_MLP(const TMLP_data* records, int count, unsigned identifier, DString& error);
  int Run() override;

  // The viewer's view.
  bool Ejecutandose() const override { return Arrancado; }
  bool HayError() const override { return Hay_Error; }
  DString TextoError() const override;
  DString Descripcion() const override;

  int Puntos_Esperando() const;
  TMLP_data Punto_Esperando(int i) const;

  DString Error_Envio;
  std::atomic<int> Num_Fallos{0};
  std::atomic<bool> Hay_Error{false};
  TEventQRB Evento_Envio;
  std::atomic<bool> Arrancado{false};
  std::atomic<bool> Acabado{false};
  std::atomic<bool> Esperando{false};
  std::atomic<bool> Enviando{false};
  std::atomic<bool> Parar{false};
  TTempsUTC Hora_Ultimo_Envio;
  DString Estado_Envio;
  int Segs_Restantes = 0;
  std::atomic<unsigned> Id_Envio{0};
  TInternetQRB Internet;

 private:
  // One binary frame of count records over the kept socket; a NACK answer is a failure.
  bool Envia_Trama_MLP(TSocketQRB& s, const TMLP_data* records, int count, unsigned identifier,
                       DString& error);
  // Queue and send share this lock; the texts read by the viewer share it too.
  mutable std::recursive_mutex cerrojo;
  std::vector<TMLP_data> Puntos;
  uint64_t seq_primero = 0;  // running number of Puntos[0]
  TSocketQRB* socket = nullptr;
  std::atomic<bool> en_hilo{false};
};

// The one instance, or null (the viewer also sees it as PtrEnvioPosiciones).
extern TThreadEnvioPuntosMLP* ThreadEnvioPuntosMLP;
