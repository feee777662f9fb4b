/*
 * Defines the logging category that the player engine writes to.
 */
#include "mpv/mpv_log.h"

Q_LOGGING_CATEGORY(lcMpv, "norvel.mpv")
