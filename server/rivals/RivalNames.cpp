/*
 * Makes up a player name and a country flag from a random generator. A table of syllables is split
 * once into word lists; a draw then takes a language by weight, joins syllables into a given and a
 * family name, chooses one of four ways to write them, and takes a country of the same language.
 * All randomness comes from the caller's generator in a fixed order, so equal generator states
 * give equal identities. Adding, dropping or moving a draw, or editing the table, changes what a
 * given seed yields.
 */
#include "server/rivals/RivalNames.h"

#include <array>
#include <sstream>
#include <vector>

namespace server {

namespace {

// Words are separated by spaces. A given name is a start, sometimes a middle, and an end; a family name a start and
// an end of its own. Countries are weighted by repeating them.
struct LanguageText {
    // Counts relative to the sum of all weights, now 114: a weight of 20 is drawn in about 17.5%
    // of cases, and a weight of 0 would never be drawn.
    int weight;
    const char* givenStarts;
    // May be empty, as may familyEnds. The other lists need at least one word, since they are
    // picked from without a check.
    const char* givenMiddles;
    const char* givenEnds;
    const char* familyStarts;
    const char* familyEnds;
    const char* countries;
};

// A word listed twice is twice as likely: "na" stands twice among the 20 given ends of the first
// entry, and "us" takes 7 of its 18 countries. The array gets its length from the entries, so a
// new language needs no count to be changed.
constexpr std::array kLanguages{
    LanguageText{20, "Ja Ma Da Ro Ka Ha Ti Be Jo El Lu Ca Ow Ev Ma No Ri Sa Ed Ol Pe Ty Lo Ad", "",
                 "son mes na den ley cy mie ron lie ra lyn ven ma ssa die ck ren na len mon",
                 "Car Bar Whit Ash Hol Fair Brad Cole Wood Kent Hart Lang Pres Mor Thorn Bur",
                 "ter ley field ton man ford wick sby ridge well",
                 "us us us us us us us gb gb gb gb ca ca au au nz ie za"},
    LanguageText{12, "Al Ca Da Fe Gui Ja Lu Ma Ne Pa Ra Sa Te Va Ro Mi Be Cris Lo Ine Ro", "ri le ni me ta si be go",
                 "na no ra ro la lo sa to do ia io el ita rio", "Gar Ro Fer Mar Lo San Her Go Pe Ji Ru Mo Na Ve Or Cas",
                 "cía drí nán tín pez chez mez rez ménez iz reno varro tiz tro",
                 "es es es mx mx mx ar ar co cl pe uy ec"},
    LanguageText{8, "Jo Ma Lu Gui Ra Fe Thi Ca Bru Le Ra Vi Iz Da Ti Ro", "ri ta ne lo ve",
                 "ão na ane iago ia el inho ela son ene iane ano",
                 "Sil Ol Cos Sou Per Al Car Fer Mou Bar Ro Lim Pin Tei",
                 "va iveira ta za eira ves valho reira ra ros cha ma to xeira", "br br br br br br pt pt"},
    LanguageText{8, "Lu Fe Jo Ma Ka Ste Ja Ul Wer Hei Gre Len Anni Kla Fri Ot Ti Ba", "li ri de ne",
                 "kas lix nas x ja rin ra na ke ner ko mo nas dra ta",
                 "Mül Schmi Wag Be Ho Ri Kle Wol Bra Hart Frie Lang Zim",
                 "ler dt ner cker ffmann chter in f un mann del ke", "de de de de de at ch"},
    LanguageText{3, "Jo Ma Sa Tij Da Fe Ni Lie Ru Bram Sven Ma Ee", "", "ost rit nne n ek ke s sje ben ke",
                 "de Vr van Dijk Jan Bak Vis Smit Mul Bos", "ies sen ker ser ter len", "nl nl be"},
    LanguageText{7, "Lu Ma Ca Ju Ma Lé Ga Hu Ni Ama Clé Ro Théo Ba Co Ma", "ri li",
                 "cas non mille lie thieu na o bin las ndine mence main ptiste rine",
                 "Du Le Ber Mo Fa Gi Lau Rou Fon Gar Chau Mer",
                 "rand ro nard reau vre rard rent ssel taine nier vet cier", "fr fr fr fr fr be ca ch"},
    LanguageText{5, "Lo Ma Giu Fran Chia Ales Ma Ste Fe De Pao Ilan Vit Ro", "re te ri",
                 "renzo ttia lia cesca ra sandro rco fano derico bora lo ria ta",
                 "Ros Bi Col Bru Ri Ma Fer Ga Con Leo Mon Pel", "si anchi ombo no cci rino rari llo ti ne tini legrini",
                 "it it it it sm"},
    LanguageText{6, "Er Ing As Sig Bjør Ha Fre Mag Ast Ol Lin Sve Kjer Tor", "",
                 "ik rid trid ne n kon ja nus rid a nea n sti e", "Lind Berg Dahl Ny Holm Sand Ek Strand Lund Fors",
                 "qvist gren strom berg ström lund man ström", "se se se no no dk dk is"},
    LanguageText{3, "Aa Ee Jou Lei Sa Vei Mik Toi Ilk Hil Kai Ans", "", "ro va ni la nna kko ko vo ka kka sa",
                 "Kor Vir Lai Mä Nie Hei Sal Lah", "honen tanen ne kinen minen kkinen onen tinen", "fi fi fi ee"},
    LanguageText{7, "Ja Ka Pio Zu Mar Ma Toma Ag Ok Lu Ra Mi Fi Ja", "ro li",
                 "kub sia tr zanna ek ta sz nieszka tawia cja dek lan lip na",
                 "Now Kow Wiś Wój Ka Lew Zie Szy Woź Mazu Krawc Dvo",
                 "ak alski niewski cik miński andowski liński mański niak rek zyk řák",
                 "pl pl pl pl cz cz sk hr si rs"},
    LanguageText{4, "Dmi Alek Ol Iv Ser Ana Yu Ta Ni Vla Ki Ma", "",
                 "try sei ga an gei stasia ri tiana na kita dim rill tem", "Iva Smir Kuz Po Volk So Le Mo Fe",
                 "nov nova petsov pov kov kolov bedev rozov dorov", "ru ru ua ua by kz"},
    LanguageText{3, "Ay Em Mer Bu Ke Ze Ce Ar Ha Ba", "", "şe re ve rak mal ynep m da kan ran",
                 "Yıl Kay Şa Ak Ko Ay Çe Öz Do Ars", "maz dız hin lan ç dın lik türk ğan lan", "tr tr tr"},
    LanguageText{5, "Hi Yu Ha Sa Ta Ke Ai Ri Na Ko Ka Shu Mi Ren", "ro ki na ka", "to ki ru ko mi ta na ji ya",
                 "Sa Ta Ya Ka Wa Na Ho Ku Mo", "to naka moto da tanabe kamura shida bota ri", "jp jp jp jp"},
    LanguageText{3, "Min Ji Seo Ha Do Ye Eun Jun Hyun Su", "", "jun woo yeon eun yun bin ji ho seo ah",
                 "Kim Lee Park Choi Jung Kang Yoon Han", "", "kr kr kr"},
    LanguageText{4, "Bu Sri Dew Ag Ra Put Wa Ha Nur Ad Ind Fa", "", "di yani i us ka ri hyu ri ul i ra jar",
                 "Sa Prase Wi Ku Ha Set Ra Har", "puta tyo jaya sno di iawan hmat yanto", "id id id my ph"},
    LanguageText{4, "Aa Pri Ro Ana Vik Ka Is Ar Ne Sa Di Ra", "", "rav ya han nya ram vya ha jun ha nvi vya hul",
                 "Sha Pa Ku Re Mehr Gup Ay Jo Na", "rma tel mar ddy ta ta yar shi ir", "in in in in lk np bd"},
    LanguageText{3, "Om Yas Kar Sa Ha Ley Ta Am Na Zay Ra", "", "ar min im ra na la riq ina dia nab nia",
                 "El Ha Man Ma Kha Sa Na Far Bak", "sayed san sour lik lil id sser es ri", "eg eg ma ma ae sa tn jo"},
    LanguageText{2, "Yia Ele Di Ka Ma Ni Ge So Ath", "", "nnis ni mitra terina ria kos orgia fia ina",
                 "Pa Ge Kon Nik Dim Ale", "padopoulos orgiou stantinou olaou itriou xiou", "gr gr cy"},
    LanguageText{3, "Tha Ki Som Nu Duy Lin Anh Hoa Bao Ma Pim", "", "nh t chai ch inh h ng i lai",
                 "Ng Tran Le Pham Srisu Won Cha", "uyen k wan gsa", "vn vn th th ph"},
    LanguageText{2, "Amani Bara Jab Neema Imani Za Ba Ke Wa Ju", "", "ka ri ma ni ru hi", "Mwa Oti Ka Nje Ochi Wan",
                 "ngi eno mau ri eng jiku", "ke ke tz ug ng gh"},
    LanguageText{1, "Ben Zsó Ger Ré Lev Esz Kri Bá", "", "ce fia gő ka ente ter sztián lint",
                 "Nagy Ko Tó Sza Hor Var Ki", "vács th bó váth ga ss", "hu"},
    LanguageText{1, "An Io Mi Ro Ele Vla Cri Ra", "", "drei ana hai xana na d stina du", "Po Ion Ste Con Du Mun",
                 "pescu escu fan stantin mitru teanu", "ro md"},
};

// Empty text gives an empty list, which is how a language shows that it has no middles or no
// family ends.
std::vector<std::string> wordsOf(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The fields keep the order of LanguageText because languages() fills them by position; two
// swapped lists would still compile.
struct Language {
    int weight = 0;
    std::vector<std::string> givenStarts, givenMiddles, givenEnds, familyStarts, familyEnds, countries;
};

const std::vector<Language>& languages()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // Concurrent first calls still build it only once, as the language guarantees for local
    // statics.
    static const std::vector<Language> parsed = [] {
        std::vector<Language> all;
        for (const LanguageText& text : kLanguages) {
            all.push_back({text.weight, wordsOf(text.givenStarts), wordsOf(text.givenMiddles), wordsOf(text.givenEnds),
                           wordsOf(text.familyStarts), wordsOf(text.familyEnds), wordsOf(text.countries)});
        }
        return all;
    }();
    return parsed;
}

// Scales a number in [0, 1) to an index: with 18 items, 0.5 gives 9 and the largest draw gives 17.
// The list must not be empty, as even index 0 would then lie past its end. The result refers into
// the list and is not a copy.
template <class Items>
const auto& pick(const Items& items, std::mt19937& random)
{
    return items[static_cast<std::size_t>(uniformOf(random) * static_cast<double>(items.size()))];
}

// The first byte of a word, or its first character when that takes more than one.
std::string initialOf(const std::string& word)
{
    // In UTF-8, bytes of the form 10xxxxxx continue a character. In "Özlan" the first letter is C3
    // 96, and 96 masked with C0 is 80, so the length grows to 2 and the z stops it. Cutting after
    // one byte would leave invalid text.
    std::size_t length = 1;
    while (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80)
        ++length;
    return word.substr(0, length);
}

} // namespace

// Drops the low 8 of the 32 random bits and divides the rest by 2^24, so the largest result is
// 16777215/16777216, which a double holds exactly. The standard fixes the output of mt19937 but
// not that of its real distributions, which may differ between libraries.
double uniformOf(std::mt19937& random)
{
    return static_cast<double>(random() >> 8) / static_cast<double>(1u << 24);
}

RivalIdentity drawRivalIdentity(std::mt19937& random)
{
    // Counted in bytes, not characters: two parts of 14 bytes together and the space between them
    // make 15. A letter such as é takes two.
    constexpr std::size_t kLongestFullName = 15;
    const std::vector<Language>& all = languages();
    int total = 0;
    for (const Language& language : all)
        total += language.weight;
    // The ticket runs from 0 to 113 and is used up entry by entry: 25 passes the first weight of
    // 20, and the remaining 5 is under 12, so the second language is taken. As the ticket is below
    // the total, the loop ends before the table does.
    auto ticket = static_cast<int>(uniformOf(random) * total);
    std::size_t index = 0;
    while (ticket >= all[index].weight)
        ticket -= all[index++].weight;
    const Language& language = all[index];

    std::string given = pick(language.givenStarts, random);
    // The test for an empty list comes first, so a language without middles spends no random
    // number here. With them, about one given name in four gets one.
    if (!language.givenMiddles.empty() && uniformOf(random) < 0.25)
        given += pick(language.givenMiddles, random);
    given += pick(language.givenEnds, random);
    std::string family = pick(language.familyStarts, random);
    // Without ends the start is the whole family name, as with "Kim".
    if (!language.familyEnds.empty())
        family += pick(language.familyEnds, random);

    // As players write their names: in full, shortened, or with a number that tells them apart.
    const double form = uniformOf(random);
    std::string name;
    // A full name that is too long falls through to the shortened form, as its draw is below 0.7
    // too. So at most 45% are written in full, at least 25% are shortened, 20% get a number from
    // 10 to 99, at the cost of one more draw, and 10% are the family name alone.
    if (form < 0.45 && given.size() + family.size() < kLongestFullName)
        name = given + " " + family;
    else if (form < 0.7)
        name = given + " " + initialOf(family) + ".";
    else if (form < 0.9)
        name = given + std::to_string(10 + static_cast<int>(uniformOf(random) * 90));
    else
        name = family;
    return {name, pick(language.countries, random)};
}

} // namespace server
