#pragma once
// The capabilities of a device protocol live with the port settings, so that the viewer's
// command states can ask them without reaching up to the protocol layer.
#include "MotorVarno/config/protocolo.h"
