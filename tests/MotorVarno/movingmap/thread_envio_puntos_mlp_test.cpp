// The upload thread against a loopback server (servidor_mlp.py): login, packets over TCP in
// order, a refused packet sent again, refused logins, and the queue's bounds.
#include "MotorVarno/movingmap/thread_envio_puntos_mlp.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/servidor_seguimiento.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Runs the Python server as a separate process and talks to it through files in a temporary
// folder: login holds the reply to give, nacks the refusals, port the server's numbers, and frames
// and http what it received.
class ServidorMLP {
 public:
  explicit ServidorMLP(const std::string& login) {
    // Written before the server starts, so that the reply is there when the first login arrives.
    WriteFile(dir_.file("login"), login);
    // Started in the background with its output discarded, so Run returns at once instead of
    // waiting for a server that keeps running.
    Run(std::string(Python()) + " '" + SourceDir() + "/tests/MotorVarno/movingmap/servidor_mlp.py' '" +
        dir_.path() + "' >/dev/null 2>&1 &");
    Espera_Hasta([&] {
      std::ifstream f(dir_.file("port"));
      // True once all three numbers have been read; a file still missing or half written fails
      // here and is tried again.
      return bool(f >> http_ >> tcp_ >> pid_);
    });
  }
  ~ServidorMLP() {
    // Without a server pid_ is still 0, and kill with 0 would signal the test's own process group.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  std::vector<std::string> Lineas(const char* nombre) const {
    std::vector<std::string> v;
    std::istringstream in(ReadFile(dir_.file(nombre)));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  std::string file(const char* n) const { return dir_.file(n); }
  int http_ = 0, tcp_ = 0, pid_ = 0;

 private:
  // Members are destroyed after the destructor's body, so the server is signalled before its
  // folder is removed.
  TempDir dir_;
};

// Points the upload at the server and puts the settings back afterwards.
class AjustesMLP {
 public:
  // The member initialisers copy the old settings before the body changes them. Tests create this
  // object before the thread, so on leaving the scope the thread goes first and does not see the
  // restored values.
  explicit AjustesMLP(const ServidorMLP& s)
      : host(Config.gprs.Host_Servidor_MLP.Get()), id(Config.gprs.Id_Dispositivo.Get()),
        puerto(Config.gprs.Puerto_Servidor_MLP.Get()), por_paquete(Config.gprs.GPRS_Sending_PointsPerPacket.Get()),
        web(Config.gprs.GPRS_Envia_por_web.Get()), activo(Config.gprs.GPRS_Sending_Enabled.Get()) {
    Config.gprs.Host_Servidor_MLP = ("http://127.0.0.1:" + std::to_string(s.http_)).c_str();
    Config.gprs.Puerto_Servidor_MLP = s.tcp_;
    Config.gprs.Id_Dispositivo = "0a1b2c";
    Config.gprs.GPRS_Envia_por_web = 0;
    Config.gprs.GPRS_Sending_Enabled = true;
  }
  // Also puts back what the tests and the thread change later: the points per packet, the web
  // switch, and the enabled flag that a refused login turns off.
  ~AjustesMLP() {
    Config.gprs.Host_Servidor_MLP = host;
    Config.gprs.Id_Dispositivo = id;
    Config.gprs.Puerto_Servidor_MLP = puerto;
    Config.gprs.GPRS_Sending_PointsPerPacket = por_paquete;
    Config.gprs.GPRS_Envia_por_web = web;
    Config.gprs.GPRS_Sending_Enabled = activo;
  }
  DString host, id;
  int puerto, por_paquete, web;
  bool activo;
};

// The times are consecutive numbers from desde, so a lost, repeated or misplaced record shows in
// the list of times alone.
std::vector<TMLP_data> Registros_MLP(int desde, int n) {
  std::vector<TMLP_data> v((size_t)n);
  for (int i = 0; i < n; i++) {
    v[(size_t)i].tiempo = (uint32_t)(desde + i);
    v[(size_t)i].latitud = 4000000 + i;
    v[(size_t)i].longitud = -300000 - i;
  }
  return v;
}

// The times of every frame the server got, frame by frame.
std::vector<std::vector<uint32_t>> Tramas_Recibidas(const ServidorMLP& s) {
  std::vector<std::vector<uint32_t>> r;
  for (const std::string& hex : s.Lineas("frames")) {
    std::string b;
    // Each line is one frame in hex, two digits a byte, so 0a becomes the byte 10.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) b += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
    TListaSND lista;
    DString err;
    int tr = 0;
    std::vector<uint32_t> t;
    // A frame that does not decode adds an empty list, so the number of frames still matches what
    // the server received.
    if (Extract_Transport_MLP(b.data(), (int)b.size(), "t", err, lista, tr))
      for (int i = 0; i < lista.Numero(); i++) {
        // The identifier in the frames is the imei number of the login reply, 5 in these tests,
        // and not the installation's own identifier.
        EXPECT_EQ(lista[i].id, 5u);
        t.push_back(lista[i].tiempo);
      }
    r.push_back(t);
  }
  return r;
}

}  // namespace

TEST(ThreadEnvioPuntosMLP, SendsEveryQueuedRecordOnceInOrderInBoundedPackets) {
  ServidorMLP srv("STATUS=OK&imei=5&id=0a1b2c&login=yes");
  ASSERT_GT(srv.tcp_, 0);
  AjustesMLP ajustes(srv);
  Config.gprs.GPRS_Sending_PointsPerPacket = 100;  // clamped to 70 before the first frame
  {
    // The inner block ends the thread before the received frames are examined.
    TThreadEnvioPuntosMLP hilo;
    const std::vector<TMLP_data> r = Registros_MLP(1, 150);
    hilo.Envia(r.data(), 150);
    // Both conditions are needed: a queue that looks empty does not show that the sender has
    // finished its work on the last packet.
    ASSERT_TRUE(Espera_Hasta([&] { return hilo.Puntos_Esperando() == 0 && !hilo.Enviando; }));
    EXPECT_EQ(hilo.Id_Envio, 5u);
    EXPECT_EQ(hilo.Num_Fallos, 0);
    EXPECT_FALSE(hilo.Hay_Error);
  }
  // The limit is written back to the setting itself, not just applied to the packets.
  EXPECT_EQ(Config.gprs.GPRS_Sending_PointsPerPacket.Get(), 70);
  std::vector<uint32_t> todos;
  // How the records are split depends on when the thread wakes, so only the bounds and the joined
  // order are checked; 150 records need at least three frames of 70.
  for (const auto& t : Tramas_Recibidas(srv)) {
    EXPECT_GE(t.size(), 1u);
    EXPECT_LE(t.size(), 70u);
    todos.insert(todos.end(), t.begin(), t.end());
  }
  ASSERT_EQ(todos.size(), 150u);
  for (size_t i = 0; i < todos.size(); i++) EXPECT_EQ(todos[i], i + 1);
  // The login carried the installation's identifier; nothing else went over HTTP.
  EXPECT_EQ(srv.Lineas("http"), std::vector<std::string>{"/loginbroad.php?0a1b2c"});
}

TEST(ThreadEnvioPuntosMLP, RefusedPacketStaysAndGoesAgain) {
  ServidorMLP srv("imei=5&id=0a1b2c");
  AjustesMLP ajustes(srv);
  // Makes the server refuse one packet. It has to be in place before the first record is queued.
  WriteFile(srv.file("nacks"), "1");
  // More than the three records queued, so they travel in a single packet.
  Config.gprs.GPRS_Sending_PointsPerPacket = 4;
  TThreadEnvioPuntosMLP hilo;
  const std::vector<TMLP_data> r = Registros_MLP(7, 3);
  hilo.Envia(r.data(), 3);
  // A refused packet counts as a failure but takes nothing off the queue, so the three records are
  // still waiting.
  ASSERT_TRUE(Espera_Hasta([&] { return hilo.Num_Fallos == 1 && !hilo.Enviando; }));
  EXPECT_EQ(hilo.Puntos_Esperando(), 3);
  EXPECT_STREQ(hilo.TextoError().c_str(), "NACK");
  // Adds no record; the call just wakes the thread, which then sends what is waiting.
  hilo.Envia(nullptr, 0);  // the next wake-up
  ASSERT_TRUE(Espera_Hasta([&] { return hilo.Puntos_Esperando() == 0 && !hilo.Enviando; }));
  // A packet that gets through sets the failure count back to 0.
  EXPECT_EQ(hilo.Num_Fallos, 0);
  const auto tramas = Tramas_Recibidas(srv);
  ASSERT_EQ(tramas.size(), 2u);
  EXPECT_EQ(tramas[0], (std::vector<uint32_t>{7, 8, 9}));
  EXPECT_EQ(tramas[1], tramas[0]);
}

TEST(ThreadEnvioPuntosMLP, RefusedLoginEndsSendingForGood) {
  // An ERROR field decides even beside a valid imei, and also on a later line of the reply. A
  // reply with neither field gives the parsing message.
  struct Caso {
    const char* login;
    const char* error;
  } casos[] = {
      {"ERROR=x&imei=5", "MLP sending err: x"},
      {"imei=5\r\nERROR=late", "MLP sending err: late"},
      {"nothing here", "MLP sending err: Error parsing Varnoxis login."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.login);
    ServidorMLP srv(c.login);
    AjustesMLP ajustes(srv);
    TThreadEnvioPuntosMLP hilo;
    const std::vector<TMLP_data> r = Registros_MLP(1, 2);
    hilo.Envia(r.data(), 2);
    // The thread ends itself: its own fatal end does not wait for it.
    ASSERT_TRUE(Espera_Hasta([&] { return bool(hilo.Acabado); }));
    EXPECT_TRUE(hilo.Hay_Error);
    EXPECT_STREQ(hilo.TextoError().c_str(), c.error);
    // The thread turns off the stored setting, so sending stays disabled beyond this object's
    // life.
    EXPECT_FALSE(Config.gprs.GPRS_Sending_Enabled.Get());
    EXPECT_STREQ(hilo.Descripcion().c_str(), "Log Err.");
    // The unsent records are kept in the queue after the fatal end.
    EXPECT_EQ(hilo.Puntos_Esperando(), 2);
    EXPECT_TRUE(srv.Lineas("frames").empty());
  }
}

TEST(ThreadEnvioPuntosMLP, QueueKeepsTheNewestRecords) {
  // With the login refused nothing is sent, so the queue changes by what Envia adds and drops.
  // Envia goes on queueing although sending has ended.
  ServidorMLP srv("ERROR=closed");
  AjustesMLP ajustes(srv);
  TThreadEnvioPuntosMLP hilo;
  std::vector<TMLP_data> r = Registros_MLP(1, 990);
  hilo.Envia(r.data(), 990);
  r = Registros_MLP(991, 20);
  hilo.Envia(r.data(), 20);
  // 990 + 20 = 1010 records against a limit of 999, so times 1 to 11 go and 12 becomes the first.
  ASSERT_EQ(hilo.Puntos_Esperando(), 999);
  EXPECT_EQ(hilo.Punto_Esperando(0).tiempo, 12u);  // the eleven oldest went
  EXPECT_EQ(hilo.Punto_Esperando(998).tiempo, 1010u);
  // A single call may bring more than the queue holds: of the times 5000 to 6199 the last 999
  // stay, from 6199 - 998 = 5201 on, and the earlier contents go entirely.
  r = Registros_MLP(5000, 1200);
  hilo.Envia(r.data(), 1200);
  ASSERT_EQ(hilo.Puntos_Esperando(), 999);
  EXPECT_EQ(hilo.Punto_Esperando(0).tiempo, 5201u);
  EXPECT_EQ(hilo.Punto_Esperando(998).tiempo, 6199u);
}

TEST(ThreadEnvioPuntosMLP, WebFormCarriesEncodedRecords) {
  ServidorMLP srv("imei=5&id=0a1b2c");
  AjustesMLP ajustes(srv);
  Config.gprs.GPRS_Envia_por_web = 1;
  // AjustesMLP does not save this setting, so the test puts it back itself below.
  Config.gprs.Host_Importacion_Web = Config.gprs.Host_Servidor_MLP.Get();
  {
    TThreadEnvioPuntosMLP hilo;
    std::vector<TMLP_data> r = Registros_MLP(1, 2);
    r[0].altura = 650;
    hilo.Envia(r.data(), 2);
    ASSERT_TRUE(Espera_Hasta([&] { return hilo.Puntos_Esperando() == 0 && !hilo.Enviando; }));
  }
  Config.gprs.Host_Importacion_Web = "";
  const std::vector<std::string> q = srv.Lineas("http");
  // One request for the login and one that carries both records.
  ASSERT_EQ(q.size(), 2u);
  // The plus and the bar are percent-encoded, because a bare plus in a query is read as a space
  // and the height would lose its sign.
  EXPECT_EQ(q[1], "/importtxt.php?dtp=00000000050000000001N4000000W00300000%2B0650%7C"
                  "00000000050000000002N4000001W00300001%2B0000%7C");
  EXPECT_TRUE(srv.Lineas("frames").empty());
}

TEST(ThreadEnvioPuntosMLP, LogTextsHideSessionsAndTheInstallation) {
  const DString id = Config.gprs.Id_Dispositivo.Get();
  // The identifier is masked by its value, wherever it stands in the text, so the setting has to
  // match the one in the cases.
  Config.gprs.Id_Dispositivo = "0a1b2c3d";
  struct Caso {
    const char* texto;
    const char* oculto;
  } casos[] = {
      {"/gete.php?sid=abc&fecha=1", "/gete.php?sid=***&fecha=1"},
      {"STATUS=OK&SESSION_ID=xyz\r\nF1", "STATUS=OK&SESSION_ID=***\r\nF1"},
      {"/login.php?login=BROADCAST&register=QWERTY&version=7", "/login.php?login=BROADCAST&register=***&version=7"},
      {"/regerror.php?sid=s&urlerr=6869&err=41", "/regerror.php?sid=***&urlerr=***&err=41"},
      {"/loginbroad.php?0a1b2c3d", "/loginbroad.php?***"},
      {"id=0a1b2c3d&imei=5", "id=***&imei=5"},
      {"mysid=1", "mysid=1"},
  };
  // A masked value ends at the next & or line end, so the fields after it stay readable. The field
  // name has to match whole: mysid is left alone although it ends in sid.
  for (const Caso& c : casos) EXPECT_STREQ(Oculta_Secretos_MLP(c.texto).c_str(), c.oculto) << c.texto;
  // EXPECT does not leave the test on a mismatch, so this line is reached even when a case fails.
  Config.gprs.Id_Dispositivo = id;
}
