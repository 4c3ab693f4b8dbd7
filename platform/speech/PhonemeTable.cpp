/*
 * Maps an engine phoneme mnemonic to a phone number, a mouth-shape number and a stress flag.
 * phoneInfo strips one leading stress mark. It then shortens the mnemonic from its end until an
 * exact match turns up in the Entries table. visemeOf then groups the matched phone into a mouth
 * shape. Mnemonics with no matching prefix keep phone and viseme 0.
 */
#include "platform/speech/PhonemeTable.h"

#include <string_view>

namespace qel::speech {

namespace {

// Phone numbers.
enum Phone : int16_t {
    // The values after AA run on one by one, so ZH is 49.
    Silence = 7,
    AA = 10,
    AE,
    AH,
    AO,
    AW,
    AX,
    AY,
    B,
    CH,
    D,
    DH,
    EH,
    ER,
    EY,
    F,
    G,
    H,
    IH,
    IY,
    JH,
    K,
    L,
    M,
    N,
    NG,
    OW,
    OY,
    P,
    R,
    S,
    SH,
    T,
    TH,
    UH,
    UW,
    V,
    W,
    Y,
    Z,
    ZH,
};

// Pairs an engine mnemonic with the phone it is reported as.
struct Entry
{
    std::string_view mnemonic;
    Phone phone;
};

// espeak-ng's English mnemonics; a mnemonic not listed falls back to its longest listed prefix.
constexpr Entry Entries[] = {
    {"_", Silence},
    {"_:", Silence},
    {"_!", Silence},
    {"_|", Silence},
    {"||", Silence},
    {"_^_", Silence},
    {"a", AE},
    {"aa", AE},
    {"a#", AX},
    {"A", AA},
    {"A:", AA},
    {"A@", AA},
    {"0", AA},
    {"0@", AO},
    {"O", AO},
    {"O:", AO},
    {"O@", AO},
    {"o@", AO},
    {"V", AH},
    {"@", AX},
    {"@2", AX},
    {"@5", AX},
    {"@L", L},
    {"3", ER},
    {"3:", ER},
    {"E", EH},
    {"e", EH},
    {"e@", EH},
    {"eI", EY},
    {"I", IH},
    {"I2", IH},
    {"I#", IH},
    {"i", IY},
    {"i:", IY},
    {"i@", IH},
    {"U", UH},
    {"U@", UH},
    {"u", UW},
    {"u:", UW},
    {"aI", AY},
    {"aU", AW},
    {"OI", OY},
    {"oU", OW},
    {"o", OW},
    {"p", P},
    {"b", B},
    {"t", T},
    {"d", D},
    {"k", K},
    {"g", G},
    {"f", F},
    {"v", V},
    {"s", S},
    {"z", Z},
    {"h", H},
    {"m", M},
    {"n", N},
    {"l", L},
    {"r", R},
    {"w", W},
    {"j", Y},
    {"T", TH},
    {"D", DH},
    {"S", SH},
    {"Z", ZH},
    {"tS", CH},
    {"dZ", JH},
    {"N", NG},
    {"t#", T},
    {"d#", D},
    {"n-", N},
    {"m-", M},
    {"l-", L},
    {"r-", R},
    {"?", T},
    {"x", K},
};

// Groups phones that share a mouth shape, for example D, T and N all give 19; a value with no case
// here gives 0.
int32_t visemeOf(Phone phone)
{
    switch (phone) {
    case Silence:
        return 0;
    case AE:
    case AX:
    case AH:
        return 1;
    case AA:
        return 2;
    case AO:
        return 3;
    case EY:
    case EH:
    case UH:
        return 4;
    case ER:
        return 5;
    case Y:
    case IY:
    case IH:
        return 6;
    case W:
    case UW:
        return 7;
    case OW:
        return 8;
    case AW:
        return 9;
    case OY:
        return 10;
    case AY:
        return 11;
    case H:
        return 12;
    case R:
        return 13;
    case L:
        return 14;
    case S:
    case Z:
        return 15;
    case SH:
    case CH:
    case JH:
    case ZH:
        return 16;
    case TH:
    case DH:
        return 17;
    case F:
    case V:
        return 18;
    case D:
    case T:
    case N:
        return 19;
    case K:
    case G:
    case NG:
        return 20;
    case P:
    case B:
    case M:
        return 21;
    }
    return 0;
}

const Entry *find(std::string_view mnemonic)
{
    // Linear scan for an exact match; the first equal entry wins.
    for (const Entry &entry : Entries) {
        if (entry.mnemonic == mnemonic)
            return &entry;
    }
    return nullptr;
}

} // namespace

PhoneInfo phoneInfo(const QString &mnemonic)
{
    // Matching is done on UTF-8 bytes, so the loop below trims the suffix one byte at a time.
    const QByteArray bytes = mnemonic.toUtf8();
    std::string_view name(bytes.constData(), std::size_t(bytes.size()));
    PhoneInfo info;
    // A leading ' or , counts as a stress mark and sets the feature; only one such mark is
    // removed.
    if (!name.empty() && (name.front() == '\'' || name.front() == ',')) {
        info.feature = PhoneFeature::Stressed;
        name.remove_prefix(1);
    }
    // Example: "aI@" is not listed but "aI" is, so the result is AY with viseme 11; "'aI@" gives
    // the same numbers with the Stressed feature.
    for (; !name.empty(); name.remove_suffix(1)) {
        if (const Entry *entry = find(name)) {
            info.phoneId = entry->phone;
            info.visemeId = visemeOf(entry->phone);
            return info;
        }
    }
    // Empty or wholly unknown input returns phone 0 and viseme 0, keeping any stress flag already
    // set.
    return info;
}

} // namespace qel::speech
