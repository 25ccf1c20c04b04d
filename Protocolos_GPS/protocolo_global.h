#pragma once
// TProtocoloGlobal ("Auto-Detect"): tries real protocols in turn on a port until one
// identifies the device, then passes that port's operations to it. The candidates belong to
// the port they were tried on, so detections on two ports never touch each other's.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Protocolos_GPS/protocolo.h"

class TProtocoloGlobal : public TProtocolo {
 public:
  TProtocoloGlobal();
  ~TProtocoloGlobal() override;

  // The places (registry slots) of the candidates for an order, in trial order.
  static std::vector<int> Ranuras_Candidatas(int orden);

  // Starts at the candidate of "Com"/"Last_Autodetect_Protocol" and goes round the
  // candidates until one identifies the device, the user cancels or the failures pass three
  // times the candidates; without persiste one round ends with true and an empty version.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                int orden, bool persiste, TErrorPr& error) override;
  // Forgets the port's candidates.
  void Desconecta(TPuertoCom& puerto) override;

  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag, TErrorPr& error,
                             TEventoGPSMonitor& monitor) override;
  void Apaga_GPS(TPuertoCom& puerto) override;
  void Set_Nombre_Usuario(const char* nombre, TPuertoCom& puerto) override;
  void Borra_Track(TPuertoCom& puerto) override;
  void Enviar_Fecha(TPuertoCom& puerto, TTempsUTC& fecha) override;
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  // A fix goes out as NMEA sentences whatever the device talks.
  bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag) override;
  void Obten_Depende_Datums(bool& a, bool& b) override { a = false, b = true; }
  int Baudios(TPuertoCom* puerto, int orden) override;
  bool Admites_Bajar_Balizas(TPuertoCom* puerto = nullptr) const override;
  bool Admites_Apagar(TPuertoCom* puerto = nullptr) const override;
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;
  DString GetNomProtocolo(TPuertoCom& puerto) const override;
  DString GetNomProtocolo3(TPuertoCom& puerto) const override;
  bool Acepta_USB() const override { return false; }
  // The code of the protocol that answered last.
  DString Nom3() override;

 private:
  // The port's current candidate; null before a detection on it.
  TProtocolo* Actual_Puerto(const TPuertoCom* puerto) const;
  TProtocolo& Actual_O_Falla(TPuertoCom& puerto) const;

  mutable std::mutex cerrojo;  // the candidate lists and the current code
  std::map<const TPuertoCom*, std::vector<std::unique_ptr<TProtocolo>>> candidatos;
  DString codigo_actual{"Auto"};
};
