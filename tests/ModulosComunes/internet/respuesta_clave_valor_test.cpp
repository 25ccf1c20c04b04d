// The servers' "key=value" answers: pieces, trimming, the first "=" and pieces without one.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/internet/respuesta_clave_valor.h"

namespace {

// Pairs as "key:value;" and every piece as "+" (pair) or "-" (no assignment).
std::string Pares(const TRespuestaClaveValor& r) {
  std::string s;
  for (const TParClaveValor& p : r.Pares()) s += std::string(p.clave.c_str()) + ":" + p.valor.c_str() + ";";
  s += " ";
  for (const TParClaveValor& p : r.Piezas()) s += p.asignacion ? "+" : "-";
  return s;
}

TEST(RespuestaClaveValor, PiecesSplitTrimAndKeepTheirOrder) {
  const struct {
    const char* respuesta;
    const char* separadores;  // null: the default "&", CR and LF
    const char* esperado;
  } casos[] = {
      {"imei=42&id=abc\r\nlogin=1\n", nullptr, "imei:42;id:abc;login:1; +++"},
      {"  SESSION_ID = s1 &ERROR=403", nullptr, "SESSION_ID : s1;ERROR:403; ++"},
      {"url=http://x/?a=b&&", nullptr, "url:http://x/?a=b; +"},  // empty pieces are none
      {"STATUS&=v&k=", nullptr, "k:; --+"},
      {"a=1\r\nb=2", "&", "a:1\r\nb=2; +"},
      {"", nullptr, " "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta);
    const DString texto(c.respuesta);
    EXPECT_EQ(Pares(c.separadores ? TRespuestaClaveValor(texto, c.separadores) : TRespuestaClaveValor(texto)),
              c.esperado);
  }
}

TEST(RespuestaClaveValor, APieceWithoutAssignmentLeavesKeyAndValueEmpty) {
  TParClaveValor p;
  p.clave = "old";
  p.valor = "old";
  EXPECT_FALSE(TRespuestaClaveValor::Par(DString(" ERROR "), p));
  EXPECT_STREQ(p.clave.c_str(), "");
  EXPECT_STREQ(p.valor.c_str(), "");
  EXPECT_TRUE(TRespuestaClaveValor::Par(DString(" STATUS=OK "), p));
  EXPECT_STREQ(p.clave.c_str(), "STATUS");
  EXPECT_STREQ(p.valor.c_str(), "OK");
}

}  // namespace
