#include "MotorVarno/adjuntos/contenedor.h"

#include <gtest/gtest.h>

TEST(TContenedor, LookupsByKindExtensionAndAction) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  c.Anyade_Archivo("/fotos/vista.JPG", "", TipoCont_Default);
  c.Anyade_Archivo("icono.png", "Cumbre", TipoCont_Logo);
  c.Anyade_Archivo("llegada.wav", "", TipoCont_Default);
  EXPECT_EQ(c.F_Busca_Tipo(TipoCont_Logo)->comentario, DString("Cumbre"));
  EXPECT_STREQ(c.F_Busca_Tipo(TipoCont_Sonido)->nombre.c_str(), "llegada.wav");
  EXPECT_EQ(c.Busca_Tipo(TipoCont_Foto), DString("/fotos/vista.JPG"));
  EXPECT_EQ(c.Busca(AccionCont_Simbolo), DString("icono.png"));
  EXPECT_EQ(c.Busca(AccionCont_Abrir), DString("/fotos/vista.JPG"));
  EXPECT_EQ(c.Busca(99), DString(""));
  EXPECT_EQ(c.Comentario(), DString("Cumbre"));
  EXPECT_EQ(c.Descripcion(), DString("vista.JPG, icono.png, llegada.wav"));
  EXPECT_TRUE(c.Hay_Tipo_Diferente_Para_Play(TipoCont_Sonido));
  DString n;
  c.Nom__Elemento(n);
  EXPECT_EQ(n, DString("Cumbre"));

  c.Anyade_ExtGPX("groundspeak:cache");
  TElementoGPS otro(TIPO_OBJ_BALIZA, nullptr);
  TContenedor copia(&otro);
  copia = c;
  ASSERT_EQ(copia.Numero_Archivos(), 3);
  EXPECT_EQ(copia.Archivo(1).Padre(), &otro);
  EXPECT_EQ(copia.Archivo(1).contenedor, &copia);
  EXPECT_TRUE(copia.Busca_ExtGPXtag("groundspeak:cache"));
  EXPECT_TRUE(copia.Contiene(&copia.Archivo(2)));
  EXPECT_FALSE(copia.Contiene(&c.Archivo(2)));
}
