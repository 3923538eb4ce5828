#include "controllersignals.h"
