// The protocol base: its default identification loop, the defaults of a protocol that
// overrides nothing, and the check of uploaded waypoints.
#include "Protocolos_GPS/protocolo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "tests/MotorVarno/elementos/diccionario_prueba.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"

namespace {

class Minimo : public TProtocolo {
 public:
  Minimo() : TProtocolo("Minimal", nullptr) {}
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
};

// Answers each identification as its script says: 'o' ok with no version, 'v' ok with a
// version, 'r' a recoverable failure, 'f' a final one, 't' a thrown recoverable error, 'c' ok
// with no version and the operation cancelled.
class Guion_Protocolo : public Minimo {
 public:
  explicit Guion_Protocolo(const char* pasos, TEventoGPSMonitor& m) : pasos(pasos), monitor(m) {}
  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& v, TPuertoCom&, bool, int,
                        TErrorPr& error) override {
    const char p = pasos[llamadas < (int)pasos.size() ? llamadas : (int)pasos.size() - 1];
    llamadas++;
    const std::string n = "fail " + std::to_string(llamadas);
    switch (p) {
      case 'v': v.version = "GPS 1.0"; return true;
      case 'r': error = TErrorPr(true, n.c_str(), ""); return false;
      case 'f': error = TErrorPr(false, n.c_str(), ""); return false;
      case 't': throw_TErrorPr(true, n.c_str(), "");
      case 'c': monitor.cancelado = true; return true;
      default: return true;
    }
  }
  std::string pasos;
  TEventoGPSMonitor& monitor;
  int llamadas = 0;
};

TEST(Protocolo, DefaultIdentificationLoop) {
  DiccionarioPrueba dic;
  LogPrincipalPrueba principal;
  struct Caso {
    const char* pasos;
    bool persiste;
    bool ok;
    int llamadas;
    const char* error;
  } casos[] = {
      {"v", true, true, 1, ""},
      {"o", false, true, 1, ""},
      {"r", false, true, 1, ""},  // a recoverable failure once, not persisting: done
      {"rrrrv", true, true, 5, ""},
      {"rrrrr", true, false, 5, "fail 5"},
      {"rrtrt", true, false, 5, "fail 5"},  // thrown errors count alike
      {"rrrrov", true, true, 6, ""},        // a success restarts the count
      {"of", true, false, 2, "fail 2"},
      {"oc", true, false, 2, "Operation cancelled"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pasos);
    TEventoGPSMonitor m;
    Guion_Protocolo g(c.pasos, m);
    TPuertoCom puerto;
    TDatosVersionGPS v;
    TErrorPr error;
    EXPECT_EQ(g.ConectaP(m, puerto, v, ORDEN_VERSION, c.persiste, error), c.ok);
    EXPECT_EQ(g.llamadas, c.llamadas);
    EXPECT_STREQ(error.mensaje.c_str(), c.error);
  }

  // The base's own identification: "!!!!" at once, persisting or not.
  for (bool persiste : {false, true}) {
    Minimo p;
    TEventoGPSMonitor m;
    TPuertoCom puerto;
    TDatosVersionGPS v;
    TErrorPr error;
    EXPECT_TRUE(p.ConectaP(m, puerto, v, ORDEN_TIEMPO_REAL, persiste, error));
    EXPECT_STREQ(v.version.c_str(), "!!!!");
  }
}

TEST(Protocolo, DefaultsOfAProtocolThatOverridesNothing) {
  LogPrincipalPrueba principal;
  Minimo p;
  TPuertoCom puerto;
  TEventoGPSMonitor m;
  EXPECT_STREQ(p.Nom3().c_str(), "XXX");
  EXPECT_STREQ(p.GetNomProtocolo3(puerto).c_str(), "XXX");
  EXPECT_STREQ(p.GetNomProtocolo(puerto).c_str(), "Minimal");
  EXPECT_FALSE(p.Admites_MovingMap());
  EXPECT_FALSE(p.Admites_PonerEnHora());
  EXPECT_TRUE(p.UsarPuertoSerie());
  EXPECT_EQ(p.GetNumMaxErroresAntesDeCancelar(), -1);
  volgps_prueba::Lista tracks_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TTempsUTC t;
  for (int i = 0; i < 2; i++) {
    try {
      if (i == 0) p.Bajar_Track(m, tracks, puerto, false, 0);
      if (i == 1) p.Enviar_Fecha(puerto, t);
      ADD_FAILURE() << i;
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.mensaje.c_str(), "NOP");
      EXPECT_FALSE(e.recuperable);
    }
  }
  TVectorTracksDisp lista;
  lista.Anyade(*new TTracksDisp);
  p.Obten_Lista_Tracks_Disponibles(puerto, lista);
  EXPECT_EQ(lista.Numero(), 0);
}

// The device keeps what Bajar_Balizas gives: the checked list is compared with it.
class ConBalizas : public Minimo {
 public:
  void Bajar_Balizas(TEventoGPSMonitor&, TBalizas& b, TPuertoCom&) override {
    for (const auto& w : en_gps) Pon(b, w.first, w.second);
  }
  static void Pon(TBalizasBase& l, const std::string& nombre, double lat) {
    TBaliza* w = new TBaliza();
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
    w->posicion.lat = TPuntoCoord::Codifica(lat);
    w->posicion.lon = TPuntoCoord::Codifica(-3);
    l.Anyade(*w);
  }
  std::vector<std::pair<std::string, double>> en_gps;
};

TEST(Protocolo, UploadedWaypointsAreCheckedAgainstTheDevice) {
  DiccionarioPrueba dic;
  LogPrincipalPrueba principal;
  ConBalizas p;
  p.en_gps = {{"B", 40.0}, {"A", 40.00005}};  // A about 5.6 m away
  TBalizas enviadas(nullptr);
  ConBalizas::Pon(enviadas, "A", 40);
  ConBalizas::Pon(enviadas, "B", 40);
  TPuertoCom puerto;
  TEventoGPSMonitor m;
  EXPECT_NO_THROW(p.Verifica_Balizas(m, enviadas, puerto));

  const struct {
    std::vector<std::pair<std::string, double>> en_gps;
    const char* error;
  } casos[] = {
      {{{"A", 40.0}}, "Waypoint B was not found in the GPS"},
      {{{"A", 40.0002}, {"B", 40.0}}, "A waypoint in the GPS is not where it was sent\r\n(A:err=22"},
  };
  for (const auto& c : casos) {
    p.en_gps = c.en_gps;
    try {
      p.Verifica_Balizas(m, enviadas, puerto);
      ADD_FAILURE() << c.error;
    } catch (const TErrorPr& e) {
      EXPECT_EQ(std::string(e.mensaje.c_str()).rfind(c.error, 0), 0u) << e.mensaje.c_str();
      EXPECT_FALSE(e.recuperable);
    }
  }
}

}  // namespace

// ---- questions from a transfer (begin)
#include <atomic>
#include <thread>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/programa/hilo_principal.h"
#include "MotorVarno/programa/preguntas_usuario.h"

namespace {
struct PreguntaNombre {
  DString nombre;
  bool ok = false;
  bool en_principal = false;
};
std::atomic<bool> cancela_pregunta{false};
bool Responde_Nombre(const char*, const char*, DString& valor) {
  if (cancela_pregunta.load()) return false;
  valor = "Morning walk";
  return true;
}
}  // namespace

// A transfer's question runs on the main thread while the transfer's thread waits for the
// answer; a cancel comes back as such, so the transfer can send nothing.
TEST(Protocolo, AQuestionFromATransferRunsOnTheMainThread) {
  Enlaza_Pregunta_Texto(Responde_Nombre);
  Minimo p;
  for (bool cancela : {false, true}) {
    cancela_pregunta = cancela;
    PreguntaNombre q;
    std::atomic<bool> fin{false};
    bool sincronizado = false;
    std::thread hilo([&] {
      TEventoGPSMonitor m;
      sincronizado = p.SincronizaFunc(
          m,
          [](void* d) {
            auto& q = *static_cast<PreguntaNombre*>(d);
            q.en_principal = TThreadQRB::InMainThreadNow();
            q.ok = Pregunta_Texto("Track name", "GPS", q.nombre);
          },
          &q);
      fin = true;
    });
    while (!fin.load()) {
      Atiende_Hilo_Principal();
      Sleep(2);
    }
    hilo.join();
    EXPECT_TRUE(sincronizado);
    EXPECT_TRUE(q.en_principal);
    EXPECT_EQ(q.ok, !cancela);
    EXPECT_STREQ(q.nombre.c_str() ? q.nombre.c_str() : "", cancela ? "" : "Morning walk");
  }
  Enlaza_Pregunta_Texto(nullptr);
}
// ---- (end)
