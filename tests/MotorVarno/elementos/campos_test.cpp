#include "MotorVarno/elementos/campos.h"

#include <gtest/gtest.h>

#include <string>

TEST(Nombre_Campo, VariantsNumberedEntriesRegisteredAndUnknownFields) {
  TEnumCampo tres = RegistraCampo("Test:Tres", "Heart &rate|Heart|HR", (TEnumTipoMagnitudes)43, 33);
  TEnumCampo dos = RegistraCampo("Test:Dos", "Cadence|Cad", (TEnumTipoMagnitudes)44, 33);
  TEnumCampo uno = RegistraCampo("Test:Uno", "Power", (TEnumTipoMagnitudes)9, 33);
  struct Case {
    TEnumCampo campo;
    std::string v0, v1, v2;
  } cases[] = {
      {tres, "Heart rate", "Heart", "HR"},
      {dos, "Cadence", "Cadence", "Cad"},
      {uno, "Power", "Power", "Power"},
      {2851, "1", "1", "1"},
      {2861, "11", "11", "11"},
      {28, "Error (28)", "Error (28)", "Error (28)"},
      {uno + 5000, "Error (" + std::to_string(uno + 5000) + ")", "", ""},
      {2, "Time (UTC)", "Time (UTC)", "Time (UTC)"},
      {94, "RPM", "RPM", "RPM"},
  };
  for (const Case& c : cases) {
    DString t;
    Nombre_Campo(c.campo, t, 0);
    EXPECT_EQ(t.c_str(), c.v0);
    if (c.v1.empty()) continue;
    Nombre_Campo(c.campo, t, 1);
    EXPECT_EQ(t.c_str(), c.v1);
    Nombre_Campo(c.campo, t, 2);
    EXPECT_EQ(t.c_str(), c.v2);
  }
}
