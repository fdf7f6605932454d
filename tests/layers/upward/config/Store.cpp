// The check must reject this file: config lies below run.
#include "config/Store.h"

#include "run/Context.h"
