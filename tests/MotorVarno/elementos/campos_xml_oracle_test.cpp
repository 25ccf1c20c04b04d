// The shipped layouts file checked by xmllint: well formed, and read here layout for layout and
// property for property as xmllint's XPath sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "support/TestSupport.h"

namespace {

// Answers of xmllint's shell to a batch of XPath expressions, in order (one process per batch:
// a process per question would make the test slow).
std::vector<std::string> XPath(const std::string& fichero, const std::vector<std::string>& exprs) {
  // Holds the command file that the shell reads as its input, so it must live until Run has
  // returned.
  varno_test::TempDir tmp;
  std::string ordenes;
  for (const std::string& e : exprs) ordenes += "xpath " + e + "\n";
  varno_test::WriteFile(tmp.file("ordenes"), ordenes);
  auto r = varno_test::Run("xmllint --shell '" + fichero + "' < '" + tmp.file("ordenes") + "'");
  std::vector<std::string> out;
  const std::string marca = "Object is a ";
  // An answer line carries the marker, then " : " and the value. If " : " does not come before the
  // line's end the answer is stored as "", so answers stay in step with questions.
  for (size_t p = r.output.find(marca); p != std::string::npos; p = r.output.find(marca, p + 1)) {
    size_t a = r.output.find(" : ", p);
    size_t b = r.output.find('\n', p);
    out.push_back(a < b ? r.output.substr(a + 3, b - a - 3) : "");
  }
  EXPECT_EQ(out.size(), exprs.size()) << r.output;
  // EXPECT_EQ does not stop the test, and callers index the result without checking its size.
  // Resizing keeps those indices valid after a wrong count.
  out.resize(exprs.size());
  return out;
}

}  // namespace

// Asks in rounds, because the questions about properties depend on the counts of the round before.
// The answers in v are then taken with k in exactly the order q was filled; a question added to
// one loop needs its read in the other.
TEST(CamposXMLOracle, ShippedSampleIsWellFormedAndReadAsXmllintSeesIt) {
  VARNO_REQUIRE_TOOL("xmllint");
  const std::string muestra = varno_test::DataDir() + "/properties.cxml";
  // The messages are joined to the output and the exit status is added at the end, so "0\n" alone
  // means success without a complaint.
  auto r = varno_test::Run("xmllint --noout '" + muestra + "' 2>&1; echo $?");
  EXPECT_EQ(r.output, "0\n") << r.output;

  // The field registry is global. A fresh one lets this file's names start from nothing, and the
  // earlier pointer is put back at the end.
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  {
    varno_test::EntornoConfig env;
    varno_test::WriteFile(env.Prog("properties.cxml"), varno_test::ReadFile(muestra));
    TCamposXML s;
    s.Init();
    EXPECT_EQ(s.Error().strlen(), 0) << s.Error().c_str();
    const std::string raiz = "/VarnoxisPropertiesDef/ElementProperties";
    // First the shape (layouts, their properties), then every attribute we read.
    const int capas = std::stoi(XPath(muestra, {"count(" + raiz + ")"})[0]);
    ASSERT_EQ(s.Numero(), capas);
    ASSERT_GE(capas, 3);
    std::vector<std::string> q;
    // XPath counts from 1 and the store from 0: layout [1] here is s[0] below.
    for (int i = 1; i <= capas; i++) q.push_back("count(" + raiz + "[" + std::to_string(i) + "]/Property)");
    std::vector<std::string> cuentas = XPath(muestra, q);
    q.clear();
    for (int i = 1; i <= capas; i++) {
      const std::string capa = raiz + "[" + std::to_string(i) + "]";
      for (const char* a : {"type", "stype", "gpxextPref"}) q.push_back("string(" + capa + "/@" + a + ")");
      for (int j = 1; j <= std::stoi(cuentas[i - 1]); j++) {
        const std::string p = capa + "/Property[" + std::to_string(j) + "]";
        for (const char* a : {"field", "id", "sort"}) q.push_back("string(" + p + "/@" + a + ")");
        q.push_back("count(" + p + "/Property)");
      }
    }
    std::vector<std::string> v = XPath(muestra, q);
    size_t k = 0;
    for (int i = 0; i < capas; i++) {
      const TCamposTypeXML& t = s[i];
      EXPECT_EQ(std::to_string(t.tipo), v[k++]);
      std::string stype = v[k++];
      // XPath gives an empty string for an absent attribute, and a layout without "stype" has
      // subtype 0.
      EXPECT_EQ(t.subtipo, stype.empty() ? 0 : std::stoi(stype));
      EXPECT_EQ(t.filtro.c_str(), v[k++]);
      ASSERT_EQ(t.campos.Numero(), std::stoi(cuentas[i])) << i;
      for (int j = 0; j < t.campos.Numero(); j++) {
        const TDatosCampo& e = t.campos[j];
        std::string field = v[k++], id = v[k++], sort = v[k++];
        int sub = std::stoi(v[k++]);
        const std::string donde = std::to_string(i) + "/" + std::to_string(j);
        if (!field.empty()) {
          EXPECT_EQ(e.campo, std::stoi(field)) << donde;
        } else {
          ASSERT_NE(IDCampoRegistrado(e.campo), nullptr) << donde;
          std::string nombre = IDCampoRegistrado(e.campo);
          if (id.empty()) {
            EXPECT_EQ(nombre.rfind("Auto::", 0), 0u) << donde;
          } else {
            EXPECT_EQ(nombre, id) << donde;
          }
          // A named item with nested properties must have been registered as a group.
          if (sub > 0) {
            EXPECT_EQ((int)CamposR->Busca(e.campo)->magnitud, 27) << donde;
          }
        }
        EXPECT_EQ(e.ordena, sort == "1") << donde;
        // A null subcampos stands for no sub-fields and must agree with a count of 0.
        EXPECT_EQ(e.subcampos ? e.subcampos->Numero() : 0, sub) << donde;
      }
    }
  }
  Campos_DeleteGlobals();
  CamposR = anterior;
}
