#pragma once

#include "random_stream.h"

#include <string>
#include <vector>

// Words for names in several scripts, so catalogues look like a real panel's
// mix of countries. All texts are UTF-8 and free of double quotes, commas,
// "=" and "S" followed by two digits (the M3U season marker).
struct Region {
    const char *code;
    int weight;
    std::vector<const char *> categoryWords;
    std::vector<const char *> nameWords;
};

namespace Vocabulary {

const std::vector<Region> &regions();
int pickRegion(RandomStream &random);

// lo..hi words of the region joined by spaces.
std::string words(RandomStream &random, const Region &region, int lo, int hi);
// A sentence of lo..hi plain words, capitalised, ending with a full stop.
std::string sentence(RandomStream &random, int lo, int hi);
// "First Last, First Last" with lo..hi people.
std::string people(RandomStream &random, int lo, int hi);
// "Drama / Crime" with lo..hi genres.
std::string genres(RandomStream &random, int lo, int hi);
// Letters and digits, as in tokens and video ids.
std::string token(RandomStream &random, int length);
const char *quality(RandomStream &random);
const char *country(RandomStream &random);

} // namespace Vocabulary
