#pragma once

#include <string>
#include <string_view>

// The id of an M3U series, made from its title: the title without its spaces and
// "-" characters ("Doctor - Who " gives "DoctorWho"), so spellings that differ only
// there make one series, and the same title gives the same id on every load.
//
// The personal lists split their entries at ",", ":" and "-". A title that keeps a
// "," or ":" has those written as "%2C" and "%3A", and then its "%" as "%25" so the
// form reads back unambiguously ("EN: Show, Part 2" gives "EN%3AShow%2CPart2").
// Every other title keeps the plain form, which the lists stored by earlier versions
// already hold.
class M3uSeriesId {
public:
    // Writes the id into `id` (a buffer the caller reuses across entries).
    static void assign(std::string_view title, std::string &id);
};
