#include "ModulosComunes/geometria/formulas.h"

#include <gtest/gtest.h>

#include <string>

TEST(LectorFormulas, Scalars) {
  struct Case {
    const char* text;
    double want;
  };
  const Case cases[] = {
      {"2*(3+4)", 14},
      {"((2))", 2},
      {" 2 * ( 3 +\t4 ) ", 14},
      {"cos(0)", 1},
      {"cos0", 1},
      {"2*sin(0)", 0},
      {"-3*2", -6},
      {"2*-3", -6},
      {"2--3", 5},
      {"1/3*3", 0.999999},  // the quotient keeps six decimals
      // usual precedence, operators of one level from the left
      {"10-2+3", 11},
      {"3-2*2", -1},
      {"8/4/2", 1},
      {"2-3-4", -5},
      {"2+3*4-6/2", 11},
      // comparisons give 1 or 0, after the arithmetic
      {"2<=2", 1},
      {"3==3.0", 1},
      {"1<2", 1},
      {"5>7", 0},
      {"7>=8", 0},
      {"1+2==3", 1},
      {"2+2==4", 1},
      {"1<2==1", 1},
      // text that is no number reads as 0
      {"abc", 0},
      {"abc+2", 2},
      {"", 0},
      {"2+", 2},
      {"1.5.7", 1.5},
  };
  TLectorFormulas f;
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(f.Lee_Escalar(c.text), c.want) << c.text;
    EXPECT_STREQ(f.Error().c_str(), "") << c.text;
  }
}

TEST(LectorFormulas, Failures) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"5/0", "Division by zero"},
      {"1+2/(3-3)", "Division by zero"},
      {"2)", "Unmatched parenthesis"},
      {")(", "Unmatched parenthesis"},
      {"(2+3", "Unmatched parenthesis"},
      {"(1))+((2)", "Unmatched parenthesis"},
      {std::string(100000, '(') + "1" + std::string(100000, ')'), "Formula nested too deeply"},
      {std::string(100000, 'c') + "1", ""},  // a long name: no number, no failure
  };
  TLectorFormulas f;
  for (const Case& c : cases) {
    EXPECT_EQ(f.Lee_Escalar(c.text.c_str()), 0) << c.text.substr(0, 20);
    EXPECT_STREQ(f.Error().c_str(), c.error) << c.text.substr(0, 20);
  }
  // A sound evaluation clears the previous failure.
  EXPECT_EQ(f.Lee_Escalar("1+1"), 2);
  EXPECT_STREQ(f.Error().c_str(), "");
  // Chains of signs are not nesting.
  EXPECT_EQ(f.Lee_Escalar((std::string(100001, '-') + "2").c_str()), -2);
}

TEST(LectorFormulas, Vectors) {
  struct Case {
    const char* text;
    bool ok;
    double x, y, z;
  };
  const Case cases[] = {
      {"[1,2,3]+[1,1,1]", true, 2, 3, 4},
      {"[1, 2, 3] - [1, 2, 3]", true, 0, 0, 0},
      {"[1+1,2*2,-3]", true, 2, 4, -3},
      {"[1,,3]", true, 1, 0, 3},
      {"[5,5,5]-[1,1,1]+[1,1,1]", true, 5, 5, 5},  // from the left
      {"-[1,2,3]+[1,1,1]", true, 0, -1, -2},
      {"[1,2]", false, 9, 9, 9},
      {"1,2,3", false, 9, 9, 9},
      {"[1,2,3]*2", false, 9, 9, 9},
      {"[1,2,3]+", false, 9, 9, 9},
      {"[1,2,3]+[1,2]", false, 9, 9, 9},
      {"[1,2,3/0]", false, 9, 9, 9},
      {"[1,2,3", false, 9, 9, 9},
  };
  TLectorFormulas f;
  for (const Case& c : cases) {
    vector3D v(9, 9, 9);
    EXPECT_EQ(f.Lee_Vector(c.text, v, false), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v.x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(v.y, c.y) << c.text;
    EXPECT_DOUBLE_EQ(v.z, c.z) << c.text;
  }
}

TEST(LectorFormulas, Variables) {
  TLectorFormulas f;
  f.InitFormulaVars("A1+cos(B)");
  ASSERT_EQ(f.Numero(), 3);
  struct Want {
    const char* nombre;
    int inicio, fin;
  };
  const Want want[] = {{"A1", 0, 1}, {"cos", 3, 5}, {"B", 7, 7}};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(f[i].nombre.c_str(), want[i].nombre);
    EXPECT_EQ(f[i].inicio, want[i].inicio);
    EXPECT_EQ(f[i].fin, want[i].fin);
    EXPECT_EQ(f[i].valor, 0);
    EXPECT_EQ(f[i].campo, 0);
  }

  TLectorFormulas q;
  q.InitFormulaVars("AREA>100");
  ASSERT_EQ(q.Numero(), 1);
  q[0].valor = 150;
  EXPECT_EQ(q.Lee_Escalar_Vars(), 1);
  q[0].valor = 50;
  EXPECT_EQ(q.Lee_Escalar_Vars(), 0);

  // Names of different lengths, negative values and values past 32-bit integers.
  TLectorFormulas r;
  r.InitFormulaVars("LONGNAME - B*C2 + LONGNAME");
  ASSERT_EQ(r.Numero(), 4);
  r[0].valor = 5e9;
  r[1].valor = -2;
  r[2].valor = 3;
  r[3].valor = 1;
  EXPECT_DOUBLE_EQ(r.Lee_Escalar_Vars(), 5e9 + 6 + 1);
}
