// Number and month formats in these tests are those of the C locale, whatever the machine's language.
#include <QtGlobal>

namespace {
const bool cLocale = [] {
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    return true;
}();
} // namespace
