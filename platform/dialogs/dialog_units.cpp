// SPDX-License-Identifier: MIT
#include "platform/dialogs/dialog_units.h"

#include "platform/kernel/display_text.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// The string whose average character width is the horizontal base unit.
constexpr char s_baseUnitAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

DialogBaseUnits BaseUnitsFromMetrics(int nAlphabetWidth, int nFontHeight)
{
    // The run has 52 letters, so dividing by 26 gives twice the average width, and adding 1 before
    // halving rounds an odd value up: 338 gives 13, then 7.
    return {(nAlphabetWidth / 26 + 1) / 2, nFontHeight};
}

DialogBaseUnits DialogBaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    return BaseUnitsFromMetrics(metrics.horizontalAdvance(QLatin1String(s_baseUnitAlphabet)),
                                metrics.height());
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // Widening one factor before multiplying keeps the product of two ints from overflowing.
    const std::int64_t product = std::int64_t(nNumber) * nNumerator;
    const bool bNegative = (product < 0) != (nDenominator < 0);
    const std::int64_t divisor = std::llabs(nDenominator);
    // Working on magnitudes makes the added half round away from zero for either sign: -5 * 6 / 4
    // becomes (30 + 2) / 4 = 8, then -8.
    const std::int64_t magnitude = (std::llabs(product) + divisor / 2) / divisor;
    const std::int64_t result = bNegative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

QPoint MapDialogPoint(int x, int y, DialogBaseUnits units)
{
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8)};
}

QSize MapDialogSize(int cx, int cy, DialogBaseUnits units)
{
    return {MulDiv(cx, units.cx, 4), MulDiv(cy, units.cy, 8)};
}

QRect MapDialogRect(const QRect& rcUnits, DialogBaseUnits units)
{
    // Rounding the size apart from the position can shift the far edge: with cx 6, x 1 and width 1
    // each map to 2, ending at 4, though 2 units map to 3.
    return {MapDialogPoint(rcUnits.x(), rcUnits.y(), units),
            MapDialogSize(rcUnits.width(), rcUnits.height(), units)};
}

QFont DialogFont(const char* pszFace, int nPointSize)
{
    QFont font;
    // A null face becomes empty text and so takes the fallback branch.
    const QString face = AnsiToQString(pszFace ? pszFace : "");
    if (!face.isEmpty() && QFontDatabase::hasFamily(face)) {
        font.setFamily(face);
    } else {
        font.setStyleHint(QFont::SansSerif);
        // The family is looked up from the style hint, so the hint must be set first.
        font.setFamily(font.defaultFamily());
    }
    font.setPointSize(nPointSize);
    return font;
}
