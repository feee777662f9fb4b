#pragma once

#include "catalogue.h"

#include <QByteArray>

// The panel's programme guide as XMLTV (xmltv.php): every channel with a guide, its
// display name, and its programmes around now (those programmesAround gives), times
// with the panel's offset. A pure function of the catalogue and the time.
QByteArray writeXmltv(const Catalogue &catalogue, qint64 now, int offsetSeconds);
