#include "player/player_engine.h"
