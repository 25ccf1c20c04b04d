#pragma once
// The OpenGL back end's hooks into the program, bound together at start-up.
struct TEnlacesOpenGL {
  // The numbered warnings of the program (code, text, level).
  void (*aviso)(int codigo, const char* texto, int nivel) = nullptr;
  // The "3D"/"Usar_Texturas_24" setting.
  bool (*usar_texturas_24)() = nullptr;
};
void Enlaza_OpenGL(const TEnlacesOpenGL& e);
