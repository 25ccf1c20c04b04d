// The Renschler instrument protocol: what it narrows of the MLR logger protocol.
#include "Protocolos_GPS/protocolo_renschler.h"

#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

// Questions the Renschler protocol object directly, with no instrument and an unopened port: which
// speeds it offers, how it corrects a chosen track speed, which operations it admits and for which
// orders it has a prompt. Both tests work on a protocol object of their own, so they share no
// state and can run in any order.
TEST(ProtocoloRenschler, SpeedsOffersAndCounts) {
  TProtocolo_Renschler p;
  Vector<int> v(4, 4);
  // With this entry in the list beforehand, a count of 3 with 19200 and 38400 at indexes 1 and 2
  // means that the speeds are added behind what the caller already had.
  v.Anyade(1200, -1);
  int defecto = 0;
  DString nota = "kept";
  p.Obten_Velocidades(v, defecto, nota);
  ASSERT_EQ(v.Numero(), 3);
  EXPECT_EQ(v[1], 19200);
  EXPECT_EQ(v[2], 38400);
  EXPECT_EQ(defecto, 38400);
  EXPECT_STREQ(nota.c_str(), "kept");
  // 19200 and 38400 stay as asked; the others end at 38400, whether they lie below it like 4800 or
  // above it like 115200.
  struct {
    int pedida, resultado;
  } casos[] = {{57600, 38400}, {4800, 38400}, {115200, 38400}, {19200, 19200}, {38400, 38400}};
  for (auto& c : casos) {
    int s = c.pedida;
    p.Verifica_Velocidad_Tracks(s);
    EXPECT_EQ(s, c.resultado) << c.pedida;
  }
  EXPECT_EQ(p.Total_Paquetes(nullptr, 0), 50000);
  bool rx = true, tx = true;
  p.Obten_Depende_Datums(rx, tx);
  EXPECT_FALSE(rx || tx);
  EXPECT_TRUE(p.Admites_Bajar_Track() && p.Admites_Preguntar_Version());
  EXPECT_FALSE(p.Admites_MovingMap() || p.Admites_Enviar_Track() || p.Admites_Enviar_Balizas() ||
               p.Admites_Bajar_Balizas() || p.Admites_Borrar_Track() || p.Admites_Nombre_Usuario() ||
               p.Admites_Enviar_Rutas() || p.Admites_Bajar_Rutas() || p.Admites_Diagnostico());
  TEventoGPSMonitor m;
  TPuertoCom puerto;
  try {
    p.Bajar_Balizas(m, *(TBalizas*)nullptr, puerto);
    ADD_FAILURE() << "waypoint download accepted";
  } catch (const TErrorPr& e) {
    EXPECT_STREQ(e.mensaje.c_str(), "NOP");
    EXPECT_FALSE(e.recuperable);
  }
}

TEST(ProtocoloRenschler, OnlyTrackDownloadsHaveAPrompt) {
  TProtocolo_Renschler p;
  const DString prompt = Texto_Idioma("Comunicaciones", 18);
  for (int orden = 1; orden <= 26; orden++) {
    SCOPED_TRACE(orden);
    DString t = "before ";
    const bool pista = orden == ORDEN_BAJAR_TRACKS || orden == ORDEN_BAJAR_TRACKS2;
    EXPECT_EQ(p.Mensaje_Comanda(nullptr, orden, t), pista);
    DString esperado = "before ";
    // The prompt goes behind the caller's text. For the other orders the text has to come back
    // untouched.
    if (pista) esperado << prompt;
    EXPECT_STREQ(t.c_str(), esperado.c_str());
  }
  // Nothing to show when the text stays empty.
  DString vacio;
  EXPECT_EQ(p.Mensaje_Comanda(nullptr, ORDEN_BAJAR_TRACKS, vacio), prompt.strlen() > 0);
}
