#pragma once
// Linux side of the serial links: a termios transport for GPS receivers and instruments on
// /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* (and pseudo-terminals). Raw bytes, 8 data bits,
// no parity, one stop bit, no flow control.
#include <string>
#include <vector>

// Opens the device at the speed in bauds; the descriptor, or -1 with the system's error
// number in *error_sistema. An unknown speed fails with EINVAL.
int Linux_Serie_Abre(const char* dispositivo, int velocidad, int* error_sistema);
void Linux_Serie_Cierra(int fd);
// Writes the n bytes; the count written, -1 on failure.
int Linux_Serie_Escribe(int fd, const void* bytes, int n, int* error_sistema);
// Reads up to n bytes: waits up to timeout_ms for the first, then up to gap_ms for each
// next one. The count read (0: nothing arrived in time), -1 on failure.
int Linux_Serie_Lee(int fd, void* buffer, int n, int timeout_ms, int gap_ms, int* error_sistema);
// Whether a byte is ready within timeout_ms.
bool Linux_Serie_Espera(int fd, int timeout_ms);
// Drops the bytes received and/or not yet sent.
bool Linux_Serie_Vacia(int fd, bool entrada, bool salida);
// Control lines by the communication layer's function numbers: 3/4 set/clear RTS,
// 5/6 set/clear DTR, 8/9 set/clear break.
bool Linux_Serie_Lineas(int fd, int funcion);
// Whether the device opens for reading and writing now.
bool Linux_Serie_Disponible(const char* dispositivo);
// Changes the speed of an open device (1200 to 115200 bauds); false with the system's error
// number (EINVAL for another speed).
bool Linux_Serie_Velocidad(int fd, int velocidad, int* error_sistema);

// One serial device found on this computer.
struct TLinuxPuertoSerie {
  std::string dispositivo;  // "/dev/ttyUSB0"
  std::string descripcion;  // the /dev/serial/by-id name of a USB device, else the path
  bool usb = false;         // ttyUSB* or ttyACM*
};
// The serial devices present: /dev/ttyUSB*, then /dev/ttyACM*, then /dev/rfcomm*, each in
// numeric order, then the /dev/ttyS* that the driver reports as a real UART (most ttyS* are
// placeholders).
void Linux_Serie_Enumera(std::vector<TLinuxPuertoSerie>& lista);
// The device paths of Linux_Serie_Enumera.
void Linux_Serie_Lista(std::vector<std::string>& lista);
// The folder taken for "/dev" (tests point it at a folder of their own); empty or null: /dev.
void Linux_Serie_Raiz_Dev(const char* raiz);
std::string Linux_Serie_Raiz_Dev();
