// SPDX-License-Identifier: MIT
// The mnemonic rule over tip and record field texts as they reach the screen: what shows and
// what is underlined hold together, and the record tool warns of a lone "&" exactly when
// the episode window would hide one.
#include "fuzz/fuzz_check.h"
#include "platform/dialogs/mnemonic_label.h"
#include "platform/kernel/display_text.h"
#include "res/episode_catalogue.h"
#include "tools/record_check.h"
#include "tools/record_fields.h"

#include <algorithm>

namespace {

QString Escaped(const QString& text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = AsText(data, size);
    const QString text = AnsiToQString(bytes);
    const MnemonicDisplay display = ApplyMnemonicRule(text);

    FUZZ_CHECK(display.text.size() <= text.size());
    for (qsizetype i = 0; i < display.underlined.size(); ++i) {
        FUZZ_CHECK(display.underlined[i] >= 0 && display.underlined[i] < display.text.size());
        FUZZ_CHECK(i == 0 || display.underlined[i - 1] < display.underlined[i]);
    }
    // What shows, written back with every "&" doubled, shows as itself with no underline;
    // with a marker put back before each underlined character it shows as before.
    const MnemonicDisplay plain = ApplyMnemonicRule(Escaped(display.text));
    FUZZ_CHECK(plain.text == display.text && plain.underlined.isEmpty());
    QString marked;
    for (qsizetype i = 0, nNext = 0; i < display.text.size(); ++i) {
        if (nNext < display.underlined.size() && display.underlined[nNext] == i) {
            marked += u'&';
            ++nNext;
        }
        marked += Escaped(display.text.mid(i, 1));
    }
    const MnemonicDisplay again = ApplyMnemonicRule(marked);
    FUZZ_CHECK(again.text == display.text && again.underlined == display.underlined);

    // A lone "&" is one that does not show as itself: underlining or, at the end, nothing.
    const qsizetype nShown = std::count(display.text.cbegin(), display.text.cend(), u'&');
    const bool bLone = text.count(u'&') != 2 * nShown;
    FUZZ_CHECK(bLone == (text.size() - display.text.size() != nShown));

    // The same text as the cast of a record, which holds 64 bytes before its end.
    const std::string field(bytes.substr(0, std::min(bytes.find('\0'), std::size_t(64))));
    if (field.size() == std::min(bytes.size(), std::size_t(64))) {
        const EpisodeEntry& entry = EpisodeCatalogue().front();
        std::array<std::string, kEpisodeFieldCount> fields;
        fields[kTitleField] = entry.pszTitle;
        fields[5] = field;
        bool bToolWarns = false;
        for (const std::string& problem : CheckRecordFile(entry, EncodeRecordFile(fields)))
            bToolWarns = bToolWarns || (problem.rfind("field 5 ", 0) == 0
                                        && problem.find("lone") != std::string::npos);
        FUZZ_CHECK(bToolWarns == (ApplyMnemonicRule(AnsiToQString(field)).text.count(u'&') * 2
                                  != qsizetype(std::count(field.begin(), field.end(), '&'))));
    }
    return 0;
}
