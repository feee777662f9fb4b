#pragma once

#include "catalogue.h"

#include <QByteArray>

#include <string>

// Lines some playlists add to their entries, off by default.
struct M3uExtras {
    std::string movieReferrer; // when set, "#EXTVLCOPT:http-referrer=" with it on every live and movie entry
    bool guideInHeader = true; // url-tvg naming the panel's xmltv.php
};

// The catalogue as one M3U playlist, as panels serve it from get.php: live
// channels under /live/, movies under /movie/, series episodes under /series/
// named "Title S01 E02", each with tvg-name, tvg-logo and group-title
// (m3u_plus) or with the name alone (plain m3u). m3u_plus names the panel's XMLTV
// guide (url-tvg) and marks archive channels catchup="shift" with their days.
// A pure function of the catalogue: safe to call from several threads.
QByteArray writeM3u(const Catalogue &catalogue, const std::string &baseUrl, const std::string &user,
                    const std::string &password, bool withAttributes, const M3uExtras &extras = {});
