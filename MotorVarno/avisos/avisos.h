#pragma once
// Older name of the warnings unit.
#include "MotorVarno/avisos/Callback_Warnings.h"
