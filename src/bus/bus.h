#pragma once
// The Modbus RTU master and the programmer command layer.
#include "bus/codici.h"
#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "bus/programmatore.h"
