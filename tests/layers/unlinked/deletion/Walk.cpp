// The check must reject this file: session lies below deletion, but deletion does not link it.
#include "platform/FileSystem.h"
#include "session/Session.h"
