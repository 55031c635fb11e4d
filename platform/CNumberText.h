#pragma once

#include <QLocale>
#include <QString>

// Numbers as the program shows, prints and copies them: in the user's
// locale, without group separators, so that a page, a pane and the grids
// copied from it use one decimal separator. GUI and worker threads alike.
class CNumberText
{
public:
    // The user's locale as numbers are written and read.
    static QLocale Locale();
    // The shortest text that reads back as the same double ("0.075", "1E-05").
    static QString Shortest(double value);
    // Six significant digits ("1000", "33.3333").
    static QString Significant(double value);
    // A fixed number of decimals ("12.50"; "12,50" in a comma locale); a
    // value that rounds to zero is "0.00", never "-0.00". A value of more
    // than ten whole digits is written in exponent form with as many
    // decimals ("1.00E+12"), so that no number is longer than a column
    // of ordinary ones can hold.
    static QString Fixed(double value, int decimals);
    // A fraction as a percentage with one decimal ("60.0%").
    static QString Percent(double fraction);
    // A cost: the symbol, then the cost with two decimals.
    static QString Cost(const QString& symbol, double cost);
};
