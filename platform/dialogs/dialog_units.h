// SPDX-License-Identifier: MIT
// Dialog units: a template's rectangles scale with its font, a horizontal unit being a
// quarter of the font's average character width and a vertical one an eighth of its
// height.
#pragma once

#include <QFont>
#include <QRect>

struct DialogBaseUnits
{
    int cx;
    int cy;

    bool operator==(const DialogBaseUnits&) const = default;
};

// The base units from the width of "A" to "Z" and "a" to "z" in one run and the font's
// height, rounded as the dialog manager does: (width / 26 + 1) / 2.
DialogBaseUnits BaseUnitsFromMetrics(int nAlphabetWidth, int nFontHeight);

// The base units of a font, in logical pixels.
DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// nNumber * nNumerator / nDenominator with a 64-bit product, rounded half away from
// zero; -1 when the denominator is 0 or the result does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// x and width by cx / 4, y and height by cy / 8, each rounded on its own.
QPoint MapDialogPoint(int x, int y, DialogBaseUnits units);
QSize MapDialogSize(int cx, int cy, DialogBaseUnits units);
QRect MapDialogRect(const QRect& rcUnits, DialogBaseUnits units);

// The template's face at its point size; a face this machine lacks (the templates' bitmap
// face never exists here) gives way to the system's default sans-serif family.
QFont DialogFont(const char* pszFace, int nPointSize);
