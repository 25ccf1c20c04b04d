#pragma once
// TProtocolo: what a device protocol can do, as the command states and the device commands
// ask it. A protocol answers false to everything it does not override.
class TProtocolo {
 public:
  virtual ~TProtocolo() = default;
  virtual bool Admites_MovingMap() const { return false; }
  virtual bool Admites_Bajar_Track() const { return false; }
  virtual bool Admites_Bajar_Balizas() const { return false; }
  virtual bool Admites_Bajar_Rutas() const { return false; }
  virtual bool Admites_Enviar_Balizas() const { return false; }
  virtual bool Admites_Enviar_Rutas() const { return false; }
  virtual bool Admites_Enviar_Track() const { return false; }
  virtual bool Admites_Preguntar_Version() const { return false; }
  virtual bool Admites_Apagar() const { return false; }
  virtual bool Admites_PonerEnHora() const { return false; }
  virtual bool Admites_Borrar_Track() const { return false; }
  virtual bool Admites_Borrar_Waypoints() const { return false; }
  virtual bool Admites_Borrar_Rutas() const { return false; }
  virtual bool Admites_Nombre_Usuario() const { return false; }
  virtual bool Admites_ControlPanel() const { return false; }
};
