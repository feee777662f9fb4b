/*
 * Builds made-up names, sentences, people, genres and tokens from fixed word tables and the
 * caller's random stream. A caller usually picks a region by weight first, then draws words from
 * that region's own list; the other tables are shared by all regions. The functions keep no state
 * besides the region table, so a result follows from the stream's position and the tables.
 * Reordering or resizing a table, or changing the number or order of draws, therefore changes what
 * a given seed produces.
 */
#include "name_vocabulary.h"

namespace {

// Each suffix brings its own leading space, so it can be appended straight to a name. The three
// empty entries make a plain name likelier than any one suffix.
const char *const kQualities[] = {"", "", "", " HD", " FHD", " SD", " 4K", " HEVC", " ᴴᴰ", " (H265)", " RAW"};
const char *const kGenres[] = {"Action",  "Adventure", "Animation",       "Comedy",   "Crime",  "Documentary",
                               "Drama",   "Family",    "Fantasy",         "History",  "Horror", "Music",
                               "Mystery", "Romance",   "Science Fiction", "Thriller", "War",    "Western"};
// Drawn separately from the last names: 22 first names and 21 last names allow 462 combinations,
// and origins mix freely.
const char *const kFirstNames[] = {"James", "Marie", "Jean",   "Ahmed", "Olga", "Hiroshi", "Min-jun", "Sofía",
                                   "Luca",  "Anna",  "Mehmet", "Priya", "Chen", "Fatima",  "Ivan",    "Elena",
                                   "Kwame", "Zoë",   "José",   "Björn", "Ayşe", "Nikos"};
const char *const kLastNames[] = {"Smith",  "Dubois",       "Müller",   "Hassan",    "Ivanova",   "Tanaka",   "Kim",
                                  "García", "Rossi",        "Kowalski", "Yılmaz",    "Sharma",    "Wang",     "Haddad",
                                  "Petrov", "Papadopoulos", "Mensah",   "Fernández", "Andersson", "O'Connor", "Nguyen"};
// Each word must begin with a lower-case ASCII letter, because sentence() capitalises by
// arithmetic on the first byte.
const char *const kPlainWords[] = {
    "a",         "former", "detective",      "returns", "to",       "her",      "home",       "town",    "where",
    "string",    "of",     "disappearances", "reopens", "old",      "wounds",   "while",      "young",   "family",
    "struggles", "keep",   "their",          "farm",    "the",      "night",    "storm",      "arrives", "nothing",
    "will",      "be",     "same",           "two",     "brothers", "on",       "opposite",   "sides",   "law",
    "must",      "decide", "what",           "they",    "owe",      "each",     "other",      "when",    "an",
    "ancient",   "secret", "resurfaces",     "in",      "capital",  "unlikely", "team",       "races",   "against",
    "time",      "stop",   "conspiracy",     "that",    "reaches",  "top",      "government", "based",   "true",
    "events",    "story",  "follows",        "group",   "friends",  "across",   "three",      "decades"};
const char *const kCountries[] = {"United States", "France", "Germany", "Turkey",        "Egypt",
                                  "Russia",        "Greece", "India",   "China",         "Japan",
                                  "South Korea",   "Brazil", "Spain",   "United Kingdom"};
// An array rather than a pointer, so that token() can take its length with sizeof.
const char kTokenLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Each entry gives code, weight, category words and name words, in that order. The weights add up
// to 96, so EN with 22 gets about 23 % of the picks. They are relative: a new region needs no
// change to the others, but it lowers their shares. Neither the order nor the weights can change
// without changing which region a seed picks.
std::vector<Region> makeRegions()
{
    return {
        {"EN",
         22,
         {"ENTERTAINMENT", "NEWS", "SPORTS", "MOVIES", "KIDS", "DOCUMENTARY", "MUSIC", "ACTION"},
         {"The",    "Last",   "Night",  "City",   "Dark",  "River",  "Blue",   "King",   "Fire",
          "Star",   "Road",   "Home",   "Lost",   "Storm", "Secret", "Silent", "Golden", "Wild",
          "Broken", "Hidden", "Empire", "Shadow", "Ocean", "Winter", "Summer", "One"}},
        {"UK",
         8,
         {"ENTERTAINMENT", "SPORTS", "NEWS", "REGIONAL", "KIDS"},
         {"Channel", "Premier", "Cinema", "Arena", "Action", "Comedy", "Gold", "Drama", "One", "Two", "Britannia",
          "Thames"}},
        {"FR",
         10,
         {"CINÉMA", "GÉNÉRALISTE", "SÉRIES", "SPORT", "JEUNESSE", "INFORMATION"},
         {"Le", "La", "Les", "Été", "Rêve", "Château", "Forêt", "Déjà", "Cœur", "Élève", "Ciné", "Frère", "Très",
          "Belle", "Nuit", "Mystère", "Océan", "Étoile", "Garçon"}},
        {"DE",
         8,
         {"UNTERHALTUNG", "SPORT", "NACHRICHTEN", "KINO", "DOKUMENTATION", "KINDER"},
         {"Der", "Die", "Das", "Straße", "Mädchen", "Grün", "Schön", "Brücke", "Über", "Fußball", "Nächte", "König",
          "Wölfe", "Glück", "Ärger", "Stadt"}},
        {"TR",
         6,
         {"ULUSAL", "SPOR", "SİNEMA", "HABER", "ÇOCUK", "BELGESEL"},
         {"Aşk", "Gül", "Şehir", "Yıldız", "Gece", "Çiçek", "Kış", "İstanbul", "Dağ", "Güneş", "Sevgi"}},
        {"AR",
         10,
         {"عربي", "رياضة", "أفلام", "مسلسلات", "أخبار", "أطفال"},
         {"الحب", "القمر", "الليل", "الملك", "البحر", "الصحراء", "الطريق", "مدينة", "نجمة", "الأخير", "قلب"}},
        {"RU",
         6,
         {"КИНО", "НОВОСТИ", "СПОРТ", "ДЕТСКИЕ", "СЕРИАЛЫ"},
         {"Первый", "Ночь", "Город", "Зима", "Море", "Тайна", "Дорога", "Звезда", "Последний", "Дом", "Брат"}},
        {"GR",
         3,
         {"ΕΛΛΗΝΙΚΑ", "ΑΘΛΗΤΙΚΑ", "ΤΑΙΝΙΕΣ"},
         {"Νύχτα", "Θάλασσα", "Ήλιος", "Αγάπη", "Πόλη", "Δρόμος", "Μυστικό", "Ουρανός"}},
        {"IN",
         5,
         {"हिंदी", "BOLLYWOOD", "TAMIL", "PUNJABI"},
         {"प्यार", "दिल", "रात", "सपना", "राजा", "कहानी", "दुनिया", "घर", "सितारा"}},
        {"CN",
         4,
         {"中文频道", "电影", "电视剧", "体育"},
         {"长城", "夜晚", "城市", "英雄", "故事", "天下", "江湖", "龙", "风云", "青春"}},
        {"JP", 2, {"日本", "アニメ", "映画"}, {"東京", "夜", "桜", "物語", "侍", "青春", "ラブ", "劇場版"}},
        {"KR", 2, {"한국", "드라마", "영화"}, {"사랑", "서울", "밤", "비밀", "왕", "우리", "이야기", "별"}},
        {"PT",
         4,
         {"BRASIL", "FILMES", "ESPORTES", "NOTÍCIAS"},
         {"Ação", "Coração", "Irmão", "São", "Paulo", "Noite", "Mãe", "Café", "Família", "Amanhã"}},
        {"ES",
         6,
         {"ESPAÑA", "CINE", "DEPORTES", "NOTICIAS", "INFANTIL"},
         {"El", "La", "Niño", "Mañana", "Corazón", "Sueño", "Pequeña", "Año", "Señor", "Canción", "Camino"}},
    };
}

} // namespace

namespace Vocabulary {

const std::vector<Region> &regions()
{
    // Built on the first call and kept until the program ends, so references into it stay valid,
    // and no other static object depends on this one being initialised first.
    static const std::vector<Region> all = makeRegions();
    return all;
}

int pickRegion(RandomStream &random)
{
    // Lays the weights end to end and finds the stretch the roll falls in. A roll of 35 becomes 13
    // after EN (22), 5 after UK (8) and -5 after FR (10), so the result is index 2.
    const auto &all = regions();
    int total = 0;
    for (const Region &region : all)
        total += region.weight;
    int roll = random.below(total);
    for (std::size_t i = 0; i < all.size(); ++i) {
        roll -= all[i].weight;
        // The test is below zero, not at zero: a roll of 22 reaches 0 after EN and so belongs to
        // UK, which leaves EN exactly the rolls 0 to 21.
        if (roll < 0)
            return int(i);
    }
    // Not reached while rolls stay below the total; it gives the compiler a value on every path.
    return 0;
}

std::string words(RandomStream &random, const Region &region, int lo, int hi)
{
    std::string out;
    // The count is drawn first, then one word at a time, so the stream advances further for longer
    // names. A word may come up twice, and a count of 0 gives an empty string.
    const int count = random.between(lo, hi);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ' ';
        // The list must not be empty, as there would be no valid index to draw.
        out += region.nameWords[random.below(int(region.nameWords.size()))];
    }
    return out;
}

std::string sentence(RandomStream &random, int lo, int hi)
{
    std::string out;
    const int count = random.between(lo, hi);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ' ';
        out += random.pick(kPlainWords);
    }
    // Turns "a" (97) into "A" (97 - 97 + 65 = 65). The check guards a count of 0, where the result
    // is just the full stop.
    if (!out.empty())
        out[0] = char(out[0] - 'a' + 'A');
    return out + '.';
}

std::string people(RandomStream &random, int lo, int hi)
{
    std::string out;
    const int count = random.between(lo, hi);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ", ";
        // First and last name are drawn in separate statements because the operands of one +
        // expression have no fixed order of evaluation, and the stream would then differ between
        // compilers.
        out += random.pick(kFirstNames);
        out += ' ';
        out += random.pick(kLastNames);
    }
    return out;
}

std::string genres(RandomStream &random, int lo, int hi)
{
    std::string out;
    const int count = random.between(lo, hi);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += " / ";
        // Draws are independent, so a genre can repeat, as in "Drama / Drama".
        out += random.pick(kGenres);
    }
    return out;
}

std::string token(RandomStream &random, int length)
{
    std::string out;
    // The - 1 leaves out the string's closing zero byte, so the index covers the 62 letters and
    // digits. A length of 0 or less gives an empty token.
    for (int i = 0; i < length; ++i)
        out += kTokenLetters[random.below(int(sizeof kTokenLetters - 1))];
    return out;
}

const char *quality(RandomStream &random)
{
    return random.pick(kQualities);
}

const char *country(RandomStream &random)
{
    // Takes no region, so the country need not fit the language of a name drawn beside it.
    return random.pick(kCountries);
}

} // namespace Vocabulary
